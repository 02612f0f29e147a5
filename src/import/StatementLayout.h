#pragma once

#include "import/ImportColumns.h"
#include "import/SheetReading.h"

#include <QString>

namespace gv {
class UserSettings;
}

namespace gv::import {

// Where a grade statement keeps its students, disciplines and grades, as the user last confirmed
// it. Numbers stay as typed; rows and columns count from 1, as the sheet shows them.
struct StatementLayout
{
    QString sheet;                                       // nom_list
    QString firstStudentRow = QStringLiteral("1");       // nom_str_fio
    QString lastStudentRow = QStringLiteral("1");        // nom_str2_fio
    QString nameColumn = QStringLiteral("1");            // nom_st_fio
    bool threeNameColumns = true;                        // fio3
    bool addStudents = false;                            // dobl_stud
    QString disciplineRow = QStringLiteral("1");         // nom_str_dis; the row above holds the hours
    QString firstDisciplineColumn = QStringLiteral("2"); // nom_st1_dis
    QString lastDisciplineColumn = QStringLiteral("2");  // nom_st2_dis
    bool twoColumnsPerDiscipline = false;                // nam_dis2
    bool addDisciplines = false;                         // dobl_dis
    bool clearGrades = false;                            // dobl_dis2

    static StatementLayout load(const UserSettings& settings);
    void save(UserSettings& settings) const;
};

// A typed layout number as the readers take it: to the nearest whole number, a half to the even
// neighbour; 0 for a text that is no number.
int layoutNumber(const QString& text);
// The layout dialog's test of a number field: a number whose whole part is not 0.
bool acceptableLayoutNumber(const QString& text);

// The statement read by its layout: the four name columns and one column per discipline, and one
// row per student with the group's name, the names and the grades.
struct Statement
{
    ImportColumnTable columns;
    ImportRows rows;
};
Statement readStatement(const Grid& sheet, const StatementLayout& layout, const QString& groupName,
                        SheetRules rules);

inline const QString noDisciplineName = QStringLiteral("Нет наименования дисциплины");

} // namespace gv::import

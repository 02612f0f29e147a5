#pragma once

#include "import/ImportColumns.h"
#include "import/SheetReading.h"

namespace gv {
struct AppState;
}

namespace gv::import {

// What a grade statement's import may do beyond writing grades.
struct GradeImportOptions
{
    int gradeSet = 0;
    bool addStudents = false;    // a student the group lacks is added
    bool addDisciplines = false; // a discipline the table lacks is added
    bool clearGrades = false;    // a student's grades of the set are cleared and refilled
};

inline const QString noDisciplineMark = QStringLiteral("Нет дисциплины");
inline const QString courseWorkMarker = QStringLiteral("(курсовая работа)");

// Counts the grades of the statement's rows that an import would write; writes nothing. Cells
// whose discipline is missing (and not to be added) are marked "Нет дисциплины".
// Rows whose group, or whose student (when none is to be added), is not found add a line to
// notFound, as checkRows does.
int checkGrades(AppState& app, const ImportColumnTable& columns, ImportRows& rows,
                const GradeImportOptions& options, QStringList* notFound = nullptr);

// Writes the grades in one transaction and answers how many; throws sql::Error, leaving nothing.
int importGrades(AppState& app, const ImportColumnTable& columns, ImportRows rows,
                 const GradeImportOptions& options, QStringList* notFound = nullptr);

} // namespace gv::import

#pragma once

#include "import/SheetReading.h"
#include "import/StatementLayout.h"

#include <QString>

namespace gv {
struct AppState;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::import {

// The grade-import template of a group: its students by the plan's disciplines with their hours,
// laid out as the statement import reads it, with those layout numbers written above.
struct GradeTemplate
{
    Grid cells;
    StatementLayout layout;
    int disciplineCount = 0;
    int studentCount = 0;
};
GradeTemplate gradeTemplate(const sql::Database& db, qint64 groupId);

// Writes the template of the group into the documents folder and shows it; messages say why not.
// Answers the file's path, empty when none was written.
QString writeGradeTemplate(AppState& app, qint64 groupId);

} // namespace gv::import

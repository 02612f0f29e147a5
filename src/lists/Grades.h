#pragma once

#include "core/AppState.h"

#include <QString>

#include <optional>
#include <vector>

namespace gv::lists {

// The grade buttons: 3, 4 and 5 the marks, 6 "зачтено", 8 the symbol "Х".
enum class Ball { Three = 3, Four = 4, Five = 5, Credit = 6, Cross = 8 };

// "4", "\"зачтено\"" or "\"X\"", as the hints name the grade.
QString ballName(Ball ball);
// The SPBALL row of a grade; the cross is found under either letter, the Cyrillic one first.
std::optional<qint64> gradeKindOf(const sql::Database& db, Ball ball);

// The grades a window shows: its grade set, and in the documents window also rows without one.
struct GradeSet
{
    int code = 0;
    bool withUnset = false;
    bool allSets = false; // the students window writes every set
};

// Every grade row of the student in the window's grade set gets the grade, after a question
// when the student already has grades there. Answers whether anything was written.
bool setBallForStudent(AppState& app, Ball ball, qint64 studentId, const QString& fullName, GradeSet set);
// The given grade rows get the grade.
bool setBallForRows(AppState& app, Ball ball, const std::vector<qint64>& gradeRows);

// The hints of the grade buttons when there is nothing to grade.
QString ballHintNoStudents(Ball ball);
QString ballHintNoGrades(Ball ball);
QString ballHintWrongList(Ball ball);

// Adds the base grade kinds that SPBALL lacks; existing rows stay as they are.
void ensureBaseBalls(AppState& app);

} // namespace gv::lists

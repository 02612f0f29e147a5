#pragma once

// "Ведомость с оценками": the students of a group by the disciplines of a grade set, and the
// act of the blanks written off in a period; both printed by the one spreadsheet writer.

#include "core/AppState.h"
#include "spreadsheets/SheetWriter.h"

#include <QDate>

namespace gv::books {

// The students of the group by name, one column per discipline heading of the grade set. Throws sql::Error.
spreadsheets::SheetContent gradeStatement(const sql::Database& db, qint64 groupId, int gradeSet);
QString printGradeStatement(AppState& app, qint64 groupId, int gradeSet);

// The blanks written off among the receipts of a blank part (`part`) dated in the period, with
// their kind, number and the reason, and lines for the commission's signatures. Throws sql::Error.
spreadsheets::SheetContent writeOffAct(AppState& app, int part, const QDate& first, const QDate& last);
QString printWriteOffAct(AppState& app, int part, const QDate& first, const QDate& last);

} // namespace gv::books

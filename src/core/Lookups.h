#pragma once

#include "core/Tables.h"
#include "platform/sql/Database.h"

#include <QVariant>

#include <string_view>

namespace gv {

struct AppState;

// Forgiving lookups on the open database: a failure (a bad statement or field, no open database)
// is logged through Log::failure and answered as "" or 0. Nothing that guards a deletion or a
// write may rely on them.

// `field` of the first row: a null QVariant when that field is Null, "" when there is no row.
QVariant GetSQLValue(const AppState& app, std::string_view sql, const sql::Params& params, QStringView field);
// How many rows `sql` (one SELECT) yields; 0 when none.
qint64 CountRecords(const AppState& app, std::string_view sql, const sql::Params& params = {});

// The status a window shows for a list or book (`what`, e.g. "Список не загружен") that could not
// be read, so that its empty rows do not pass for whole ones.
QString notReadStatus(const QString& what, const sql::Error& error);

// Whether the statements run since it was made met a damaged file. Forgiving lookups answer "" or
// 0 there, so that a card filled by them would write its gaps over the row: it is not opened.
class DamageWatch
{
public:
    explicit DamageWatch(const AppState& app);
    bool met() const;
    // The status or message for `what` (e.g. "Карточка студента не открыта") that damage stopped.
    static QString stopped(const QString& what);

private:
    const sql::Database* db_;
    int count_;
};

// The number in front of a value read from a possibly empty field, as "0" & value reads: 0 for Null.
double numberOf(const QVariant& value);

// The row key of a list item's key "R125": every capital R removed, then the leading number.
double KeyToID(QStringView key);

// Makes room after position `sort` among the ordered rows of one parent: the plan rows of group
// `parentId` (SPNAGR) or, for Table::Grades, every grade row of student `parentId` (EXAM), whatever
// its grade set. One statement, so it shifts all rows or none. False when no row needed shifting
// and when the write failed, which is shown and logged.
bool ShiftSort(const AppState& app, qint64 sort, qint64 parentId, Table table);

// Orders a newly written row after every other row of its parent: the plan rows of its group
// (SPNAGR) or, for Table::Grades, the grade rows of its student (EXAM). Its own key serves when that
// already comes last, since the rows moved or shifted may hold larger values. Throws sql::Error.
void PlaceAfterSiblings(sql::Database& db, Table table, qint64 rowId);

} // namespace gv

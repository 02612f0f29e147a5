#pragma once

#include <QString>

namespace gv::sql {
class Database;
}

namespace gv::test {

// Overwrites page `page` of the database file at `path` with a pattern that no page holds.
void overwritePage(const QString& path, qint64 page, qint64 pageSize = 4096);

// Overwrites the first page of `table` in the file at `path`, as `db` (open on that file, or on
// a copy of it) lays it out: quick_check then reports the file damaged.
void overwriteFirstPage(const QString& path, const sql::Database& db, const QString& table);

} // namespace gv::test

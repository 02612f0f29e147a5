#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace gv::sql {
class Database;
}

namespace gv::database {

struct DataFile;

// Rows for one table, value after value: the value of field f in row r stands at
// r * fields.size() + f. A null or empty value leaves its field as a new row has it.
struct Rows
{
    QString table;
    QStringList fields;
    std::vector<QVariant> values;

    int rowCount() const { return fields.isEmpty() ? 0 : static_cast<int>(values.size()) / fields.size(); }
    bool isEmpty() const { return fields.isEmpty() || values.empty(); }

    // The named columns of a data file (all of them when `columns` is empty).
    static Rows fromFile(const QString& table, const DataFile& file, const QStringList& columns = {});
};

// Appends the rows in their order, so that a fresh table gives them the keys 1, 2, 3, ...
void insertRows(sql::Database& db, const Rows& rows);
// Writes the one row of `rows` into the table's first row (the organisation's parameters).
void updateFirstRow(sql::Database& db, const Rows& rows);

} // namespace gv::database

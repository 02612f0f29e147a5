#include "database/Rows.h"

#include "database/DataFile.h"
#include "database/Schema.h"
#include "platform/sql/Database.h"

#include <stdexcept>

namespace gv::database {

namespace {

bool leavesDefault(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

bool isFlag(const QString& table, const QString& field)
{
    const Field* known = findField(table.toStdString(), field.toStdString());
    return known != nullptr && known->type == FieldType::Boolean;
}

// What a field receives: a flag is never Null, and any value but 0 is true, stored as -1.
QVariant stored(const QVariant& value, bool flag)
{
    if (!flag)
        return leavesDefault(value) ? QVariant() : value;
    if (leavesDefault(value))
        return 0;
    return sql::val(value.toString()) != 0 ? -1 : 0;
}

QString columnList(const QStringList& fields)
{
    QStringList names;
    for (const QString& field : fields)
        names.append(QChar(u'"') + field + QChar(u'"'));
    return names.join(u", ");
}

} // namespace

Rows Rows::fromFile(const QString& table, const DataFile& file, const QStringList& columns)
{
    Rows rows{.table = table, .fields = columns.isEmpty() ? file.columns : columns};
    std::vector<int> positions;
    for (const QString& name : rows.fields) {
        const int position = file.column(name);
        if (position < 0)
            throw std::runtime_error(
                QStringLiteral("Нет столбца %1 для таблицы %2").arg(name, table).toStdString());
        positions.push_back(position);
    }
    rows.values.reserve(file.rows.size() * positions.size());
    for (const QStringList& row : file.rows)
        for (const int position : positions)
            rows.values.emplace_back(row[position]);
    return rows;
}

void insertRows(sql::Database& db, const Rows& rows)
{
    if (rows.isEmpty())
        return;
    const int width = static_cast<int>(rows.fields.size());
    std::vector<bool> flags;
    for (const QString& field : rows.fields)
        flags.push_back(isFlag(rows.table, field));
    const QString head =
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES ").arg(rows.table, columnList(rows.fields));
    const QString oneRow = QChar(u'(') + QStringList(width, QStringLiteral("?")).join(u", ") + QChar(u')');
    // Several rows a statement, within the engine's limit of bound values.
    const int perStatement = std::max(1, 900 / width);
    const int count = rows.rowCount();
    for (int first = 0; first < count; first += perStatement) {
        const int last = std::min(count, first + perStatement);
        QStringList tuples;
        sql::Params params;
        std::size_t next = static_cast<std::size_t>(first) * static_cast<std::size_t>(width);
        for (int r = first; r < last; ++r) {
            tuples.append(oneRow);
            for (int f = 0; f < width; ++f) {
                const QVariant& value = rows.values[next++];
                params.push_back(stored(value, flags[static_cast<std::size_t>(f)]));
            }
        }
        db.execute((head + tuples.join(u", ")).toStdString(), params);
    }
}

void updateFirstRow(sql::Database& db, const Rows& rows)
{
    QStringList assignments;
    sql::Params params;
    for (int f = 0; f < rows.fields.size(); ++f) {
        const QVariant& value = rows.values.at(static_cast<std::size_t>(f));
        if (leavesDefault(value))
            continue;
        assignments.append(QStringLiteral("\"%1\" = ?").arg(rows.fields[f]));
        params.push_back(stored(value, isFlag(rows.table, rows.fields[f])));
    }
    if (assignments.isEmpty())
        return;
    const QString key = QString::fromLatin1(keyOf(rows.table.toStdString()).name);
    db.execute(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = (SELECT min(\"%3\") FROM \"%1\")")
                   .arg(rows.table, assignments.join(u", "), key)
                   .toStdString(),
               params);
}

} // namespace gv::database

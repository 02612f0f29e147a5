#include "lists/RowOrder.h"

#include "lists/Command.h"

namespace gv::lists {

bool exchangeOrder(AppState& app, const ListPart& list, qint64 movedId, qint64 neighbourId)
{
    const std::string read =
        (QStringLiteral("SELECT coalesce(SORT, ") + list.keyField + QStringLiteral(") FROM ") +
         list.tableName + QStringLiteral(" WHERE ") + list.keyField + QStringLiteral("=?1"))
            .toStdString();
    const std::string write = (QStringLiteral("UPDATE ") + list.tableName +
                               QStringLiteral(" SET SORT=?2 WHERE ") + list.keyField + QStringLiteral("=?1"))
                                  .toStdString();
    return writeAll(app, QStringLiteral("Не удалось переместить строку"), [&](sql::Database& db) {
        const QVariant moved = db.scalar(read, {movedId});
        const QVariant neighbour = db.scalar(read, {neighbourId});
        if (moved.isNull() || neighbour.isNull())
            throw sql::Error(sql::Error::Kind::Statement, QStringLiteral("Строка не найдена."));
        db.execute(write, {movedId, neighbour});
        db.execute(write, {neighbourId, moved});
    });
}

void shiftOrder(sql::Database& db, Table table, qint64 owner, qint64 position)
{
    if (table == Table::Grades)
        db.execute("UPDATE EXAM SET SORT=SORT+1 WHERE ID=?1 AND SORT>?2", {owner, position});
    else
        db.execute("UPDATE SPNAGR SET SORT=SORT+1 WHERE IDG=?1 AND SORT>?2", {owner, position});
}

} // namespace gv::lists

#include "database/Orphans.h"

#include "platform/sql/Database.h"

namespace gv::database {

namespace {

constexpr int namedRows = 5;

bool owns(const Link& link)
{
    if (link.partOfTarget)
        return true;
    const QString table = nameOf(link.table).toUpper();
    const QString field = nameOf(link.field).toUpper();
    return ((table == u"EXAM" || table == u"EXAM_PRAK") && field == u"ID") ||
           ((table == u"SPNAGR" || table == u"SPNAGR_PRAK") && field == u"IDG");
}

// "FROM "EXAM" AS r WHERE r."ID" <> 0 AND NOT EXISTS (...)": a link that names no row holds Null or 0.
QString orphanRows(const Link& link)
{
    const QString key = nameOf(keyOf(link.target).name);
    return QStringLiteral(" FROM ") + quoted(link.table) + QStringLiteral(" AS r WHERE r.") +
           quoted(link.field) + QStringLiteral(" <> 0 AND NOT EXISTS (SELECT 1 FROM ") + quoted(link.target) +
           QStringLiteral(" AS t WHERE t.\"") + key + QStringLiteral("\" = r.") + quoted(link.field) +
           QChar(u')');
}

// What names a row to the user besides its key: a person's names, else a row's name.
QString shownName(const sql::Database& db, std::string_view table)
{
    QStringList names;
    for (const sql::ColumnInfo& column : db.columns(nameOf(table)))
        names << column.name.toUpper();
    if (names.contains(u"FAM"))
        return QStringLiteral(
            "trim(coalesce(r.FAM, '') || ' ' || coalesce(r.IM, '') || ' ' || coalesce(r.OTCH, ''))");
    if (names.contains(u"NAIM"))
        return QStringLiteral("coalesce(r.NAIM, '')");
    return QStringLiteral("''");
}

bool holds(const sql::Database& db, const Link& link)
{
    if (!db.tableExists(nameOf(link.table)) || !db.tableExists(nameOf(link.target)))
        return false;
    for (const sql::ColumnInfo& column : db.columns(nameOf(link.table)))
        if (column.name.compare(nameOf(link.field), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

std::vector<Orphans> findOrphans(const sql::Database& db)
{
    std::vector<Orphans> found;
    for (const Link& link : schemaLinks()) {
        if (!holds(db, link))
            continue;
        const QString rows = orphanRows(link);
        const qint64 count = db.scalar((QStringLiteral("SELECT count(*)") + rows).toStdString()).toLongLong();
        if (count == 0)
            continue;
        Orphans orphans{.link = link, .count = count, .first = {}, .owned = owns(link)};
        const QString key = nameOf(keyOf(link.table).name);
        const QString select = QStringLiteral("SELECT r.\"") + key + QStringLiteral("\" AS k, r.") +
                               quoted(link.field) + QStringLiteral(" AS v, ") + shownName(db, link.table) +
                               QStringLiteral(" AS n") + rows + QStringLiteral(" ORDER BY r.\"") + key +
                               QStringLiteral("\" LIMIT ") + QString::number(namedRows);
        for (const sql::Row& row : db.select(select.toStdString())) {
            QString named = key + QStringLiteral(" = ") + row.text(u"k");
            if (!row.text(u"n").isEmpty())
                named += QStringLiteral(" (") + row.text(u"n") + QChar(u')');
            orphans.first << named + QStringLiteral(", ") + nameOf(link.field) + QStringLiteral(" = ") +
                                 row.text(u"v");
        }
        found.push_back(std::move(orphans));
    }
    return found;
}

qint64 deleteOwnedOrphans(sql::Database& db)
{
    qint64 deleted = 0;
    sql::Transaction transaction = db.transaction();
    for (const Link& link : schemaLinks())
        if (owns(link) && holds(db, link))
            deleted += db.execute((QStringLiteral("DELETE") + orphanRows(link)).toStdString());
    transaction.commit();
    return deleted;
}

} // namespace gv::database

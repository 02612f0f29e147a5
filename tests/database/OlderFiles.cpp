#include "OlderFiles.h"

#include "database/Check.h"
#include "database/Schema.h"

namespace gv::database::test {

void writeOlderFile(const QString& path, const QString& stamp,
                    const std::function<void(sql::Database&)>& fill,
                    const std::function<QString(QString)>& edit)
{
    auto db = sql::Database::open(path, sql::Database::Mode::Create);
    for (const TableInfo& table : schemaTables()) {
        if (table.origin != Origin::Base)
            continue;
        const QString statement = createTableStatement(table.name, Origin::Base);
        db->executeScript((edit ? edit(statement) : statement).toStdString());
    }
    const QStringList parts = stamp.split(u'.');
    if (parts.size() == 3)
        db->execute("INSERT INTO INF (appMajor, appMinor, appRevision) VALUES (?, ?, ?)",
                    {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()});
    if (fill)
        fill(*db);
}

QString contentsOf(const sql::Database& db, const QStringList& skipFields)
{
    QString text;
    for (const QString& table : db.tableNames()) {
        text += QStringLiteral("[%1]\n").arg(table);
        for (const sql::Row& row :
             db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table).toStdString())) {
            for (int c = 0; c < row.columnCount(); ++c)
                if (!skipFields.contains(row.columnName(c), Qt::CaseInsensitive))
                    text += row.columnName(c) + QChar(u'=') + row.value(c).toString() +
                            (row.value(c).isNull() ? QStringLiteral("<null>") : QString()) + QChar(u';');
            text += QChar(u'\n');
        }
    }
    for (const sql::Row& row : db.select("SELECT type, name, sql FROM sqlite_master ORDER BY name"))
        text += row.text(u"type") + QChar(u' ') + row.text(u"name") + QChar(u' ') + row.text(u"sql") +
                QChar(u'\n');
    return text;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace gv::database::test

#include "core/Log.h"
#include "database/Check.h"
#include "database/DataFile.h"
#include "database/Rows.h"
#include "platform/Paths.h"
#include "platform/sql/Database.h"

namespace gv::database {

namespace {

// The key of the house every organisation starts with: "Ижевск" in a file whose houses are all
// built in.
constexpr int defaultHouse = 6;

} // namespace

namespace {

// Every built-in house is there, found as the update below finds it, and holds every template name
// that it lacks nowhere: the start of a current file then writes nothing.
bool housesUpToDate(const sql::Database& db, const DataFile& houses, const QStringList& templates)
{
    const int name = houses.column(QStringLiteral("NAIM"));
    const int former = houses.column(QStringLiteral("former"));
    for (const QStringList& house : houses.rows) {
        std::optional<sql::Row> stored;
        for (const int column : {former, name})
            if (column >= 0 && !stored && !house[column].isEmpty())
                stored =
                    db.first("SELECT * FROM SPTPGR WHERE IDT = (SELECT min(IDT) FROM SPTPGR WHERE NAIM = ?)",
                             {house[column]});
        if (!stored)
            return false;
        for (const QString& column : templates)
            if (!house[houses.column(column)].isEmpty() && stored->text(column).isEmpty())
                return false;
    }
    return true;
}

} // namespace

void writeBuiltInPrintingHouses(const CheckContext& check)
{
    sql::Database& db = check.db;
    try {
        const DataFile houses =
            DataFile::read(check.paths.resource(QStringLiteral("database/printing-houses.tsv")));
        QStringList templates = houses.columns;
        templates.removeAll(QStringLiteral("NAIM"));
        templates.removeAll(QStringLiteral("former"));
        if (housesUpToDate(db, houses, templates))
            return;

        sql::Transaction transaction = db.transaction();
        QStringList declared{QStringLiteral("position INTEGER PRIMARY KEY"),
                             QStringLiteral("target INTEGER")};
        for (const QString& column : houses.columns)
            declared.append(QStringLiteral("\"%1\" TEXT COLLATE NOCASE").arg(column));
        db.execute(
            QStringLiteral("CREATE TEMP TABLE built_in_house (%1)").arg(declared.join(u", ")).toStdString());
        insertRows(db, Rows::fromFile(QStringLiteral("built_in_house"), houses));
        // A house is found under its former name first, then under its own; the first such row counts.
        db.execute("UPDATE built_in_house SET target = coalesce("
                   "(SELECT min(IDT) FROM SPTPGR WHERE SPTPGR.NAIM = built_in_house.former), "
                   "(SELECT min(IDT) FROM SPTPGR WHERE SPTPGR.NAIM = built_in_house.NAIM))");

        QStringList columns{QStringLiteral("\"NAIM\"")};
        QStringList values{QStringLiteral("NAIM")};
        QStringList assignments;
        QStringList wanted;
        for (const QString& column : templates) {
            const QString c = QChar(u'"') + column + QChar(u'"');
            const QString empty =
                QStringLiteral("(ifnull(SPTPGR.%1, '') = '' AND ifnull(h.%1, '') <> '')").arg(c);
            columns.append(c);
            values.append(QStringLiteral("h.%1").arg(c));
            assignments.append(
                QStringLiteral("%1 = CASE WHEN %2 THEN h.%1 ELSE SPTPGR.%1 END").arg(c, empty));
            wanted.append(empty);
        }
        db.execute(
            QStringLiteral("INSERT INTO SPTPGR (%1) SELECT %2 FROM built_in_house h WHERE h.target IS NULL "
                           "ORDER BY h.position")
                .arg(columns.join(u", "), values.join(u", "))
                .toStdString());
        // Only empty template names are filled: the user's own names stay.
        db.execute(
            QStringLiteral("UPDATE SPTPGR SET %1 FROM built_in_house h WHERE SPTPGR.IDT = h.target AND (%2)")
                .arg(assignments.join(u", "), wanted.join(u" OR "))
                .toStdString());
        db.execute("DROP TABLE temp.built_in_house");
        transaction.commit();
    } catch (const std::exception& e) {
        check.log.failure(QStringLiteral("Встроенные типографии не записаны: ") +
                          QString::fromUtf8(e.what()));
    }
}

void setDefaultPrintingHouse(sql::Database& db)
{
    db.execute("UPDATE INF SET IDT = ? WHERE IDLU = (SELECT min(IDLU) FROM INF) AND IDT IS NULL",
               {defaultHouse});
}

} // namespace gv::database

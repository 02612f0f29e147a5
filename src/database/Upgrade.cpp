#include "core/Log.h"
#include "database/Check.h"
#include "database/DataFile.h"
#include "database/Rows.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv::database {

Rows builtInSpecialityCodes(const Paths& paths)
{
    Rows rows{.table = QStringLiteral("SPSHABLON"),
              .fields = {QStringLiteral("TipDoc"), QStringLiteral("TipEdu"), QStringLiteral("CodNP")}};
    const DataFile columns =
        DataFile::read(paths.resource(QStringLiteral("database/speciality-code-columns.tsv")));
    const QStringList codes = readLines(paths.resource(QStringLiteral("classifiers/speciality-codes.tsv")));
    for (int r = 0; r < codes.size(); ++r) {
        QString tipDoc;
        QString tipEdu;
        for (const QStringList& row : columns.rows)
            if (row[0].toInt() == r + 1) {
                tipDoc = row[1];
                tipEdu = row[2];
            }
        rows.values.emplace_back(tipDoc);
        rows.values.emplace_back(tipEdu);
        rows.values.emplace_back(codes[r].section(u'\t', 0, 0) + QChar(u' ') + codes[r].section(u'\t', 1));
    }
    return rows;
}

namespace {

bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// The position of the country code "643" in the list of countries: Russia, for every student
// stored before citizenship was recorded.
constexpr int russiaPosition = 186;

// The rows a table receives in the check that creates it.
Rows defaultRows(const Paths& paths, std::string_view table)
{
    auto file = [&paths](const char* name) {
        return DataFile::read(paths.resource(QStringLiteral("database/") + QString::fromLatin1(name)));
    };
    if (table == "NAMETABLE")
        return Rows::fromFile(QStringLiteral("NAMETABLE"), file("search-columns.tsv"));
    if (table == "SPMED")
        return Rows::fromFile(QStringLiteral("SPMED"), file("medical-specialities.tsv"));
    if (table == "SPSHABLON")
        return builtInSpecialityCodes(paths);
    return {};
}

void runFillRule(const CheckContext& check, const QString& table, const Field& field)
{
    sql::Database& db = check.db;
    const QString f = quoted(field.name);
    const QString t = QChar(u'"') + table + QChar(u'"');
    switch (field.fill) {
    case FillRule::None:
        return;
    case FillRule::FirstOrganisationZero:
    case FillRule::FirstOrganisationOne:
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDLU = (SELECT min(IDLU) FROM %1)")
                       .arg(t, f)
                       .toStdString(),
                   {field.fill == FillRule::FirstOrganisationOne ? 1 : 0});
        return;
    case FillRule::EveryRowTrue:
        db.execute(QStringLiteral("UPDATE %1 SET %2 = -1").arg(t, f).toStdString());
        return;
    case FillRule::EveryRowZero:
        db.execute(QStringLiteral("UPDATE %1 SET %2 = 0").arg(t, f).toStdString());
        return;
    case FillRule::EveryStudentRussia:
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(t, f).toStdString(), {russiaPosition});
        return;
    case FillRule::ProfessionNameFromList: {
        // The profession used to be stored as its position in the older list of professions.
        const char* numbered = "SELECT count(*) FROM SPSTUD WHERE NamOblProfFRDOPO > 0";
        if (db.scalar(numbered).toLongLong() == 0)
            return;
        const QStringList names =
            readLines(check.paths.resource(QStringLiteral("classifiers/legacy-professions.txt")));
        db.execute("CREATE TEMP TABLE legacy_profession (position INTEGER PRIMARY KEY, name TEXT)");
        Rows list{.table = QStringLiteral("legacy_profession"),
                  .fields = {QStringLiteral("position"), QStringLiteral("name")}};
        for (int i = 0; i < names.size(); ++i) {
            list.values.emplace_back(i + 1);
            list.values.emplace_back(names[i]);
        }
        insertRows(db, list);
        db.execute(
            "UPDATE SPSTUD SET NamOblProfFRDOPOText = (SELECT name FROM legacy_profession "
            "WHERE position = CAST(val(SPSTUD.NamOblProfFRDOPO) AS INTEGER)) WHERE NamOblProfFRDOPO > 0");
        db.execute("DROP TABLE temp.legacy_profession");
        return;
    }
    }
}

QString addColumnStatement(const QString& table, const Field& field)
{
    return QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(table, columnDeclaration(field));
}

} // namespace

bool addMissingTables(const CheckContext& check)
{
    for (const TableInfo& table : schemaTables()) {
        if (table.origin != Origin::AddedTable || !storedTableName(check.db, table.name).isEmpty())
            continue;
        // The table and its default rows arrive together or not at all.
        try {
            sql::Transaction transaction = check.db.transaction();
            check.db.execute(createTableStatement(table.name, Origin::AddedTable).toStdString());
            insertRows(check.db, defaultRows(check.paths, table.name));
            transaction.commit();
        } catch (const std::exception&) {
            check.prompts.critical(QStringLiteral("Не удалось создать таблицу ") + nameOf(table.name) +
                                   QStringLiteral(". Продолжение работы с базой данных невозможно!"));
            return false;
        }
    }
    return true;
}

bool addMissingFields(const CheckContext& check)
{
    QString currentTable;
    QString storedTable;
    QStringList storedFields;
    for (const Field& field : schemaFields()) {
        if (field.origin != Origin::AddedField)
            continue;
        if (currentTable != nameOf(field.table)) {
            currentTable = nameOf(field.table);
            storedTable = storedTableName(check.db, field.table);
            if (storedTable.isEmpty()) {
                check.prompts.critical(tableMissing(currentTable));
                return false;
            }
            storedFields = storedFieldNames(check.db, storedTable);
        }
        if (containsName(storedFields, nameOf(field.name)))
            continue;
        // A field and its fill rule arrive together, so that a rule never misses its only run.
        try {
            sql::Transaction transaction = check.db.transaction();
            check.db.execute(addColumnStatement(storedTable, field).toStdString());
            runFillRule(check, storedTable, field);
            transaction.commit();
            storedFields.append(nameOf(field.name));
        } catch (const std::exception&) {
            check.prompts.critical(structureUpdateFailed(currentTable));
            return false;
        }
    }
    writeBuiltInPrintingHouses(check);
    setDefaultPrintingHouse(check.db);
    return true;
}

namespace {

struct Migration
{
    std::string_view table;
    std::string_view field;
    bool bySize; // compare the size; otherwise the kind
};

// Older programs stored these fields with another kind or size.
constexpr std::array<Migration, 3> migrations{{
    {"EXAM", "ballE", false},
    {"SPOTD", "NAIM", true},
    {"SPPRED", "isNotPred", true},
}};

bool differs(const Migration& migration, const sql::ColumnInfo& column, const Field& field)
{
    const DeclaredType declared = parseDeclaredType(column.declaredType, column.primaryKey);
    const int expectedSize = field.type == FieldType::Text ? field.size : fixedSize(field.type);
    return migration.bySize ? declared.size != expectedSize : declared.type != field.type;
}

// Rebuilds a field with its current kind and size, keeping every value the engine can convert.
void convertField(sql::Database& db, const QString& table, const Field& field,
                  const QStringList& storedFields)
{
    const std::string temporaryName = std::string(field.name) + "2";
    Field temporary = field;
    temporary.name = temporaryName;
    const QString t = QChar(u'"') + table + QChar(u'"');
    const QString f = quoted(field.name);
    const QString f2 = quoted(temporary.name);
    if (containsName(storedFields, nameOf(temporary.name)))
        db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, f2).toStdString());
    db.execute(addColumnStatement(table, temporary).toStdString());
    db.execute(QStringLiteral("UPDATE %1 SET %2 = trim(%3)").arg(t, f2, f).toStdString());
    db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, f).toStdString());
    db.execute(addColumnStatement(table, field).toStdString());
    db.execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t, f, f2).toStdString());
    db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, f2).toStdString());
}

} // namespace

bool migrateFieldTypes(const CheckContext& check)
{
    for (const Migration& migration : migrations) {
        const QString table = nameOf(migration.table);
        const QString stored = storedTableName(check.db, migration.table);
        if (stored.isEmpty()) {
            check.prompts.critical(tableMissing(table));
            return false;
        }
        const Field& field = *findField(migration.table, migration.field);
        const std::vector<sql::ColumnInfo> columns = check.db.columns(stored);
        const sql::ColumnInfo* column = nullptr;
        QStringList storedFields;
        for (const sql::ColumnInfo& c : columns) {
            storedFields.append(c.name);
            if (c.name.compare(nameOf(field.name), Qt::CaseInsensitive) == 0)
                column = &c;
        }
        if (column == nullptr) {
            try {
                check.db.execute(addColumnStatement(stored, field).toStdString());
            } catch (const std::exception&) {
                check.prompts.critical(structureUpdateFailed(table));
                return false;
            }
            continue;
        }
        try {
            // One conversion is one transaction: a failure leaves the field as it was.
            sql::Transaction transaction = check.db.transaction();
            if (differs(migration, *column, field))
                convertField(check.db, stored, field, storedFields);
            if (migration.field == "isNotPred")
                check.db.execute("UPDATE SPPRED SET isNotPred = 1 WHERE isNotPred = -1");
            transaction.commit();
        } catch (const sql::Error& e) {
            check.log.write(QStringLiteral("Размер поля в таблице ") + table +
                            QStringLiteral(" не изменен: ") + e.message());
            check.prompts.show(
                {.text = QStringLiteral("Не удалось изменить размер текстового поля в таблице %1. "
                                        "Ошибка: %2 %3 Закройте другие программы, использующие "
                                        "базу данных и отройте программу в монопольном режиме.")
                             .arg(table)
                             .arg(e.code())
                             .arg(e.shown()),
                 .icon = Icon::None});
            return false;
        }
    }
    return true;
}

bool structureIsCurrent(const sql::Database& db)
{
    for (const TableInfo& table : schemaTables())
        if (storedTableName(db, table.name).isEmpty())
            return false;
    std::string_view table;
    QStringList storedFields;
    for (const Field& field : schemaFields()) {
        if (field.origin != Origin::AddedField)
            continue;
        if (field.table != table) {
            table = field.table;
            storedFields = storedFieldNames(db, storedTableName(db, table));
        }
        if (!containsName(storedFields, nameOf(field.name)))
            return false;
    }
    for (const Migration& migration : migrations) {
        const Field& field = *findField(migration.table, migration.field);
        bool found = false;
        for (const sql::ColumnInfo& column : db.columns(storedTableName(db, migration.table)))
            if (column.name.compare(nameOf(field.name), Qt::CaseInsensitive) == 0) {
                found = true;
                if (differs(migration, column, field))
                    return false;
            }
        if (!found)
            return false;
    }
    return true;
}

void addLookupIndexes(sql::Database& db)
{
    for (const Field& field : schemaFields()) {
        if (!field.lookup)
            continue;
        const QString stored = storedTableName(db, field.table);
        if (stored.isEmpty() || !containsName(storedFieldNames(db, stored), nameOf(field.name)))
            continue;
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"ix_%1_%2\" ON \"%3\" (%4)")
                       .arg(nameOf(field.table), nameOf(field.name), stored, quoted(field.name))
                       .toStdString());
    }
}

} // namespace gv::database

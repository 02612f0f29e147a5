#include "database/Check.h"
#include "database/DatabaseFile.h"
#include "platform/sql/Database.h"

namespace gv::database {

namespace {

const QString cannotContinue = QStringLiteral(". Продолжение работы с этим файлом невозможно.");

// The kind a stored field is compared by: a key is a Long like any other.
FieldType comparedKind(FieldType type)
{
    return type == FieldType::Key ? FieldType::Long : type;
}

std::optional<QString> verifyTable(const sql::Database& db, const TableInfo& table)
{
    const QString t = nameOf(table.name);
    const QString stored = storedTableName(db, table.name);
    if (stored.isEmpty())
        return QStringLiteral("Обнаружены ошибки в структуре файла базы данных! Отсутствует таблица: ") + t +
               cannotContinue;
    const std::vector<sql::ColumnInfo> columns = db.columns(stored);
    auto columnNamed = [&columns](const QString& name) -> const sql::ColumnInfo* {
        for (const sql::ColumnInfo& column : columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                return &column;
        return nullptr;
    };
    for (const Field* field : fieldsOf(table.name, Origin::Base)) {
        const QString f = nameOf(field->name);
        const sql::ColumnInfo* column = columnNamed(f);
        if (column == nullptr)
            return QStringLiteral("Обнаружены ошибки в структуре файла базы данных! В таблице: ") + t +
                   QStringLiteral(" отсутствует поле: ") + f + cannotContinue;
        const DeclaredType declared = parseDeclaredType(column->declaredType, column->primaryKey);
        const int expectedSize = field->type == FieldType::Text ? field->size : fixedSize(field->type);
        if (!declared.known || comparedKind(declared.type) != comparedKind(field->type))
            return QStringLiteral(
                       "Тип данных поля %1 таблицы %2 не соответствует формату. Продолжение работы "
                       "невозможно.")
                .arg(f, t);
        if (declared.size != expectedSize)
            return QStringLiteral("Размер поля %1 таблицы %2 не соответствует формату. Продолжение работы "
                                  "невозможно.")
                .arg(f, t);
        // A key must count up and never be reused; one that is no primary key at all is the
        // index's business below.
        if (field->type == FieldType::Key && column->primaryKey && !column->autoIncrement)
            return QStringLiteral("Параметры поля %1 таблицы %2 не соответствуют формату. Продолжение работы "
                                  "невозможно.")
                .arg(f, t);
    }
    // The organisation's one row needs no index.
    if (table.name == "INF")
        return std::nullopt;
    QStringList keyFields;
    for (const sql::ColumnInfo& column : columns)
        if (column.primaryKey)
            keyFields.append(QChar(u'+') + column.name);
    const QString index = QStringLiteral("PrimaryKey");
    if (keyFields.isEmpty())
        return QStringLiteral("Обнаружены ошибки в структуре файла базы данных! В таблице: ") + t +
               QStringLiteral(" отсутствует индекс: ") + index + cannotContinue;
    if (keyFields.join(u';') != QChar(u'+') + nameOf(keyOf(table.name).name))
        return QStringLiteral("Параметры индекса %1 таблицы %2 не соответствует формату. Продолжение работы "
                              "невозможно.")
            .arg(index, t);
    return std::nullopt;
}

} // namespace

QString storedTableName(const sql::Database& db, std::string_view table)
{
    const QString wanted = nameOf(table);
    for (const QString& name : db.tableNames())
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

QStringList storedFieldNames(const sql::Database& db, const QString& storedTable)
{
    QStringList names;
    for (const sql::ColumnInfo& column : db.columns(storedTable))
        names.append(column.name);
    return names;
}

QString createTableStatement(std::string_view table, Origin origin)
{
    QStringList columns;
    for (const Field* field : fieldsOf(table, origin))
        columns.append(columnDeclaration(*field));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(u", "));
}

void createBaseTables(sql::Database& db)
{
    for (const TableInfo& table : schemaTables())
        if (table.origin == Origin::Base)
            db.execute(createTableStatement(table.name, Origin::Base).toStdString());
}

std::optional<QString> verifyBaseTables(const sql::Database& db)
{
    try {
        for (const TableInfo& table : schemaTables()) {
            if (table.origin != Origin::Base)
                continue;
            if (auto difference = verifyTable(db, table))
                return difference;
        }
        return std::nullopt;
    } catch (const std::exception&) {
        return QStringLiteral("Возникли непредвиденные ошибки при проверке файла базы данных на соответствие "
                              "формату. Продолжение работы с этим файлом невозможно.");
    }
}

QString structureUpdateFailed(const QString& table)
{
    return QStringLiteral("Не удалось обновить структуру таблицы ") + table +
           QStringLiteral(". Продолжение работы с базой данных невозможно!");
}

QString tableMissing(const QString& table)
{
    return QStringLiteral("Обнаружены ошибки в структуре файла базы данных! Отсутствует таблица: ") + table +
           cannotContinue;
}

} // namespace gv::database

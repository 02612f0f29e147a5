#pragma once

// The steps of a file's check, in the order the check runs them.

#include "database/Schema.h"

#include <QString>
#include <QStringList>

namespace gv {
class Log;
class Prompts;
struct Paths;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::database {

struct CheckContext
{
    sql::Database& db;
    const Paths& paths;
    Prompts& prompts;
    Log& log; // for the repairs that never stop a check
};

// Names as the file spells them; "" when the table is missing.
QString storedTableName(const sql::Database& db, std::string_view table);
QStringList storedFieldNames(const sql::Database& db, const QString& storedTable);

void createBaseTables(sql::Database& db);
QString createTableStatement(std::string_view table, Origin origin);

// Each answers false after its message has been shown; what was done before stays in the file.
bool addMissingTables(const CheckContext& check);
bool addMissingFields(const CheckContext& check);
bool migrateFieldTypes(const CheckContext& check);
void addLookupIndexes(sql::Database& db);
// True when no table, field or change of a field's kind is missing. Reads only.
bool structureIsCurrent(const sql::Database& db);

// Brings the built-in printing houses up to date, and gives the organisation one when it has none.
void writeBuiltInPrintingHouses(const CheckContext& check);
void setDefaultPrintingHouse(sql::Database& db);

void correctReferences2013(const CheckContext& check);

// The speciality-code rows of the built-in list, in its order.
struct Rows;
Rows builtInSpecialityCodes(const Paths& paths);

QString structureUpdateFailed(const QString& table);
QString tableMissing(const QString& table);

} // namespace gv::database

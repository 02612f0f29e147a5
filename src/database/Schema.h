#pragma once

#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace gv::database {

// The kinds of stored values. Each keeps its own declared type in the file, so that the check
// reads kind and size back from the file itself.
enum class FieldType { Key, Boolean, Byte, Integer, Long, Single, Double, Date, Text, Memo };

// Which step of the check creates a field.
enum class Origin {
    Base,       // made with its table when a file is created; verified at every check
    AddedTable, // made with its table when a file lacks the table
    AddedField, // added to an existing table when missing, then its fill rule runs
    Forced,     // made or rebuilt by the type migrations
};

// What the rows already stored receive right after a field has been added.
enum class FillRule {
    None,
    FirstOrganisationZero,  // the first INF row gets 0
    FirstOrganisationOne,   // the first INF row gets 1
    EveryRowTrue,           // every row gets -1
    EveryRowZero,           // every row gets 0
    EveryStudentRussia,     // every student gets the position of country code "643"
    ProfessionNameFromList, // the name of the profession numbered in NamOblProfFRDOPO
};

struct Field
{
    std::string_view table;
    std::string_view name;
    FieldType type;
    int size = 0; // Text: the longest text; other kinds have a fixed size
    FillRule fill = FillRule::None;
    bool lookup = false;       // a link column the program looks rows up by: indexed
    bool sizeForInput = false; // holds a hash or a cipher: the size limits what is typed only
    Origin origin = Origin::Base;
};

struct TableInfo
{
    std::string_view name;
    Origin origin; // Base or AddedTable
};

// A column that holds the key of another table's row. The file keeps no relations of its own, so
// a row is in use while a link column names it, and is deleted only when none does.
struct Link
{
    std::string_view table;
    std::string_view field;
    std::string_view target;   // the table whose key the column holds
    bool partOfTarget = false; // the rows belong to the target row, whose own deletion rule decides
};

// Every link column, grouped by target; within a target, in the order a refusal names them.
std::span<const Link> schemaLinks();

// Every field of every table: base fields in table order, then the fields of the added tables,
// then the added fields in the order they are appended, then the fields of the type migrations.
std::span<const Field> schemaFields();
// The 23 tables: the 14 base tables in the order of creation and verification, then the 9 added.
std::span<const TableInfo> schemaTables();

std::vector<const Field*> fieldsOf(std::string_view table, Origin origin);
const Field* findField(std::string_view table, std::string_view name); // case-blind; nullptr if none
const Field& keyOf(std::string_view table);

// The size the engine reports for a kind: Text its length, Memo 0, the others their bytes.
int fixedSize(FieldType type);
// The column declaration for CREATE TABLE and ADD COLUMN, e.g. "REGNOM" TEXT(30) ... CHECK(...).
QString columnDeclaration(const Field& field);
// Reads a declared type back ("TEXT(30)" -> Text, 30). Unknown types give Double with size -1.
struct DeclaredType
{
    FieldType type;
    int size;
    bool known = true;
};
DeclaredType parseDeclaredType(const QString& declared, bool primaryKey);

QString typeWord(FieldType type); // for messages and the readers of the file
QString nameOf(std::string_view name);
QString quoted(std::string_view name); // "NAME", for statements

} // namespace gv::database

#pragma once

#include "import/ImportColumns.h"
#include "import/SheetReading.h"

#include "core/names/RussianNames.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace gv {
struct AppState;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::import {

// The text that marks a row to be removed by a check.
inline const QString removeMark = QStringLiteral("удалить");

// The field values of one new row, in the order they were set.
class Record
{
public:
    void set(const QString& field, const QVariant& value);
    QVariant value(const QString& field) const;
    bool has(const QString& field) const;
    const std::vector<std::pair<QString, QVariant>>& values() const { return values_; }

private:
    std::vector<std::pair<QString, QVariant>> values_;
};

// Turns list rows into new rows of one table by its column table: names become keys, yes/no words
// truth values, classifier texts their positions. Reads the database; writes only in write().
class RowImporter
{
public:
    RowImporter(AppState& app, ImportColumnTable columns, int tableNo, int importDocKind);

    // The new row, or none when one of the row's tests fails.
    std::optional<Record> build(const ImportRow& row);
    // Stores the row with what follows from its key; throws sql::Error.
    qint64 write(const Record& record);
    // After build(): a line for the row that failed on a name its table lacks, added to notFound.
    void noteProblem(const ImportRow& row, std::size_t position, QStringList* notFound) const;

private:
    bool column(std::size_t k, const QString& text, Record& record);
    bool complete(const ImportRow& row, Record& record);
    qint64 lookup(const QString& table, const QString& field, const QString& text);
    qint64 planLine(const QString& text, int* kind);
    // The value of a field chosen from a fixed list, or of a flag; none for any other field.
    std::optional<QVariant> listValue(const ImportColumn& column, const QString& text) const;
    QVariant converted(std::size_t k, const QString& text) const;
    void notFound(const QString& where, const QString& text);

    AppState& app_;
    sql::Database& db_;
    ImportColumnTable columns_;
    int tableNo_;
    int gradeSet_;
    QString table_;
    QHash<QString, qint64> found_; // lookups in tables other than the target: stable for a call
    std::vector<std::optional<QVariant>> emptyValues_;   // per column: what an empty cell stores
    std::array<int, 3> nameCells_{-1, -1, -1};           // students: the surname, name and patronymic
    Sex sex_ = Sex::Male;                                // students: guessed from the row's names
    std::optional<std::pair<QString, QString>> problem_; // the text of the row not found, and where
    qint64 blankHouse_ = 0; // students, with the blank register kept: the printing house of its blanks
};

// A check: removes the rows that would fail and every later row repeating a unique value; answers
// how many rows are left to add. Writes nothing. Each row that fails on a name its table lacks (a
// group, a line, a kind of document) adds a line to notFound: "Строка 3: «Нет такой» (графа «…»)".
int checkRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
              ImportRows& rows, QStringList* notFound = nullptr);

// An import of the given rows in one transaction: failing rows are left out, those failing on a
// name as in checkRows noted; answers the number of rows written. A failure of the database throws
// sql::Error and leaves nothing written.
int importRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
               const ImportRows& rows, QStringList* notFound = nullptr);

// "Строка 3: «Нет такой» (графа «Учебная группа»)": the sheet's row (else the list's), the text
// that was not found and where it stood.
QString notFoundLine(const ImportRow& row, std::size_t position, const QString& text, const QString& where);
// The message on the rows of notFound, the first twenty of them listed.
QString notFoundMessage(const QStringList& notFound);

} // namespace gv::import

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

// The kinds of grade (SPBALL): the symbol entered and the name printed, by key.
struct GradeKind
{
    qint64 id = 0;
    QString symbol;
    QString name;
};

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
// A row that repeats a row of the table, or an earlier row of the same call, fails: a second import
// of one sheet adds nothing.
class RowImporter
{
public:
    RowImporter(AppState& app, ImportColumnTable columns, int tableNo, int importDocKind);

    // The new row, or none when one of the row's tests fails. A row that passes counts as held for
    // the rows after it.
    std::optional<Record> build(const ImportRow& row);
    // Stores the row with what follows from its key; throws sql::Error.
    qint64 write(const Record& record);
    // After build(): the line naming why the row failed, added to notFound, and the lines on what
    // it passed with but may be wrong (a SNILS), added to warnings.
    void noteProblem(const ImportRow& row, std::size_t position, QStringList* notFound,
                     QStringList* warnings = nullptr) const;

private:
    // What a line names: the text, where it stood and why; the sheet row when not the row's own.
    struct Note
    {
        QString text;
        QString where;
        int sheetRow = 0;
    };
    // A row held already: 0 for one of the table, else the sheet row of this call.
    struct Holder
    {
        int sheetRow = 0;
        QString name;
        qint64 group = 0;
        QString groupName;
    };

    bool column(std::size_t k, const QString& text, Record& record);
    bool complete(const ImportRow& row, Record& record);
    bool completeStudent(const ImportRow& row, Record& record);
    bool fail(const QString& where, const QString& text, int sheetRow = 0);
    bool repeated(const std::vector<QVariant>& key, const QString& where, const QString& text);
    qint64 lookup(const QString& table, const QString& field, const QString& text);
    qint64 planLine(const QString& text, int* kind);
    // The value of a field chosen from a fixed list, or of a flag; none for any other field.
    std::optional<QVariant> listValue(const ImportColumn& column, const QString& text) const;
    QVariant converted(std::size_t k, const QString& text) const;
    void loadStudents();

    AppState& app_;
    sql::Database& db_;
    ImportColumnTable columns_;
    int tableNo_;
    int gradeSet_;
    QString table_;
    // Lookup tables other than the target, read once: a name (case aside, runs of blanks as one)
    // and the key of its first row.
    struct LookupTable
    {
        QHash<QString, qint64> keys; // by lookupKey
        QHash<QString, qint64> raw;  // by the texts looked up so far
    };
    QHash<std::pair<QString, QString>, LookupTable> lookups_;
    struct PlanLine
    {
        qint64 id = 0;
        QString key;
        int kind = 0;
        QString shown; // "Практика (Заголовок раздела)"
    };
    std::vector<PlanLine> planLines_;
    std::optional<std::vector<GradeKind>> gradeKinds_; // final grades: read at the first written grade
    std::vector<std::optional<QVariant>> emptyValues_; // per column: what an empty cell stores
    std::array<int, 3> nameCells_{-1, -1, -1};         // students: the surname, name and patronymic
    std::array<int, 3> dativeCells_{-1, -1, -1};       // students: their datives
    Sex sex_ = Sex::Male;                              // students: guessed from the row's names
    std::optional<Note> problem_;                      // why the row failed
    std::vector<Note> warnings_;                       // what the row passed with but may be wrong
    qint64 blankHouse_ = 0; // students, with the blank register kept: the printing house of its blanks
    // Per unique column: the values held, case aside; students: the names and SNILS held; grades
    // and plan lines: the rows made in this call.
    std::vector<QHash<QString, int>> uniqueHeld_;
    // A text compared and hashed case aside, without making an upper-case copy of it.
    struct FoldedKey
    {
        QString text;
        bool operator==(const FoldedKey& other) const
        {
            return text.compare(other.text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const FoldedKey& key, size_t seed = 0)
        {
            size_t hash = seed;
            for (const QChar c : key.text)
                hash = hash * 31 + c.toCaseFolded().unicode();
            return hash;
        }
    };
    QHash<FoldedKey, Holder> studentsByName_;
    QHash<QString, Holder> studentsBySnils_;
    QHash<QString, int> madeHere_;
    // What the row adds to those when it passes.
    std::vector<std::pair<std::size_t, QString>> pendingUnique_;
    std::vector<std::pair<FoldedKey, Holder>> pendingNames_;
    std::vector<std::pair<QString, Holder>> pendingSnils_;
    QString pendingMade_;
    QStringList statementFields_; // the fields of the last row written, and its statement
    std::string statement_;
    int built_ = 0;     // rows built so far
    int rowNumber_ = 0; // the row being built: its sheet row, else its place in the list
};

// A check: removes the rows that would fail and every later row repeating a unique value; answers
// how many rows are left to add. Writes nothing. Each row that fails on a name its table lacks (a
// group, a line, a kind of document) adds a line to notFound: "Строка 3: «Нет такой» (графа «…»)".
int checkRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
              ImportRows& rows, QStringList* notFound = nullptr, QStringList* warnings = nullptr);

// An import of the given rows in one transaction: failing rows are left out, those failing on a
// name as in checkRows noted; answers the number of rows written. A failure of the database throws
// sql::Error and leaves nothing written.
int importRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
               const ImportRows& rows, QStringList* notFound = nullptr, QStringList* warnings = nullptr);

// "Строка 3: «Нет такой» (графа «Учебная группа»)": the sheet's row (else the list's), the text
// that was not found and where it stood.
QString notFoundLine(const ImportRow& row, std::size_t position, const QString& text, const QString& where);
// Where a name that is not found stood, with a note when Latin letters in it are the likely cause.
QString notFoundWhere(const QString& where, const QString& text);
// The message on the rows that are not imported, those imported with a doubt, the sheet's
// headings that are not read and how the sheet was read; the first twenty of each listed, a line
// repeated once. "" for none.
QString notFoundMessage(const QStringList& notFound, const QStringList& warnings = {},
                        const QStringList& headings = {}, const QStringList& reading = {});
// A part of a name that holds a digit or ends in ":": the totals row under a list ("Всего:", 9), no
// student's name.
bool isTotalsName(const QString& name);
// A name or blanks-aside text as lookups compare it: case aside, each run of blanks one.
QString lookupKey(const QString& text);

std::vector<GradeKind> gradeKinds(const sql::Database& db);
// A grade as teachers write it, when it is neither a symbol nor a name itself: "5 (отлично)" or
// "3 (удовл.)" whose digit and word name the same kind, or an abbreviation with a full stop
// ("зач.", "удовл.") of one kind's name alone. 0 for any other text ("н/я").
qint64 writtenGrade(const std::vector<GradeKind>& kinds, const QString& text);

} // namespace gv::import

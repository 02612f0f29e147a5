#pragma once

// What a printed document says, gathered from the database alone: the named values that fill
// placeholders such as {Фамилия}, and the repeating rows of grades, course works and practices.

#include "platform/sql/Database.h"

#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace gv::printing {

// The rows one document reads, fetched once.
struct Sources
{
    int kind = 0;
    int family = 0;
    std::optional<sql::Row> inf;
    std::optional<sql::Row> student;
    std::optional<sql::Row> group;
    std::optional<sql::Row> speciality;
    std::optional<sql::Row> specialityCode; // the classifier's row the speciality names
    std::optional<sql::Row> form;
    std::optional<sql::Row> level;
    std::optional<sql::Row> previousDocument;
    std::optional<sql::Row> orientation;
    std::optional<sql::Row> medical;
    std::optional<sql::Row> admittedTo;
    std::optional<sql::Row> finishedAt;
};

// One placeholder: its name as written in a template between braces, and its value.
struct Placeholder
{
    const char16_t* name;
    const char16_t* meaning; // for the manual
    QString (*value)(const Sources&);
};

// Every single-value placeholder, in the order of the manual.
std::span<const Placeholder> placeholders();

// A repeating table row: the template's row that holds `marker` is repeated once per item.
struct RowSet
{
    QString marker; // the placeholder that marks the row, e.g. "Дисциплина"
    std::vector<QHash<QString, QString>> rows;
    QList<int> keptWithNext; // headings: printed on the page of the row after them
};

struct RowPlaceholder
{
    const char16_t* set;
    const char16_t* name;
    const char16_t* meaning;
};
std::span<const RowPlaceholder> rowPlaceholders();

struct DocumentValues
{
    QHash<QString, QString> fields; // placeholder name (without braces) → text
    std::vector<RowSet> rowSets;
};

// The wording that templates put before a value and that is not printed when the value is empty,
// longest first: "протокол № " over no number, "с " and " по " over no dates.
const QHash<QString, QStringList>& placeholderLabels();

// The grade set printed by a kind in a family (EXAM.VidDokum).
int gradeSetCode(int kind, int family);

// The student's column of a kind's own issue date, which the page prints before the group's date;
// "" for a kind that always prints the group's.
QString ownIssueDateColumn(int kind);

DocumentValues gatherValues(const sql::Database& db, qint64 studentId, int kind, int family);

// Wording of printed documents.
QString dateInWords(const QDate& date); // "28 июня 2020 года"
QString replaceSymbolTags(QString text);

} // namespace gv::printing

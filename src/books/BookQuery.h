#pragma once

// The rows of a registration book: one per student who holds the book's document, with the
// document's data and, on request, the final grades of the book's grade set, one column per
// discipline heading "name (hours)". The grades are pivoted here from two queries.

#include "books/BookKinds.h"

#include "platform/sql/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gv {
class Prompts;
}

namespace gv::books {

using FilterBounds = std::array<QString, 14>;

// The students of a book: its group (0: all), the applying filter bounds and the document held.
struct BookCondition
{
    QString where; // "SPSTUD... AND ..." without the word WHERE
    sql::Params params;
};
BookCondition bookCondition(int kind, qint64 groupId, const FilterBounds& bounds);

// The filter of a kind that applies, as the caption shows it: " - Фильтр по рег.номеру: 1-9" or "".
QString filterCaption(int kind, const FilterBounds& bounds);

// Empties the bounds of a kind (kind 3 also those of kind 6; kind 5 those of kind 0).
void clearFilter(FilterBounds& bounds, int kind);

struct BookTable
{
    std::vector<BookColumn> columns; // in sheet order: fixed, grades, fixed
    int gradeFirst = 0;              // the first grade column's index in `columns`
    int gradeCount = 0;
    std::vector<qint64> ids;        // per row: the student
    std::vector<QStringList> cells; // per row: one text per column
    QStringList captions() const;
    // The tool tip of a cell: the texts of columns 2 to 4 for a filled cell beyond the fourth
    // column, and for a grade above 0 also ", " and the discipline's heading; "" otherwise.
    QString toolTip(int row, int column) const;
};

// The final grades of a grade set of the students of a condition, one column per discipline
// heading "name (hours)" in Russian order; the first grade under a heading counts. Examination
// lines stay out. `graded` holds every student with a grade row of the set.
struct GradePivot
{
    QStringList headings;
    std::unordered_map<qint64, std::vector<QString>> grades; // per student: one per heading
    std::unordered_set<qint64> graded;
    QHash<QString, qint64> places; // a heading's first place in a student's grade list, where known
    bool tooMany = false;          // more headings than asked for: `grades` and `graded` stay empty
};
// `maxHeadings` -1: no limit.
GradePivot pivotGrades(const sql::Database& db, const QString& where, const sql::Params& params, int gradeSet,
                       const QString& gradeTerm = {}, int maxHeadings = -1);
// Only who has a grade row of the set.
std::unordered_set<qint64> gradedStudents(const sql::Database& db, const QString& where,
                                          const sql::Params& params, int gradeSet,
                                          const QString& gradeTerm = {});

// More discipline headings than a book can show: the question is asked above this many.
constexpr int maxGradeColumns = 255;

struct BookRequest
{
    int kind = 0;
    qint64 groupId = 0;
    FilterBounds bounds;
    bool withGrades = true;
};

// The students with grades of the set come first, those without follow; both by name. Asks the
// too-many-disciplines question through `prompts`: "Нет" gives an empty book, "Да" the book's
// students without grades. Throws sql::Error.
BookTable loadBook(const sql::Database& db, const BookRequest& request, Prompts& prompts);

// Statements, with the student's key as ?1, run before his row is deleted: what each book shows of
// him is kept, so that the book still lists the documents issued to him.
std::vector<QString> keepBookRows();

// A stored value as the book shows it: dates as dd.MM.yyyy, a blank for an empty value.
QString shownText(const QVariant& value);

} // namespace gv::books

#pragma once

#include "import/ImportColumns.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace gv::import {

// Rows of cell values as the office layer reads them, counted from 0.
using Grid = QList<QVariantList>;

// One row of the import dialog's list: the text of each column of the column table, and the mark
// of a row that a check will remove.
struct ImportRow
{
    QStringList cells;
    QString mark;
    int sheetRow = 0; // the row of the sheet it was read from, counted from 1; 0: none
    // Final grades read by the Excel rule: the sheet row whose first cell names the student (0: the
    // row's own cells), and whether the sheet's own name columns were passed over for it.
    int studentRow = 0;
    bool nameColumnsUnread = false;
};
using ImportRows = std::vector<ImportRow>;

// The two families read a sheet by rules of their own; the office kind chooses them.
enum class SheetRules { Excel, Calc };

// A cell as text: trimmed and without control characters; a whole number without decimals, a
// fraction with a decimal comma, a date as dd.MM.yyyy. An empty or missing cell is "".
QString cellText(const QVariant& value);
// The cell at (row, column) counted from 0; "" outside the grid.
QString cellText(const Grid& grid, int row, int column);
// The same on one line: line breaks and tabs inside it become one blank.
QString lineText(const Grid& grid, int row, int column);

// The header row and, per column of the table, the sheet column that holds it (-1: none).
struct Header
{
    int row = -1;
    std::vector<int> positions;
    // The header row's other headings, which match no column of the table, with their columns.
    std::vector<std::pair<int, QString>> unread;
    // A second header row under the first (its captions under a merged cell): -1 for none.
    int secondRow = -1;
    // The sheet column of a full name ("ФИО") standing for the surname, name and patronymic
    // columns the sheet lacks, and its caption; -1 for none.
    int fullName = -1;
    QString fullNameCaption;
    bool found() const { return row >= 0; }
    int lastRow() const { return std::max(row, secondRow); }
};
// Headings compare case aside, each run of line breaks and blanks as one blank.
Header findHeader(const Grid& grid, const ImportColumnTable& columns, SheetRules rules);
// "Графа «Поведение» (столбец E) не читается: такой графы в импорте нет." for each unread heading.
QStringList unreadHeadings(const Header& header);
// How the header was read where the sheet's captions are not the import's own: a full name split,
// a header of two rows.
QStringList headerNotes(const Header& header);

// True for the text a formula cell shows when its result is an error ("#DIV/0!", "#N/A", "Err:502").
bool isErrorText(const QString& text);

// What completes the rows beside the sheet: the calling window's group and student.
struct ReadContext
{
    int tableNo = 0;
    SheetRules rules = SheetRules::Excel;
    QString importGroupName;   // the name of the group ImportGroupId
    QString callerGroupName;   // the group chosen in the calling window's combo; empty: none
    QStringList callerStudent; // surname, name, patronymic of its selected row; empty: none
};

// The rows below the header, each cut to its field's size. Empty sheet rows are skipped; Calc
// stops at the tenth of them.
ImportRows readRows(const Grid& grid, const ImportColumnTable& columns, const Header& header,
                    const ReadContext& context);

// Empty group and surname cells filled from the calling window.
void completeRows(ImportRows& rows, const ReadContext& context);

// "Иванов Иван Петрович" as surname, name and the rest.
QStringList splitFullName(const QString& text);

} // namespace gv::import

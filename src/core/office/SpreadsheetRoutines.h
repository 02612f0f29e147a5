#pragma once

#include "core/AppState.h"
#include "platform/office/Spreadsheet.h"

#include <QString>

// The shared routines of the spreadsheet printouts and imports. Rows and columns are counted from 1
// here, as the callers count them; the office layer counts from 0.
namespace gv {

// --- Microsoft family ---

// The text without "/", "\", "?", ":" and "*", cut to 31 characters.
QString sheetName(const QString& text);
QString left31(const QString& text);
// Medium outer edges, thin inner lines unless outerOnly, no diagonals.
void setSelectionBorders(office::Spreadsheet& book, int sheet, const office::CellRange& range,
                         bool outerOnly);
// "<harr>", "<delta>" and "<calibre>" as the characters they stand for; the tags are case-sensitive.
QString replaceSymbolTags(QString text);
// Replaces the tags in the cells of rows 1..rows and columns 1..columns; a cell without tags is not written.
void replaceSymbolTags(office::Spreadsheet& book, int sheet, int rows, int columns);

// --- OpenDocument family ---

enum class CellKind { Text = 0, Number = 1, Formula = 2 };
// Writes one cell as text, number or formula.
void setCell(office::Spreadsheet& book, int sheet, int row, int column, const QString& text, CellKind kind);
// Outer lines 50 wide when thick, else 2; inner lines 2 wide when inner.
void setRangeBorders(office::Spreadsheet& book, int sheet, int row1, int column1, int row2, int column2,
                     bool inner, bool thick);
// What the user reads when the suite (part ""), its "Writer" or its "Calc" cannot be started.
QString officeLoadErrorText(OfficeKind kind, const QString& part);
// Shows a finished document to the user in a separate process; says where it was saved when no
// program opens it.
void openOfficeDocument(AppState& app, const QString& path);

} // namespace gv

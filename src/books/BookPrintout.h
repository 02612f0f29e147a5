#pragma once

// The registration book shown in a book window, printed into a spreadsheet.

#include "core/AppState.h"
#include "spreadsheets/SheetWriter.h"

#include <QString>

namespace gv::books {

class BookWindow;
struct BookTable;

// The sheet of a book: the chosen positions (0 the running number, then the book's columns) of
// the given rows, titled by the window's caption.
spreadsheets::SheetContent bookSheet(const BookTable& table, const std::vector<int>& rows,
                                     const std::vector<bool>& printed, const QString& caption);

// Asks for the columns, writes, saves and shows the file. Answers the file, "" when none.
QString printBook(AppState& app, const BookWindow& window);

} // namespace gv::books

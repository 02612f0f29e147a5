#pragma once

// The one writer of every spreadsheet printout: lists, registration books, the grade statement and
// the write-off act. Both families of formats go through it; only the rules that differ between
// them differ here (sheet name, cell texts, header and title look, symbol tags, status texts).

#include "core/AppState.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gv::office {
class Spreadsheet;
}

namespace gv::spreadsheets {

enum class Align { Left, Right, Centre };

struct SheetColumn
{
    QString caption;
    Align align = Align::Left;
    int width = 0;       // hundredths of a millimetre; 0 keeps the sheet's default
    bool turned = false; // the header reads upwards (a book's grade columns)
    // The Microsoft formats' width in characters of the default font, in place of `width` there.
    double characters = 0;
};

// Which texts the messages use: "справочника" or "книги".
enum class PrintoutKind { List, Book };

// What row 2 of the sheet does.
enum class SecondRow { Untouched, Hidden, Text };

struct SheetContent
{
    PrintoutKind kind = PrintoutKind::List;
    QString title;    // row 1
    QString baseName; // the file name before the counter and the extension
    QString sheetName;
    SecondRow secondRow = SecondRow::Untouched;
    QString secondRowText;
    bool numbered = true;             // column A holds the running number "№ п.п"
    int numberWidth = 0;              // its width, hundredths of a millimetre; 0 keeps the default
    double numberCharacters = 0;      // its width in the Microsoft formats, as for a column
    std::vector<SheetColumn> columns; // the printed columns after the running number
    std::vector<QStringList> rows;    // one text per printed column
    // Tried before the general template; when used, only the rows are written.
    QString ownTemplate;
    // Written below the table: lines for signatures and the like.
    QStringList footer;
};

// The general template "Справочники (шаблон)" of the office family, made from its text source when
// it is missing. Answers its path, "" when it could not be made (logged).
QString generalTemplate(AppState& app);

// "<folder>/<base>.<ext>", else "<base> (1).<ext>", "<base> (2).<ext>", ...: an existing file is
// never replaced.
QString firstFreeFileName(const QString& folder, const QString& base, const QString& extension);

// "Документы" of the program folder, the program folder itself when it is missing.
QString resultFolder(const AppState& app);

// A file or sheet name without the characters that file systems refuse.
QString safeName(const QString& text);

// The largest sheet of the office family: rows and columns.
struct SheetLimits
{
    int rows;
    int columns;
};
SheetLimits sheetLimits(OfficeKind kind);

// A cell's value in either family: a number for plain numbers of at most six characters without
// a leading zero, else the text itself. Line breaks become blanks.
QVariant sheetCell(const QString& text);

// Writes, saves under the first free name in the result folder, reports and shows the file.
// Answers the saved file, "" when nothing was saved (every reason has been shown).
QString writeSheet(AppState& app, const SheetContent& content);

} // namespace gv::spreadsheets

#pragma once

#include <QString>

namespace gv::office {

// What a file holds, told by its first bytes, for the tables the suite reads besides its own
// formats: a web table (often saved as .xls) and a text with separators (.csv).
enum class FileContent {
    Container, // the container of the suite's binary or zipped formats (.xls, .xlsx, .ods)
    Other,     // anything else: an XML spreadsheet, or a format the import does not know
    WebTable,  // an HTML page with a table in it
    Text,      // plain text without markup: a .csv, or such a text under another name
    Unreadable // missing or not to be opened
};
FileContent contentOf(const QString& path);

// The options of the suite's text import for a .csv: its separator (";", "," or tab, whichever the
// first lines hold most), its encoding (UTF-8 when the bytes are that, else Windows-1251), every
// column read as text, as written.
QString csvOptions(const QString& path);

} // namespace gv::office

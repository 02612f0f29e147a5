#pragma once

// One entry of the blank-accounting book, written into a sheet laid out as the book's form: each
// field spans a group of merged narrow columns. A caller prepares the sheet (its headings and 16
// entry rows) and writes its entries with numbers counting from 1.

#include <QDate>
#include <QString>

namespace gv::office {
class Spreadsheet;
}

namespace gv::spreadsheets {

struct BlankBookEntry
{
    bool receipt = true;
    int entryNo = 1;
    QString numbers;    // the first blank's series and number, or the whole numbers text
    QString lastNumber; // the last blank of a range, or empty
    QString extraText;  // beside the form
    int firstRow = 1;   // the row above the first entry row, counted from 1
    QDate date;
    QString party;
    int blankCount = 0;
    QString invoiceNo;
    QString actNo;
};

// "Товарная накладная №15 от 12.02.2024, Акт приемки №3", or what of it the entry has.
QString receiptGrounds(const BlankBookEntry& entry);

// Writes the entry; from entry 17 on a row is inserted and merged first. Answers the numbers text
// written. Throws office::Error.
QString writeBlankBookEntry(office::Spreadsheet& book, int sheet, const BlankBookEntry& entry);

} // namespace gv::spreadsheets

#include "spreadsheets/BlankBookEntry.h"

#include "platform/office/Spreadsheet.h"

#include <array>

namespace gv::spreadsheets {

namespace {

// The column groups of an entry row, counted from 1.
constexpr std::array<std::pair<int, int>, 12> groups{{{1, 8},
                                                      {9, 16},
                                                      {17, 22},
                                                      {23, 41},
                                                      {42, 66},
                                                      {67, 74},
                                                      {75, 91},
                                                      {92, 99},
                                                      {100, 116},
                                                      {117, 136},
                                                      {137, 144},
                                                      {145, 161}}};
constexpr int preparedRows = 16;

} // namespace

QString receiptGrounds(const BlankBookEntry& entry)
{
    QString grounds;
    if (!entry.invoiceNo.isEmpty())
        grounds = QStringLiteral("Товарная накладная №") + entry.invoiceNo + QStringLiteral(" от ") +
                  entry.date.toString(QStringLiteral("dd.MM.yyyy"));
    if (!entry.actNo.isEmpty())
        grounds += (grounds.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Акт приемки №") +
                   entry.actNo;
    return grounds;
}

QString writeBlankBookEntry(office::Spreadsheet& book, int sheet, const BlankBookEntry& entry)
{
    const QString numbers =
        entry.lastNumber.isEmpty() ? entry.numbers : entry.numbers + QStringLiteral(" - ") + entry.lastNumber;
    const int row = entry.firstRow + entry.entryNo - 1; // counted from 0
    if (entry.entryNo > preparedRows) {
        book.insertRows(sheet, row);
        for (const auto& [first, last] : groups)
            book.merge(sheet, {row, first - 1, row, last - 1});
    }
    auto put = [&](int column, const QVariant& value) { book.setData(sheet, row, column - 1, {{value}}); };
    auto wrap = [&](int column) {
        book.format(sheet, office::CellRange::cell(row, column - 1), {.wrap = true});
    };
    const QString dash = QStringLiteral("-");
    put(1, entry.date.toString(QStringLiteral("dd")));
    put(9, entry.date.toString(QStringLiteral("MM")));
    put(17, double(entry.date.year()));
    wrap(23);
    put(23, entry.party);
    put(162, entry.extraText);
    if (entry.receipt) {
        put(42, receiptGrounds(entry));
        wrap(42);
        put(67, double(entry.blankCount));
        wrap(75);
        put(75, numbers);
        put(92, dash);
        put(100, dash);
        put(117, dash);
        put(137, double(entry.blankCount));
        put(145, numbers);
        wrap(145);
    } else {
        put(67, dash);
        put(75, dash);
        put(92, double(entry.blankCount));
        wrap(100);
        put(100, numbers);
        put(137, double(entry.blankCount));
        wrap(145);
    }
    return numbers;
}

} // namespace gv::spreadsheets

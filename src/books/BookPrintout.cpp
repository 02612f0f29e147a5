#include "books/BookPrintout.h"

#include "books/BookWindow.h"
#include "spreadsheets/ColumnChooser.h"

namespace gv::books {

namespace {

spreadsheets::Align sheetAlign(ColumnAlign align)
{
    switch (align) {
    case ColumnAlign::Right:
        return spreadsheets::Align::Right;
    case ColumnAlign::Centre:
        return spreadsheets::Align::Centre;
    case ColumnAlign::Left:
        break;
    }
    return spreadsheets::Align::Left;
}

} // namespace

spreadsheets::SheetContent bookSheet(const BookTable& table, const std::vector<int>& rows,
                                     const std::vector<bool>& printed, const QString& caption)
{
    // Fixed widths: 30 and 18 characters in the Microsoft family, 30 and 26 mm in the other.
    constexpr int fixedWidth = 3000;
    constexpr int gradeWidth = 2600;
    constexpr double fixedCharacters = 30;
    constexpr double gradeCharacters = 18;
    spreadsheets::SheetContent content;
    content.kind = spreadsheets::PrintoutKind::Book;
    content.title = caption;
    content.sheetName = spreadsheets::safeName(caption);
    content.baseName = caption;
    auto chosenAt = [&printed](int position) {
        return position >= static_cast<int>(printed.size()) || printed[position];
    };
    content.numbered = chosenAt(0);
    content.numberWidth = fixedWidth;
    content.numberCharacters = fixedCharacters;
    std::vector<int> chosen;
    for (int c = 0; c < static_cast<int>(table.columns.size()); ++c)
        if (chosenAt(c + 1)) {
            const BookColumn& column = table.columns[c];
            chosen.push_back(c);
            content.columns.push_back({.caption = column.caption,
                                       .align = sheetAlign(column.align),
                                       .width = column.grade ? gradeWidth : fixedWidth,
                                       .turned = column.grade,
                                       .characters = column.grade ? gradeCharacters : fixedCharacters});
        }
    content.rows.reserve(rows.size());
    for (int row : rows) {
        QStringList texts;
        texts.reserve(static_cast<int>(chosen.size()));
        for (int c : chosen)
            texts.append(table.cells[row][c]);
        content.rows.push_back(texts);
    }
    return content;
}

QString printBook(AppState& app, const BookWindow& window)
{
    const BookTable& table = window.table();
    const QStringList offer = spreadsheets::columnOffer(table.captions());
    const std::optional<QString> mask = spreadsheets::chooseColumns(
        app, offer, setting::bookColumns(app.edition), const_cast<BookWindow*>(&window));
    if (!mask) {
        app.showStatus(QStringLiteral("Печатная форма не создана."));
        return {};
    }
    return spreadsheets::writeSheet(app, bookSheet(table, window.printedRows(),
                                                   spreadsheets::printedPositions(offer, *mask),
                                                   window.windowTitle()));
}

} // namespace gv::books

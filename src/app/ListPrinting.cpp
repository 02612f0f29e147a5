#include "app/ListPrinting.h"

#include "lists/ListWindow.h"
#include "spreadsheets/ListPrintout.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>

namespace gv {

namespace {

spreadsheets::Align sheetAlign(lists::Align align)
{
    switch (align) {
    case lists::Align::Right:
        return spreadsheets::Align::Right;
    case lists::Align::Centre:
        return spreadsheets::Align::Centre;
    case lists::Align::Left:
        break;
    }
    return spreadsheets::Align::Left;
}

// The list the printout takes: the main one, or the detail list that holds what the user reads.
lists::ListNo printedList(const lists::ListDefinition& def, bool practices)
{
    const Table table = def.table;
    if (!def.hasDetail() || table == Table::Specialities || (table == Table::StudyPlans && !practices))
        return lists::ListNo::Main;
    if (table == Table::Grades && practices && def.hasPractice())
        return lists::ListNo::Practice;
    return lists::ListNo::Detail;
}

} // namespace

void printListWindow(AppState& app, lists::ListWindow& window)
{
    const lists::ListDefinition& def = window.definition();
    const std::optional<bool> practices = spreadsheets::askPractices(app, toInt(def.table), def.family);
    if (!practices)
        return;
    const lists::ListNo no = printedList(def, *practices);
    const lists::ColumnList& columns = def.list(no).columns;
    const lists::ListModel* model = window.model(no);
    const QItemSelectionModel* selection = window.view(no)->selectionModel();

    spreadsheets::ListPrintRequest request;
    request.tableNo = toInt(def.table);
    request.caption = def.caption;
    request.parent = &window;
    if (!columns.empty())
        request.numberWidth = columns[0].ExcelWidth;
    for (std::size_t i = 1; i < columns.size(); ++i)
        request.columns.push_back(
            {columns[i].ColumnTitle, sheetAlign(columns[i].ColumnAlign), columns[i].ExcelWidth});
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList texts;
        for (std::size_t c = 1; c < columns.size(); ++c)
            texts.append(model->cell(row, static_cast<int>(c)));
        request.rows.push_back(texts);
        request.selected.push_back(selection && selection->isRowSelected(row, {}));
    }
    request.hasFilter = def.filter != lists::Filter::None;
    if (request.hasFilter && window.groupCombo() && window.groupCombo()->currentIndex() >= 0) {
        QString line = window.groupCombo()->currentText();
        if (def.table == Table::Grades) {
            const lists::ListModel* students = window.model(lists::ListNo::Main);
            const QModelIndex current = window.view(lists::ListNo::Main)->currentIndex();
            if (current.isValid()) {
                QStringList name;
                for (int c = 1; c <= 3; ++c)
                    name.append(students->cell(current.row(), c).trimmed());
                line = (app.edition == 1 ? QStringLiteral("Учащийся: ") : QStringLiteral("Студент: ")) +
                       name.join(u' ').trimmed();
            }
        }
        request.filterText = line;
    }
    spreadsheets::printList(app, request);
}

} // namespace gv

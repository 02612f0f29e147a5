#pragma once

// A list window's rows printed into a spreadsheet, with the columns the user chooses.

#include "core/AppState.h"
#include "spreadsheets/SheetWriter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace gv::spreadsheets {

struct ListColumn
{
    QString title;
    Align align = Align::Left;
    double excelWidth = 0; // characters
};

// What the printout reads from the list window.
struct ListPrintRequest
{
    int tableNo = 0;
    QString caption;                   // the table's list caption
    double numberWidth = 0;            // the sheet width of the running number, characters
    std::vector<ListColumn> columns;   // the printed list's columns 1..n
    std::vector<QStringList> rows;     // their texts, in the order the list shows them
    std::vector<bool> selected;        // per row
    bool hasFilter = false;            // the window has a group or blank-part filter
    std::optional<QString> filterText; // the chosen filter item, or the student line of the grades
    QWidget* parent = nullptr;
};

// "Вывести на печать дисциплины или практики?" of the plans and the diploma grades under the order
// of 14.10.2022: false for the disciplines ("Да"), true for the practices ("Нет"), nothing when
// cancelled. Tables that do not ask answer false.
std::optional<bool> askPractices(AppState& app, int tableNo, int family);

// The rows to print: the selected ones when two or more are selected, else all.
std::vector<int> printedRows(const std::vector<bool>& selected);

// Asks for the columns, writes, saves and shows the file. Answers the file, "" when none.
QString printList(AppState& app, const ListPrintRequest& request);

} // namespace gv::spreadsheets

#pragma once

#include "core/AppState.h"
#include "core/Tables.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace gv::lists {

enum class SortKind { Text, Number, Date, Weekday };
enum class Align { Left, Right, Centre };
// Columns that hold a position in a classifier list and show the item's text.
enum class Decode { None, Country, ActivityField, Industry };

// One column of one list. Column 0 of every list is the hidden key column; it is kept here because
// its sheet width is the width of the printout's running-number column.
struct ColumnDefinition
{
    QString ColumnTitle;
    double WidthDivisor = 0;
    int MinWidth = 0; // twips
    Align ColumnAlign = Align::Left;
    QString ShownField;
    SortKind SortAs = SortKind::Text;
    double ExcelWidth = 0;
    Decode decode = Decode::None;
};
using ColumnList = std::vector<ColumnDefinition>;

enum class ListNo { Main = 0, Detail = 1, Practice = 2 };

// What one of the window's three lists shows and where its rows live.
struct ListPart
{
    ColumnList columns; // empty: the list is not used
    // Main list: ?1 is the filter item (group or blank part), ?2 and ?3 the period of table 21.
    // Detail lists: ?1 is the current main row's key (the group in table 5), ?2 the grade set.
    QString query;
    QString tableName; // the rows' table, for deletion
    QString keyField;
    std::optional<Table> cardTable; // the card that opens its rows; none for a list of no table
    QString title;                  // what a screen reader calls a detail list
    int sortColumn = 1;             // a column of `columns`; 0 keeps the query's order
    bool multiSelect = true;
    bool headerSorts = true;
    bool used() const { return !columns.empty(); }
};

enum class Filter { None, AllGroups, GroupsWithoutRetraining, GroupsWithRetraining, BlankPart };

struct ListDefinition
{
    Table table = Table::Groups;
    int family = 0; // the document family of a grades window; -1 in the students window
    QString caption;
    std::array<ListPart, 3> lists;
    Filter filter = Filter::None;
    int mainShare = 100; // percent of the height for the main list
    int gradeSet = 0;    // the grade set of a grades window

    const ListPart& list(ListNo no) const { return lists[static_cast<int>(no)]; }
    ListPart& list(ListNo no) { return lists[static_cast<int>(no)]; }
    bool hasDetail() const { return list(ListNo::Detail).used(); }
    bool hasPractice() const { return list(ListNo::Practice).used(); }
    bool grouped() const { return filter != Filter::None && filter != Filter::BlankPart; }
};

// "Итоговые оценки документов" and its kin; the list caption of any other table.
QString listCaption(Table table, int family);
// The caption of the list of a stored table, as the reference checks name it; a table without a
// list of its own is named by its card.
QString captionOfTable(const QString& tableName);

// The tables that have a list window of their own.
bool hasListWindow(Table table);

// The whole definition of a list window, as its opening decides it.
ListDefinition defineList(Table table, int family, int legalAct, OfficeKind office);

// INF.prAct: 2 is the order of 14.10.2022; a missing row, or one that cannot be read, counts as 0.
int legalAct(const AppState& app);

} // namespace gv::lists

#pragma once

#include "core/AppState.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace gv {
class Prompts;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::lists {

// The pattern language of the search: "?" one character, "*" any run, "#" one digit, "[a-z]" one
// of a list or range, "[!...]" one not in it. An unclosed "[" stands for itself. Case matters.
// For a given pattern the time grows with the text's length alone, however many "*" it holds.
bool matchesPattern(QStringView text, QStringView pattern);

// A main list as the search walks it. Rows count from 1, cells from 1 (the shown columns).
class SearchableList
{
public:
    virtual ~SearchableList() = default;
    virtual int rowCount() const = 0;
    virtual QString cellText(int row, int cell) const = 0;
    virtual void clearSelection() = 0;
    virtual void showFound(int row) = 0; // selects the row alone, scrolls to it, focuses the list
    // The group combo of a grouped list: its items count from 0; -1 when none is chosen.
    virtual int groupCount() const = 0;
    virtual int currentGroup() const = 0;
    virtual void chooseGroup(int index) = 0; // refills the rows as a user's choice does
};

struct SearchRequest
{
    QString text;
    int cell = 1;
    bool backward = false;
    bool allGroups = false;
    bool wholeWord = false;
};

enum class SearchOutcome {
    Found,     // a row is selected
    Stopped,   // the call ended without a row and without a message
    PassEnded, // a final message was shown and the cursor went back: show the search card again
    EmptyList, // "Справочник пуст! Поиск невозможен."
};

// One step of the search: the next matching row from the cursor on, across groups when asked.
SearchOutcome searchStep(SearchableList& list, SearchCursor& cursor, const SearchRequest& request,
                         Prompts& prompts);

// The cell that a NAMETABLE row names (its `xpole`), or nullopt when there is none.
std::optional<int> searchCell(const sql::Database& db, int fieldId);

} // namespace gv::lists

#pragma once

// The search card of a list window: modeless, hidden rather than closed, so that it keeps the
// texts already searched and "Найти далее" can repeat the search while it lives.

#include "core/AppState.h"
#include "recordcard/FieldModel.h"

#include <QDialog>

#include <functional>

namespace gv::card {

class FieldForm;

namespace search {
constexpr int text = 0, heading = 1, field = 2, direction = 3, wholeWord = 4, allSections = 5;
} // namespace search

class SearchCard : public QDialog
{
    Q_OBJECT

public:
    // `lists` answers the items of a list code; empty: the core's value lists.
    explicit SearchCard(AppState& app, QWidget* parent = nullptr,
                        std::function<ListItems(int listCode)> lists = {});
    ~SearchCard() override;

    // Shows the card for the list that the search state names (its caption and table), also when
    // it was hidden, with the values searched last.
    void showForList();
    FieldModel& model() { return model_; }
    FieldForm& form() { return *form_; }

Q_SIGNALS:
    // "Найти далее": the search state holds the card's values and the card is hidden.
    void findNext();
    // An option changed: a new search pass starts (the cursor is already reset).
    void optionsChanged();

private:
    void startSearch();

    AppState& app_;
    std::function<ListItems(int)> lists_;
    FieldModel model_;
    FieldForm* form_ = nullptr;
    int loadedTable_ = -2;
};

// Shows the one search card of the program for the list that the search state names. The card
// lives beside `searched`, owned by its top window, and is only hidden between searches; "Найти
// далее" calls `findNext` on the list that was searched.
SearchCard& showSearchCard(AppState& app, QWidget* searched, std::function<void()> findNext);

} // namespace gv::card

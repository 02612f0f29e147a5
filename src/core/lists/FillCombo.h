#pragma once

#include "core/lists/ValueListModel.h"

class QComboBox;

namespace gv {

struct AppState;

// The items of a list code: its fixed list when it has one, else the rows of its SQL list source
// with `param` as the source's filter. A source that cannot be read gives no items and is logged;
// `failure` then receives the status that says so ("" when read).
ListItems listItems(const AppState& app, int listCode, int param = 0, QString* failure = nullptr);

// Fills a combo box from a list code. Without `keep` the combo is cleared first and nothing is
// selected afterwards; with `keep` the items are appended and the selection stays. Long lists are
// shown through one shared model. Each item's value is in ValueListModel::ValueRole (itemData).
void FillCombo(const AppState& app, QComboBox* combo, int listCode, bool keep = false, int param = 0);

// Appends items to a combo box, keeping its selection.
void appendComboItems(QComboBox* combo, const ListItems& items);

// Appends the rows of a code's SQL list source to a list model: the text in column 0, the key as
// decimal digits in column 1.
void FillListView(const AppState& app, ValueListModel& model, int listCode);

} // namespace gv

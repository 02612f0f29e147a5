#include "core/lists/FillCombo.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/Lookups.h"
#include "core/lists/FixedLists.h"
#include "core/lists/ListSources.h"
#include "core/lists/ValueLists.h"

#include <QComboBox>

namespace gv {

namespace {

ListItems sourceItems(const AppState& app, int listCode, int param, QString* failure = nullptr)
{
    const ListSourceEntry* source = ListSource(listCode);
    if (!source)
        return {};
    sql::Params params;
    if (source->filter == SourceFilter::Value)
        params.push_back(param);
    else if (source->filter == SourceFilter::SearchTable)
        params.push_back(app.search.tableNo);
    ListItems items;
    try {
        const std::vector<sql::Row> rows = app.db().select(source->query, params);
        items.reserve(rows.size());
        for (const sql::Row& row : rows)
            items.push_back(
                {row.text(source->displayField), static_cast<int>(numberOf(row.value(source->keyField)))});
    } catch (const sql::Error& e) {
        app.log.failure(QStringLiteral("Список %1 не заполнен: %2").arg(listCode).arg(e.message()));
        if (failure)
            *failure = notReadStatus(QStringLiteral("Список не загружен"), e);
        return {};
    }
    return items;
}

ListItems comboItems(const QComboBox* combo)
{
    ListItems items;
    items.reserve(static_cast<std::size_t>(combo->count()));
    for (int i = 0; i < combo->count(); ++i)
        items.push_back({combo->itemText(i), combo->itemData(i, ValueListModel::ValueRole).toInt()});
    return items;
}

} // namespace

ListItems listItems(const AppState& app, int listCode, int param, QString* failure)
{
    if (failure)
        failure->clear();
    if (hasFixedList(listCode))
        return fixedListItems(listCode, app.valueLists->files());
    return sourceItems(app, listCode, param, failure);
}

void appendComboItems(QComboBox* combo, const ListItems& items)
{
    const int current = combo->currentIndex();
    auto* own = qobject_cast<ValueListModel*>(combo->model());
    if (own && own->parent() == combo) {
        own->append(items);
    } else {
        ListItems all = comboItems(combo);
        all.insert(all.end(), items.begin(), items.end());
        combo->setModel(new ValueListModel(std::move(all), combo));
    }
    combo->setCurrentIndex(current);
}

void FillCombo(const AppState& app, QComboBox* combo, int listCode, bool keep, int param)
{
    if (keep) {
        appendComboItems(combo, listItems(app, listCode, param));
        return;
    }
    if (ValueListModel* shared = app.valueLists->sharedModel(listCode))
        combo->setModel(shared);
    else
        combo->setModel(new ValueListModel(listItems(app, listCode, param), combo));
    combo->setCurrentIndex(-1);
}

void FillListView(const AppState& app, ValueListModel& model, int listCode)
{
    model.append(sourceItems(app, listCode, 0));
}

} // namespace gv

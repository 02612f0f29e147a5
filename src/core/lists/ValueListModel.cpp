#include "core/lists/ValueListModel.h"

namespace gv {

ValueListModel::ValueListModel(QObject* parent) : QAbstractTableModel(parent) {}

ValueListModel::ValueListModel(ListItems items, QObject* parent)
    : QAbstractTableModel(parent), items_(std::move(items))
{
}

int ValueListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int ValueListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ListItem& item = items_[static_cast<std::size_t>(index.row())];
    if (role == ValueRole)
        return item.value;
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    return index.column() == 0 ? QVariant(item.text) : QVariant(QString::number(item.value));
}

void ValueListModel::setItems(ListItems items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void ValueListModel::append(const ListItems& items)
{
    if (items.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    items_.insert(items_.end(), items.begin(), items.end());
    endInsertRows();
}

} // namespace gv

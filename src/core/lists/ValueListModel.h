#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace gv {

// One item of a value list: what a combo shows and the value the field stores.
struct ListItem
{
    QString text;
    int value = 0;
    bool operator==(const ListItem&) const = default;
};
using ListItems = std::vector<ListItem>;

// A value list for combo boxes and list views: column 0 shows the text and carries the value in
// ValueRole; column 1 shows the value as decimal digits (the group chooser reads keys from there).
class ValueListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ValueRole = Qt::UserRole;

    explicit ValueListModel(QObject* parent = nullptr);
    ValueListModel(ListItems items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const ListItems& items() const { return items_; }
    void setItems(ListItems items);
    void append(const ListItems& items);

private:
    ListItems items_;
};

} // namespace gv

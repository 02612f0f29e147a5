#pragma once

// The registration-book window: one per book kind, a child of the main window. Its list shows the
// book of the chosen group (or all groups), narrowed by the kind's filter, with or without grades.

#include "books/BookQuery.h"

#include "core/AppState.h"
#include "core/ListCommands.h"

#include <QAbstractTableModel>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QTableView;
class QToolBar;
class QToolButton;
class QMenu;

namespace gv {
class ListSortModel;
}

namespace gv::books {

// The book's rows for the view; column 0 is the hidden key column "R" and the student's key.
class BookModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTable(BookTable table);
    const BookTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    BookTable table_;
};

class BookWindow final : public QWidget, public ListCommands
{
    Q_OBJECT
public:
    BookWindow(AppState& app, int kind, qint64 groupId, QWidget* parent = nullptr);
    ~BookWindow() override;

    int kind() const { return kind_; }

    // What the main window asks of its active child.
    void refresh() override;
    void print() override;
    bool findNext(const SearchState&) override { return false; }
    bool toolbarCommand(const QString& key) override;
    // A book has no rows to add, edit, copy or delete.
    bool offersCommand(const QString& key) const override
    {
        return key != u"keyAdd" && key != u"keyEdit" && key != u"keyCopy" && key != u"keyDel";
    }
    QList<QAction*> windowCommands() const override { return menuItems_; }

    // The filter of the number range (0) or of the issue period (1).
    void setBookFilter(int filterKind);
    // The students of the selected rows in list order; all rows when fewer than two are selected.
    std::vector<int> printedRows() const;
    // The selected student: -1 for an empty list, 0 when none is selected.
    qint64 currentRecordId() const;

    QTableView* list() const { return list_; }
    QComboBox* groupCombo() const { return combo_; }
    QCheckBox* gradesBox() const { return grades_; }
    QToolBar* toolBar() const { return toolbar_; }
    QMenu* printMenu() const { return printMenu_; }
    const BookTable& table() const { return model_->table(); }
    // The list column last sorted by (counted from 1, the key column being 1) and its direction.
    int sortedColumn() const { return sortedColumn_; }
    void sortByColumn(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void chooseGroup(qint64 groupId);
    void activated();
    void deactivated();
    void printDialog(int form, const QString& emptyMessage);
    void menuItem(const QString& key, const QString& text);
    void sizeColumns();
    void restoreSelection(const std::vector<qint64>& selected, qint64 current);
    qint64 selectedGroupId() const;

    AppState& app_;
    int kind_;
    QToolBar* toolbar_ = nullptr;
    QList<QAction*> menuItems_;
    QMenu* printMenu_ = nullptr;
    QComboBox* combo_ = nullptr;
    QCheckBox* grades_ = nullptr;
    QTableView* list_ = nullptr;
    BookModel* model_ = nullptr;
    ListSortModel* sorter_ = nullptr;
    bool loaded_ = false;
    bool watchingFrame_ = false;
    int sortedColumn_ = 2;
    bool descending_ = false;
    bool sortedAtLeastOnce_ = false;
};

} // namespace gv::books

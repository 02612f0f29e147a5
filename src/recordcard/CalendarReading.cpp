#include "recordcard/CalendarReading.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QTableView>

namespace gv::card {

namespace {

constexpr const char* readsDates = "gvReadsDates";

QCalendarWidget* calendarOf(const QTableView* days)
{
    return qobject_cast<QCalendarWidget*>(days->parentWidget());
}

// The calendar's grid carries the day names in its first row and the week numbers in its first
// column, where shown; the first and last weeks run into the months beside the shown one.
QString cellText(const QTableView* days, int row, int column)
{
    const QString shown = days->model()->index(row, column).data().toString();
    const QCalendarWidget* calendar = calendarOf(days);
    const int headerRows = calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader ? 1 : 0;
    const int headerColumns = calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader ? 1 : 0;
    if (row < headerRows || column < headerColumns)
        return shown;
    bool number = false;
    const int day = shown.toInt(&number);
    if (!number)
        return shown;
    const int week = row - headerRows;
    QDate month(calendar->yearShown(), calendar->monthShown(), 1);
    if (week <= 1 && day > 14)
        month = month.addMonths(-1);
    else if (week >= 4 && day < 15)
        month = month.addMonths(1);
    const QDate date(month.year(), month.month(), day);
    return date.isValid() ? QLocale(QLocale::Russian).toString(date, QStringLiteral("d MMMM yyyy")) : shown;
}

class Day;

class Days : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit Days(QTableView* view) : QAccessibleWidget(view, QAccessible::Table), view_(view) {}
    ~Days() override
    {
        for (QAccessibleInterface* cell : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }

    QTableView* view() const { return view_; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("Календарь") : QAccessibleWidget::text(kind);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? cellAt(index / columnCount(), index % columnCount())
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex at = view_->indexAt(view_->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? cellAt(at.row(), at.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view_->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override { return view_->model()->columnCount(); }
    int rowCount() const override { return view_->model()->rowCount(); }
    int selectedCellCount() const override
    {
        return static_cast<int>(view_->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override { return cellText(view_, 0, column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<QTableView> view_;
    mutable QHash<int, QAccessibleInterface*> cells_;
};

class Day : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    Day(Days* table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_->view() != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? cellText(table_->view(), row_, column_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QTableView* view = table_->view();
        const QRect local = view->visualRect(view->model()->index(row_, column_));
        return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QModelIndex index = table_->view()->model()->index(row_, column_);
        state.selectable = true;
        state.focusable = true;
        state.selected = table_->view()->selectionModel()->isSelected(index);
        state.focused = table_->view()->hasFocus() && table_->view()->currentIndex() == index;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

private:
    Days* table_;
    int row_;
    int column_;
};

QAccessibleInterface* Days::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int key = row * columnCount() + column;
    QAccessibleInterface*& cell = cells_[key];
    if (!cell) {
        cell = new Day(const_cast<Days*>(this), row, column);
        QAccessible::registerAccessibleInterface(cell);
    }
    return cell;
}

int Days::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto cell = cells_.cbegin(); cell != cells_.cend(); ++cell)
        if (cell.value() == child)
            return cell.key();
    return -1;
}

QAccessibleInterface* readingFactory(const QString&, QObject* object)
{
    auto* view = qobject_cast<QTableView*>(object);
    if (view && view->property(readsDates).toBool() && calendarOf(view))
        return new Days(view);
    return nullptr;
}

} // namespace

void readDaysAsDates(QCalendarWidget* calendar)
{
    static const bool installed = [] {
        QAccessible::installFactory(readingFactory);
        return true;
    }();
    (void)installed;
    calendar->setAccessibleName(QStringLiteral("Календарь"));
    if (auto* days = calendar->findChild<QTableView*>())
        days->setProperty(readsDates, true);
}

} // namespace gv::card

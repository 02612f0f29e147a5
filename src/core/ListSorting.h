#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

class QHeaderView;

namespace gv {

// How a list column sorts.
enum SortKind : int { skText = 0, skNumber = 1, skDate = 2, skWeekday = 3 };

// The key a cell sorts by: numbers as fixed-width digits that order like the numbers (a blank
// one as zero), dates as yyyymmdd (a value beginning "Нед" keeps its text), weekdays "Пн".."Вс" as
// "00".."06". A value that cannot be read as its kind sorts by its own text.
QString SortKey(const QString& value, int kind);

// Orders the rows of a list model by one column. Column 0 is the list's key column and is never
// sorted by. A totals row (its cell in the totals column reads "ИТОГО:" in any case) stays last in
// an ascending and first in a descending order. The order is taken when SortColumn is called.
class ListSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ListSortModel(QObject* parent = nullptr);

    // 0: the list has no totals row.
    void setTotalsColumn(int column) { totalsColumn_ = column; }
    void SortColumn(int column, bool descending, int kind);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool isTotals(int sourceRow) const;

    int totalsColumn_ = 0;
    std::vector<QString> keys_; // per source row, taken by SortColumn
    std::vector<bool> totals_;
    QCollator collator_;
};

// One column's share of the list's width: the width divided by `divisor` (0 when the divisor is
// not above 0), raised to `minWidth`. Widths are in twips.
int columnWidth(int listWidth, double divisor, int minWidth);

struct ColumnWidthRule
{
    double divisor = 0;
    int minWidth = 0; // twips
};
// Sets every column of a header by its rule, the list's width being the header's own.
void SizeColumns(QHeaderView* header, const std::vector<ColumnWidthRule>& columns);

// The narrowest section in which no word of `caption` is cut; 0 for an empty caption.
int CaptionWordWidth(const QHeaderView* header, const QString& caption);
// Widens every shown section that is narrower than the longest word of its caption.
void WidenToCaptionWords(QHeaderView* header);
// Captions longer than their column wrap: the header grows to the lines of its longest caption.
void WrapHeaderCaptions(QHeaderView* header);

// The column of entry `entry` when entry `blockIndex` (0: none) stands for `blockSize` columns.
int columnOfEntry(int entry, int blockIndex, int blockSize);

} // namespace gv

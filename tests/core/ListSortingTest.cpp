#include "core/ListSorting.h"
#include "Printers.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace gv;

namespace {

// A list whose column 0 is the key column and column 1 the values; column 2 may mark the totals.
class Sorted : public testing::Test
{
protected:
    void fill(const QStringList& values, const QStringList& marks = {})
    {
        source.clear();
        for (qsizetype i = 0; i < values.size(); ++i)
            source.appendRow({new QStandardItem(), new QStandardItem(values[i]),
                              new QStandardItem(i < marks.size() ? marks[i] : QString())});
        list.setSourceModel(&source);
    }
    QStringList order()
    {
        QStringList result;
        for (int row = 0; row < list.rowCount(); ++row)
            result.append(list.index(row, 1).data().toString());
        return result;
    }
    QStandardItemModel source;
    ListSortModel list;
};

} // namespace

TEST_F(Sorted, EachKindInBothDirections)
{
    struct Case
    {
        int kind;
        QStringList values;
        QStringList ascending;
    };
    const Case cases[] = {
        {skText, {"борис", "Анна", "Вера", "ёж", "Ель"}, {"Анна", "борис", "Вера", "ёж", "Ель"}},
        {skNumber, {"-5", "", "3", "10", "2,5"}, {"-5", "", "2,5", "3", "10"}},
        {skNumber, {"7", "нет", "-1"}, {"-1", "7", "нет"}},
        {skDate,
         {"01.02.2024", "Неделя 3", "15.01.2024", "", "31.12.2023"},
         {"", "31.12.2023", "15.01.2024", "01.02.2024", "Неделя 3"}},
        {skWeekday, {"Ср", "Пн", "Вс", "Пт"}, {"Пн", "Ср", "Пт", "Вс"}},
    };
    for (const Case& c : cases) {
        fill(c.values);
        list.SortColumn(1, false, c.kind);
        EXPECT_EQ(order(), c.ascending) << c.kind;
        list.SortColumn(1, true, c.kind);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(order(), descending) << c.kind;
    }
}

TEST_F(Sorted, TotalsRowIsLastAscendingAndFirstDescending)
{
    fill({"5", "99", "1"}, {"", "итого:", ""});
    list.setTotalsColumn(2);
    list.SortColumn(1, false, skNumber);
    EXPECT_EQ(order(), QStringList({"1", "5", "99"}));
    list.SortColumn(1, true, skNumber);
    EXPECT_EQ(order(), QStringList({"99", "5", "1"}));
    list.setTotalsColumn(0);
    list.SortColumn(1, true, skText);
    EXPECT_EQ(order(), QStringList({"99", "5", "1"}));
}

TEST_F(Sorted, KeyColumnLeavesTheOrderAlone)
{
    fill({"б", "а"});
    list.SortColumn(0, false, skText);
    EXPECT_EQ(order(), QStringList({"б", "а"}));
}

TEST(SortKey, NumbersAreFixedWidthWithAnOffset)
{
    EXPECT_EQ(SortKey("", skNumber), "000100000000000.000");
    EXPECT_EQ(SortKey("-5", skNumber), "000099999999995.000");
    EXPECT_EQ(SortKey("1 234,5", skNumber), "000100000001234.500");
    EXPECT_EQ(SortKey("01.02.2024", skDate), "20240201");
    EXPECT_EQ(SortKey("Сб", skWeekday), "05");
    EXPECT_EQ(SortKey("сб", skWeekday), "сб");
}

TEST(ColumnWidths, ShareOfTheListRaisedToTheMinimum)
{
    EXPECT_EQ(columnWidth(9000, 0, 0), 0);
    EXPECT_EQ(columnWidth(9000, 0, 300), 300);
    EXPECT_EQ(columnWidth(9000, 4, 300), 2250);
    EXPECT_EQ(columnWidth(9000, 2.5, 5000), 5000);
    EXPECT_EQ(columnOfEntry(4, 3, 3), 6);
    EXPECT_EQ(columnOfEntry(3, 3, 3), 3);
    EXPECT_EQ(columnOfEntry(4, 0, 3), 4);

    QStandardItemModel model(1, 3);
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->resize(600, 20);
    SizeColumns(view.horizontalHeader(), {{0, 0}, {2, 0}, {0, 1500}});
    EXPECT_TRUE(view.horizontalHeader()->isSectionHidden(0));
    EXPECT_EQ(view.horizontalHeader()->sectionSize(1), 300);
    EXPECT_EQ(view.horizontalHeader()->sectionSize(2), 100);
}

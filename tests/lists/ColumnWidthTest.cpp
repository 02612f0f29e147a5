#include "lists/ListWindow.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QTableView>

namespace gv::test {
namespace {

using namespace gv::lists;

// The sample college in list windows as large as a 1366 × 768 screen leaves them.
class ColumnWidths : public SampleDatabaseFixture
{
protected:
    std::unique_ptr<ListWindow> open(Table table, int family = 0)
    {
        auto window = std::make_unique<ListWindow>(app.state(), ListServices{}, table, family);
        window->resize(1366, 650);
        window->show();
        QApplication::processEvents();
        return window;
    }
    static int section(const QTableView* view, const QString& caption)
    {
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    }
    static int columnsWidth(const QTableView* view)
    {
        int sum = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            sum += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
        return sum;
    }
};

TEST_F(ColumnWidths, TheGradesListShowsNamesAndGradesWithoutScrollingSideways)
{
    auto window = open(Table::Grades, 0);
    choose(window->groupCombo(), QStringLiteral("Б 31"));
    QTableView* grades = window->view(ListNo::Detail);
    ASSERT_GT(grades->model()->rowCount(), 0);
    EXPECT_LE(columnsWidth(grades), grades->viewport()->width());
    const int grade = section(grades, QStringLiteral("Итоговая оценка"));
    EXPECT_GE(grades->columnWidth(grade),
              static_cast<const QAbstractItemView*>(grades)->sizeHintForColumn(grade));
    const int name = section(grades, QStringLiteral("Дисциплина"));
    for (const QString& discipline :
         {QStringLiteral("Основы философии"), QStringLiteral("Физическая культура")})
        EXPECT_GT(grades->columnWidth(name), grades->fontMetrics().horizontalAdvance(discipline) + 8)
            << discipline.toStdString();
    expectCaptionsFit(grades);
    expectCaptionsFit(window->view(ListNo::Main));
}

// Lists whose shares leave room fill their width exactly, captions wrapped rather than cut.
TEST_F(ColumnWidths, ShortListsFillTheirWidthWithCaptionsWrapped)
{
    for (const Table table : {Table::SpecialityCodes, Table::Organisations, Table::BlankReceipts}) {
        SCOPED_TRACE(toInt(table));
        auto window = open(table);
        QTableView* view = window->view(ListNo::Main);
        EXPECT_EQ(columnsWidth(view), view->viewport()->width());
        expectCaptionsFit(view);
    }
}

// A list wider than its window by its shares scrolls sideways, its caption words still whole.
TEST_F(ColumnWidths, WideListsKeepTheirCaptionWordsWhole)
{
    for (const Table table : {Table::Students, Table::Groups, Table::StudyPlans}) {
        SCOPED_TRACE(toInt(table));
        auto window = open(table);
        QTableView* view = window->view(ListNo::Main);
        EXPECT_GT(columnsWidth(view), view->viewport()->width());
        expectCaptionsFit(view);
    }
}

} // namespace
} // namespace gv::test

// The sample college's list windows at the size they open with on a 1366 × 768 screen, handled
// with the keys and clicks of a user: the row counter, Tab between the lists, sorting a list that
// is scrolled sideways, and the search.
#include "Fixture.h"

#include "lists/ListWindow.h"
#include "support/RecordingStatus.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace gv::test {
namespace {

using namespace gv::lists;

class AtScreenSize : public SampleDatabaseFixture
{
protected:
    void SetUp() override
    {
        SampleDatabaseFixture::SetUp();
        app.state().status = &status;
        // The main window's work area on a 1366 × 768 screen; a child opens at 85 % of it.
        area.resize(1093, 535);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        app.state().status = nullptr;
    }

    ListWindow* open(Table table, int family = 0)
    {
        auto* window = createListWindow(app.state(), {.TableNo = table, .DocumentKind = family});
        QMdiSubWindow* sub = area.addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setGeometry(0, 0, 1093 * 85 / 100, 535 * 85 / 100);
        sub->show();
        area.setActiveSubWindow(sub);
        window->view(ListNo::Main)->setFocus();
        return window;
    }
    static void clickRow(QTableView* list, int row)
    {
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    int fieldId(int table, const char* caption)
    {
        return static_cast<int>(db().scalar("SELECT IDNT FROM NAMETABLE WHERE nomTable=?1 AND namePole=?2",
                                            {table, QString::fromUtf8(caption)})
                                    .toLongLong());
    }
    QString counter(int row, int total, int selected) const
    {
        return QStringLiteral("Строка: %1. Всего строк: %2. Выделено строк: %3.")
            .arg(row)
            .arg(total)
            .arg(selected);
    }

    QMdiArea area;
    RecordingStatus status;
};

TEST_F(AtScreenSize, TheRowCounterFollowsTheSelectionAndTheDeleteQuestionCountsTheRows)
{
    ListWindow* codes = open(Table::SpecialityCodes);
    QTableView* list = codes->view(ListNo::Main);
    const int total = codes->model(ListNo::Main)->rowCount();
    ASSERT_GT(total, 500);

    clickRow(list, 0);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(status.last(), counter(5, total, 5));
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(status.last(), counter(5, total, total));

    // The question says how many rows the Delete key would take.
    app.prompts().answer(Answer::No);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Удалить выделенные строки (%1)?").arg(total));
    EXPECT_EQ(codes->model(ListNo::Main)->rowCount(), total);

    // A new row through its card: the counter counts it.
    whenModalShown([](QWidget* card) {
        const QList<QLineEdit*> boxes = card->findChildren<QLineEdit*>();
        ASSERT_GE(boxes.size(), 2);
        typeInto(boxes[0], QStringLiteral("99.99.99"));
        typeInto(boxes[1], QStringLiteral("Проверочная специальность"));
        click(card->findChild<QPushButton*>(QStringLiteral("Ok")));
    });
    click(child<QToolButton>(codes, QStringLiteral("keyAdd")));
    ASSERT_EQ(codes->model(ListNo::Main)->rowCount(), total + 1);
    const int added = list->currentIndex().row();
    EXPECT_EQ(codes->model(ListNo::Main)->cell(added, 1), QStringLiteral("99.99.99"));
    EXPECT_EQ(status.last(), counter(added + 1, total + 1, 1));

    // Another window in front shows its own counter, and the first one its own when it comes back.
    ListWindow* groups = open(Table::Groups);
    const int groupRows = groups->model(ListNo::Main)->rowCount();
    EXPECT_EQ(status.last(), counter(1, groupRows, 1));
    area.setActiveSubWindow(area.subWindowList().front());
    EXPECT_EQ(status.last(), counter(added + 1, total + 1, 1));

    // The added row deleted: the counter after it says so and counts what is left.
    app.prompts().answer(Answer::Yes);
    clickRow(list, added);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Удалить выделенную строку?"));
    EXPECT_EQ(codes->model(ListNo::Main)->rowCount(), total);
    EXPECT_EQ(status.last(),
              QStringLiteral("Удалено строк: 1. ") + counter(std::min(added, total - 1) + 1, total, 1));
}

TEST_F(AtScreenSize, TabGoesRoundTheComboAndEveryListOfTheWindow)
{
    ASSERT_EQ(db().scalar("SELECT prAct FROM INF").toInt(), 2); // the grades window shows practices
    ListWindow* grades = open(Table::Grades, 0);
    QTableView* students = grades->view(ListNo::Main);
    QTableView* lines = grades->view(ListNo::Detail);
    QTableView* practice = grades->view(ListNo::Practice);
    QComboBox* group = grades->groupCombo();
    ASSERT_TRUE(practice->isVisible());
    clickRow(students, 0);
    const auto focusAfter = [](QWidget* from, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(from, key, modifiers);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(focusAfter(students, Qt::Key_Tab), lines);
    EXPECT_EQ(focusAfter(lines, Qt::Key_Tab), practice);
    EXPECT_EQ(focusAfter(practice, Qt::Key_Tab), group);
    EXPECT_EQ(focusAfter(group, Qt::Key_Tab), students);
    EXPECT_EQ(focusAfter(students, Qt::Key_Backtab, Qt::ShiftModifier), group);
    EXPECT_EQ(focusAfter(group, Qt::Key_Backtab, Qt::ShiftModifier), practice);
    EXPECT_EQ(focusAfter(practice, Qt::Key_Backtab, Qt::ShiftModifier), lines);
    // Esc keeps its meaning: from the grades to the students, from the students to the group.
    EXPECT_EQ(focusAfter(lines, Qt::Key_Escape), students);
    EXPECT_EQ(focusAfter(students, Qt::Key_Escape), group);

    // The grade keys reach a discipline chosen by the keyboard alone.
    QTest::keyClick(group, Qt::Key_Tab);
    QTest::keyClick(students, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lines);
    QTest::keyClick(lines, Qt::Key_Home);
    QTest::keyClick(lines, Qt::Key_Down);
    const qint64 line = grades->selectedId(ListNo::Detail);
    QTest::keyClick(lines, Qt::Key_3);
    EXPECT_EQ(db().scalar("SELECT OCEN FROM SPBALL JOIN EXAM USING (IDB) WHERE IDE=?1", {line}).toString(),
              QStringLiteral("3"));

    ListWindow* studentsWindow = open(Table::Students, -1);
    EXPECT_EQ(focusAfter(studentsWindow->view(ListNo::Main), Qt::Key_Tab), studentsWindow->groupCombo());
    EXPECT_EQ(focusAfter(studentsWindow->groupCombo(), Qt::Key_Tab), studentsWindow->view(ListNo::Main));

    // The blank register: the period first, then the blank part, the receipts and their blanks.
    ListWindow* receipts = open(Table::BlankReceipts);
    QWidget* from = child<QWidget>(receipts, QStringLiteral("DTPicker2"));
    QWidget* to = child<QWidget>(receipts, QStringLiteral("DTPicker3"));
    const std::vector<QWidget*> round{receipts->view(ListNo::Main), receipts->view(ListNo::Detail), from, to,
                                      receipts->groupCombo()};
    // A date box has the focus in its text.
    const auto stop = [&](QWidget* focused) -> QWidget* {
        for (QWidget* box : {from, to})
            if (box->isAncestorOf(focused))
                return box;
        return focused;
    };
    for (std::size_t i = 0; i < round.size(); ++i)
        EXPECT_EQ(stop(focusAfter(round[i], Qt::Key_Tab)), round[(i + 1) % round.size()]) << i;
    EXPECT_EQ(focusAfter(from, Qt::Key_Backtab, Qt::ShiftModifier), receipts->view(ListNo::Detail));
}

TEST_F(AtScreenSize, SortingAListScrolledSidewaysKeepsItsColumnsInView)
{
    ListWindow* groups = open(Table::Groups);
    QTableView* list = groups->view(ListNo::Main);
    QHeaderView* header = list->horizontalHeader();
    int section = -1;
    for (int c = 0; c < groups->model(ListNo::Main)->columnCount(); ++c)
        if (groups->model(ListNo::Main)->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() ==
            QStringLiteral("Дата выдачи сертификата"))
            section = c;
    ASSERT_GE(section, 0);
    clickRow(list, 0);
    const qint64 clicked = groups->selectedId(ListNo::Main);
    list->scrollTo(groups->model(ListNo::Main)->index(0, section));
    const int sideways = list->horizontalScrollBar()->value();
    ASSERT_GT(sideways, 0) << "the list fits its window: nothing to scroll";
    const QPoint caption(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                         header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(list->horizontalScrollBar()->value(), sideways);
    EXPECT_EQ(header->logicalIndexAt(caption), section);
    // The clicked row stays selected where the order put it, and the counter says where.
    const int moved = list->currentIndex().row();
    EXPECT_EQ(groups->model(ListNo::Main)->idAt(moved), clicked);
    EXPECT_EQ(status.last(), counter(moved + 1, groups->model(ListNo::Main)->rowCount(), 1));
    // The second click lands on the same caption and reverses the order.
    const QString first = groups->model(ListNo::Main)->cell(0, section + 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(list->horizontalScrollBar()->value(), sideways);
    const QString last =
        groups->model(ListNo::Main)->cell(groups->model(ListNo::Main)->rowCount() - 1, section + 1);
    EXPECT_EQ(last, first);
    // Reading the list again, as "Обновить" does, keeps the columns in view too.
    groups->refresh();
    QApplication::processEvents();
    EXPECT_EQ(list->horizontalScrollBar()->value(), sideways);
}

TEST_F(AtScreenSize, TheSearchTakesYoForYeAndAnswersAtOnceForAnyPattern)
{
    const qint64 group = db().scalar("SELECT IDG FROM SPGRUP ORDER BY NAIM LIMIT 1").toLongLong();
    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?1, 'Королёв', 'Семён', 'Артёмович')",
                 {group});
    const qint64 korolev = db().lastInsertId();
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG3"), 0);
    ListWindow* students = open(Table::Students, -1);
    const auto find = [&](const QString& text, const char* field) {
        app.state().search.cursor = {};
        app.state().search.cursor.CurrentRow = 1;
        app.state().search.cursor.startPass();
        students->view(ListNo::Main)->clearSelection();
        return students->findNext({.text = text, .fieldId = fieldId(3, field)}) &&
               students->selectedId(ListNo::Main) == korolev;
    };
    EXPECT_TRUE(find(QStringLiteral("королев"), "Фамилия"));
    EXPECT_TRUE(find(QStringLiteral("КОРОЛЁВ"), "Фамилия"));
    EXPECT_TRUE(find(QStringLiteral("семен"), "Имя"));
    EXPECT_TRUE(find(QStringLiteral("артемович"), "Отчество"));

    // The lookups of the database compare the same way, and sort ё at е's place.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPSTUD WHERE FAM = 'королев' COLLATE NOCASE").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT group_concat(n, ' ') FROM (SELECT column1 AS n FROM (VALUES ('Жуков'), "
                          "('Ёлкин'), ('Яковлев'), ('Ежов'), ('Елисеев')) ORDER BY n COLLATE NOCASE)")
                  .toString(),
              QStringLiteral("Ежов Елисеев Ёлкин Жуков Яковлев"));

    // Thirty stars and a letter found nowhere: the pass ends, as for any text (a matcher that
    // backtracked over the stars would not end within the suite's time).
    EXPECT_FALSE(find(QString(30, u'*') + u'q', "Фамилия"));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Поиск завершен. Образец не найден"));
    EXPECT_FALSE(matchesPattern(QString(32, u'а'), QStringLiteral("********ё")));
}

} // namespace
} // namespace gv::test

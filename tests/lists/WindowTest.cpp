#include "Fixture.h"

#include "lists/ListWindow.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QFile>

#include <QHeaderView>
#include <QIcon>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace gv::test {
namespace {

using namespace gv::lists;

class Window : public ListsFixture
{
protected:
    Window()
    {
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        studentsField =
            insert("INSERT INTO NAMETABLE (nomTable, namePole, xpole) VALUES (3, 'Фамилия', 1)", {});
        gradesField =
            insert("INSERT INTO NAMETABLE (nomTable, namePole, xpole) VALUES (0, 'Фамилия', 1)", {});
        insert("INSERT INTO SPGRUP (NAIM) VALUES ('А 11')", {}); // an empty group, first by name
    }

    std::unique_ptr<ListWindow> open(Table table, int family = 0, ListServices services = {})
    {
        auto window = std::make_unique<ListWindow>(app.state(), std::move(services), table, family);
        window->show();
        return window;
    }
    static QStringList column(const ListWindow& window, ListNo list, int column)
    {
        QStringList cells;
        for (int row = 0; row < window.model(list)->rowCount(); ++row)
            cells.append(window.model(list)->cell(row, column));
        return cells;
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
    int studentsField = 0;
    int gradesField = 0;

    void pressKey(ListWindow& window, const QString& key) { click(child<QToolButton>(&window, key)); }
};

TEST_F(Window, TheStudentsWindowRemembersItsGroupAndShowsEveryColumn)
{
    insert("INSERT INTO SPSTUD (IDG, FAM, D_R, gragd) VALUES (?1, 'Алексеев', '2001-02-03', 0)", {groupB});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG3"), 1);
    auto window = open(Table::Students);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Студенты"));
    QComboBox* groups = child<QComboBox>(window.get(), QStringLiteral("Cm1"));
    EXPECT_EQ(items(groups), (QStringList{"А 11", "Б 31", "П 31"}));
    EXPECT_EQ(groups->currentText(), QStringLiteral("Б 31"));
    EXPECT_EQ(window->model(ListNo::Main)->columnCount(), 42);
    EXPECT_EQ(column(*window, ListNo::Main, 1), (QStringList{"Алексеев", "Иванов", "Петрова"}));
    EXPECT_EQ(window->model(ListNo::Main)->cell(0, 4), QStringLiteral("03.02.2001"));
    EXPECT_EQ(window->model(ListNo::Main)->cell(0, 5), QStringLiteral(" "));
    EXPECT_FALSE(child<QTableView>(window.get(), QStringLiteral("Спр2"))->isVisible());

    choose(groups, QStringLiteral("П 31"));
    EXPECT_EQ(column(*window, ListNo::Main, 1), QStringList{"Сидоров"});
    EXPECT_EQ(app.settings().value(QStringLiteral("User"), QStringLiteral("DG3")).toInt(), 2);
    window->grab().save(app.path("students.png"));
}

// The chosen group is found again by its key in its own file, whatever groups were added before it;
// another file's students window opens at its first group, not at the same position.
TEST_F(Window, TheStoredGroupIsFoundByItsKeyInTheFileThatHoldsIt)
{
    const QString first = app.path(QStringLiteral("first.mdb"));
    app.state().mainDb.reset();
    ASSERT_TRUE(QFile::rename(app.path(QStringLiteral("gv.mdb")), first));
    app.state().mainDb = sql::Database::open(first);
    choose(child<QComboBox>(open(Table::Students).get(), QStringLiteral("Cm1")), QStringLiteral("Б 31"));
    insert("INSERT INTO SPGRUP (NAIM) VALUES ('А 12')", {}); // before it in the list
    EXPECT_EQ(child<QComboBox>(open(Table::Students).get(), QStringLiteral("Cm1"))->currentText(),
              QStringLiteral("Б 31"));

    useDatabase(app, database::Content::Sample);
    EXPECT_EQ(child<QComboBox>(open(Table::Students).get(), QStringLiteral("Cm1"))->currentIndex(), 0);
}

TEST_F(Window, TypingInTheGroupComboCompletesAndBackspaceTakesTheCompletionBack)
{
    insert("INSERT INTO SPGRUP (NAIM) VALUES ('Пр 41')", {});
    auto window = open(Table::Students);
    QComboBox* groups = child<QComboBox>(window.get(), QStringLiteral("Cm1"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    groups->setFocus();
    groups->lineEdit()->selectAll();
    typeKeys(groups, QStringLiteral("пр"));
    EXPECT_EQ(groups->currentText(), QStringLiteral("Пр 41"));
    EXPECT_EQ(groups->lineEdit()->selectedText(), QStringLiteral(" 41"));
    EXPECT_TRUE(column(*window, ListNo::Main, 1).isEmpty());

    // "П" is left typed and completes to the first group it begins, whose students are listed.
    QTest::keyClick(groups, Qt::Key_Backspace);
    EXPECT_EQ(groups->currentText(), QStringLiteral("П 31"));
    EXPECT_EQ(groups->lineEdit()->selectedText(), QStringLiteral(" 31"));
    EXPECT_EQ(column(*window, ListNo::Main, 1), QStringList{"Сидоров"});
    EXPECT_EQ(groups->toolTip(), QStringLiteral("П 31"));

    // With one typed character left, Backspace empties the box; a box left naming no group lists
    // nobody.
    QTest::keyClick(groups, Qt::Key_Backspace);
    EXPECT_EQ(groups->currentText(), QString());
    window->view(ListNo::Main)->setFocus();
    EXPECT_EQ(groups->currentText(), QString());
    EXPECT_TRUE(column(*window, ListNo::Main, 1).isEmpty());
}

// A group made while "Студенты" is open is in its box at the window's next activation and on
// "Обновить"; a group name typed wrong empties the box and the list, so no card opens in it.
TEST_F(Window, TheGroupBoxFollowsTheGroupsThatExist)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG3"), 1);
    auto window = open(Table::Students);
    window->activated();
    QComboBox* groups = child<QComboBox>(window.get(), QStringLiteral("Cm1"));
    ASSERT_EQ(groups->currentText(), QStringLiteral("Б 31"));
    const qint64 made = insert("INSERT INTO SPGRUP (NAIM) VALUES ('ПК-02-26')", {});
    window->activated(); // back from the groups window
    EXPECT_EQ(items(groups).size(), 4);
    EXPECT_TRUE(items(groups).contains(QStringLiteral("ПК-02-26")));
    EXPECT_EQ(groups->currentText(), QStringLiteral("Б 31"));
    EXPECT_EQ(column(*window, ListNo::Main, 1), (QStringList{"Иванов", "Петрова"}));
    db().execute("UPDATE SPGRUP SET NAIM = 'ПК-03-26' WHERE IDG = ?", {made});
    window->refresh(); // "Обновить"
    EXPECT_TRUE(items(groups).contains(QStringLiteral("ПК-03-26")));
    EXPECT_FALSE(items(groups).contains(QStringLiteral("ПК-02-26")));
    choose(groups, QStringLiteral("ПК-03-26"));
    EXPECT_EQ(window->selectedGroupId(), made);

    choose(groups, QStringLiteral("Б 31"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    groups->setFocus();
    groups->lineEdit()->selectAll();
    typeKeys(groups, QStringLiteral("Б 3x"));
    window->view(ListNo::Main)->setFocus();
    EXPECT_EQ(groups->currentText(), QString());
    EXPECT_EQ(window->selectedGroupId(), 0);
    EXPECT_TRUE(column(*window, ListNo::Main, 1).isEmpty());
}

TEST_F(Window, HeadersSortByTheirKindAndTwoClicksReverse)
{
    for (const char* const birth : {"2003-01-05", "1999-12-31", "2001-06-15"})
        insert("INSERT INTO SPSTUD (IDG, FAM, D_R) VALUES (?1, 'Ф', ?2)", {groupP, QString::fromUtf8(birth)});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG3"), 2);
    auto window = open(Table::Students);
    QHeaderView* header = child<QTableView>(window.get(), QStringLiteral("Спр"))->horizontalHeader();
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    clickHeader(3); // "Дата рождения"
    EXPECT_EQ(column(*window, ListNo::Main, 4), (QStringList{" ", "31.12.1999", "15.06.2001", "05.01.2003"}));
    clickHeader(3);
    EXPECT_EQ(column(*window, ListNo::Main, 4), (QStringList{"05.01.2003", "15.06.2001", "31.12.1999", " "}));
}

TEST_F(Window, TheGradesListFollowsTheCurrentStudentAlsoAfterASearchHit)
{
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT, IDB, CH) SELECT ?1, ?2, 0, 1, IDB, '58' FROM SPBALL "
           "WHERE OCEN='4'",
           {ivanov, philosophy});
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, NULL, 2)", {ivanov, history});
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 1, 3)", {ivanov, exam});
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 1)", {petrova, history});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 1);
    auto window = open(Table::Grades, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Итоговые оценки документов"));
    EXPECT_EQ(column(*window, ListNo::Main, 1), (QStringList{"Иванов", "Петрова"}));
    EXPECT_EQ(column(*window, ListNo::Detail, 1), (QStringList{"Основы философии", "История"}));
    EXPECT_EQ(column(*window, ListNo::Detail, 3), (QStringList{"58", ""}));
    EXPECT_EQ(column(*window, ListNo::Detail, 4), (QStringList{"хорошо", ""}));

    QTableView* students = child<QTableView>(window.get(), QStringLiteral("Спр"));
    QTest::mouseClick(students->viewport(), Qt::LeftButton, {},
                      students->visualRect(window->model(ListNo::Main)->index(1, 0)).center());
    EXPECT_EQ(column(*window, ListNo::Detail, 1), QStringList{"История"});

    app.state().search.cursor = {};
    app.state().search.cursor.CurrentRow = 1;
    app.state().search.cursor.startPass();
    window->findNext({.text = QStringLiteral("иван"), .fieldId = gradesField});
    EXPECT_EQ(window->selectedId(ListNo::Main), ivanov);
    EXPECT_EQ(column(*window, ListNo::Detail, 1), (QStringList{"Основы философии", "История"}));
    window->grab().save(app.path("grades.png"));
}

TEST_F(Window, SearchInAllGroupsMovesToTheGroupOfTheRowAndEndsThePass)
{
    insert("INSERT INTO SPSTUD (IDG, FAM) VALUES (?1, 'Студентов')", {groupP});
    int cardShown = 0;
    auto window = open(Table::Students, -1, {.showSearchCard = [&] { ++cardShown; }});
    QComboBox* groups = child<QComboBox>(window.get(), QStringLiteral("Cm1"));
    ASSERT_EQ(groups->currentText(), QStringLiteral("А 11"));
    SearchState search{.text = QStringLiteral("студ"), .fieldId = studentsField, .allSections = true};
    search.cursor.CurrentRow = 1;
    app.state().search.cursor = search.cursor;
    app.state().search.cursor.startPass();
    window->findNext(search);
    EXPECT_EQ(groups->currentText(), QStringLiteral("П 31"));
    EXPECT_EQ(window->model(ListNo::Main)->cell(window->view(ListNo::Main)->currentIndex().row(), 1),
              QStringLiteral("Студентов"));
    EXPECT_EQ(app.settings().value(QStringLiteral("User"), QStringLiteral("DG3")).toInt(), 2);
    window->findNext(search);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Поиск завершен."));
    EXPECT_EQ(cardShown, 1);
    EXPECT_EQ(groups->currentText(), QStringLiteral("А 11")); // back where the pass began
}

TEST_F(Window, DeletingAGroupInUseIsRefusedFromTheToolbar)
{
    auto window = open(Table::Groups);
    EXPECT_EQ(column(*window, ListNo::Main, 1), (QStringList{"А 11", "Б 31", "П 31"}));
    window->selectRow(ListNo::Main, groupB);
    window->view(ListNo::Main)->setFocus();
    app.prompts().answer(Answer::Yes);
    pressKey(*window, QStringLiteral("keyDel"));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Невозможно удалить строку \"Б 31\"")));
    EXPECT_EQ(window->model(ListNo::Main)->rowCount(), 3);

    // A free group goes, and the row now at its place is selected.
    window->selectRow(ListNo::Main, 3);
    app.prompts().answer(Answer::Yes);
    QTest::keyClick(window->view(ListNo::Main), Qt::Key_Delete);
    EXPECT_EQ(column(*window, ListNo::Main, 1), (QStringList{"Б 31", "П 31"}));
    EXPECT_EQ(window->selectedId(ListNo::Main), groupB);
}

TEST_F(Window, ThePlanTotalIsComputedFromTheToolbar)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG5"), 2);
    auto window = open(Table::StudyPlans);
    EXPECT_EQ(column(*window, ListNo::Main, 1).first(), QStringLiteral("Основы философии (Дисциплина)"));
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    pressKey(*window, QStringLiteral("keyTotal"));
    EXPECT_EQ(column(*window, ListNo::Main, 3), (QStringList{"72", "1,5 недели", "18", "36", "162", " "}));
    EXPECT_EQ(window->model(ListNo::Main)->idAt(window->view(ListNo::Main)->currentIndex().row()),
              db().scalar("SELECT IDN FROM SPNAGR WHERE IDD=?1", {total}).toLongLong());
}

} // namespace
} // namespace gv::test

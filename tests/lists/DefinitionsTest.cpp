#include "Fixture.h"

#include "core/lists/Classifiers.h"
#include "lists/ListWindow.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace gv::test {
namespace {

using namespace gv::lists;

// Types Cyrillic text as key presses carrying it.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class Definitions : public ListsFixture
{
protected:
    std::unique_ptr<ListWindow> open(Table table, int family = 0)
    {
        auto window = std::make_unique<ListWindow>(app.state(), ListServices{}, table, family);
        window->show();
        return window;
    }
};

// Every list of every window runs on the real schema: a failed query would be a logged failure.
TEST_F(Definitions, EveryListRunsUnderBothLegalActs)
{
    insert("INSERT INTO SPNAGR_PRAK (IDG, typePr, kindActiv) VALUES (?1, 2, 'Сборка')", {groupB});
    insert("INSERT INTO EXAM_PRAK (ID, typePr, place) VALUES (?1, 1, 'Цех')", {ivanov});
    for (const int act : {1, 2}) {
        db().execute("UPDATE INF SET prAct=?1", {act});
        for (int table = 0; table < tableCount; ++table) {
            if (!hasListWindow(static_cast<Table>(table)))
                continue;
            for (const int family : table == 0 ? std::vector<int>{0, 2, 3, 4} : std::vector<int>{0}) {
                auto window = open(static_cast<Table>(table), family);
                const ListDefinition& def = window->definition();
                EXPECT_EQ(window->windowTitle(), listCaption(static_cast<Table>(table), family));
                EXPECT_EQ(def.hasPractice(), table == 0 && family == 0 && act == 2) << table;
                if (table == 5) {
                    EXPECT_EQ(def.hasDetail(), act == 2);
                }
            }
        }
    }
    EXPECT_TRUE(app.loggedFailures.isEmpty()) << app.loggedFailures.join(u'\n').toStdString();
}

// The practice lists keep the columns of their opening but are filled only under the act in force.
TEST_F(Definitions, PracticeListsFollowTheLegalActInForce)
{
    db().execute("UPDATE INF SET prAct=2");
    insert("INSERT INTO SPNAGR_PRAK (IDG, typePr, kindActiv) VALUES (?1, 2, 'Сборка')", {groupP});
    insert("INSERT INTO EXAM_PRAK (ID, typePr, place) VALUES (?1, 1, 'Цех')", {sidorov});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG5"), 1);
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 1);
    auto plan = open(Table::StudyPlans);
    auto grades = open(Table::Grades, 0);
    ASSERT_EQ(grades->groupCombo()->currentText(), QStringLiteral("П 31"));
    EXPECT_EQ(plan->model(ListNo::Detail)->rowCount(), 1);
    EXPECT_EQ(grades->model(ListNo::Practice)->rowCount(), 1);
    // The plan window logs where its toolbar placed the group filter.
    EXPECT_TRUE(waitUntil([&] { return app.logText().contains(QStringLiteral("Рамка ширина ")); }));
    EXPECT_TRUE(app.logText().contains(QStringLiteral("\r\nLeft cm1 ")));

    db().execute("UPDATE INF SET prAct=1");
    plan->refresh();
    grades->refresh();
    EXPECT_TRUE(plan->definition().hasDetail());
    EXPECT_EQ(plan->model(ListNo::Detail)->rowCount(), 0);
    EXPECT_EQ(grades->model(ListNo::Practice)->rowCount(), 0);
    EXPECT_EQ(grades->model(ListNo::Main)->rowCount(), 1);

    db().execute("UPDATE INF SET prAct=2");
    grades->selectRow(ListNo::Main, sidorov);
    grades->refresh();
    EXPECT_EQ(grades->model(ListNo::Practice)->rowCount(), 1);
}

TEST_F(Definitions, EachGradesFamilyListsItsOwnGroupsStudentsAndGrades)
{
    db().execute("UPDATE SPGRUP SET date_S='2024-09-01' WHERE IDG=?1", {groupB});
    db().execute("UPDATE SPSTUD SET regnomUd='15' WHERE ID=?1", {petrova});
    db().execute("UPDATE SPSTUD SET regnomAuto='7' WHERE ID=?1", {sidorov});
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT, Auto) VALUES (?1, ?2, 2, 1, -1)", {sidorov, history});
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 2)", {sidorov, philosophy});

    auto documents = open(Table::Grades, 0);
    EXPECT_EQ(documents->groupCombo()->count(), 1); // groups without a retraining period
    EXPECT_EQ(documents->groupCombo()->currentText(), QStringLiteral("П 31"));
    auto retraining = open(Table::Grades, 2);
    EXPECT_EQ(retraining->groupCombo()->count(), 1);
    EXPECT_EQ(retraining->model(ListNo::Main)->rowCount(), 1);
    EXPECT_EQ(retraining->model(ListNo::Main)->cell(0, 1), QStringLiteral("Петрова"));
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG03"), 1);
    auto certificates = open(Table::Grades, 3);
    EXPECT_EQ(certificates->model(ListNo::Main)->cell(0, 1), QStringLiteral("Сидоров"));
    EXPECT_EQ(certificates->model(ListNo::Detail)->columns().at(1).ColumnTitle, QStringLiteral("Автошкола"));
    EXPECT_EQ(certificates->model(ListNo::Detail)->rowCount(), 1); // its own grade set only
    EXPECT_EQ(certificates->model(ListNo::Detail)->cell(0, 1), QStringLiteral("Да"));
}

TEST_F(Definitions, CodedAndJoinedColumnsReadAsWords)
{
    db().execute("UPDATE INF SET prAct=2");
    db().execute("UPDATE SPGRUP SET isIO=-1, FIOGAK='Орлов А.А.', sablonFRDO=1 WHERE IDG=?1", {groupB});
    insert("INSERT INTO USERS (NAIM, ROLE) VALUES ('Администратор программы', 0)", {});
    db().execute("DELETE FROM SPSHABLON");
    insert("INSERT INTO SPSHABLON (CodNP) VALUES (' 09.02.02 Компьютерные сети')", {});
    insert("INSERT INTO SPSHABLON (CodNP) VALUES ('123')", {});
    auto groups = open(Table::Groups);
    const int b31 = groups->model(ListNo::Main)->rowOf(groupB);
    EXPECT_EQ(groups->model(ListNo::Main)->cell(b31, 10), QStringLiteral("/Орлов А.А."));
    EXPECT_EQ(groups->model(ListNo::Main)->cell(b31, 24), QStringLiteral("Шаблон ФРДО (ГОС)"));
    auto codes = open(Table::SpecialityCodes);
    EXPECT_EQ(codes->model(ListNo::Main)->cell(0, 1), QStringLiteral("09.02.02"));
    EXPECT_EQ(codes->model(ListNo::Main)->cell(0, 2), QStringLiteral(" Компьютерные сети"));
    EXPECT_EQ(codes->model(ListNo::Main)->cell(1, 1), QStringLiteral("123")); // no blank: the whole text
    auto users = open(Table::Users);
    EXPECT_EQ(users->model(ListNo::Main)->columnCount(), 2);
    const int admin =
        users->model(ListNo::Main)
            ->rowOf(db().scalar("SELECT IDU FROM USERS WHERE NAIM='Администратор программы'").toLongLong());
    EXPECT_EQ(users->model(ListNo::Main)->cell(admin, 2), QStringLiteral("Администратор"));
}

TEST_F(Definitions, ThePeriodAndTheTypedGroupRefillTheList)
{
    insert("INSERT INTO BLANK_DOC (tipDoc, dateDoc) VALUES (1, ?1)", {QDate::currentDate().addDays(-30)});
    auto receipts = open(Table::BlankReceipts);
    EXPECT_EQ(receipts->model(ListNo::Main)->rowCount(), 0);
    // The start of the period typed whole over the date it held, by the keys.
    receipts->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(receipts.get()));
    auto* start = child<QWidget>(receipts.get(), QStringLiteral("DTPicker2"));
    start->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    const QString typedStart = QDate::currentDate().addDays(-30).toString(QStringLiteral("dd.MM.yyyy"));
    typeText(QApplication::focusWidget(), typedStart);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(start->findChild<QLineEdit*>()->text(), typedStart);
    EXPECT_EQ(receipts->model(ListNo::Main)->rowCount(), 1);

    auto students = open(Table::Students);
    students->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(students.get()));
    QLineEdit* typed = students->groupCombo()->lineEdit();
    typed->setFocus();
    typed->selectAll();
    typeText(typed, QStringLiteral("п"));
    EXPECT_EQ(students->groupCombo()->currentText(), QStringLiteral("П 31"));
    EXPECT_EQ(students->model(ListNo::Main)->cell(0, 1), QStringLiteral("Сидоров"));
    typeText(typed, QStringLiteral("я"));
    students->view(ListNo::Main)->setFocus();
    EXPECT_EQ(typed->text(), QString());
    EXPECT_EQ(students->model(ListNo::Main)->rowCount(), 0); // a box naming no group lists nobody
}

TEST_F(Definitions, TheRowCounterNamesTheListInUse)
{
    struct Status : StatusLine
    {
        void showStatus(const QString& text) override { last = text; }
        QString last;
    } status;
    app.state().status = &status;
    auto groups = open(Table::Groups);
    QTableView* list = groups->view(ListNo::Main);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::qWait(10);
    EXPECT_EQ(status.last, QStringLiteral("Строка: 2. Всего строк: 2. Выделено строк: 1."));
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    auto grades = open(Table::Grades, 0);
    grades->view(ListNo::Main)->setFocus();
    QTest::keyClick(grades->view(ListNo::Main), Qt::Key_Down);
    QTest::qWait(10);
    EXPECT_EQ(status.last, QStringLiteral("Строка: 2. Всего строк: 2. "));
    app.state().status = nullptr;
}

TEST_F(Definitions, TheFactoryShowsClassifierPositionsAsTheirItems)
{
    db().execute("UPDATE SPSTUD SET gragd=1 WHERE ID=?1", {ivanov});
    db().execute("UPDATE SPSTUD SET gragd=100000 WHERE ID=?1", {petrova});
    std::unique_ptr<ListWindow> window(createListWindow(app.state(), {.TableNo = Table::Students}));
    choose(window->groupCombo(), QStringLiteral("Б 31"));
    ASSERT_FALSE(CountryCodes().value(0).isEmpty());
    EXPECT_EQ(window->model(ListNo::Main)->cell(0, 7), CountryCodes().value(0));
    EXPECT_EQ(window->model(ListNo::Main)->cell(1, 7), QStringLiteral(" ")); // past the end of the list
    EXPECT_EQ(window->family(), -1);
}

// The entrance results have no table: their window opens empty and offers nothing that writes.
TEST_F(Definitions, ATableWithoutADefinitionOpensEmptyAndWritesNothing)
{
    int cards = 0;
    const auto card = [&cards](const CardRequest&) {
        ++cards;
        return CardResult{};
    };
    ListWindow window(app.state(), ListServices{.openRecordCard = card, .openStudentCard = card},
                      static_cast<Table>(19), 0);
    window.show();
    EXPECT_EQ(window.model(ListNo::Main)->columnCount(), 0);
    EXPECT_EQ(window.model(ListNo::Main)->rowCount(), 0);
    ASSERT_EQ(window.toolBar().buttons.size(), 4);
    for (const char* key : {"keyAdd", "keyEdit", "keyCopy", "keyDel"}) {
        EXPECT_FALSE(window.toolBar().button(QString::fromLatin1(key))->isEnabled()) << key;
        EXPECT_FALSE(window.offersCommand(QString::fromLatin1(key))) << key;
        window.toolbarCommand(QString::fromLatin1(key));
    }
    auto* list = window.view(ListNo::Main);
    list->setFocus();
    for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_F9, Qt::Key_Return, Qt::Key_Delete})
        QTest::keyClick(list, key);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton);
    EXPECT_EQ(cards, 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPGRUP").toInt(), 2);
}

} // namespace
} // namespace gv::test

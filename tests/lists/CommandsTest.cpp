#include "Fixture.h"

#include "core/WindowHost.h"
#include "lists/ListWindow.h"
#include "recordcard/DateBox.h"
#include "recordcard/RecordCard.h"
#include "support/DamagedFiles.h"
#include "support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace gv::test {
namespace {

using namespace gv::lists;

class Commands : public ListsFixture
{
protected:
    std::unique_ptr<ListWindow> open(Table table, int family = 0, ListServices services = {})
    {
        auto window = std::make_unique<ListWindow>(app.state(), std::move(services), table, family);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    static QStringList cells(const ListWindow& window, ListNo list, int column)
    {
        QStringList texts;
        for (int row = 0; row < window.model(list)->rowCount(); ++row)
            texts.append(window.model(list)->cell(row, column));
        return texts;
    }
    static int currentRow(const ListWindow& window, ListNo list)
    {
        return window.view(list)->currentIndex().row();
    }
};

TEST_F(Commands, EachTableShowsItsOwnButtons)
{
    const std::pair<Table, QStringList> cases[] = {
        {Table::Users, {"keyAdd", "keyEdit", "keyCopy", "keyDel"}},
        {Table::SpecialityCodes, {"keyAdd", "keyEdit", "keyCopy", "keyDel", "keyCopItog"}},
        {Table::BlankReceipts, {"keyAdd", "keyEdit", "keyDel", "PrintV3"}},
        {Table::Students,
         {"keyAdd", "keyEdit", "keyCopy", "keyDel", "keyImp", "PrintV", "keyBook", "keyFillFrdo"}},
        {Table::Disciplines, {"keyAdd", "keyEdit", "keyCopy", "keyDel", "keyImp"}},
        {Table::StudyPlans,
         {"keyAdd", "keyEdit", "keyCopy", "keyDel", "keyImp", "keyCopyTo", "keyCopItog", "keyUp", "keyDown",
          "keyTotal"}},
    };
    for (const auto& [table, expected] : cases) {
        auto window = open(table);
        QStringList shown = window->toolBar().buttons.keys();
        shown.sort();
        QStringList sorted = expected;
        sorted.sort();
        EXPECT_EQ(shown, sorted) << toInt(table);
    }
    auto students = open(Table::Students);
    QStringList items;
    for (const QAction* action : students->toolBar().menus.value(QStringLiteral("PrintV"))->actions())
        items.append(action->objectName());
    EXPECT_EQ(items.mid(items.size() - 3), (QStringList{"sep16", "keyDr", "keySchablon"}));
    EXPECT_EQ(students->toolBar().button(QStringLiteral("keyCopyTo")), nullptr);
    auto plan = open(Table::StudyPlans);
    EXPECT_EQ(plan->toolBar().button(QStringLiteral("keyCopyTo"))->toolTip(),
              QStringLiteral("Скопировать в группы"));
}

TEST_F(Commands, ReceiptsAndBlanksAreCopiedByNoRoute)
{
    const qint64 house = insert("INSERT INTO SPTPGR (NAIM) VALUES ('Закрытая')", {});
    const qint64 receipt =
        insert("INSERT INTO BLANK_DOC (tipDoc, dateDoc, IDT, vidDoc) VALUES (1, ?1, ?2, 4)",
               {QDate::currentDate().addDays(-7), house});
    insert("INSERT INTO BLANK (IDBD, nomser, status) VALUES (?1, '01 0000001', 1)", {receipt});
    db().execute("DELETE FROM SPTPGR WHERE IDT=?1", {house});
    int opened = 0;
    auto window = open(Table::BlankReceipts, 0, {.openRecordCard = [&](const CardRequest&) {
                           ++opened;
                           return CardResult{};
                       }});
    ASSERT_EQ(cells(*window, ListNo::Main, 5), QStringList{"Свидетельство"}); // its house is gone
    EXPECT_EQ(cells(*window, ListNo::Main, 2), QStringList{" "});
    EXPECT_EQ(cells(*window, ListNo::Detail, 2), QStringList{"Выдан"});

    QTest::keyClick(window->view(ListNo::Main), Qt::Key_F9);
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Копирование документа прихода бланков невозможно. Для добавления нового документа на "
                       "панели инструментов нажмите кнопку \"Новая строка\"."));
    window->view(ListNo::Detail)->setFocus();
    window->selectRow(ListNo::Detail, window->model(ListNo::Detail)->idAt(0));
    EXPECT_TRUE(window->toolbarCommand(QStringLiteral("keyCopy")));
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Функция копирования документа прихода")));
    QTest::keyClick(window->view(ListNo::Detail), Qt::Key_Delete);
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Номер бланка можно удалить только")));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK").toInt(), 1);
}

// A receipt dated before the week the window opens on, or received for the other part, is shown and
// selected after its card is saved.
TEST_F(Commands, ASavedReceiptOutsideThePeriodShownIsShownAndSelected)
{
    db().execute("UPDATE INF SET IDT = (SELECT min(IDT) FROM SPTPGR)");
    auto window = open(Table::BlankReceipts, 0, {.openRecordCard = [this](const CardRequest& request) {
                           return card::showRecordCard(app.state(), request);
                       }});
    ASSERT_EQ(window->groupCombo()->currentText(), QStringLiteral("Титул"));
    const auto receive = [&](const QString& date, const char* number, bool supplement) {
        whenModalShown([&](QWidget* card) {
            typeDate(card->findChild<card::DateBox*>(), date);
            choose(child<QComboBox>(card, QStringLiteral("Cm1_4")), QStringLiteral("Диплом"));
            const int first = supplement ? 10 : 6;
            for (int box = 0; box < 3; ++box)
                typeInto(child<QLineEdit>(card, QStringLiteral("Text1_%1").arg(first + box)),
                         QString::fromLatin1(box == 0 ? "123456" : number));
            click(child<QPushButton>(card, QStringLiteral("Ok")));
        });
        click(window->toolBar().button(QStringLiteral("keyAdd")));
        return db().scalar("SELECT max(IDBD) FROM BLANK_DOC").toLongLong();
    };
    const qint64 june = receive(QStringLiteral("16.06.2025"), "0000121", false);
    EXPECT_EQ(window->selectedId(ListNo::Main), june);
    EXPECT_EQ(cells(*window, ListNo::Main, 1), QStringList{"16.06.2025"});
    EXPECT_EQ(cells(*window, ListNo::Detail, 1), QStringList{"123456 0000121"});
    const qint64 later = receive(QDate::currentDate().addDays(1).toString(u"dd.MM.yyyy"), "0000300", true);
    EXPECT_EQ(window->groupCombo()->currentText(), QStringLiteral("Приложение"));
    EXPECT_EQ(window->selectedId(ListNo::Main), later);
    window->groupCombo()->setCurrentIndex(window->groupCombo()->findText(QStringLiteral("Титул")));
    EXPECT_GE(window->model(ListNo::Main)->rowOf(june), 0); // the widened period stays
}

// The classroom row below a total is added only when the user wants it: the plan card asks when the
// total line is added, the hour total asks again, and "Нет" to either adds nothing.
TEST_F(Commands, TheClassroomRowBelowATotalFollowsTheUsersAnswer)
{
    auto plan = open(Table::StudyPlans, 0, {.openRecordCard = [this](const CardRequest& request) {
                         return card::showRecordCard(app.state(), request);
                     }});
    choose(plan->groupCombo(), QStringLiteral("П 31"));
    const QString offer = QStringLiteral("Добавить ниже строку \"в том числе аудиторных часов:\"?");
    whenModalShown([](QWidget* card) {
        choose(child<QComboBox>(card, QStringLiteral("Cm1_1")),
               QStringLiteral("ВСЕГО часов теоретического обучения: (Заголовок раздела)"));
        click(child<QPushButton>(card, QStringLiteral("Ok")));
    });
    app.prompts().answer(Answer::No);
    click(plan->toolBar().button(QStringLiteral("keyAdd")));
    EXPECT_EQ(app.prompts().lastText(), offer);
    const qint64 totalRow = db().scalar("SELECT IDN FROM SPNAGR WHERE IDD=?1", {total}).toLongLong();
    ASSERT_NE(totalRow, 0);
    const auto classroomRows = [&] {
        return db().scalar("SELECT count(*) FROM SPNAGR WHERE IDD=?1", {classroom}).toInt();
    };
    EXPECT_EQ(classroomRows(), 0);

    plan->selectRow(ListNo::Main, totalRow);
    app.prompts().clear();
    app.prompts().answer(Answer::Yes).answer(Answer::No);
    click(plan->toolBar().button(QStringLiteral("keyTotal")));
    EXPECT_EQ(app.prompts().lastText(), offer);
    EXPECT_EQ(db().scalar("SELECT CH FROM SPNAGR WHERE IDN=?1", {totalRow}).toString(),
              QStringLiteral("162"));
    EXPECT_EQ(classroomRows(), 0);

    plan->selectRow(ListNo::Main, totalRow);
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    click(plan->toolBar().button(QStringLiteral("keyTotal")));
    EXPECT_EQ(classroomRows(), 1);
    EXPECT_EQ(cells(*plan, ListNo::Main, 1).last(),
              QStringLiteral("в том числе аудиторных часов: (Заголовок раздела)"));
}

TEST_F(Commands, ASavedGradeOfAnotherGroupsStudentIsShownInItsGroup)
{
    qint64 saved = 0;
    const auto card = [&](const CardRequest& request) {
        EXPECT_EQ(request.TableNo, Table::Grades);
        EXPECT_EQ(request.ParentRecordId, ivanov);
        EXPECT_EQ(request.CurrentGroupId, groupB);
        saved =
            insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 5)", {sidorov, history});
        return CardResult{.DialogResult = true, .CurrentRecordId = saved};
    };
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    auto window = open(Table::Grades, 0, {.openRecordCard = card});
    ASSERT_EQ(window->groupCombo()->currentText(), QStringLiteral("Б 31"));
    window->view(ListNo::Detail)->setFocus();
    click(window->toolBar().button(QStringLiteral("keyAdd")));
    EXPECT_EQ(window->groupCombo()->currentText(), QStringLiteral("П 31"));
    EXPECT_EQ(window->selectedId(ListNo::Main), sidorov);
    EXPECT_EQ(window->selectedId(ListNo::Detail), saved);
}

TEST_F(Commands, AddingAGradeNeedsAStudent)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    db().execute("DELETE FROM SPSTUD WHERE IDG=?1", {groupB});
    auto window = open(Table::Grades, 0, {.openRecordCard = [](const CardRequest&) { return CardResult{}; }});
    window->view(ListNo::Detail)->setFocus();
    click(window->toolBar().button(QStringLiteral("keyAdd")));
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Список студентов пуст. Сначала заполните список студентов, "
                             "после чего можно будет вводить итоговые оценки."));
}

TEST_F(Commands, ImportAndPrintGetTheWindowsValues)
{
    std::vector<ImportRequest> imports;
    std::vector<PrintRequest> prints;
    ListServices services{.printDocuments = [&](const PrintRequest& r) { prints.push_back(r); },
                          .importRows = [&](const ImportRequest& r) { imports.push_back(r); }};
    auto students = open(Table::Students, -1, services);
    students->selectRow(ListNo::Main, students->model(ListNo::Main)->idAt(0));
    students->toolBar().items.value(QStringLiteral("PrintV/keySvidetelAuto"))->trigger();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].PrintFormKind, 16);
    EXPECT_EQ(prints[0].DocumentKind, 3);
    EXPECT_TRUE(prints[0].ShowCertificateOption);
    students->toolBar().items.value(QStringLiteral("PrintV/keyUdov"))->trigger();
    EXPECT_EQ(prints.at(1).DocumentKind, 2);
    EXPECT_FALSE(prints.at(1).ShowCertificateOption);

    db().execute("DELETE FROM SPGRUP");
    auto empty = open(Table::Students, -1, services);
    click(empty->toolBar().button(QStringLiteral("keyImp")));
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].ImportGroupId, 0); // never an earlier import's group
    EXPECT_EQ(imports[0].TableNo, toInt(Table::Students));
    click(empty->toolBar().button(QStringLiteral("PrintV")));
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Список студентов пуст. Сначала заполните список студентов и "
                             "введите оценки, после чего можно будет распечатать документы."));
    EXPECT_EQ(prints.size(), 2u);
}

TEST_F(Commands, GradeKeysGradeTheSelectedRowAndMoveOn)
{
    for (int sort = 1; sort <= 3; ++sort)
        insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, ?3)", {ivanov, history, sort});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    auto window = open(Table::Grades, 0);
    window->view(ListNo::Detail)->setFocus();
    window->selectRow(ListNo::Detail, window->model(ListNo::Detail)->idAt(1));
    QTest::keyClick(window->view(ListNo::Detail), Qt::Key_5);
    EXPECT_EQ(cells(*window, ListNo::Detail, 4), (QStringList{"", "5", ""}));
    EXPECT_EQ(currentRow(*window, ListNo::Detail), 2);

    auto groups = open(Table::Groups);
    groups->view(ListNo::Main)->setFocus();
    QTest::keyClick(groups->view(ListNo::Main), Qt::Key_5);
    EXPECT_EQ(app.prompts().shown().size(), 0u);
}

TEST_F(Commands, AFailingCommandIsShownAndTheWindowStays)
{
    app.expectLoggedFailures = true;
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 1)", {ivanov, history});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    auto window = open(Table::Grades, 0);
    db().execute("ALTER TABLE SPBALL RENAME TO SPBALL_GONE");
    window->view(ListNo::Detail)->setFocus();
    window->selectRow(ListNo::Detail, window->model(ListNo::Detail)->idAt(0));
    click(window->toolBar().button(QStringLiteral("keyBall4")));
    ASSERT_FALSE(app.prompts().shown().empty());
    EXPECT_EQ(app.prompts().shown().back().message.icon, Icon::Critical);
    EXPECT_FALSE(app.loggedFailures.isEmpty());
    db().execute("ALTER TABLE SPBALL_GONE RENAME TO SPBALL");
    click(window->toolBar().button(QStringLiteral("keyBall4")));
    EXPECT_EQ(cells(*window, ListNo::Detail, 4), QStringList{"хорошо"});
}

// A write that fails names its cause and the file in the user's words; the engine's text and the
// statement go to the log only.
TEST_F(Commands, AFailedWriteNamesItsCauseAndTheFileInRussian)
{
    app.expectLoggedFailures = true;
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 1)", {ivanov, history});
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    const QString path = db().path();
    const QFileDevice::Permissions kept = QFile::permissions(path);
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
        QString cause;
        QString engine; // the engine's words, in the log only
    } cases[] = {
        // A stick whose write protection is switched on while the program works.
        {"read-only",
         [&] {
             QFile::setPermissions(path, QFileDevice::ReadOwner);
             db().execute("PRAGMA query_only = 1");
         },
         QStringLiteral("Файл базы данных ") + path +
             QStringLiteral(" доступен только для чтения: изменения не могут быть записаны."),
         QStringLiteral("readonly database")},
        {"damaged",
         [&] {
             overwriteFirstPage(path, db(), QStringLiteral("EXAM"));
             db().execute("PRAGMA shrink_memory");
         },
         QStringLiteral("Файл базы данных ") + path + QStringLiteral(" поврежден."),
         QStringLiteral("malformed")},
    };
    for (const Case& c : cases) {
        auto window = open(Table::Grades, 0);
        window->view(ListNo::Detail)->setFocus();
        window->selectRow(ListNo::Detail, window->model(ListNo::Detail)->idAt(0));
        app.prompts().clear();
        app.loggedFailures.clear();
        c.spoil();
        click(window->toolBar().button(QStringLiteral("keyBall4")));
        QFile::setPermissions(path, kept);
        db().execute("PRAGMA query_only = 0");
        ASSERT_FALSE(app.prompts().shown().empty()) << c.name;
        EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Не удалось записать оценки. ") + c.cause +
                                                QStringLiteral(" Подробности записаны в журнал программы."))
            << c.name;
        ASSERT_FALSE(app.loggedFailures.isEmpty()) << c.name;
        EXPECT_TRUE(app.loggedFailures.back().contains(c.engine)) << app.loggedFailures.back().toStdString();
    }
}

TEST_F(Commands, ThePlanGoesToChosenGroupsAndToTheGroupsStudents)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG5"), 1);
    auto plan = open(Table::StudyPlans);
    ASSERT_EQ(plan->groupCombo()->currentText(), QStringLiteral("П 31"));
    whenModalShown([](QWidget* chooser) {
        auto* groups = child<QListWidget>(chooser, QStringLiteral("Отд"));
        groups->findItems(QStringLiteral("Б 31"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        click(child<QPushButton>(chooser, QStringLiteral("Command1")));
    });
    click(plan->toolBar().button(QStringLiteral("keyCopyTo")));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPNAGR WHERE IDG=?1", {groupB}).toInt(), 4);

    whenModalShown([](QWidget* dialog) {
        child<QRadioButton>(dialog, QStringLiteral("Option1_1"))->setChecked(true);
        choose(child<QComboBox>(dialog, QStringLiteral("Cm1")), QStringLiteral("Итоговые оценки документов"));
        click(child<QPushButton>(dialog, QStringLiteral("Ok")));
    });
    click(plan->toolBar().button(QStringLiteral("keyCopItog")));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM EXAM WHERE ID=?1 AND VidDokum=0", {sidorov}).toInt(), 4);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM EXAM WHERE VidDokum<>0").toInt(), 0);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Копирование выполнено успешно."));
}

// Enter on a choice of the copy dialog copies nothing: the user still has to choose OK.
TEST_F(Commands, EnterInTheCopyDialogAcceptsNothing)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG5"), 1);
    auto plan = open(Table::StudyPlans);
    const int grades = db().scalar("SELECT count(*) FROM EXAM").toInt();
    bool stayed = false;
    whenModalShown([&](QWidget* dialog) {
        auto* addRows = child<QRadioButton>(dialog, QStringLiteral("Option1_1"));
        addRows->setFocus();
        QTest::keyClick(addRows, Qt::Key_Return);
        QTest::keyClick(child<QComboBox>(dialog, QStringLiteral("Cm1")), Qt::Key_Enter);
        stayed = dialog->isVisible();
        for (const char* name : {"Ok", "Cancel"})
            EXPECT_FALSE(child<QPushButton>(dialog, QString::fromLatin1(name))->isDefault()) << name;
        click(child<QPushButton>(dialog, QStringLiteral("Cancel")));
    });
    click(plan->toolBar().button(QStringLiteral("keyCopItog")));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM EXAM").toInt(), grades);
}

TEST_F(Commands, RowsMoveWithinThePlan)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG5"), 1);
    auto plan = open(Table::StudyPlans);
    const QStringList before = cells(*plan, ListNo::Main, 3);
    plan->selectRow(ListNo::Main, plan->model(ListNo::Main)->idAt(1));
    click(plan->toolBar().button(QStringLiteral("keyUp")));
    EXPECT_EQ(cells(*plan, ListNo::Main, 3), before); // the plan list had no focus
    plan->view(ListNo::Main)->setFocus();
    click(plan->toolBar().button(QStringLiteral("keyUp")));
    EXPECT_EQ(cells(*plan, ListNo::Main, 3), (QStringList{before[1], before[0], before[2], before[3]}));
    EXPECT_EQ(currentRow(*plan, ListNo::Main), 0);
    click(plan->toolBar().button(QStringLiteral("keyUp")));
    EXPECT_EQ(cells(*plan, ListNo::Main, 3).first(), before[1]);
}

TEST_F(Commands, TheFrdoItemsFollowTheChosenGroup)
{
    db().execute("UPDATE SPGRUP SET frdo=-1, date_S='2024-09-01' WHERE IDG=?1", {groupB});
    db().execute("UPDATE SPGRUP SET frdo=-1 WHERE IDG=?1", {groupP});
    std::vector<std::pair<qint64, int>> filled;
    insert("INSERT INTO SPGRUP (NAIM) VALUES ('А 11')", {});
    auto window = open(Table::Students, -1,
                       {.fillFrdo = [&](qint64 group, int kind) { filled.emplace_back(group, kind); }});
    const auto enabled = [&](const char* item) {
        return window->toolBar()
            .items.value(QStringLiteral("keyFillFrdo/") + QString::fromUtf8(item))
            ->isEnabled();
    };
    const std::tuple<const char*, bool, bool, bool, bool> cases[] = {
        // group, button, "ФРДО", "ФРДО ДПО", "ФРДО ПО"
        {"Б 31", true, false, true, true},
        {"П 31", true, true, false, true},
        {"А 11", false, false, false, false},
    };
    for (const auto& [group, button, frdo, dpo, po] : cases) {
        choose(window->groupCombo(), QString::fromUtf8(group));
        EXPECT_EQ(window->toolBar().button(QStringLiteral("keyFillFrdo"))->isEnabled(), button) << group;
        EXPECT_EQ(enabled("keyAddFrdo"), frdo) << group;
        EXPECT_EQ(enabled("keyAddFrdoDpo"), dpo) << group;
        EXPECT_EQ(enabled("keyAddFrdopo"), po) << group;
    }
    choose(window->groupCombo(), QStringLiteral("П 31"));
    window->toolBar().items.value(QStringLiteral("keyFillFrdo/keyAddFrdopo"))->trigger();
    click(window->toolBar().button(QStringLiteral("keyFillFrdo")));
    EXPECT_EQ(filled, (std::vector<std::pair<qint64, int>>{{groupP, 3}, {groupP, 0}}));
}

TEST_F(Commands, ComingBackToAWindowRefreshesItAtTheSameRow)
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG3"), 0);
    auto* students = new ListWindow(app.state(), {}, Table::Students, -1);
    QMdiSubWindow* first = area.addSubWindow(students);
    first->show();
    auto* groups = new ListWindow(app.state(), {}, Table::Groups, 0);
    area.addSubWindow(groups)->show();
    area.setActiveSubWindow(first);
    students->selectRow(ListNo::Main, petrova);
    area.setActiveSubWindow(area.subWindowList().at(1));
    insert("INSERT INTO SPSTUD (IDG, FAM) VALUES (?1, 'Абрамов')", {groupB});
    EXPECT_EQ(students->model(ListNo::Main)->rowCount(), 2);
    area.setActiveSubWindow(first);
    EXPECT_EQ(cells(*students, ListNo::Main, 1), (QStringList{"Абрамов", "Иванов", "Петрова"}));
    EXPECT_EQ(currentRow(*students, ListNo::Main), 1); // the position, not the student
}

TEST_F(Commands, DoubleClicksOpenOrAddAndGradeHeadersKeepTheirOrder)
{
    std::vector<CardRequest> cards;
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DG00"), 0);
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 1)", {ivanov, philosophy});
    insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT) VALUES (?1, ?2, 0, 2)", {ivanov, history});
    auto window = open(Table::Grades, 0, {.openRecordCard = [&](const CardRequest& request) {
                           cards.push_back(request);
                           return CardResult{};
                       }});
    QTableView* grades = window->view(ListNo::Detail);
    // A double-click is a press and its release followed by the double-click event.
    const QPoint second = grades->visualRect(window->model(ListNo::Detail)->index(1, 0)).center();
    QTest::mouseClick(grades->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grades->viewport(), Qt::LeftButton, {}, second);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].TableNo, Table::Grades);
    EXPECT_EQ(cards[0].CurrentRecordId, window->model(ListNo::Detail)->idAt(1));
    EXPECT_EQ(cards[0].DocumentKind, 0);

    QHeaderView* header = grades->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    EXPECT_EQ(cells(*window, ListNo::Detail, 1), (QStringList{"Основы философии", "История"}));

    window->selectRow(ListNo::Main, petrova);
    QTest::mouseDClick(grades->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].CurrentRecordId, 0);
    EXPECT_EQ(cards[1].ParentRecordId, petrova);
}

// A right click in any list pops up the main window's row actions, which act on the focused list.
TEST_F(Commands, ARightClickPopsUpTheMainWindowsRowActions)
{
    struct Host : WindowHost
    {
        void showList(const ListRequest&) override {}
        void showBook(int, qint64) override {}
        QWidget* mainWindow() override { return nullptr; }
        void showManual() override {}
        void organisationSaved() override {}
        void popUpListActions(const QPoint& at) override { popUps.push_back(at); }
        std::vector<QPoint> popUps;
    } host;
    app.state().windows = &host;
    {
        auto window = open(Table::Grades, 0);
        for (const ListNo list : {ListNo::Main, ListNo::Detail}) {
            QWidget* viewport = window->view(list)->viewport();
            const QPoint at(12, 8);
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &menuEvent);
            ASSERT_FALSE(host.popUps.empty());
            EXPECT_EQ(host.popUps.back(), viewport->mapToGlobal(at));
            EXPECT_EQ(window->focusWidget(), window->view(list));
        }
        EXPECT_EQ(host.popUps.size(), 2u);
        EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("mnuDeySpr")), nullptr);
    }
    app.state().windows = nullptr;
}

} // namespace
} // namespace gv::test

#include "app/ProgramWindows.h"
#include "core/ListCommands.h"
#include "lists/ListWindow.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "printing/PrintRun.h"
#include "recordcard/SearchCard.h"
#include "support/Office.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <QMdiSubWindow>
#include <set>

namespace gv::test {
namespace {

// The program's own windows behind the main window's commands, on the sample college.
class ProgramWindows : public SampleDatabaseFixture
{
protected:
    void SetUp() override
    {
        SampleDatabaseFixture::SetUp();
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("0"));
        window = std::make_unique<MainWindow>(app.state(), files, programWindows());
        window->load();
        window->show();
    }
    void TearDown() override
    {
        window->closeChildWindows();
        window.reset();
    }

    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window;
};

TEST_F(ProgramWindows, TheSampleLoadsIntoItsWorkingState)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Гравелин ФГОС СПО"));
    EXPECT_EQ(window->statusText(), QStringLiteral("Готово"));
    EXPECT_TRUE(window->action(QStringLiteral("mnuReestr"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuPoisk"))->isEnabled());
    EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("Архив"))).isDir());
    EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("Документы"))).isDir());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EXAM WHERE Auto IS NULL OR VidDokum IS NULL").toLongLong(),
              0);
}

TEST_F(ProgramWindows, ListCommandsOpenTheListWindowsOnceAndSearchThem)
{
    window->runCommand(QStringLiteral("mnuSpravStud"));
    window->runCommand(QStringLiteral("mnuSpravGr"));
    window->runCommand(QStringLiteral("mnuSpravStud"));
    EXPECT_EQ(window->area()->subWindowList().size(), 2);
    ASSERT_NE(window->activeList(), nullptr);
    EXPECT_EQ(window->activeChild()->windowTitle(), QStringLiteral("Студенты"));
    EXPECT_EQ(window->activeList()->listRequest()->TableNo, Table::Students);
    EXPECT_TRUE(window->action(QStringLiteral("mnuPoisk"))->isEnabled());

    window->runCommand(QStringLiteral("mnuViewRefresh"));
    window->runCommand(QStringLiteral("mnuPoisk"));
    auto* card = window->findChild<card::SearchCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Найти: Студенты"));
    EXPECT_EQ(app.state().search.tableNo, 3);
}

// By keys alone: Ctrl+F, a pattern, Enter finds it; the card shows again with what was typed, and a
// second pattern typed over it is found as well.
TEST_F(ProgramWindows, EnterInTheSearchCardFindsWhatWasTyped)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->runCommand(QStringLiteral("mnuSpravStud"));
    auto* list = window->activeChild()->findChild<QTableView*>(QStringLiteral("Спр"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->model()->rowCount(), 0);
    list->setFocus();
    // Two parts of the first student's surname, typed in lower case.
    const QString surname = list->model()->index(0, 0).data().toString();
    ASSERT_GE(surname.size(), 6);
    const QStringList patterns{surname.mid(1, 4).toLower(), surname.mid(3, 3).toLower()};
    const auto backToList = [&] {
        QTest::qWait(20);
        window->activateWindow();
        EXPECT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));
        list->setFocus();
    };
    for (const QString& pattern : patterns) {
        pressKey(Qt::Key_End);
        pressKey(Qt::Key_F, Qt::ControlModifier);
        auto* card = window->findChild<card::SearchCard*>();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(waitUntil([&] { return card->isVisible(); }));
        auto* field = child<QComboBox>(card, QStringLiteral("Cm2_0"));
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
        pressKey(Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : pattern)
            pressKey(Qt::Key_unknown, {}, QString(c));
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(card->isVisible()) << pattern.toStdString();
        EXPECT_EQ(app.state().search.text, pattern);
        EXPECT_EQ(list->currentIndex().row(), 0)
            << pattern.toStdString() << ": " << app.prompts().lastText().toStdString();
        backToList(); // as a window manager does once the card is hidden
        pressKey(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
        EXPECT_EQ(field->currentText(), pattern);
        pressKey(Qt::Key_Escape);
        backToList();
    }
}

TEST_F(ProgramWindows, EveryListCommandOpensItsWindow)
{
    int lists = 0;
    for (const CommandRow& row : commandRows()) {
        if (!row.listTable)
            continue;
        ++lists;
        window->runCommand(QString::fromLatin1(row.name));
        ASSERT_NE(window->activeList(), nullptr) << row.name;
        EXPECT_EQ(toInt(window->activeList()->listRequest()->TableNo), *row.listTable) << row.name;
    }
    EXPECT_EQ(window->area()->subWindowList().size(), lists);
}

// "Печать всей группы" goes in the order the user sorted the students list to.
TEST_F(ProgramWindows, AGroupPrintFollowsTheOrderTheListShows)
{
    app.state().office = &sharedSuite();
    // Примерова's group gets two more students like her.
    addStudentLike(QStringLiteral("Примерова"), QStringLiteral("Яковлева"));
    addStudentLike(QStringLiteral("Примерова"), QStringLiteral("Аристова"));
    window->runCommand(QStringLiteral("mnuSpravStud"));
    auto* list = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(list, nullptr);
    QTableView* view = list->view(lists::ListNo::Main);
    const lists::ListModel* rows = list->model(lists::ListNo::Main);
    // A group of several students, chosen as the user does.
    QComboBox* groups = list->groupCombo();
    for (int i = 0; i < groups->count() && rows->rowCount() < 3; ++i)
        choose(groups, groups->itemText(i));
    ASSERT_GE(rows->rowCount(), 3);
    const auto shown = [&] {
        std::vector<qint64> ids;
        for (int row = 0; row < rows->rowCount(); ++row)
            ids.push_back(rows->idAt(row));
        return ids;
    };
    const std::vector<qint64> before = shown();
    // Twice on the surname's heading: the list goes from Я to А.
    QHeaderView* header = view->horizontalHeader();
    const QPoint surname(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                         header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, surname);
    if (shown() == before)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, surname);
    const std::vector<qint64> sorted = shown();
    ASSERT_NE(sorted, before);
    view->setFocus();
    view->selectRow(1);
    const qint64 opened = rows->idAt(1);

    whenModalShown([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
        click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
    });
    auto* print = list->findChild<QAction*>(QStringLiteral("keyDp"));
    ASSERT_NE(print, nullptr);
    print->trigger();

    // The documents' names, in the order they were shown, are the group's students as the list has them.
    QStringList expected;
    for (const qint64 id : sorted)
        if (db().scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {id}) ==
            db().scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {opened}))
            expected.append(printing::studentName(db(), id));
    QStringList printed;
    for (const QString& file : app.desktop().openedFiles)
        for (const QString& name : expected)
            if (QFileInfo(file).completeBaseName().endsWith(name))
                printed.append(name);
    EXPECT_EQ(printed, expected) << app.prompts().texts().join(u'|').toStdString();
}

TEST_F(ProgramWindows, TheUpdateNewsOpenAsAChildWindowThatClosesWithItsButton)
{
    window->runCommand(QStringLiteral("mnuObnv"));
    ASSERT_EQ(window->area()->subWindowList().size(), 1);
    QMdiSubWindow* child = window->area()->subWindowList().first();
    EXPECT_EQ(child->widget()->windowTitle(), QStringLiteral("Информация об обновлениях"));
    EXPECT_FALSE(child->isMaximized());
    EXPECT_TRUE(window->area()->viewport()->rect().contains(child->geometry()));
    click(gv::test::child<QPushButton>(child->widget(), "Cancel"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->area()->subWindowList().isEmpty()) << "no empty frame is left";
}

// Where no program opens an address or a folder, the command says so with the address or path,
// as for a file that cannot be shown, instead of ending in silence.
TEST_F(ProgramWindows, AddressesAndFoldersThatNothingOpensAreReported)
{
    QFile ini(app.path(QStringLiteral("deployment.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Support]\nInstructionUrl=https://support.test/remote-guide\n"
              "RemotePageUrl=https://support.test/remote-page\n");
    ini.close();
    window->closeChildWindows();
    app.state().paths.configFolder = app.folder();
    window = std::make_unique<MainWindow>(app.state(), files, programWindows());
    window->load();
    window->show();
    app.desktop().result = false;
    const struct
    {
        const char* command;
        QString shown;
    } cases[] = {
        {"mnuSpravUD", QStringLiteral("Не удалось открыть адрес https://support.test/remote-guide\n")},
        {"mnuAA", QStringLiteral("Не удалось открыть адрес https://support.test/remote-page\n")},
        {"mnuFileOpenR", QStringLiteral("Не удалось показать папку файла ") +
                             QDir::toNativeSeparators(app.state().paths.resolve(app.state().dbPath)) + u'\n'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        app.prompts().clear();
        app.prompts().cancelUnscripted = true; // the remote-access hint before the page
        window->runCommand(QString::fromLatin1(c.command));
        EXPECT_TRUE(app.prompts().lastText().startsWith(c.shown)) << app.prompts().lastText().toStdString();
        EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("нет программы")));
    }
    EXPECT_EQ(app.desktop().openedUrls.size(), 2);
    EXPECT_EQ(app.desktop().shownInFolder.size(), 1);
}

TEST_F(ProgramWindows, EveryBookCommandOpensItsBookOnce)
{
    int books = 0;
    for (const CommandRow& row : commandRows()) {
        if (!row.bookKind)
            continue;
        ++books;
        window->runCommand(QString::fromLatin1(row.name));
        window->runCommand(QString::fromLatin1(row.name));
        ASSERT_NE(window->activeList(), nullptr) << row.name;
        EXPECT_FALSE(window->activeList()->listRequest()) << row.name;
    }
    EXPECT_EQ(window->area()->subWindowList().size(), books);
    // A book is no list: row commands and the search leave it alone.
    window->runCommand(QStringLiteral("mnuPoisk"));
    EXPECT_EQ(window->findChild<card::SearchCard*>(), nullptr);
}

// The windows at the size they open with in a main window as a 1366 × 768 screen leaves it, with a
// discipline whose name is as long as the longest the college keeps.
class OpeningSizes : public ProgramWindows
{
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        window->showNormal();
        window->resize(1093, 614); // 80 % of the work area
        QApplication::processEvents();
        db().execute("UPDATE SPPRED SET NAIM = ?1 WHERE NAIM = 'Физическая культура'", {longName});
    }
    // The window of the command, opened alone at its opening size.
    QWidget* openAlone(const char* command)
    {
        window->closeChildWindows();
        window->runCommand(QString::fromLatin1(command));
        QApplication::processEvents();
        return window->activeChild();
    }
    // The lists a window shows, with columns.
    static std::vector<QTableView*> shownLists(QWidget* child)
    {
        std::vector<QTableView*> shown;
        for (QTableView* view : child->findChildren<QTableView*>())
            if (view->isVisibleTo(child) && view->model() && view->model()->columnCount() > 0)
                shown.push_back(view);
        return shown;
    }
    const QString longName =
        QStringLiteral("Физическая культура и здоровьесберегающие технологии в профессиональной деятельности "
                       "специалиста среднего звена по специальности машиностроения");
};

// Lists of many columns (the students, the groups, the printing houses' templates) scroll
// sideways, their values whole up to half the width; every other list fits its columns into the
// width it opens with.
TEST_F(OpeningSizes, EveryListShowsItsCaptionsAndValuesWhole)
{
    const std::set<int> scrolling{3, 4, 11};
    for (const CommandRow& row : commandRows()) {
        if (!row.listTable)
            continue;
        SCOPED_TRACE(row.name);
        QWidget* child = openAlone(row.name);
        ASSERT_NE(child, nullptr);
        for (QTableView* view : shownLists(child)) {
            SCOPED_TRACE(view->objectName().toStdString());
            expectCaptionsFit(view);
            if (scrolling.contains(*row.listTable)) {
                expectValuesWhole(view, 60, view->viewport()->width() / 2 - 10);
                continue;
            }
            expectColumnsFit(view);
            expectValuesWhole(view);
        }
    }
}

TEST_F(OpeningSizes, TheGradesShowTheLongestDisciplineAndEveryGradeWhole)
{
    window->runCommand(QStringLiteral("mnuSpravItOc"));
    auto* grades = window->activeChild()->findChild<QTableView*>(QStringLiteral("Спр2"));
    ASSERT_NE(grades, nullptr);
    QApplication::processEvents();
    QStringList names;
    for (int r = 0; r < grades->model()->rowCount(); ++r)
        names << grades->model()->index(r, 0).data().toString();
    ASSERT_TRUE(names.contains(longName));
    ASSERT_TRUE(names.size() > 40);
    expectColumnsFit(grades);
    expectValuesWhole(grades, 100);
    expectCaptionsFit(grades);
}

TEST_F(OpeningSizes, EveryBookGrowsItsHeaderToItsLongestHeading)
{
    for (const CommandRow& row : commandRows()) {
        if (!row.bookKind)
            continue;
        SCOPED_TRACE(row.name);
        QWidget* child = openAlone(row.name);
        ASSERT_NE(child, nullptr);
        for (QTableView* view : shownLists(child)) {
            expectCaptionsFit(view);
            view->selectRow(0); // as a click on a student does
            QApplication::processEvents();
            expectCaptionsFit(view);
        }
    }
}

// A cascade keeps each window at the size a window opens with, within the area.
TEST_F(OpeningSizes, ACascadeKeepsTheWindowsAtTheirOpeningSize)
{
    for (const char* command : {"mnuSpravPredm", "mnuSpravStud", "mnuSpravItOc", "mnuSpravPlan"})
        window->runCommand(QString::fromLatin1(command));
    const QList<QMdiSubWindow*> children = window->area()->subWindowList();
    ASSERT_EQ(children.size(), 4);
    const QSize opened = children.front()->size();
    window->runCommand(QStringLiteral("mnuWindowCascade"));
    QApplication::processEvents();
    const QRect area = window->area()->viewport()->rect();
    for (QMdiSubWindow* child : children) {
        SCOPED_TRACE(child->windowTitle().toStdString());
        EXPECT_TRUE(area.contains(child->geometry()));
        EXPECT_GE(child->width(), opened.width() - 24 * 3);
        EXPECT_GE(child->height(), opened.height() - 24 * 3);
    }
    auto* disciplines = children.front()->widget()->findChild<QTableView*>(QStringLiteral("Спр"));
    ASSERT_NE(disciplines, nullptr);
    expectColumnsFit(disciplines);
    expectValuesWhole(disciplines);
    expectCaptionsFit(disciplines);
}

} // namespace
} // namespace gv::test

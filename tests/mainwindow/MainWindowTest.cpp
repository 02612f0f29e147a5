#include "Fixture.h"

#include "mainwindow/Manual.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace gv::test {
namespace {

QAction* toolbarPlace(MainWindow& window, const char* key)
{
    return window.findChild<QAction*>(QStringLiteral("tb_") + QString::fromLatin1(key));
}

TEST_F(MainWindowTest, LoadsIntoItsWorkingState)
{
    loadWindow();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Гравелин ФГОС СПО"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Готово"));
    EXPECT_TRUE(window().action(QStringLiteral("mnuReestr"))->isVisible());
    EXPECT_FALSE(window().action(QStringLiteral("mnuPoisk"))->isEnabled());
    EXPECT_FALSE(window().action(QStringLiteral("mnuEditCut"))->isVisible());
    EXPECT_FALSE(window().menu(Menu::Actions)->menuAction()->isVisible());
    EXPECT_FALSE(window().action(QStringLiteral("mnuToolsLock"))->isVisible());
    EXPECT_FALSE(window().action(QStringLiteral("mnuSpravItOcAkadem"))->isVisible());
    EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("Архив"))).isDir());
    EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("Документы"))).isDir());
    // No start page file: neither its menu item nor its button.
    EXPECT_FALSE(window().action(QStringLiteral("mnuBrowser"))->isVisible());
    EXPECT_FALSE(toolbarPlace(window(), "keyStart")->isVisible());
    EXPECT_FALSE(toolbarPlace(window(), "NewAkadem")->isVisible());
}

TEST_F(MainWindowTest, WithoutADatabaseOnlyCreateOpenStartPageAndManualRemain)
{
    openDb = false;
    loadWindow();
    for (const Menu hidden : {Menu::Edit, Menu::View, Menu::Lists, Menu::Window, Menu::Reports})
        EXPECT_FALSE(window().menu(hidden)->menuAction()->isVisible());
    EXPECT_FALSE(window().action(QStringLiteral("mnuReestr"))->isVisible());
    EXPECT_FALSE(window().action(QStringLiteral("mnuFileSaveAs"))->isEnabled());
    for (const char* key : {"New", "Save", "Print", "SpravMe", "SpravStud", "keyBook"})
        EXPECT_FALSE(toolbarPlace(window(), key)->isEnabled()) << key;
    for (const char* key : {"keyNew", "Open", "keyHelp"}) // keyStart is hidden: no start page here
        EXPECT_TRUE(toolbarPlace(window(), key)->isEnabled()) << key;
    EXPECT_TRUE(window().toolButton(QStringLiteral("Open"))->isEnabled());
}

TEST_F(MainWindowTest, ARegisterSwitchedOffHidesItsMenu)
{
    loadWindow();
    cardSaves = [](AppState& state) { state.db().execute("UPDATE INF SET reestr = 0, prAct = 1"); };
    window().runCommand(QStringLiteral("frmSpravMe"));
    EXPECT_FALSE(window().action(QStringLiteral("mnuReestr"))->isVisible());
    EXPECT_EQ(app.state().templatesFolder, QStringLiteral("Шаблоны"));

    app.state().db().execute("UPDATE INF SET reestr = 0");
    window().showRegisterMenu();
    EXPECT_FALSE(window().action(QStringLiteral("mnuReestr"))->isVisible());
    app.state().db().execute("UPDATE INF SET reestr = -1");
    window().showRegisterMenu();
    EXPECT_TRUE(window().action(QStringLiteral("mnuReestr"))->isVisible());
}

TEST_F(MainWindowTest, AHiddenToolbarAndThePlacementSurviveARestart)
{
    app.settings().setValue(QStringLiteral("Settings"), QStringLiteral("Tool0"), QStringLiteral("False"));
    loadWindow();
    QToolBar* toolbar = window().findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(window().action(QStringLiteral("mnuViewToolbar"))->isChecked());
    window().action(QStringLiteral("mnuViewStatusBar"))->trigger();
    EXPECT_FALSE(window().statusBar()->isVisible());
    window().setGeometry(40, 30, 600, 500);
    window().close();
    EXPECT_EQ(app.settings().text(QStringLiteral("Settings"), QStringLiteral("Tool0")),
              QStringLiteral("False"));
    EXPECT_EQ(app.settings().text(QStringLiteral("Settings"), QStringLiteral("StBar")),
              QStringLiteral("False"));
    EXPECT_EQ(app.settings().text(QStringLiteral("Settings"), QStringLiteral("MainLeft")),
              QStringLiteral("600"));
    EXPECT_EQ(app.settings().text(QStringLiteral("Settings"), QStringLiteral("MainWidth")),
              QStringLiteral("9000"));

    window_.reset();
    app.state().mainDb.reset();
    loadWindow();
    EXPECT_FALSE(window().findChild<QToolBar*>(QStringLiteral("tbToolBar"))->isVisible());
    EXPECT_EQ(window().geometry().size(), QSize(600, 500));
    EXPECT_EQ(window().geometry().topLeft(), QPoint(40, 30));
    window().action(QStringLiteral("mnuViewToolbar"))->trigger();
    EXPECT_TRUE(window().findChild<QToolBar*>(QStringLiteral("tbToolBar"))->isVisible());
}

TEST_F(MainWindowTest, OneListWindowPerTableAndFamily)
{
    loadWindow();
    window().resize(800, 450); // a small screen's share
    window().runCommand(QStringLiteral("mnuSpravStud"));
    window().runCommand(QStringLiteral("mnuSpravGr"));
    window().runCommand(QStringLiteral("mnuSpravStud"));
    window().runCommand(QStringLiteral("mnuSpravItOcPer"));
    window().runCommand(QStringLiteral("mnuSpravItOcAkadem")); // hidden, still reachable
    window().toolButton(QStringLiteral("NewPer"))->click();
    ASSERT_EQ(listsOpened.size(), 4u);
    EXPECT_EQ(window().activeChild()->windowTitle(), QStringLiteral("Итоговые оценки переподготовки"));
    EXPECT_EQ(window().area()->subWindowList().size(), 4);
    // Each a step further, and each whole within the client area.
    for (QMdiSubWindow* child : window().area()->subWindowList())
        EXPECT_TRUE(window().area()->viewport()->rect().contains(child->geometry()))
            << child->windowTitle().toStdString();
    EXPECT_EQ(listsOpened[3].DocumentKind, 4);
    EXPECT_TRUE(app.logText().contains(QStringLiteral("Открытие окна Студенты (3)")));
    EXPECT_TRUE(
        app.logText().contains(QStringLiteral("Открытие окна Итоговые оценки академических справок")));

    EXPECT_TRUE(window().action(QStringLiteral("mnuPoisk"))->isEnabled());
    EXPECT_TRUE(window().action(QStringLiteral("mnuEditCut"))->isVisible());
    EXPECT_TRUE(window().menu(Menu::Actions)->menuAction()->isVisible());
    window().closeChildWindows();
    EXPECT_FALSE(window().action(QStringLiteral("mnuPoisk"))->isEnabled());
    EXPECT_TRUE(window().action(QStringLiteral("mnuEditCut"))->isVisible());
}

TEST_F(MainWindowTest, AListsRightClickPopsUpTheRowActions)
{
    loadWindow();
    openList(Table::Students);
    QWidget* popped = nullptr;
    QTimer::singleShot(0, [&] {
        popped = QApplication::activePopupWidget();
        window().menu(Menu::Actions)->close();
    });
    window().popUpListActions(window().geometry().center());
    EXPECT_EQ(popped, window().menu(Menu::Actions));
}

TEST_F(MainWindowTest, BooksOpenOncePerKindAndTheDropDownButtonItselfDoesNothing)
{
    loadWindow();
    QToolButton* books = window().toolButton(QStringLiteral("keyBook"));
    books->click();
    EXPECT_TRUE(booksOpened.empty());
    const auto entry = [&](const char* key) {
        return books->menu()->findChild<QAction*>(QString::fromLatin1(key));
    };
    entry("keyBooksvidAuto")->trigger();
    entry("keyBookMed")->trigger();
    window().runCommand(QStringLiteral("mnuRepBookSvidAuto"));
    ASSERT_EQ(booksOpened.size(), 2u);
    EXPECT_EQ(booksOpened[0].first, 6);
    EXPECT_EQ(booksOpened[1].first, 1);
    EXPECT_FALSE(entry("keyBookakad")->isVisible());
    EXPECT_EQ(entry("keyBookMed")->text(), QStringLiteral("Книга регистрации выданных сертификатов"));
}

TEST_F(MainWindowTest, RowAndPrintCommandsGoToTheActiveListWindow)
{
    loadWindow();
    RecordingList* students = openList(Table::Students);
    for (const char* name :
         {"mnuDS1", "mnuDS2", "mnuDS3", "mnuDS4", "mnuFileDip", "mnuViewRefresh", "mnuFilePrint", "mnuDS6"})
        window().runCommand(QString::fromLatin1(name));
    EXPECT_EQ(students->calls,
              (QStringList{QStringLiteral("keyAdd"), QStringLiteral("keyEdit"), QStringLiteral("keyCopy"),
                           QStringLiteral("keyDel"), QStringLiteral("PrintV"), QStringLiteral("refresh"),
                           QStringLiteral("print"), QStringLiteral("print")}));

    RecordingList* grades = openList(Table::Grades, 2);
    window().runCommand(QStringLiteral("mnuDS6"));
    window().runCommand(QStringLiteral("mnuFileDip"));
    EXPECT_EQ(grades->calls, (QStringList{QStringLiteral("PrintV"), QStringLiteral("PrintV")}));
    EXPECT_TRUE(app.prompts().shown().empty());

    // The row commands follow what the active window offers.
    openList(static_cast<Table>(19));
    EXPECT_FALSE(window().action(QStringLiteral("mnuDS1"))->isEnabled());
    EXPECT_FALSE(window().action(QStringLiteral("mnuDS4"))->isEnabled());

    RecordingList* groups = openList(Table::Groups);
    EXPECT_TRUE(window().action(QStringLiteral("mnuDS1"))->isEnabled());
    window().runCommand(QStringLiteral("mnuFileDip"));
    EXPECT_TRUE(groups->calls.isEmpty());
    EXPECT_TRUE(
        app.prompts().saw(QStringLiteral("Откройте справочник \"Итоговые оценки\" или \"Студенты\"")));
}

TEST_F(MainWindowTest, PrintingWithNoWindowOpenAsksForOne)
{
    loadWindow();
    window().runCommand(QStringLiteral("mnuFilePrint"));
    window().runCommand(QStringLiteral("mnuFileDip"));
    EXPECT_EQ(app.prompts().texts().size(), 2);
    EXPECT_EQ(app.prompts().texts().value(0),
              QStringLiteral("Откройте любой справочник и затем выполните эту команду."));
}

TEST_F(MainWindowTest, FindDecidesByTheActiveWindowAndFindNextRepeatsOnlyThere)
{
    loadWindow();
    RecordingList* groups = openList(Table::Groups); // no searchable columns
    window().runCommand(QStringLiteral("mnuPoisk"));
    EXPECT_EQ(searchCards, 0);

    RecordingList* students = openList(Table::Students);
    window().runCommand(QStringLiteral("mnuPoisk"));
    EXPECT_EQ(searchCards, 1);
    EXPECT_EQ(app.state().search.formCaption, QStringLiteral("Студенты"));
    EXPECT_EQ(app.state().search.tableNo, 3);

    // The card stored a search: F3 repeats it, also after Ctrl+F was used again.
    app.state().search.text = QStringLiteral("Иванов");
    window().runCommand(QStringLiteral("mnuPoiskd"));
    window().runCommand(QStringLiteral("mnuPoiskd"));
    EXPECT_EQ(students->calls,
              (QStringList{QStringLiteral("findNext:Иванов"), QStringLiteral("findNext:Иванов")}));

    // While the searched list is open, F3 in another window does nothing; once it is closed, F3
    // acts as "Найти..." there.
    window().area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(groups->parentWidget()));
    window().runCommand(QStringLiteral("mnuPoiskd"));
    RecordingList* grades = openList(Table::Grades);
    window().runCommand(QStringLiteral("mnuPoiskd"));
    EXPECT_TRUE(groups->calls.isEmpty());
    EXPECT_TRUE(grades->calls.isEmpty());
    EXPECT_EQ(searchCards, 1);
    qobject_cast<QMdiSubWindow*>(students->parentWidget())->close();
    ASSERT_TRUE(waitUntil([&] { return window().area()->subWindowList().size() == 2; }));
    window().area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(grades->parentWidget()));
    window().runCommand(QStringLiteral("mnuPoiskd"));
    EXPECT_EQ(searchCards, 2);
    EXPECT_EQ(app.state().search.tableNo, 0);
}

TEST_F(MainWindowTest, ClipboardCommandsWorkOnTheWholeTextOfTheFocusedControl)
{
    loadWindow();
    window().activateWindow();
    RecordingList* list = openList(Table::Students);
    auto* edit = new QLineEdit(list);
    edit->setText(QStringLiteral("Петров Иван"));
    edit->show();
    edit->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == edit; }));
    edit->setSelection(0, 3);
    window().runCommand(QStringLiteral("mnuEditCut"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Петров Иван"));
    EXPECT_EQ(edit->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("Сидоров"));
    edit->setText(QStringLiteral("что-то"));
    window().runCommand(QStringLiteral("mnuEditPaste"));
    EXPECT_EQ(edit->text(), QStringLiteral("Сидоров"));
}

TEST_F(MainWindowTest, AWindowThatRefusesToCloseStopsTheClosing)
{
    loadWindow();
    RecordingList* first = openList(Table::Students);
    openList(Table::Groups)->refuseClose = true;
    openList(Table::Disciplines);
    EXPECT_FALSE(window().closeChildWindows());
    EXPECT_EQ(window().area()->subWindowList().size(), 2);
    EXPECT_TRUE(first->isVisible());
    window().close();
    EXPECT_TRUE(window().isVisible());
}

TEST_F(MainWindowTest, TheSmallerCommands)
{
    loadWindow();
    window().runCommand(QStringLiteral("mnuFileClose")); // no child window: nothing
    window().runCommand(QStringLiteral("mnuFileOpenR"));
    EXPECT_EQ(app.desktop().shownInFolder, QStringList{app.path(QStringLiteral("gv.mdb"))});
    window().runCommand(QStringLiteral("mnuReestrCdocApi"));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Функция находится в разработке!"));
    EXPECT_TRUE(app.logText().contains(QStringLiteral("Вызов выгрузки ЦД по прямому доступу")));
    window().runCommand(QStringLiteral("keyEDSF")); // no signing in this window set
    EXPECT_EQ(window().statusText(), QStringLiteral("Файл не подписан ЭП."));
    window().runCommand(QStringLiteral("mnuHelpManual"));
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Руководство пользователя не найдено.")));
    EXPECT_FALSE(window().runCommand(QStringLiteral("mnuFileBar0"))); // a separator runs nothing
    EXPECT_FALSE(window().runCommand(QStringLiteral("нет такой")));
}

// F1 when the manual is missing, and when no program here opens it: the message gives the file's
// path and this system's way, not the steps of another system.
TEST_F(MainWindowTest, TheManualsMessagesNameItsPathAndThisSystemsWay)
{
    loadWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const QString path = QDir::toNativeSeparators(manualPath(app.state().paths));
    for (const bool present : {false, true}) {
        if (present) {
            refreshShippedPages(app.state().paths);
            ASSERT_TRUE(QFileInfo::exists(manualPath(app.state().paths)));
            app.desktop().result = false; // no viewer for the file
        }
        pressKey(Qt::Key_F1);
        const QString shown = app.prompts().lastText();
        EXPECT_TRUE(shown.contains(path)) << present << ": " << shown.toStdString();
        for (const char* foreign : {"Пуск", "Проводник", "Windows"})
            EXPECT_FALSE(shown.contains(QString::fromUtf8(foreign)))
                << present << ": " << shown.toStdString();
    }
}

TEST_F(MainWindowTest, TheWindowMenuArrangesAndListsTheChildWindows)
{
    loadWindow();
    window().resize(1200, 700);
    openList(Table::Students);
    openList(Table::Groups);
    window().runCommand(QStringLiteral("mnuWindowTileVertical"));
    const auto children = window().area()->subWindowList();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0]->y(), children[1]->y());
    EXPECT_LT(children[0]->x() + children[0]->width(), children[1]->x() + 1);
    window().runCommand(QStringLiteral("mnuWindowTileHorizontal"));
    EXPECT_EQ(children[0]->x(), children[1]->x());
    EXPECT_LT(children[0]->y() + children[0]->height(), children[1]->y() + 1);

    QMenu* menu = window().menu(Menu::Window);
    Q_EMIT menu->aboutToShow();
    QStringList listed;
    for (const QAction* entry : menu->actions())
        if (entry->property("gvListedWindow").toBool() && !entry->isSeparator())
            listed << entry->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 Студенты"), QStringLiteral("&2 Учебные группы")}));
}

TEST_F(MainWindowTest, CardsAndExportsGetTheirHandOver)
{
    loadWindow();
    window().runCommand(QStringLiteral("mnuToolsOptions"));
    ASSERT_EQ(cardsOpened.size(), 1u);
    EXPECT_EQ(cardsOpened[0].TableNo, Table::Organisation);
    EXPECT_EQ(cardsOpened[0].CurrentRecordId, 1);
    const QString log = app.logText();
    EXPECT_LT(log.indexOf(QStringLiteral("Открытие окна Параметры")),
              log.indexOf(QStringLiteral("Открытие окна Организация")));

    // The organisation names a printing house that does not exist.
    app.state().db().execute("UPDATE INF SET IDT = 9999");
    window().runCommand(QStringLiteral("frmToolsTmp"));
    EXPECT_EQ(cardsOpened.size(), 1u);
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Сначала добавьте наименование типографии")));
    const qint64 house = app.state().db().scalar("SELECT MAX(IDT) FROM SPTPGR").toLongLong();
    app.state().db().execute("UPDATE INF SET IDT = ?", {house});
    window().runCommand(QStringLiteral("frmToolsTmp"));
    ASSERT_EQ(cardsOpened.size(), 2u);
    EXPECT_EQ(cardsOpened[1].TableNo, Table::PrintingHouses);
    EXPECT_EQ(cardsOpened[1].CurrentRecordId, house);

    app.prompts().answer(Answer::No).answer(Answer::Yes);
    for (const char* name : {"mnuFRDO", "mnuFRDODPO", "mnuFRDOPO", "mnuReestrCdoc", "mnuReestrCdoc"})
        window().runCommand(QString::fromLatin1(name));
    EXPECT_EQ(exportsOpened, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace gv::test

// Every command a user can reach in the real main window and its list windows, run once on the
// sample college and once on an empty working database, with every question cancelled and every
// modal window closed: none may crash, log a failed statement or do nothing visible.
#include "app/ProgramWindows.h"
#include "lists/ListWindow.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/StartPage.h"
#include "platform/Settings.h"
#include "support/Office.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>
#include <utility>

namespace gv::test {
namespace {

// Commands that rightly show nothing in the state the sweep leaves them in, with the reason; "*/"
// stands for every list window, " (empty)" for a list window whose main list has no rows. A command
// that does nothing and is not here fails the sweep; so does a main-window entry that now acts.
const std::map<QString, QString> waiting{
    {QStringLiteral("mnuViewRefresh"),
     QStringLiteral("shows the same rows again while nothing changed them")},
    {QStringLiteral("*/keyUp"), QStringLiteral("moves the row of the focused list; the sweep focuses none")},
    {QStringLiteral("*/keyDown"),
     QStringLiteral("moves the row of the focused list; the sweep focuses none")},
    {QStringLiteral("*/keyUp (empty)"), QStringLiteral("moves a row; there is none")},
    {QStringLiteral("*/keyDown (empty)"), QStringLiteral("moves a row; there is none")},
    {QStringLiteral("*/keyEdit (empty)"), QStringLiteral("edits the selected row; there is none")},
    {QStringLiteral("*/keyCopy (empty)"), QStringLiteral("copies the selected row; there is none")},
    {QStringLiteral("*/keyDel (empty)"), QStringLiteral("deletes the selected rows; there are none")},
};

// The main window's commands that end the run or the sweep itself.
const std::set<QString> notRun{QStringLiteral("mnuFileExit")};

// Writes of the status line, counted on their way to the main window.
class CountingStatus : public StatusLine
{
public:
    explicit CountingStatus(StatusLine* inner) : inner_(inner) {}
    void showStatus(const QString& text) override
    {
        ++writes;
        if (inner_)
            inner_->showStatus(text);
    }
    int writes = 0;

private:
    StatusLine* inner_;
};

// Closes every modal window and pop-up menu as soon as it shows, and counts them.
class ModalCloser
{
public:
    ModalCloser()
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    int closed = 0;
    QStringList titles;

private:
    void tick()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++closed;
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal != last_) {
            last_ = modal;
            tries_ = 0;
            ++closed;
            titles << modal->windowTitle();
        }
        // A dialog may refuse to be rejected (it asks, and the answer is Cancel): then hide it.
        if (++tries_ > 5)
            modal->hide();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    int tries_ = 0;
};

class CommandSweep : public ::testing::TestWithParam<database::Content>
{
protected:
    void SetUp() override
    {
        useDatabase(app, GetParam());
        app.state().office = &sharedSuite();
        app.prompts().cancelUnscripted = true;
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("0"));
        QDir(app.folder()).mkpath(QStringLiteral("Помощник"));
        app.state().assistantPagePath = app.path(QStringLiteral("Помощник/index.htm"));
        QFile page(app.state().assistantPagePath);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>");
        for (const LinkWord& word : linkWords())
            page.write("<a href=\"" + QByteArray(word.word) + "\">" + QByteArray(word.word) + "</a> ");
        page.write("</body></html>");
        page.close();
        window = std::make_unique<MainWindow>(app.state(), files, programWindows());
        window->load();
        window->show();
        status = std::make_unique<CountingStatus>(app.state().status);
        app.state().status = status.get();
    }
    void TearDown() override
    {
        app.prompts().cancelUnscripted = true;
        window->closeChildWindows();
        app.state().status = window.get();
        window.reset();
        app.state().mainDb.reset();
    }

    // What a user could see change.
    struct Seen
    {
        size_t prompts = 0;
        size_t files = 0;
        size_t desktop = 0;
        int status = 0;
        int modals = 0;
        std::set<QWidget*> windows;
        std::set<QWidget*> children;
        QString look; // switches, lists and selections of the main window and its active list

        bool operator==(const Seen&) const = default;
    };

    Seen seen()
    {
        Seen s{.prompts = app.prompts().shown().size(),
               .files = app.prompts().fileQueries.size(),
               .desktop = static_cast<size_t>(desktop().openedFiles.size() + desktop().openedUrls.size() +
                                              desktop().shownInFolder.size()) +
                          desktop().started.size(),
               .status = status->writes,
               .modals = closer.closed};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                s.windows.insert(w);
        for (QMdiSubWindow* sub : window->area()->subWindowList())
            s.children.insert(sub);
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            s.look += bar->isVisible() ? u'T' : u't';
        s.look += window->statusBar()->isVisible() ? u'S' : u's';
        if (QWidget* active = window->activeChild())
            s.look += active->objectName();
        for (QMdiSubWindow* sub : window->area()->subWindowList()) {
            const QRect r = sub->geometry();
            s.look += QStringLiteral("[%1,%2,%3,%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        if (auto* list = dynamic_cast<lists::ListWindow*>(window->activeChild()))
            for (const lists::ListNo no :
                 {lists::ListNo::Main, lists::ListNo::Detail, lists::ListNo::Practice})
                if (QTableView* view = list->view(no); view && view->model()) {
                    const QAbstractItemModel* model = view->model();
                    s.look += QStringLiteral("|%1:%2").arg(model->rowCount()).arg(view->currentIndex().row());
                    for (int r = 0; r < std::min(model->rowCount(), 50); ++r)
                        s.look += model->index(r, 0).data().toString();
                }
        return s;
    }
    const RecordingDesktop& desktop() { return app.desktop(); }

    // Runs one command; records it when nothing visible followed. New windows are closed after it.
    void run(const QString& label, const std::function<void()>& command, QWidget* keep = nullptr)
    {
        const Seen before = seen();
        // A crash names no command; GV_SWEEP_TRACE=1 shows the last one run.
        if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
            qInfo("sweep: %s", qPrintable(label));
        command();
        QCoreApplication::processEvents();
        const Seen after = seen();
        if (after == before)
            dead << label;
        if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
            for (size_t i = before.prompts; i < after.prompts; ++i)
                qInfo("    %s", qPrintable(app.prompts().shown()[i].message.text.left(160)));
        for (QMdiSubWindow* sub : window->area()->subWindowList())
            if (!before.children.contains(sub) && sub->widget() != keep)
                sub->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.windows.contains(w))
                w->close();
        QCoreApplication::processEvents();
    }

    // Every visible, enabled item of the main window's menus and toolbar, each run with no child
    // window and again with two list windows open; a command dead in both states is dead.
    void sweepMainWindow()
    {
        sweepMainWindowOnce(false);
        const QStringList alone = std::exchange(dead, {});
        sweepMainWindowOnce(true);
        const QStringList withLists = std::exchange(dead, {});
        for (const QString& name : alone)
            if (withLists.contains(name))
                dead << name;
    }
    void openTwoLists()
    {
        window->runCommand(QStringLiteral("mnuSpravGr"));
        window->runCommand(QStringLiteral("mnuSpravStud"));
        QCoreApplication::processEvents();
    }
    void sweepMainWindowOnce(bool withLists)
    {
        window->closeChildWindows();
        for (const CommandRow& row : commandRows()) {
            const QString name = QString::fromLatin1(row.name);
            QAction* action = row.kind == ItemKind::Command ? window->action(name) : nullptr;
            const QMenu* menu = window->menu(row.menu);
            if (!action || notRun.contains(name) || !action->isVisible() || !action->isEnabled() ||
                (menu && !menu->menuAction()->isVisible()))
                continue;
            if (withLists)
                openTwoLists();
            run(name, [action] { action->trigger(); });
        }
        for (const ToolbarRow& row : toolbarRows()) {
            QToolButton* button = row.separator ? nullptr : window->toolButton(QString::fromLatin1(row.key));
            if (!button || !button->isVisibleTo(window.get()) || !button->isEnabled())
                continue;
            const QString label = QStringLiteral("toolbar/") + QString::fromLatin1(row.key);
            if (QMenu* menu = button->menu()) {
                for (QAction* item : menu->actions())
                    if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                        if (withLists)
                            openTwoLists();
                        run(label + u'/' + item->objectName(), [item] { item->trigger(); });
                    }
            } else {
                if (withLists)
                    openTwoLists();
                run(label, [button] { button->click(); });
            }
        }
    }

    static QString empty(const lists::ListWindow& list)
    {
        const QTableView* view = list.view(lists::ListNo::Main);
        return view->model() && view->model()->rowCount() > 0 ? QString() : QStringLiteral(" (empty)");
    }

    // Every toolbar button and drop-down item of every list window.
    void sweepListWindows()
    {
        for (const CommandRow& row : commandRows()) {
            if (!row.listTable)
                continue;
            window->runCommand(QString::fromLatin1(row.name));
            QPointer<lists::ListWindow> list = dynamic_cast<lists::ListWindow*>(window->activeChild());
            ASSERT_TRUE(list) << row.name;
            const QString prefix = QString::fromLatin1(row.name) + u'/';
            const lists::ListToolbar& bar = list->toolBar();
            QStringList keys = bar.buttons.keys();
            keys.sort();
            for (const QString& key : keys) {
                if (!list)
                    break;
                QToolButton* button = bar.button(key);
                if (!button->isVisibleTo(list) || !button->isEnabled() || button->menu())
                    continue;
                window->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
                run(
                    prefix + key + empty(*list), [button] { button->click(); }, list);
            }
            QStringList items = bar.items.keys();
            items.sort();
            for (const QString& key : items) {
                if (!list)
                    break;
                QAction* item = bar.items.value(key);
                const QToolButton* owner = bar.button(key.section(u'/', 0, 0));
                if (item->isSeparator() || !item->isVisible() || !item->isEnabled() ||
                    (owner && (!owner->isVisibleTo(list) || !owner->isEnabled())))
                    continue;
                window->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
                run(
                    prefix + key + empty(*list), [item] { item->trigger(); }, list);
            }
            if (list)
                window->closeChildWindows();
        }
    }

    // Every toolbar button and drop-down item of every registration book.
    void sweepBooks()
    {
        for (const CommandRow& row : commandRows()) {
            if (!row.bookKind)
                continue;
            window->closeChildWindows();
            window->runCommand(QString::fromLatin1(row.name));
            QPointer<QWidget> book = window->activeChild();
            ASSERT_TRUE(book) << row.name;
            auto* sub = qobject_cast<QMdiSubWindow*>(book->parentWidget());
            const QString prefix = QString::fromLatin1(row.name) + u'/';
            for (QToolButton* button : book->findChildren<QToolButton*>()) {
                if (!book)
                    break;
                if (button->objectName().isEmpty() || !button->isVisibleTo(book) || !button->isEnabled())
                    continue;
                std::vector<QPointer<QAction>> items;
                if (button->menu())
                    for (QAction* item : button->menu()->actions())
                        if (!item->isSeparator() && item->isVisible() && item->isEnabled())
                            items.emplace_back(item);
                if (button->popupMode() != QToolButton::InstantPopup || !button->menu()) {
                    window->area()->setActiveSubWindow(sub);
                    run(
                        prefix + button->objectName(), [button] { button->click(); }, book);
                }
                for (const QPointer<QAction>& item : items) {
                    if (!book || !item)
                        break;
                    window->area()->setActiveSubWindow(sub);
                    run(
                        prefix + button->objectName() + u'/' + item->objectName(),
                        [item] { item->trigger(); }, book);
                }
            }
        }
        window->closeChildWindows();
    }

    void sweepStartPage()
    {
        window->showStartPage(true);
        StartPage* page = window->startPage();
        ASSERT_NE(page, nullptr);
        for (const LinkWord& word : linkWords())
            run(
                QStringLiteral("start/") + QString::fromUtf8(word.word),
                [page, &word] { page->follow(QUrl(QString::fromUtf8(word.word))); }, page);
    }

    void expectOnlyWaitingDead()
    {
        for (const QString& name : dead)
            EXPECT_TRUE(waiting.contains(name) ||
                        waiting.contains(QStringLiteral("*/") + name.section(u'/', 1)))
                << "does nothing visible: " << name.toStdString();
    }

    TestApp app;
    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CountingStatus> status;
    ModalCloser closer;
    QStringList dead;
};

TEST_P(CommandSweep, EveryMainWindowCommandActs)
{
    sweepMainWindow();
    expectOnlyWaitingDead();
    // A waiting entry that now acts has to leave the table.
    for (const auto& [name, reason] : waiting) {
        if (!name.startsWith(u'*')) {
            EXPECT_TRUE(dead.contains(name)) << name.toStdString() << " acts now: drop it from the table";
        }
    }
}

TEST_P(CommandSweep, EveryStartPageLinkActs)
{
    sweepStartPage();
    expectOnlyWaitingDead();
}

TEST_P(CommandSweep, EveryListToolbarCommandActs)
{
    sweepListWindows();
    expectOnlyWaitingDead();
}

TEST_P(CommandSweep, EveryBookToolbarCommandActs)
{
    sweepBooks();
    expectOnlyWaitingDead();
}

// Found by the sweep: with no group at all, copying the plan to a group named a group "".
TEST_P(CommandSweep, PlanCopiesAskForAGroupFirst)
{
    if (GetParam() != database::Content::Working)
        GTEST_SKIP() << "the sample has groups";
    window->runCommand(QStringLiteral("mnuSpravPlan"));
    auto* list = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(list, nullptr);
    for (const char* key : {"keyCopyTo", "keyCopItog"}) {
        app.prompts().clear();
        list->command(QString::fromLatin1(key));
        EXPECT_EQ(app.prompts().texts(),
                  QStringList{QStringLiteral(
                      "Не выбрана группа. Пожалуйста, выберите группу в списке и повторите операцию.")})
            << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, CommandSweep,
                         ::testing::Values(database::Content::Sample, database::Content::Working),
                         [](const auto& info) {
                             return info.param == database::Content::Sample ? "Sample" : "Working";
                         });

} // namespace
} // namespace gv::test

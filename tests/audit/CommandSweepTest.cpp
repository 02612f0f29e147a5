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
#include "platform/office/Spreadsheet.h"
#include "printing/TemplateStore.h"
#include "printing/TuneDialog.h"
#include "recordcard/CardLayouts.h"
#include "recordcard/RecordCard.h"
#include "support/Office.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>
#include <utility>

namespace gv::test {
namespace {

// Commands that rightly show nothing in the state the sweep leaves them in, with the reason. A "*"
// stands for any text: "*/" for every list window or dialog path, " (empty)" marks a list without
// rows. Dialog buttons are named "<command>/<dialog>/<button>", with "<tab>:" before the button in
// a tabbed dialog. A command that does nothing and is not here fails the sweep; so does a
// main-window entry that now acts.
const std::map<QString, QString> waiting{
    {QStringLiteral("*/keyUp"), QStringLiteral("moves the row of the focused list; the sweep focuses none")},
    {QStringLiteral("*/keyDown"),
     QStringLiteral("moves the row of the focused list; the sweep focuses none")},
    {QStringLiteral("*/keyBall*"),
     QStringLiteral("grades the rows of the focused list; on a small screen the sweep focuses none")},
    // The same commands through the context menu, on the list it was opened on.
    {QStringLiteral("*/mnu_keyUp*"),
     QStringLiteral(
         "moves a grade or plan row: the students keep their order, the first row moves no higher")},
    {QStringLiteral("*/mnu_keyDown*"),
     QStringLiteral("moves a grade or plan row: the students keep their order, an empty list has none")},
    {QStringLiteral("*/mnu_keyBall*"),
     QStringLiteral("grades the rows of the list it was opened on; the first student's are graded so")},
    {QStringLiteral("*/keyUp (empty)"), QStringLiteral("moves a row; there is none")},
    {QStringLiteral("*/keyDown (empty)"), QStringLiteral("moves a row; there is none")},
    {QStringLiteral("*/keyEdit (empty)"), QStringLiteral("edits the selected row; there is none")},
    {QStringLiteral("*/keyCopy (empty)"), QStringLiteral("copies the selected row; there is none")},
    {QStringLiteral("*/keyDel (empty)"), QStringLiteral("deletes the selected rows; there are none")},
    {QStringLiteral("*/mnuDS2 (empty)"), QStringLiteral("edits the selected row; there is none")},
    {QStringLiteral("*/mnuDS3 (empty)"), QStringLiteral("copies the selected row; there is none")},
    {QStringLiteral("*/mnuDS4 (empty)"), QStringLiteral("deletes the selected rows; there are none")},
    {QStringLiteral("*/frmUrDial/Отметить_1"), QStringLiteral("ticks every column; all are ticked")},
    // The student card's number and default buttons fill empty fields only.
    {QStringLiteral("*/keyEdit/frmSDStud/Данные о документах:Med"),
     QStringLiteral("proposes numbers for the empty certificate fields; the student's are filled")},
    {QStringLiteral("*/keyCopy/frmSDStud/Данные о документах:Med"),
     QStringLiteral("proposes numbers for the empty certificate fields; the copy's are filled")},
    {QStringLiteral("*/keyCopy/frmSDStud/Личные данные:Command1"),
     QStringLiteral("fills the empty qualification, numbers and declined names; the copy has them")},
    // The same through the context menu, which is the main window's "&Действия".
    {QStringLiteral("*/mnuDS2/frmSDStud/Данные о документах:Med"),
     QStringLiteral("proposes numbers for the empty certificate fields; the student's are filled")},
    {QStringLiteral("*/mnuDS3/frmSDStud/Данные о документах:Med"),
     QStringLiteral("proposes numbers for the empty certificate fields; the copy's are filled")},
    {QStringLiteral("*/mnuDS2/frmSDStud/Личные данные:Command1"),
     QStringLiteral("fills the empty qualification, numbers and declined names; the student has them")},
    {QStringLiteral("*/mnuDS3/frmSDStud/Личные данные:Command1"),
     QStringLiteral("fills the empty qualification, numbers and declined names; the copy has them")},
    // A register tab that does not fit the student shows every field disabled.
    {QStringLiteral("*/frmSDStud/ФРДО*:Undo"), QStringLiteral("undoes typing in a field; the tab has none")},
    {QStringLiteral("*/frmSDStud/ФРДО*:Paste"),
     QStringLiteral("pastes into the focused field; the tab has none")},
    {QStringLiteral("*/frmSDStud/ФРДО*:Copy"),
     QStringLiteral("copies from the focused field; the tab has none")},
    {QStringLiteral("*/frmSDStud/ФРДО*:keySim"),
     QStringLiteral("inserts into the focused field; the tab has none")},
};

// Dialog buttons that the sweep leaves alone, with the reason.
const std::map<QString, QString> notClicked{
    {QStringLiteral("frmSelect/Command5"),
     QStringLiteral("starts a visible office window of its own; the tuning dialog is swept apart")},
};

bool matches(const QString& pattern, const QString& name)
{
    if (!pattern.contains(u'*'))
        return pattern == name;
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(name).hasMatch();
}

bool isWaiting(const QString& name)
{
    return std::any_of(waiting.begin(), waiting.end(),
                       [&name](const auto& entry) { return matches(entry.first, name); });
}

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

// Closes every modal window and pop-up menu as soon as it shows, and counts them. With `explore`
// set, the first modal window of a command is handed to it instead, from the window's own event
// loop, so that the windows its buttons open are closed here meanwhile. With `popupItem` set, the
// next pop-up menu runs that item (separators not counted) as a click on it would.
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
    std::function<void(QWidget*)> explore;
    int popupItem = -1;
    bool popupLookOnly = false; // then the item is only named, not run
    QString popupChosen;        // the item's object name; "" past the last, "-" for a disabled one

private:
    void tick()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            auto* menu = qobject_cast<QMenu*>(popup);
            if (menu && popupItem >= 0) {
                choose(menu, std::exchange(popupItem, -1));
                return;
            }
            ++closed;
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == exploring_)
            return;
        if (modal != last_) {
            last_ = modal;
            tries_ = 0;
            ++closed;
            titles << modal->windowTitle();
            if (explore && !exploring_) {
                exploring_ = modal;
                QMetaObject::invokeMethod(
                    modal,
                    [this, modal = QPointer<QWidget>(modal)] {
                        explore(modal);
                        exploring_ = nullptr;
                    },
                    Qt::QueuedConnection);
                return;
            }
        }
        // A dialog may refuse to be rejected (it asks, and the answer is Cancel): then hide it.
        if (++tries_ > 5)
            modal->hide();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    void choose(QMenu* menu, int item)
    {
        QList<QAction*> items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                items << action;
        popupChosen.clear();
        if (item < items.size())
            popupChosen = items[item]->isEnabled() ? items[item]->objectName() : QStringLiteral("-");
        if (popupLookOnly || popupChosen.isEmpty() || popupChosen == u'-') {
            menu->close();
            return;
        }
        menu->setActiveAction(items[item]);
        QMetaObject::invokeMethod(
            menu,
            [menu = QPointer<QMenu>(menu)] {
                if (menu)
                    QTest::keyClick(menu, Qt::Key_Return);
            },
            Qt::QueuedConnection);
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    QPointer<QWidget> exploring_;
    int tries_ = 0;
};

// The buttons of a dialog that a user can press: push and tool buttons, also those of its
// toolbars, but not the parts of compound editors nor the inputs (ticks, choices).
std::vector<QAbstractButton*> buttonsOf(QWidget* dialog)
{
    std::vector<QAbstractButton*> found;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) ||
            button->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        bool part = false;
        for (QWidget* w = button->parentWidget(); w && w != dialog; w = w->parentWidget())
            part = part || qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QCalendarWidget*>(w) || qobject_cast<QLineEdit*>(w) ||
                   qobject_cast<QComboBox*>(w) || w->isWindow();
        if (!part)
            found.push_back(button);
    }
    return found;
}

QString buttonName(const QAbstractButton* button)
{
    if (!button->objectName().isEmpty())
        return button->objectName();
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        if (tool->defaultAction() && !tool->defaultAction()->objectName().isEmpty())
            return tool->defaultAction()->objectName();
    return button->text().remove(u'&');
}

QString dialogName(const QWidget* dialog)
{
    return dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                          : dialog->objectName();
}

// What a user sees of a window: the values, captions, switches and visibility of its widgets.
QString lookOf(QWidget* root)
{
    if (!root)
        return QStringLiteral("gone");
    QString s = (root->isVisible() ? QStringLiteral("V") : QStringLiteral("H")) + root->windowTitle();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) {
            s += u'-';
            continue;
        }
        s += w->isEnabled() ? u'e' : u'd';
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            s += edit->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            s += plain->toPlainText();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            s += text->toPlainText();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            s += QString::number(combo->count()) + combo->currentText();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            s += (button->isChecked() ? u'x' : u'o') + button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            s += label->text();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            s += spin->text();
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            s += QString::number(tabs->currentIndex());
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            s += QStringLiteral("%1:%2:%3")
                     .arg(model->rowCount())
                     .arg(view->currentIndex().row())
                     .arg(view->selectionModel() ? view->selectionModel()->selectedIndexes().size() : 0);
            for (int r = 0; r < std::min(model->rowCount(), 200); ++r)
                s += model->index(r, 0).data(Qt::CheckStateRole).toString();
        }
    }
    return s + u'|' + QApplication::clipboard()->text();
}

class CommandSweep : public ::testing::TestWithParam<database::Content>
{
protected:
    void SetUp() override
    {
        useDatabase(app, GetParam());
        app.state().office = &sharedSuite();
        app.prompts().cancelUnscripted = true;
        // As the program starts: buttons show their icons, not their longer texts.
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
            QIcon::setThemeName(QStringLiteral("breeze"));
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
        closer.explore = [this](QWidget* dialog) { explore(dialog); };
    }
    void TearDown() override
    {
        if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
            for (const auto& [key, state] : explored_)
                qInfo("swept %s: %s", state.done ? "all" : "part", qPrintable(key));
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
        QString look;   // switches, lists and selections of the main window and its active list
        QString dialog; // the dialog whose button is pressed

        bool operator==(const Seen&) const = default;
    };

    Seen seen(QWidget* dialog = nullptr)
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
        if (dialog)
            s.dialog = lookOf(dialog);
        return s;
    }
    const RecordingDesktop& desktop() { return app.desktop(); }

    // Closes the top-level windows that were not open `before`, but `keep`.
    void closeNewWindows(const Seen& before, const QWidget* keep = nullptr)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != keep && !before.windows.contains(w))
                w->close();
    }

    // Runs one command; records it when nothing visible followed. New windows are closed after it.
    // A dialog it opens has its buttons pressed; when one closes the dialog, the command runs again
    // for the buttons not pressed yet.
    void run(const QString& label, const std::function<void()>& command, QWidget* keep = nullptr)
    {
        label_ = label;
        pending_.clear();
        runOnce(label, command, keep, true);
        // Progress: the buttons pressed so far, a finished dialog counting as all of its own.
        const auto pressed = [this] {
            size_t n = 0;
            for (const QString& key : pending_)
                n += explored_[key].done ? 1000 : explored_[key].next;
            return n;
        };
        for (int again = 0; again < 60; ++again) {
            if (std::all_of(pending_.begin(), pending_.end(),
                            [this](const QString& key) { return explored_[key].done; }))
                break;
            const size_t before = pressed();
            runOnce(label, command, keep, false);
            if (pressed() == before)
                break; // the command showed no such window this time
        }
        pending_.clear();
    }

    void runOnce(const QString& label, const std::function<void()>& command, QWidget* keep, bool judge)
    {
        closedKey_.clear();
        const Seen before = seen();
        // A crash names no command; GV_SWEEP_TRACE=1 shows the last one run.
        if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
            qInfo("sweep: %s", qPrintable(label));
        command();
        QCoreApplication::processEvents();
        const Seen after = seen();
        if (judge && after == before)
            dead << label;
        if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
            for (size_t i = before.prompts; i < after.prompts; ++i)
                qInfo("    %s", qPrintable(app.prompts().shown()[i].message.text.left(160)));
        // A window left open beside the main window (the search card) has its buttons pressed too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.windows.contains(w) && w != window.get() &&
                (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)))
                explore(w);
        for (QMdiSubWindow* sub : window->area()->subWindowList())
            if (!before.children.contains(sub) && sub->widget() != keep)
                sub->close();
        closeNewWindows(before);
        QCoreApplication::processEvents();
    }

    // As a user does before pressing a button of a form: a field of the shown page has the focus
    // and its text selected, or, before an undo, a letter typed into its first text box; the
    // clipboard holds a text (a date for a date box) that no field holds yet.
    void prepareInput(QWidget* dialog, QWidget* page, bool type)
    {
        ++pastes_;
        // The first letter changes too: a one-letter field keeps only that.
        QApplication::clipboard()->setText(QChar(u'А' + pastes_ % 32) +
                                           QStringLiteral("%1 проба").arg(pastes_));
        const auto usable = [dialog](QWidget* w) {
            const auto* edit = qobject_cast<QLineEdit*>(w);
            return w->isVisibleTo(dialog) && w->isEnabled() && !(edit && edit->isReadOnly());
        };
        const auto firstOf = [&](auto* sample, bool named) -> QWidget* {
            using Kind = std::remove_pointer_t<decltype(sample)>;
            for (Kind* w : page->findChildren<Kind*>())
                if (usable(w) && (!named || !w->objectName().isEmpty()) &&
                    !w->objectName().startsWith(QStringLiteral("qt_")))
                    return w;
            return nullptr;
        };
        QWidget* focused = dialog->focusWidget();
        if (type) {
            // A text box or a memo (named as fields are): a list replaces typing by its item.
            focused = firstOf(static_cast<QLineEdit*>(nullptr), true);
            if (!focused)
                focused = firstOf(static_cast<QPlainTextEdit*>(nullptr), true);
            if (focused) {
                focused->setFocus(Qt::OtherFocusReason);
                typeKeys(focused, QStringLiteral("ж"));
            }
            return;
        }
        const auto isInput = [](QWidget* w) {
            return w && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w));
        };
        if (!focused || !page->isAncestorOf(focused) ||
            !(isInput(focused) || isInput(focused->parentWidget()))) {
            focused = nullptr;
            for (QWidget* w : page->findChildren<QWidget*>())
                if (isInput(w) && !qobject_cast<QAbstractSpinBox*>(w) && usable(w)) {
                    w->setFocus(Qt::OtherFocusReason);
                    focused = w;
                    break;
                }
        }
        for (QWidget* w = focused; w; w = w->parentWidget())
            if (auto* date = qobject_cast<QDateEdit*>(w)) {
                QApplication::clipboard()->setText(
                    date->date().addDays(pastes_).toString(QStringLiteral("dd.MM.yyyy")));
                return;
            }
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit())
            focused = combo->lineEdit();
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            edit->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
            plain->selectAll();
    }

    // How far the buttons of a dialog were pressed.
    struct Explored
    {
        size_t next = 0;
        bool done = false;
        std::set<QString> closing; // buttons that closed it once: not pressed again on other tabs
        QString leadsOn;           // the button after which the command showed its next dialog
    };

    // One sweep per dialog, whatever row it shows; a record card's new, existing and copied rows
    // lay out apart.
    QString dialogKey(const QWidget* dialog) const
    {
        const QString name = dialogName(dialog);
        QString key = name + u'|' + dialog->windowTitle().section(u':', 0, 0);
        if (name.startsWith(QStringLiteral("frmSD")))
            key += u'|' + label_.section(u'/', -1).remove(QStringLiteral(" (empty)"));
        return key;
    }

    // Presses the buttons of a dialog, from where the last opening of the same dialog stopped,
    // until one closes it; each must show something. Tabbed dialogs have them pressed on every tab.
    void explore(QWidget* shown)
    {
        const QPointer<QWidget> dialog(shown);
        if (!dialog || !dialog->isVisible())
            return;
        const QString name = dialogName(dialog);
        const QString key = dialogKey(dialog);
        checkNames(dialog, name);
        Explored& state = explored_[key];
        if (!state.done)
            pending_.insert(key);
        if (!closedKey_.isEmpty() && closedKey_ != key && !state.done)
            explored_[closedKey_].leadsOn = closedButton_;
        closedKey_.clear();
        const QPointer<QTabWidget> tabs = dialog->findChild<QTabWidget*>();
        const int tabCount = tabs ? tabs->count() : 1;
        struct Item
        {
            int tab;
            QPointer<QAbstractButton> button;
            QString name;
        };
        std::vector<Item> items;
        for (QAbstractButton* button : buttonsOf(dialog.data())) {
            const bool onPage = tabs && tabs->isAncestorOf(button);
            for (int tab = 0; tab < tabCount; ++tab)
                if (!onPage || tabs->widget(tab)->isAncestorOf(button))
                    items.push_back({tab, button, buttonName(button)});
        }
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.tab < b.tab; });
        while (!state.done && dialog && dialog->isVisible()) {
            if (state.next >= items.size()) {
                state.done = true;
                break;
            }
            const Item& item = items[state.next++];
            if (notClicked.contains(name + u'/' + item.name) || state.closing.contains(item.name))
                continue;
            if (tabs && tabs->currentIndex() != item.tab) {
                tabs->setCurrentIndex(item.tab);
                QCoreApplication::processEvents();
                checkNames(dialog, name); // the controls of each tab as it shows
            }
            QCoreApplication::processEvents();
            if (!item.button || !item.button->isVisibleTo(dialog) || !item.button->isEnabled())
                continue;
            const QString label = label_ + u'/' + name + u'/' +
                                  (tabs ? tabs->tabText(item.tab).remove(u'&') + u':' : QString()) +
                                  item.name;
            if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
                qInfo("sweep: %s", qPrintable(label));
            const size_t asked = app.prompts().shown().size();
            prepareInput(dialog, tabs ? tabs->currentWidget() : dialog.data(), item.name == u"Undo");
            if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
                for (size_t i = asked; i < app.prompts().shown().size(); ++i)
                    qInfo("    before it: %s", qPrintable(app.prompts().shown()[i].message.text.left(160)));
            const Seen before = seen(dialog);
            item.button->click();
            QCoreApplication::processEvents();
            if (seen(dialog) == before) {
                dead << label;
                if (qEnvironmentVariableIsSet("GV_SWEEP_TRACE"))
                    qInfo("    dead; focus %s", dialog && dialog->focusWidget()
                                                    ? qPrintable(dialog->focusWidget()->objectName())
                                                    : "none");
            }
            closeNewWindows(before, dialog);
            if (!dialog || !dialog->isVisible()) {
                state.closing.insert(item.name);
                closedKey_ = key;
                closedButton_ = item.name;
            }
        }
        // A dialog swept before that leads on to one not swept yet (a layout before the import
        // dialog) is passed the way it led on last time.
        const bool later = std::any_of(pending_.begin(), pending_.end(), [this, &key](const QString& other) {
            return other != key && !explored_[other].done;
        });
        if (dialog && dialog->isVisible() && state.done && later && !state.leadsOn.isEmpty())
            for (QAbstractButton* button : buttonsOf(dialog.data()))
                if (buttonName(button) == state.leadsOn && button->isVisibleTo(dialog) &&
                    button->isEnabled()) {
                    button->click();
                    break;
                }
        if (dialog && dialog->isVisible()) {
            if (auto* modal = qobject_cast<QDialog*>(dialog))
                modal->reject();
            if (dialog && dialog->isVisible())
                dialog->hide();
        }
    }

    // Every visible, enabled item of the main window's menus and toolbar, each run with no child
    // window and again with two list windows open; a command dead in both states is dead.
    void sweepMainWindow()
    {
        checkNames(window->findChild<QToolBar*>(QStringLiteral("tbToolBar")), QStringLiteral("tbToolBar"));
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

    // The list window that a menu command opens, as the active child.
    QPointer<lists::ListWindow> openList(const CommandRow& row)
    {
        window->runCommand(QString::fromLatin1(row.name));
        QPointer<lists::ListWindow> list = dynamic_cast<lists::ListWindow*>(window->activeChild());
        EXPECT_TRUE(list) << row.name;
        return list;
    }

    // Every toolbar button and drop-down item of every list window.
    void sweepListWindows()
    {
        for (const CommandRow& row : commandRows()) {
            if (!row.listTable)
                continue;
            QPointer<lists::ListWindow> list = openList(row);
            ASSERT_TRUE(list);
            checkNames(list, QString::fromLatin1(row.name));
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
            checkNames(book, QString::fromLatin1(row.name));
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

    // Every item of the context menu of every list of every list window.
    void sweepContextMenus()
    {
        for (const CommandRow& row : commandRows()) {
            if (!row.listTable)
                continue;
            QPointer<lists::ListWindow> list = openList(row);
            ASSERT_TRUE(list);
            for (const lists::ListNo no :
                 {lists::ListNo::Main, lists::ListNo::Detail, lists::ListNo::Practice}) {
                for (int item = 0; list; ++item) {
                    QTableView* view = list->view(no);
                    if (!view || !view->isVisibleTo(list))
                        break;
                    window->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
                    const bool empty = !view->model() || view->model()->rowCount() == 0;
                    // A right click on the first row makes it the current one.
                    QPoint at(4, 4);
                    if (!empty) {
                        const QModelIndex first = view->model()->index(0, 0);
                        at = view->visualRect(first).center();
                        view->setCurrentIndex(first);
                    }
                    const auto open = [this, view, item, at] {
                        closer.popupItem = item;
                        Q_EMIT view->customContextMenuRequested(at);
                        closer.popupItem = -1;
                    };
                    // The item's name is known once the menu shows: a first opening only looks.
                    closer.popupLookOnly = true;
                    open();
                    closer.popupLookOnly = false;
                    const QString key = closer.popupChosen;
                    if (key.isEmpty())
                        break;
                    if (key == u'-')
                        continue;
                    run(QStringLiteral("%1/menu%2/%3%4")
                            .arg(QString::fromLatin1(row.name))
                            .arg(static_cast<int>(no))
                            .arg(key, empty ? QStringLiteral(" (empty)") : QString()),
                        open, list);
                }
            }
            if (list)
                window->closeChildWindows();
        }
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
            EXPECT_TRUE(isWaiting(name)) << "does nothing visible: " << name.toStdString();
        for (const QString& name : misnamed)
            ADD_FAILURE() << "a screen reader names it otherwise: " << name.toStdString();
    }

    // Every button of a window is named by its command, as a screen reader reads it out, every other
    // control by what it is; a window fits 1366 × 768 at 125 %, the screen the test runs on.
    void checkNames(QWidget* root, const QString& where)
    {
        // GV_SWEEP_SHOTS=<folder> keeps a picture of each window as the sweep checks it.
        if (const QString shots = qEnvironmentVariable("GV_SWEEP_SHOTS");
            !shots.isEmpty() && root->isVisible()) {
            QString file = where + u'-' + root->windowTitle().left(40) + u'-' + QString::number(++shots_) +
                           QStringLiteral(".png");
            file.replace(u'/', u'_');
            root->grab().save(QDir(shots).filePath(file));
        }
        // A window just shown takes the size its layouts ask for.
        if (root->isWindow() && root->layout())
            root->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList found = misnamedButtons(root) + unnamedControls(root);
        if (root->isWindow())
            if (const QString outside = outsideScreen(root, smallScreenAt125); !outside.isEmpty())
                found << QStringLiteral("larger than the screen: ") + outside;
        for (QString one : std::as_const(found)) {
            if (root->isWindow())
                one = root->windowTitle().section(u':', 0, 0) + QStringLiteral(": ") + one;
            if (!misnamed.contains(where + u'/' + one))
                misnamed << where + u'/' + one;
        }
    }

    TestApp app;
    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CountingStatus> status;
    ModalCloser closer;
    QStringList dead;
    QStringList misnamed;
    QString label_;             // of the command being run
    std::set<QString> pending_; // dialogs of the command whose buttons are not all pressed yet
    std::map<QString, Explored> explored_;
    QString closedKey_, closedButton_; // the dialog last closed by a pressed button, and that button
    int pastes_ = 0;
    int shots_ = 0;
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

// The toolbars and the context menus share one test: the cards they open are swept once.
TEST_P(CommandSweep, EveryListWindowCommandActs)
{
    sweepListWindows();
    sweepContextMenus();
    expectOnlyWaitingDead();
}

TEST_P(CommandSweep, EveryBookToolbarCommandActs)
{
    sweepBooks();
    expectOnlyWaitingDead();
}

TEST_P(CommandSweep, TheWindowMenuActivatesEachOpenWindow)
{
    openTwoLists();
    window->runCommand(QStringLiteral("mnuSpravPredm"));
    const QList<QMdiSubWindow*> open = window->area()->subWindowList();
    ASSERT_EQ(open.size(), 3);
    QMenu* menu = window->menu(Menu::Window);
    Q_EMIT menu->aboutToShow();
    QList<QAction*> entries;
    for (QAction* action : menu->actions())
        if (action->property("gvListedWindow").toBool() && !action->isSeparator())
            entries << action;
    ASSERT_EQ(entries.size(), open.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i]->text().endsWith(open[i]->windowTitle())) << entries[i]->text().toStdString();
        EXPECT_EQ(entries[i]->isChecked(), open[i] == window->area()->currentSubWindow());
    }
    // From the last window opened to the first and back: each choice activates its window.
    for (const qsizetype i : {0, 1, 2, 0}) {
        entries[i]->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->area()->activeSubWindow(), open[i]) << i;
    }
}

// Every layout of the record card, also those that no list of the sweep opens (a blank, a
// practice line): a new row, the first stored row and its copy.
TEST_P(CommandSweep, EveryRecordCardButtonActs)
{
    int swept = 0;
    for (int number = 0; number < tableCount; ++number) {
        const Table table = static_cast<Table>(number);
        const card::CardDefinition* definition = card::cardDefinition(table);
        if (!definition)
            continue;
        const qint64 first = app.state()
                                 .db()
                                 .scalar(QStringLiteral("SELECT MIN(%1) FROM %2")
                                             .arg(definition->keyField, definition->tableName)
                                             .toStdString())
                                 .toLongLong();
        struct Opening
        {
            const char* name;
            CardRequest request;
        };
        std::vector<Opening> openings;
        // Blanks come only with their receipt, and neither is copied (the card's opener refuses).
        if (table != Table::Blanks && table != Table::Organisation)
            openings.push_back({"new", {.TableNo = table}});
        if (first > 0) {
            openings.push_back({"row", {.TableNo = table, .CurrentRecordId = first}});
            if (table != Table::Blanks && table != Table::BlankReceipts && table != Table::Organisation)
                openings.push_back(
                    {"copy", {.TableNo = table, .CurrentRecordId = first, .CopyRecord = true}});
        }
        for (Opening& opening : openings) {
            opening.request.parent = window.get();
            label_ =
                QStringLiteral("card/%1 %2").arg(QString::fromLatin1(opening.name), definition->tableName);
            for (int again = 0; again < 30; ++again) {
                card::RecordCardDialog dialog(app.state(), opening.request, {}, window.get());
                if (!dialog.loaded())
                    break;
                const QString key = dialogKey(&dialog);
                dialog.show();
                explore(&dialog);
                if (explored_[key].done) {
                    ++swept;
                    break;
                }
            }
        }
    }
    EXPECT_GE(swept, GetParam() == database::Content::Sample ? 40 : 20);
    expectOnlyWaitingDead();
}

TEST_P(CommandSweep, EveryTuningButtonActs)
{
    if (GetParam() != database::Content::Sample)
        GTEST_SKIP() << "the tuning dialog reads no database";
    const QDir folder(printing::templatesFolderPath(app.state()));
    if (folder.entryList({QStringLiteral("*.dot")}).isEmpty())
        printing::installTemplates(app.state());
    const QStringList found = folder.entryList({QStringLiteral("*.dot")});
    ASSERT_FALSE(found.isEmpty()) << folder.path().toStdString();
    const QString path = folder.filePath(found.first());
    label_ = QStringLiteral("tune");
    for (int opening = 0; opening < 10 && !explored_[QStringLiteral("frmNShb|Настройка шаблона")].done;
         ++opening) {
        printing::TuneDialog dialog(app.state(), path, window.get(), &sharedSuite());
        ASSERT_TRUE(dialog.isReady());
        dialog.show();
        explore(&dialog);
    }
    EXPECT_TRUE(explored_[QStringLiteral("frmNShb|Настройка шаблона")].done);
    expectOnlyWaitingDead();
}

// The import dialog and the statement layout dialog need a workbook chosen first.
TEST_P(CommandSweep, EveryImportButtonActs)
{
    // A sheet with the list's own headings and one row under them.
    const auto workbook = [this](const QAbstractItemModel& model) {
        office::Grid rows(2);
        for (int c = 0; c < model.columnCount(); ++c) {
            rows[0] << model.headerData(c, Qt::Horizontal);
            rows[1] << QVariant(QStringLiteral("Проба"));
        }
        office::Spreadsheet book = office::Spreadsheet::create(sharedSuite());
        book.setData(0, 0, 0, rows);
        const QString path = app.path(QStringLiteral("Импорт.xls"));
        book.save(path);
        return path;
    };
    int imports = 0;
    for (const char* key : {"keyImp", "keyImpVed"}) {
        for (const CommandRow& row : commandRows()) {
            if (!row.listTable)
                continue;
            window->closeChildWindows();
            window->runCommand(QString::fromLatin1(row.name));
            auto* list = dynamic_cast<lists::ListWindow*>(window->activeChild());
            ASSERT_NE(list, nullptr);
            QToolButton* button = list->toolBar().button(QString::fromLatin1(key));
            if (!button || !button->isVisibleTo(list) || !button->isEnabled())
                continue;
            const QString path = workbook(*list->view(lists::ListNo::Main)->model());
            const int modals = closer.closed;
            run(
                QString::fromLatin1(row.name) + u'/' + QString::fromLatin1(key),
                [this, button, path] {
                    app.prompts().answerFile(path);
                    button->click();
                },
                list);
            EXPECT_GT(closer.closed, modals) << row.name << ": no dialog";
            ++imports;
            break;
        }
    }
    EXPECT_EQ(imports, 2);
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

#pragma once

#include "core/AppState.h"
#include "core/WindowHost.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/OtherWindows.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace gv {

class DatabaseCommands;
class ListCommands;
class OutsideTools;
class StartPage;

// Where the child window at `position` of a cascade stands in a client area of `client`: most of
// the area, wider where the window's lists need it (`wanted`) and the area has the room, a step
// below and right of the one before, and within the area, so that no scrolling is needed to reach
// its lower edge.
QRect cascadePlace(const QSize& client, int position, int wanted = 0);

// The multiple-document frame: menus, toolbar and status line from the command table, the child
// windows, and the commands that act on them.
class MainWindow : public QMainWindow, public StatusLine, public WindowHost
{
    Q_OBJECT
public:
    MainWindow(AppState& state, DatabaseFiles& files, OtherWindows windows, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load: working state of menus, view switches, placement, corrections, folders, start page.
    void load();

    void showStatus(const QString& text) override;
    QString statusText() const;
    void showList(const ListRequest& request) override;
    void showBook(int bookKind, qint64 groupId) override;
    QWidget* mainWindow() override { return this; }

    QAction* action(const QString& name) const;
    QToolButton* toolButton(const QString& key) const;
    QMenu* menu(Menu which) const;
    // Runs a command by its action's name, also when its item is hidden; false for an unknown name.
    bool runCommand(const QString& name);

    // Shows "Реестр &бланков" exactly when the organisation keeps a blank register.
    void showRegisterMenu();
    // A dated, verified copy in "Архив"; its path, or "" when none was made.
    QString archiveDatabase();
    // Closes every child window, the last first; false when one refused.
    bool closeChildWindows();
    // Shows or hides, enables or disables what needs an open database.
    void enableDbCommands(bool available);
    // After a database was opened or created: corrections, folders, menus, as at load.
    void databaseOpened();

    QMdiArea* area() const { return area_; }
    QWidget* activeChild() const;
    ListCommands* activeList() const;
    // The start page, when open.
    StartPage* startPage() const;
    void showStartPage(bool force);
    void showManual() override;
    // The organisation card was saved: its legal act and blank register may have changed.
    void organisationSaved() override;
    void popUpListActions(const QPoint& at) override;
    AppState& state() { return state_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct CommandRowsAccess;
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void runRow(const CommandRow& row);
    void childActivated(QMdiSubWindow* window);
    void updateListCommands();
    QMdiSubWindow* addChild(QWidget* widget);
    void savePlacement();
    void ensureFolders();

public:
    // Handlers named in the command table.
    void createDatabase();
    void openDatabase();
    void openDatabaseLocation();
    void closeActiveWindow();
    void returnAfterClose(QMdiSubWindow* closing);
    void saveDatabaseAs();
    void copyToRemovableDisk();
    void restoreFromRemovableDisk();
    void printList();
    void printDocuments();
    void exitProgram();
    void cutText();
    void copyText();
    void pasteText();
    void find();
    void findNext();
    void toggleToolbar();
    void toggleStatusBar();
    void refreshActive();
    void newRow();
    void editRow();
    void copyRow();
    void deleteRow();
    void printFromActions();
    void organisationCard();
    void organisationParameters();
    void printingHouseCard();
    void registerExportFrdo();
    void registerExportDpo();
    void registerExportPo();
    void registerExportDigital();
    void registerSettings();
    void registerDirectTransfer();
    void setPassword();
    void signFile();
    void getSignature();
    void compactDatabase();
    void archiveDatabaseCommand();
    void mailDatabase();
    void checkDatabase();
    void moveToNewDatabase();
    void updateProgram();
    void remoteDesk();
    void remoteWebTool();
    void remoteInstruction();
    void cascadeWindows();
    void tileHorizontally();
    void tileVertically();
    void manualCommand();
    void startPageCommand();
    void supportLetter();
    void about();

private:
    void pressOnActive(const QString& key);
    void openRegisterExport(int mode);

    AppState& state_;
    DatabaseFiles& files_;
    OtherWindows windows_;
    std::unique_ptr<DatabaseCommands> database_;
    std::unique_ptr<OutsideTools> tools_;
    QMdiArea* area_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* status_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QToolButton*> buttons_;
    QHash<QString, QAction*> places_;
    QHash<int, QMenu*> menus_;
    QHash<QString, const CommandRow*> rows_;
    QPointer<QMdiSubWindow> startPage_;
    bool listSeen_ = false;
    // The active window's own commands below the row commands of "&Действия", after this line.
    QAction* windowCommandsLine_ = nullptr;
    QList<QPointer<QAction>> windowCommands_;
};

} // namespace gv

#include "mainwindow/MainWindow.h"

#include "core/ListCommands.h"
#include "core/Log.h"
#include "core/TemplateFolders.h"
#include "mainwindow/DatabaseCommands.h"
#include "mainwindow/Emblem.h"
#include "mainwindow/ListCaptions.h"
#include "mainwindow/Manual.h"
#include "mainwindow/OutsideTools.h"
#include "mainwindow/Placement.h"
#include "mainwindow/SplashWindow.h"
#include "mainwindow/StartPage.h"
#include "mainwindow/StartupCorrections.h"
#include "platform/CommandTips.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "service/ProgramUpdate.h"

#include <QAction>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace gv {

namespace {

const QString settingsSection = QStringLiteral("Settings");
const char* const bookKindProperty = "gvBookKind";

bool storedFlag(const Settings& settings, const QString& key, bool designed)
{
    if (!settings.contains(settingsSection, key))
        return true; // absent: shown
    const QString text = settings.text(settingsSection, key).trimmed().toLower();
    if (text == QStringLiteral("true") || text == QStringLiteral("-1") || text == QStringLiteral("1"))
        return true;
    if (text == QStringLiteral("false") || text == QStringLiteral("0"))
        return false;
    return designed;
}

QIcon themeIcon(const char* name)
{
    return *name ? QIcon::fromTheme(QString::fromLatin1(name)) : QIcon();
}

TwipRect workArea(const QScreen* screen)
{
    return toTwips(screen ? screen->availableGeometry() : QRect(0, 0, 1366, 728));
}

// The monitor that holds the window's centre, else the one closest to it.
const QScreen* nearestScreen(const QRect& window)
{
    const QPoint centre = window.center();
    const QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect area = screen->geometry();
        const qint64 dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const qint64 dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

} // namespace

QRect cascadePlace(const QSize& client, int position, int wanted)
{
    const int step = 24 * (position % 6);
    int width = std::min(client.width() * 85 / 100, client.width() - step);
    if (wanted > width && wanted <= client.width() - step)
        width = wanted;
    return {step, step, std::max(width, 400),
            std::max(std::min(client.height() * 85 / 100, client.height() - step), 300)};
}

MainWindow::MainWindow(AppState& state, DatabaseFiles& files, OtherWindows windows, QWidget* parent)
    : QMainWindow(parent), state_(state), files_(files), windows_(std::move(windows)),
      database_(std::make_unique<DatabaseCommands>(*this, state, files)),
      tools_(std::make_unique<OutsideTools>(state, Deployment::load(Deployment::fileOf(state.paths))))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(emblemIcon(state.paths));
    area_ = new QMdiArea;
    area_->setObjectName(QStringLiteral("mdiArea"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setBackground(QColor(0x8a, 0x9b, 0xb0));
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::childActivated);
    buildMenus();
    buildToolbar();
    buildStatusBar();
    state_.status = this;
    state_.windows = this;
}

MainWindow::~MainWindow()
{
    // The child windows go after this object: they must not call back into it.
    disconnect(area_, nullptr, this, nullptr);
    const auto children = area_->findChildren<QMdiSubWindow*>(); // also those closed, not yet deleted
    for (QMdiSubWindow* child : children)
        disconnect(child, nullptr, this, nullptr);
    if (state_.status == this)
        state_.status = nullptr;
    if (state_.windows == this)
        state_.windows = nullptr;
}

void MainWindow::buildMenus()
{
    for (const CommandRow& row : commandRows()) {
        rows_.insert(QString::fromLatin1(row.name), &row);
        if (row.kind == ItemKind::Submenu)
            continue;
        auto* action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.kind == ItemKind::Separator) {
            action->setSeparator(true);
        } else {
            action->setIcon(themeIcon(row.icon));
            if (row.standardKey != QKeySequence::UnknownKey)
                action->setShortcuts(row.standardKey);
            else if (*row.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            connect(action, &QAction::triggered, this, [this, &row] { runRow(row); });
        }
        action->setVisible(row.visible);
        actions_.insert(action->objectName(), action);
    }
    for (const TopMenuRow& top : topMenus()) {
        if (top.menu == Menu::Register)
            continue;
        auto* menu = new QMenu(QString::fromUtf8(top.caption), this);
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name));
        menus_.insert(static_cast<int>(top.menu), menu);
    }
    for (const CommandRow& row : commandRows()) {
        if (row.kind != ItemKind::Submenu)
            continue;
        auto* menu = new QMenu(QString::fromUtf8(row.caption), this);
        menu->setObjectName(QString::fromLatin1(row.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(row.name));
        menus_.insert(static_cast<int>(row.submenu), menu);
        actions_.insert(QString::fromLatin1(row.name), menu->menuAction());
    }
    for (const CommandRow& row : commandRows()) {
        if (row.menu == Menu::Register)
            continue;
        QMenu* menu = menus_.value(static_cast<int>(row.menu));
        menu->addAction(actions_.value(QString::fromLatin1(row.name)));
    }
    for (const TopMenuRow& top : topMenus()) {
        if (top.menu == Menu::Register) {
            for (const CommandRow& row : commandRows())
                if (row.menu == Menu::Register)
                    menuBar()->addAction(actions_.value(QString::fromLatin1(row.name)));
        } else {
            menuBar()->addMenu(menus_.value(static_cast<int>(top.menu)));
        }
    }
    menu(Menu::Actions)->menuAction()->setVisible(false);
    windowCommandsLine_ = menu(Menu::Actions)->addSeparator();
    windowCommandsLine_->setObjectName(QStringLiteral("mnuDSWindow"));
    windowCommandsLine_->setVisible(false);
    action(QStringLiteral("mnuViewToolbar"))->setCheckable(true);
    action(QStringLiteral("mnuViewStatusBar"))->setCheckable(true);

    // The window menu lists the open child windows below its commands.
    QMenu* windowMenu = menu(Menu::Window);
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] {
        const auto actions = windowMenu->actions();
        for (QAction* listed : actions)
            if (listed->property("gvListedWindow").toBool()) {
                windowMenu->removeAction(listed);
                listed->deleteLater();
            }
        const auto children = area_->subWindowList();
        if (!children.isEmpty()) {
            QAction* line = windowMenu->addSeparator();
            line->setProperty("gvListedWindow", true);
        }
        int number = 1;
        for (QMdiSubWindow* child : children) {
            QAction* entry =
                windowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
            entry->setProperty("gvListedWindow", true);
            entry->setCheckable(true);
            entry->setChecked(child == area_->currentSubWindow());
            connect(entry, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
                if (child)
                    area_->setActiveSubWindow(child);
            });
        }
    });
}

void MainWindow::buildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Панель инструментов"));
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(22, 22));
    for (const ToolbarRow& row : toolbarRows()) {
        const QString key = QString::fromLatin1(row.key);
        if (row.separator) {
            QAction* line = toolbar_->addSeparator();
            if (!key.isEmpty())
                line->setObjectName(key);
            continue;
        }
        auto* button = new QToolButton;
        button->setObjectName(key);
        setCommandTip(button, QString::fromUtf8(row.tooltip));
        button->setIcon(themeIcon(row.icon));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        if (row.bookMenu) {
            auto* books = new QMenu(button);
            books->setObjectName(QStringLiteral("keyBookMenu"));
            for (const BookMenuRow& entry : bookMenuRows()) {
                QAction* item = books->addAction(QString::fromUtf8(entry.text));
                item->setObjectName(QString::fromLatin1(entry.key));
                item->setVisible(entry.visible);
                connect(item, &QAction::triggered, this,
                        [this, command = QString::fromLatin1(entry.command)] { runCommand(command); });
            }
            button->setMenu(books);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        } else if (*row.command) {
            connect(button, &QToolButton::clicked, this,
                    [this, command = QString::fromLatin1(row.command)] { runCommand(command); });
        }
        QAction* place = toolbar_->addWidget(button);
        place->setObjectName(QStringLiteral("tb_") + key);
        place->setVisible(row.visible);
        buttons_.insert(key, button);
        places_.insert(key, place);
    }
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(status_, 1);
}

QAction* MainWindow::action(const QString& name) const
{
    return actions_.value(name);
}

QToolButton* MainWindow::toolButton(const QString& key) const
{
    return buttons_.value(key);
}

QMenu* MainWindow::menu(Menu which) const
{
    return menus_.value(static_cast<int>(which));
}

void MainWindow::runRow(const CommandRow& row)
{
    if (row.handler)
        (this->*row.handler)();
    else if (row.listTable)
        showList({.TableNo = static_cast<Table>(*row.listTable), .DocumentKind = row.documentKind});
    else if (row.bookKind)
        showBook(*row.bookKind, 0);
}

bool MainWindow::runCommand(const QString& name)
{
    const CommandRow* row = rows_.value(name);
    if (!row || row->kind != ItemKind::Command)
        return false;
    runRow(*row);
    return true;
}

void MainWindow::showStatus(const QString& text)
{
    status_->setText(text);
}

QString MainWindow::statusText() const
{
    return status_->text();
}

void MainWindow::load()
{
    database_->watchForMove();
    if (state_.hasDb())
        files_.correctOnOpen(state_.dbOpenedAtStart);
    refreshUpdater(state_.paths);
    setTemplateFolders(state_);
    setOfficeKind(state_);
    state_.search.cursor.SwitchingGroup = false; // a change of group is the user's until a search moves it
    const QScreen* primary = QGuiApplication::primaryScreen();
    const Placement placement =
        restoreMainPlacement(state_.settings, workArea(primary),
                             [](const TwipRect& rect) { return workArea(nearestScreen(toPixels(rect))); });
    setGeometry(toPixels(placement.bounds));
    setWindowState(placement.state == WindowState::Maximised ? Qt::WindowMaximized : Qt::WindowNoState);

    const bool toolbarShown = storedFlag(state_.settings, QStringLiteral("Tool0"), false);
    const bool statusShown = storedFlag(state_.settings, QStringLiteral("StBar"), true);
    action(QStringLiteral("mnuViewToolbar"))->setChecked(toolbarShown);
    action(QStringLiteral("mnuViewStatusBar"))->setChecked(statusShown);
    toolbar_->setVisible(toolbarShown);
    statusBar()->setVisible(statusShown);

    if (state_.hasDb() && state_.dbOpenedAtStart) {
        removeObsoletePrintingHouse(state_, tools_->deployment().obsoletePrintingHouse);
        renameLevels(state_);
        offerLegalAct2023(state_, QDate::currentDate());
    } else {
        enableDbCommands(false);
    }
    ensureFolders();
    if (QFileInfo::exists(state_.assistantPagePath)) {
        // Once the window stands, so that the page is placed within its real client area.
        QTimer::singleShot(0, this, [this] { showStartPage(false); });
    } else {
        action(QStringLiteral("mnuBrowser"))->setVisible(false);
        places_.value(QStringLiteral("keyStart"))->setVisible(false);
    }
    showRegisterMenu();
    resetEmptyAutoMarks(state_);
    updateListCommands();
    setWindowTitle(applicationTitle());
    showStatus(QStringLiteral("Готово"));
}

void MainWindow::ensureFolders()
{
    for (const QString& name : {QStringLiteral("Архив"), QStringLiteral("Документы")}) {
        const QString path = state_.paths.resolve(name);
        if (!QFileInfo(path).isDir())
            QDir().mkpath(path);
    }
}

void MainWindow::databaseOpened()
{
    database_->watchForMove();
    if (state_.hasDb())
        files_.correctOnOpen(true);
    setTemplateFolders(state_);
    setOfficeKind(state_);
    state_.dbOpenedAtStart = state_.hasDb();
    if (state_.hasDb()) {
        removeObsoletePrintingHouse(state_, tools_->deployment().obsoletePrintingHouse);
        renameLevels(state_);
        offerLegalAct2023(state_, QDate::currentDate());
        resetEmptyAutoMarks(state_);
    }
    ensureFolders();
    enableDbCommands(state_.hasDb());
    showRegisterMenu();
}

void MainWindow::enableDbCommands(bool available)
{
    for (const Menu which : {Menu::Edit, Menu::View, Menu::Lists, Menu::Window, Menu::Reports})
        menu(which)->menuAction()->setVisible(available);
    for (const char* name : {"mnuReestr", "mnuToolsOptions", "mnuFilePrint", "mnuFileDip", "mnuFileBar1",
                             "mnuTools1", "frmToolsTmp"})
        action(QString::fromLatin1(name))->setVisible(available);
    if (available)
        showRegisterMenu();
    for (const char* name :
         {"mnuFileSaveAs", "mnuFileSaveTo", "mnuFileClose", "mnuToolsAcc", "mnuToolsArh", "mnuToolsMail"})
        action(QString::fromLatin1(name))->setEnabled(available);
    // A button follows the enabled state of its place on the toolbar.
    for (QAction* place : std::as_const(places_))
        place->setEnabled(available);
    for (const char* key : {"keyNew", "Open", "keyStart", "keyHelp"})
        places_.value(QString::fromLatin1(key))->setEnabled(true);
    // What only makes sense on an open database.
    for (const char* name : {"mnuFileOpenFrom", "mnuProverka", "mnuNevDB"})
        action(QString::fromLatin1(name))->setEnabled(available);
}

void MainWindow::organisationSaved()
{
    setTemplateFolders(state_);
    showRegisterMenu();
}

void MainWindow::popUpListActions(const QPoint& at)
{
    menu(Menu::Actions)->exec(at);
}

void MainWindow::showRegisterMenu()
{
    if (const std::optional<bool> keeps = keepsBlankRegister(state_))
        action(QStringLiteral("mnuReestr"))->setVisible(*keeps);
}

QMdiSubWindow* MainWindow::addChild(QWidget* widget)
{
    QMdiSubWindow* window = area_->addSubWindow(widget);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(widget->windowIcon().isNull() ? windowIcon() : widget->windowIcon());
    connect(window, &QObject::destroyed, this, [this] { updateListCommands(); });
    window->installEventFilter(this);
    window->setGeometry(cascadePlace(area_->viewport()->size(),
                                     static_cast<int>(area_->subWindowList().size()) - 1,
                                     window->sizeHint().width()));
    // A dialog shown as a child ends its frame when it is done, and may ask to fill the area.
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        connect(dialog, &QDialog::finished, window, &QMdiSubWindow::close);
    if (widget->windowState() & Qt::WindowMaximized)
        window->showMaximized();
    else
        window->show();
    area_->setActiveSubWindow(window);
    window->raise();
    widget->setFocus(); // else the focus left in another child activates that one again
    return window;
}

void MainWindow::showList(const ListRequest& request)
{
    const QString caption = listCaption(request);
    const int table = toInt(request.TableNo);
    state_.log.write(QStringLiteral("Открытие окна ") + caption +
                     (table != 0 ? QStringLiteral(" (%1)").arg(table) : QString()));
    bool found = false;
    const auto children = area_->subWindowList();
    for (QMdiSubWindow* child : children) {
        auto* list = dynamic_cast<ListCommands*>(child->widget());
        if (!list || child->windowTitle() != caption)
            continue;
        child->showNormal();
        area_->setActiveSubWindow(child);
        found = true;
    }
    if (!found && windows_.list) {
        if (QWidget* window = windows_.list(state_, request)) {
            if (window->windowTitle().isEmpty())
                window->setWindowTitle(caption);
            addChild(window);
        }
    }
    listSeen_ = true;
    updateListCommands();
}

void MainWindow::showBook(int bookKind, qint64 groupId)
{
    const auto children = area_->subWindowList();
    for (QMdiSubWindow* child : children) {
        if (child->widget() && child->widget()->property(bookKindProperty) == QVariant(bookKind)) {
            child->showNormal();
            area_->setActiveSubWindow(child);
            return;
        }
    }
    if (!windows_.book)
        return;
    if (QWidget* window = windows_.book(state_, bookKind, groupId)) {
        window->setProperty(bookKindProperty, bookKind);
        addChild(window);
    }
}

QWidget* MainWindow::activeChild() const
{
    QMdiSubWindow* current = area_->currentSubWindow();
    return current ? current->widget() : nullptr;
}

ListCommands* MainWindow::activeList() const
{
    return dynamic_cast<ListCommands*>(activeChild());
}

void MainWindow::childActivated(QMdiSubWindow*)
{
    updateListCommands();
}

void MainWindow::updateListCommands()
{
    bool anyList = false;
    const auto children = area_->subWindowList();
    for (QMdiSubWindow* child : children) {
        const auto* list = dynamic_cast<ListCommands*>(child->widget());
        anyList = anyList || (list && list->listRequest());
    }
    const ListCommands* active = activeList();
    const QList<QAction*> own = active ? active->windowCommands() : QList<QAction*>();
    QMenu* actions = menu(Menu::Actions);
    for (const QPointer<QAction>& item : std::as_const(windowCommands_))
        if (item)
            actions->removeAction(item);
    windowCommands_.clear();
    for (QAction* item : own) {
        actions->addAction(item);
        windowCommands_ << item;
    }
    windowCommandsLine_->setVisible(!own.isEmpty());
    actions->menuAction()->setVisible(active && (active->listRequest() || !own.isEmpty()));
    const std::pair<const char*, const char*> rowCommands[] = {
        {"mnuDS1", "keyAdd"}, {"mnuDS2", "keyEdit"}, {"mnuDS3", "keyCopy"}, {"mnuDS4", "keyDel"}};
    for (const auto& [item, key] : rowCommands)
        action(QString::fromLatin1(item))
            ->setEnabled(!active || active->offersCommand(QString::fromLatin1(key)));
    action(QStringLiteral("mnuPoisk"))->setEnabled(anyList);
    action(QStringLiteral("mnuPoiskd"))->setEnabled(anyList);
    for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuFileBar19"})
        action(QString::fromLatin1(name))->setVisible(listSeen_);
}

bool MainWindow::closeChildWindows()
{
    // The last first; a window that refuses stays visible, and the ones before it stay open.
    const auto children = area_->subWindowList();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        const QPointer<QMdiSubWindow> window = *child;
        if (window && !window->close() && window && window->isVisible())
            return false;
        // Gone now, not later: what it shows may belong to a database about to be closed.
        delete window.data();
    }
    return true;
}

StartPage* MainWindow::startPage() const
{
    return startPage_ ? qobject_cast<StartPage*>(startPage_->widget()) : nullptr;
}

void MainWindow::showStartPage(bool force)
{
    state_.log.write(QStringLiteral("Открытие помощника"));
    if (!force) {
        QString wanted = state_.settings.text(QStringLiteral("User"), QStringLiteral("IsOurHelp"));
        if (wanted.isEmpty()) {
            wanted = QStringLiteral("1");
            state_.settings.setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), wanted);
        }
        if (sql::val(QStringLiteral("0") + wanted) <= 0)
            return;
    }
    if (!QFileInfo::exists(state_.assistantPagePath)) {
        if (force)
            state_.prompts.warn(
                QStringLiteral("Файл страницы Помощника не найден. Он должен находится в папке "
                               "программы в файле: ") +
                state_.assistantPagePath +
                QStringLiteral(" Вы можете воспользоваться руководством пользователя (Справка - "
                               "Руководство пользователя)."));
        return;
    }
    if (startPage_) {
        startPage_->showNormal();
        area_->setActiveSubWindow(startPage_);
        return;
    }
    auto* page = new StartPage(state_, [this](const QString& name) { return runCommand(name); });
    if (!page->openPage()) {
        delete page;
        return;
    }
    QMdiSubWindow* window = addChild(page);
    startPage_ = window;

    // Placement in twips within the client area, kept from the last close.
    const QSize client = area_->viewport()->size() * twipsPerPixel;
    const auto stored = [this](const char* key, double fallback) {
        try {
            return storedNumber(state_.settings, settingsSection, QString::fromLatin1(key))
                .value_or(fallback);
        } catch (const std::invalid_argument&) {
            return fallback;
        }
    };
    int left = static_cast<int>(stored("BrowserLeft", 0));
    int top = static_cast<int>(stored("BrowserTop", 0));
    int width = static_cast<int>(stored("BrowserWidth", 11000));
    int height = static_cast<int>(stored("BrowserHeight", 6500));
    if (left < 0 || left > client.width() - 400)
        left = 0;
    if (top < 0 || top > client.height() - 400)
        top = 0;
    if (width > client.width() || width < 400)
        width = client.width() - 400;
    if (height > client.height() || height < 400)
        height = client.height() - 400;
    window->setGeometry(toPixels({left, top, left + width, top + height}));
    if (stored("BrowserState", 0) == 2)
        window->showMaximized();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close)
        if (auto* closing = qobject_cast<QMdiSubWindow*>(watched))
            returnAfterClose(closing);
    if (event->type() == QEvent::Close && watched == startPage_) {
        const QMdiSubWindow* window = startPage_;
        const int windowState = window->isMinimized() ? 1 : window->isMaximized() ? 2 : 0;
        if (windowState == 0) {
            const TwipRect bounds = toTwips(window->geometry());
            state_.settings.setValue(settingsSection, QStringLiteral("BrowserLeft"),
                                     QString::number(bounds.left));
            state_.settings.setValue(settingsSection, QStringLiteral("BrowserTop"),
                                     QString::number(bounds.top));
            state_.settings.setValue(settingsSection, QStringLiteral("BrowserWidth"),
                                     QString::number(bounds.right - bounds.left));
            state_.settings.setValue(settingsSection, QStringLiteral("BrowserHeight"),
                                     QString::number(bounds.bottom - bounds.top));
        }
        state_.settings.setValue(settingsSection, QStringLiteral("BrowserState"),
                                 QString::number(windowState));
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showManual()
{
    gv::showManual(state_, tools_->deployment());
}

void MainWindow::savePlacement()
{
    const WindowState windowState = isMinimized()   ? WindowState::Minimised
                                    : isMaximized() ? WindowState::Maximised
                                                    : WindowState::Normal;
    saveMainPlacement(state_.settings,
                      {toTwips(normalGeometry().isValid() ? normalGeometry() : geometry()), windowState});
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    state_.settings.setValue(settingsSection, QStringLiteral("Tool0"),
                             flag(action(QStringLiteral("mnuViewToolbar"))->isChecked()));
    state_.settings.setValue(settingsSection, QStringLiteral("StBar"),
                             flag(action(QStringLiteral("mnuViewStatusBar"))->isChecked()));
    state_.settings.setValue(QStringLiteral("User"), QStringLiteral("sTmpPath"), state_.templatePath);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    savePlacement();
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    database_->offerSaveOfMovedFile(true);
    state_.settings.sync();
    event->accept();
}

} // namespace gv

// The handlers of the command table: what each menu item and toolbar button does.
#include "core/ListCommands.h"
#include "core/Log.h"
#include "core/Opening.h"
#include "core/TemplateFolders.h"
#include "mainwindow/DatabaseCommands.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OutsideTools.h"
#include "mainwindow/PasswordDialogs.h"
#include "mainwindow/SplashWindow.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace gv {

namespace {

// The text of an editable control, as the clipboard commands see it.
struct TextControl
{
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

std::optional<TextControl> textControl(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return TextControl{[edit] { return edit->text(); },
                           [edit](const QString& text) {
                               if (!edit->isReadOnly())
                                   edit->setText(text);
                           }};
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        return TextControl{[combo] { return combo->currentText(); },
                           [combo](const QString& text) { combo->setEditText(text); }};
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return TextControl{[edit] { return edit->toPlainText(); },
                           [edit](const QString& text) {
                               if (!edit->isReadOnly())
                                   edit->setPlainText(text);
                           }};
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return TextControl{[edit] { return edit->toPlainText(); },
                           [edit](const QString& text) {
                               if (!edit->isReadOnly())
                                   edit->setPlainText(text);
                           }};
    return std::nullopt;
}

} // namespace

void MainWindow::createDatabase()
{
    database_->create();
}

void MainWindow::openDatabase()
{
    database_->open();
}

void MainWindow::openDatabaseLocation()
{
    state_.dbPath =
        state_.settings.text(QStringLiteral("User"), QStringLiteral("DB"), QStringLiteral("gv.mdb"));
    showInFolder(state_, state_.paths.resolve(state_.dbPath));
}

void MainWindow::closeActiveWindow()
{
    if (QMdiSubWindow* current = area_->currentSubWindow())
        current->close(); // the window before takes the keys again: see returnAfterClose
}

void MainWindow::returnAfterClose(QMdiSubWindow* closing)
{
    if (closing != area_->currentSubWindow())
        return;
    // The window the user came from takes the keys again, not the first in the focus chain, whether
    // the menu, Ctrl+F4 or the title bar's button closed it.
    const auto history = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    QPointer<QMdiSubWindow> before;
    for (auto window = history.crbegin(); window != history.crend() && !before; ++window)
        if (*window != closing && (*window)->isVisible())
            before = *window;
    if (!before)
        return;
    // Once the close is done (it may be refused) and the focus has moved on its own.
    QTimer::singleShot(0, this, [this, gone = QPointer<QMdiSubWindow>(closing), before] {
        if ((gone && gone->isVisible()) || !before)
            return;
        area_->setActiveSubWindow(before);
        if (QWidget* shown = before->widget(); shown && !shown->isAncestorOf(QApplication::focusWidget()))
            shown->setFocus();
    });
}

void MainWindow::saveDatabaseAs()
{
    database_->saveAs();
}

void MainWindow::copyToRemovableDisk()
{
    database_->copyToRemovableDisk();
}

void MainWindow::restoreFromRemovableDisk()
{
    database_->restoreFromRemovableDisk();
}

QString MainWindow::archiveDatabase()
{
    return database_->archive();
}

void MainWindow::printList()
{
    if (!activeChild()) {
        state_.prompts.warn(QStringLiteral("Откройте любой справочник и затем выполните эту команду."));
        return;
    }
    if (ListCommands* list = activeList())
        list->print();
}

void MainWindow::printDocuments()
{
    const QWidget* child = activeChild();
    const QString caption = child ? child->windowTitle() : QString();
    ListCommands* list = activeList();
    if (list &&
        (caption == QStringLiteral("Учащиеся") || caption == QStringLiteral("Студенты") ||
         caption.contains(QStringLiteral("Итоговые оценки"))) &&
        list->toolbarCommand(QStringLiteral("PrintV")))
        return;
    state_.prompts.warn(
        QStringLiteral("Откройте справочник \"Итоговые оценки\" или \"Студенты\", выберите нужного "
                       "студента и затем выполните эту команду."));
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::cutText()
{
    if (!activeChild())
        return;
    if (auto control = textControl(QApplication::focusWidget());
        control && activeChild()->isAncestorOf(QApplication::focusWidget())) {
        QApplication::clipboard()->setText(control->get());
        control->set(QString());
    }
}

void MainWindow::copyText()
{
    if (!activeChild())
        return;
    if (auto control = textControl(QApplication::focusWidget());
        control && activeChild()->isAncestorOf(QApplication::focusWidget()))
        QApplication::clipboard()->setText(control->get());
}

void MainWindow::pasteText()
{
    if (!activeChild())
        return;
    if (auto control = textControl(QApplication::focusWidget());
        control && activeChild()->isAncestorOf(QApplication::focusWidget()))
        control->set(QApplication::clipboard()->text());
}

void MainWindow::find()
{
    ListCommands* list = activeList();
    const std::optional<ListRequest> shown = list ? list->listRequest() : std::nullopt;
    if (!shown || !state_.hasDb())
        return;
    const int searchTable = toInt(shown->TableNo);
    try {
        if (!state_.db().first("SELECT IDNT FROM NAMETABLE WHERE nomTable = ?", {searchTable}))
            return; // the list has no searchable columns
    } catch (const sql::Error& error) {
        state_.log.failure(error.message());
        return;
    }
    state_.search.formCaption = activeChild()->windowTitle();
    state_.search.tableNo = searchTable;
    if (windows_.searchCard)
        windows_.searchCard(state_, activeChild(), searchTable);
}

void MainWindow::findNext()
{
    // After a search from the card it is repeated in the list it searched, and only while that
    // list is the active window; without one, or once that list is closed, this is "Найти...".
    bool searchedOpen = false;
    if (!state_.search.text.isEmpty()) {
        const auto children = area_->subWindowList();
        for (const QMdiSubWindow* child : children)
            searchedOpen = searchedOpen || (dynamic_cast<ListCommands*>(child->widget()) &&
                                            child->windowTitle() == state_.search.formCaption);
    }
    if (!searchedOpen) {
        find();
        return;
    }
    ListCommands* list = activeList();
    if (list && activeChild()->windowTitle() == state_.search.formCaption)
        list->findNext(state_.search);
}

void MainWindow::toggleToolbar()
{
    toolbar_->setVisible(action(QStringLiteral("mnuViewToolbar"))->isChecked());
}

void MainWindow::toggleStatusBar()
{
    statusBar()->setVisible(action(QStringLiteral("mnuViewStatusBar"))->isChecked());
}

void MainWindow::refreshActive()
{
    if (ListCommands* list = activeList())
        list->refresh();
}

void MainWindow::pressOnActive(const QString& key)
{
    if (ListCommands* list = activeList())
        list->toolbarCommand(key);
}

void MainWindow::newRow()
{
    pressOnActive(QStringLiteral("keyAdd"));
}

void MainWindow::editRow()
{
    pressOnActive(QStringLiteral("keyEdit"));
}

void MainWindow::copyRow()
{
    pressOnActive(QStringLiteral("keyCopy"));
}

void MainWindow::deleteRow()
{
    pressOnActive(QStringLiteral("keyDel"));
}

void MainWindow::printFromActions()
{
    // Decided by the active window's own table: the grades lists print documents.
    const ListCommands* list = activeList();
    const std::optional<ListRequest> shown = list ? list->listRequest() : std::nullopt;
    if (shown && shown->TableNo == Table::Grades)
        pressOnActive(QStringLiteral("PrintV"));
    else
        printList();
}

void MainWindow::organisationCard()
{
    qint64 id = 0;
    if (state_.hasDb()) {
        try {
            id = static_cast<qint64>(sql::val(QStringLiteral("0") +
                                              state_.db().scalar("SELECT IDLU FROM INF LIMIT 1").toString()));
        } catch (const sql::Error& error) {
            state_.log.failure(error.message());
        }
    }
    state_.log.write(QStringLiteral("Открытие окна Организация"));
    if (!windows_.card)
        return;
    // A saved organisation may have switched its blank register or its legal act.
    if (windows_
            .card(state_, {.TableNo = Table::Organisation,
                           .CurrentRecordId = id,
                           .ServiceAddress = tools_->deployment().updateService.toString(),
                           .parent = this})
            .DialogResult) {
        setTemplateFolders(state_);
        showRegisterMenu();
    }
}

void MainWindow::organisationParameters()
{
    state_.log.write(QStringLiteral("Открытие окна Параметры"));
    organisationCard();
}

void MainWindow::printingHouseCard()
{
    qint64 id = 0;
    if (state_.hasDb()) {
        try {
            id = state_.db()
                     .scalar("SELECT SPTPGR.IDT FROM SPTPGR JOIN INF ON SPTPGR.IDT = INF.IDT LIMIT 1")
                     .toLongLong();
        } catch (const sql::Error& error) {
            state_.log.failure(error.message());
        }
    }
    state_.log.write(QStringLiteral("Открытие окна Шаблоны документов"));
    if (id <= 0) {
        state_.prompts.inform(QStringLiteral(
            "Сначала добавьте наименование типографии в справочник \"Типографии\" (Справочники - Общие "
            "справочники - "
            "Типографии), затем выберите типографию в параметрах образовательной организации (Справочники - "
            "Организация). После этого снова выполните данную команду (Сервис - Шаблоны документов), чтобы "
            "выбрать "
            "шаблоны документов (шаблоны документов также можно выбрать в справочнике \"Типографии\")."));
        return;
    }
    if (windows_.card)
        windows_.card(state_, {.TableNo = Table::PrintingHouses, .CurrentRecordId = id, .parent = this});
}

void MainWindow::openRegisterExport(int mode)
{
    if (windows_.registerExport)
        windows_.registerExport(state_, mode, this);
}

void MainWindow::registerExportFrdo()
{
    openRegisterExport(0);
}

void MainWindow::registerExportDpo()
{
    openRegisterExport(1);
}

void MainWindow::registerExportPo()
{
    openRegisterExport(2);
}

void MainWindow::registerExportDigital()
{
    if (state_.prompts.ask(QStringLiteral("Перед выполнением выгрузки сведений в реестр цифровых документов, "
                                          "убедитесь в заполненности данных у выпускников на вкладке ФРДО.") +
                               QStringLiteral("\r\n") + QStringLiteral("Продолжить выгрузку сведений?"),
                           Buttons::YesNo) != Answer::Yes)
        return;
    openRegisterExport(3);
}

void MainWindow::registerSettings()
{
    if (windows_.registerSettings)
        windows_.registerSettings(state_, this);
}

void MainWindow::registerDirectTransfer()
{
    state_.prompts.inform(QStringLiteral("Функция находится в разработке!"));
    state_.log.write(QStringLiteral("Вызов выгрузки ЦД по прямому доступу"));
}

void MainWindow::setPassword()
{
    PasswordDialog dialog(
        state_, PasswordDialog::Mode::SetPassword, [this] { showManual(); }, this);
    dialog.exec();
}

void MainWindow::signFile()
{
    if (!windows_.signFile || !windows_.signFile(state_, this))
        showStatus(QStringLiteral("Файл не подписан ЭП."));
}

void MainWindow::getSignature()
{
    state_.log.write(QStringLiteral("Получить ЭП"));
    // The window itself reports "Отменено пользователем." when it is closed without acting.
    if (windows_.newsPage)
        windows_.newsPage(state_, {.kind = NewsPageRequest::Kind::SigningGuide, .modal = true}, this, {});
}

void MainWindow::compactDatabase()
{
    database_->compact();
}

void MainWindow::archiveDatabaseCommand()
{
    database_->archive();
}

void MainWindow::mailDatabase()
{
    database_->mail();
}

void MainWindow::checkDatabase()
{
    database_->check();
}

void MainWindow::moveToNewDatabase()
{
    database_->moveToNewDatabase();
}

void MainWindow::updateProgram()
{
    if (windows_.updateProgram)
        windows_.updateProgram(state_, this, [this](QWidget* window) { addChild(window); });
}

void MainWindow::remoteDesk()
{
    tools_->runRemoteTool();
}

void MainWindow::remoteWebTool()
{
    tools_->remoteHint(true);
    if (windows_.newsPage)
        windows_.newsPage(state_,
                          {.url = tools_->deployment().remoteToolPage,
                           .setting = QStringLiteral("[Support] RemotePageUrl")},
                          this, [this](QWidget* window) { addChild(window); });
}

void MainWindow::remoteInstruction()
{
    if (windows_.newsPage)
        windows_.newsPage(state_,
                          {.url = tools_->deployment().instructionPage,
                           .setting = QStringLiteral("[Support] InstructionUrl"),
                           .modal = true},
                          this, {});
}

void MainWindow::cascadeWindows()
{
    // The area's own cascade shrinks each window to its size hint, cutting its columns; here each
    // keeps the size a window opens with. The active one ends on top.
    const QList<QMdiSubWindow*> children = area_->subWindowList(QMdiArea::StackingOrder);
    const QSize client = area_->viewport()->size();
    int position = 0;
    for (QMdiSubWindow* child : children) {
        if (child->isMinimized())
            continue;
        child->showNormal();
        child->setGeometry(cascadePlace(client, position++, child->sizeHint().width()));
        child->raise();
    }
}

void MainWindow::tileHorizontally()
{
    // One above the other, each the full width.
    const auto children = area_->subWindowList();
    if (children.isEmpty())
        return;
    const QRect client = area_->viewport()->rect();
    const int height = client.height() / static_cast<int>(children.size());
    int top = 0;
    for (QMdiSubWindow* child : children) {
        child->showNormal();
        child->setGeometry(0, top, client.width(), height);
        top += height;
    }
}

void MainWindow::tileVertically()
{
    const auto children = area_->subWindowList();
    if (children.isEmpty())
        return;
    const QRect client = area_->viewport()->rect();
    const int width = client.width() / static_cast<int>(children.size());
    int left = 0;
    for (QMdiSubWindow* child : children) {
        child->showNormal();
        child->setGeometry(left, 0, width, client.height());
        left += width;
    }
}

void MainWindow::manualCommand()
{
    showManual();
}

void MainWindow::startPageCommand()
{
    showStartPage(true);
}

void MainWindow::supportLetter()
{
    if (windows_.supportLetter)
        windows_.supportLetter(state_, this);
}

void MainWindow::about()
{
    AboutDialog dialog(state_, this);
    dialog.exec();
}

} // namespace gv

#include "app/ProgramWindows.h"

#include "app/ListPrinting.h"
#include "books/BookWindow.h"
#include "books/GradeStatement.h"
#include "spreadsheets/RegisterExports.h"
#include "spreadsheets/RegisterSettings.h"

#include "core/AppState.h"
#include "database/SpecialityCodes.h"
#include "import/GradeTemplate.h"
#include "import/ImportDialog.h"
#include "lists/ListWindow.h"
#include "mainwindow/Manual.h"
#include "platform/sql/Database.h"
#include "printing/PrintDialog.h"
#include "recordcard/RecordCard.h"
#include "recordcard/SearchCard.h"
#include "service/Deployment.h"
#include "service/ServiceCommands.h"

#include <QDateEdit>
#include <QPointer>

namespace gv {

namespace {

// The search card beside `searched`; its "Найти далее" searches that window.
void openSearchCard(AppState& app, QWidget* searched)
{
    card::showSearchCard(app, searched, [&app, target = QPointer<QWidget>(searched)] {
        if (auto* list = dynamic_cast<ListCommands*>(target.data()))
            list->findNext(app.search);
    });
}

// The import of a list window: what it shows of its group and student goes with the request.
void importIntoList(AppState& app, const lists::ImportRequest& request)
{
    const auto manual = [&app] { showManual(app, Deployment::load(Deployment::fileOf(app.paths))); };
    import::ImportRequest handed{.TableNo = request.TableNo,
                                 .ImportGroupId = request.ImportGroupId,
                                 .ImportDocKind = request.ImportDocKind,
                                 .showManual = manual,
                                 .parent = request.window};
    if (request.ImportGroupId > 0)
        handed.callerGroupName =
            app.db().scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?", {request.ImportGroupId}).toString();
    if (request.window && request.window->table() == Table::Grades)
        if (const auto student = app.db().first("SELECT FAM, IM, OTCH FROM SPSTUD WHERE ID = ?",
                                                {request.window->selectedId(lists::ListNo::Main)}))
            handed.callerStudent = {student->text(u"FAM"), student->text(u"IM"), student->text(u"OTCH")};
    import::runImport(app, handed);
}

QWidget* newListWindow(AppState& app, const ListRequest& request)
{
    auto window = std::make_shared<QPointer<lists::ListWindow>>();
    lists::ListServices services;
    services.printDocuments = [&app](const lists::PrintRequest& print) {
        printing::showPrintDialog(app, {.PrintFormKind = print.PrintFormKind,
                                        .DocumentKind = print.DocumentKind,
                                        .ShowCertificateOption = print.ShowCertificateOption,
                                        .CurrentRecordId = print.CurrentRecordId,
                                        .ShownOrder = print.ShownOrder,
                                        .parent = print.parent});
    };
    services.updateSpecialityCodes = [&app] { database::updateSpecialityCodes(app); };
    services.printList = [&app](lists::ListWindow& list) { printListWindow(app, list); };
    services.importRows = [&app](const lists::ImportRequest& import) { importIntoList(app, import); };
    services.commands[QStringLiteral("keySchablon")] = [&app](lists::ListWindow& list) {
        import::writeGradeTemplate(app, list.selectedGroupId());
    };
    services.commands[QStringLiteral("keyVedOcen")] = [&app](lists::ListWindow& list) {
        books::printGradeStatement(app, list.selectedGroupId(), list.definition().gradeSet);
    };
    services.commands[QStringLiteral("PrintV3")] = [&app](lists::ListWindow& list) {
        const auto* first = list.findChild<QDateEdit*>(QStringLiteral("DTPicker2"));
        const auto* last = list.findChild<QDateEdit*>(QStringLiteral("DTPicker3"));
        if (first && last)
            books::printWriteOffAct(app, static_cast<int>(list.selectedGroupId()), first->date(),
                                    last->date());
    };
    services.showSearchCard = [&app, window] {
        if (*window)
            openSearchCard(app, window->data());
    };
    *window = lists::createListWindow(app, request, std::move(services));
    return window->data();
}

} // namespace

OtherWindows programWindows()
{
    OtherWindows windows;
    windows.list = newListWindow;
    windows.registerExport = [](AppState& app, int mode, QWidget* parent) {
        spreadsheets::showExportDialog(app, mode, parent);
    };
    windows.registerSettings = [](AppState& app, QWidget* parent) {
        spreadsheets::showRegisterSettings(app, parent);
    };
    windows.book = [](AppState& app, int kind, qint64 groupId) -> QWidget* {
        return new books::BookWindow(app, kind, groupId);
    };
    windows.card = [](AppState& app, const CardRequest& request) {
        return card::showRecordCard(app, request);
    };
    windows.searchCard = [](AppState& app, QWidget* searched, int) { openSearchCard(app, searched); };
    windows.supportLetter = [](AppState& app, QWidget* parent) { writeSupportLetter(app, parent); };
    windows.signFile = [](AppState& app, QWidget* parent) { return signFile(app, parent); };
    windows.newsPage = [](AppState& app, const NewsPageRequest& request, QWidget* parent,
                          const ShowChild& showChild) {
        if (request.kind == NewsPageRequest::Kind::SigningGuide)
            return showSigningGuide(app, parent);
        return showWebPage(app, parent, request.url, request.setting, request.modal, showChild);
    };
    windows.updateProgram = [](AppState& app, QWidget* parent, const ShowChild& showChild) {
        showUpdateNews(
            app, parent,
            [&app, parent] {
                const qint64 organisation = app.db().scalar("SELECT IDLU FROM INF LIMIT 1").toLongLong();
                card::showRecordCard(app, {.TableNo = Table::Organisation,
                                           .CurrentRecordId = organisation,
                                           .ServiceAddress = loadDeployment(app).updateService.toString(),
                                           .parent = parent});
            },
            showChild);
    };
    return windows;
}

} // namespace gv

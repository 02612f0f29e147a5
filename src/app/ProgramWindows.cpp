#include "app/ProgramWindows.h"

#include "app/ListPrinting.h"
#include "books/BookWindow.h"
#include "books/GradeStatement.h"
#include "spreadsheets/RegisterExports.h"
#include "spreadsheets/RegisterSettings.h"

#include "core/AppState.h"
#include "database/SpecialityCodes.h"
#include "lists/ListWindow.h"
#include "printing/PrintDialog.h"
#include "recordcard/RecordCard.h"
#include "recordcard/SearchCard.h"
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

QWidget* newListWindow(AppState& app, const ListRequest& request)
{
    auto window = std::make_shared<QPointer<lists::ListWindow>>();
    lists::ListServices services;
    services.openRecordCard = [&app](const CardRequest& card) { return card::showRecordCard(app, card); };
    services.printDocuments = [&app](const lists::PrintRequest& print) {
        printing::showPrintDialog(app, {.PrintFormKind = print.PrintFormKind,
                                        .DocumentKind = print.DocumentKind,
                                        .ShowCertificateOption = print.ShowCertificateOption,
                                        .CurrentRecordId = print.CurrentRecordId,
                                        .parent = print.parent});
    };
    services.updateSpecialityCodes = [&app] { database::updateSpecialityCodes(app); };
    services.printList = [&app](lists::ListWindow& list) { printListWindow(app, list); };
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
    *window = new lists::ListWindow(app, std::move(services), request.TableNo, request.DocumentKind);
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
    windows.newsPage = [](AppState& app, const NewsPageRequest& request, QWidget* parent) {
        if (request.kind == NewsPageRequest::Kind::SigningGuide)
            return showSigningGuide(app, parent);
        return showWebPage(app, parent, request.url, request.modal);
    };
    windows.updateProgram = [](AppState& app, QWidget* parent) {
        showUpdateNews(app, parent, [&app, parent] {
            const qint64 organisation = app.db().scalar("SELECT IDLU FROM INF LIMIT 1").toLongLong();
            card::showRecordCard(
                app, {.TableNo = Table::Organisation, .CurrentRecordId = organisation, .parent = parent});
        });
    };
    return windows;
}

} // namespace gv

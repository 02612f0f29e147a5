#include "app/ProgramWindows.h"

#include "core/AppState.h"
#include "recordcard/RecordCard.h"
#include "service/ServiceCommands.h"

namespace gv {

OtherWindows programWindows()
{
    OtherWindows windows;
    windows.card = [](AppState& app, const CardRequest& request) {
        return card::showRecordCard(app, request);
    };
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

#pragma once

// The service menu's commands, for the main window to call. Each takes the application state and
// the widget that owns its windows.

#include "service/Deployment.h"
#include "service/ProgramUpdate.h"

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace gv {

struct AppState;
class TextEditor;

// Shows a window as a child window of the main window; empty: as a window of its own.
using ShowChild = std::function<void(QWidget*)>;

// deployment.ini of this installation.
Deployment loadDeployment(const AppState& app);

// "Обновить программу": asks the update service for the news (none when it is not configured or does
// not answer) and shows the update window without waiting; its "Обновить" runs the update.
void showUpdateNews(AppState& app, QWidget* parent, OrganisationCardOpener openCard,
                    const ShowChild& showChild);

// "Получить подпись..." (the caller logs the command): the local instruction page with "Установить",
// modal. False when the user closed it with "Закрыть" (the status line then reads "Отменено
// пользователем.").
bool showSigningGuide(AppState& app, QWidget* parent);

// "Открыть инструкцию" and the remote-access page: a local page is shown in the update window
// (modal when `modal`), any other address opens in the user's browser. An empty address says that
// it is not configured. False when nothing was shown or the window was closed with "Закрыть".
bool showWebPage(AppState& app, QWidget* parent, const QUrl& url, const QString& setting, bool modal,
                 const ShowChild& showChild = {});

// Whether the update service knows this program ("mode=getVersion"), which decides between the
// online manual and the local one. False when it is not configured, cannot be reached or answers
// with an error ("N|" or "N ").
bool manualServiceAnswers(const Deployment& deployment, const QString& progName);

// "Письмо в техническую поддержку": the letter window, modal.
void writeSupportLetter(AppState& app, QWidget* parent);

// "Подписать файл...": a file, a PKCS#12 key and its password; writes "<file>.sig" beside the file.
bool signFile(AppState& app, QWidget* parent);

// The text editor on a file, or empty when `path` is empty; shown without waiting.
TextEditor* openTextEditor(AppState& app, QWidget* parent, const QString& path = {});

} // namespace gv

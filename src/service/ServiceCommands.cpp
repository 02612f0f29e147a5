#include "service/ServiceCommands.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/Opening.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "service/FileSigning.h"
#include "service/SupportLetter.h"
#include "service/TarvikClient.h"
#include "service/TextEditor.h"
#include "service/UpdateWindow.h"

#include <QDir>

#include <optional>

namespace gv {

namespace {

constexpr int kNewsSeconds = 15;
constexpr int kManualSeconds = 15;

// The service's news; nothing, after a message that names the service and says what came instead,
// when no news came. No service configured: no news, and no message.
std::optional<QString> fetchNews(AppState& app, const Deployment& deployment)
{
    if (deployment.updateService.isEmpty())
        return QString();
    const TarvikReply reply =
        makeRequestTarvik(deployment.updateService, kNewsSeconds, QStringLiteral("mode=\rprog="),
                          QStringLiteral("getNews\r") + productName(), deployment.tls);
    const QString server = QStringLiteral("сервер обновлений ") + deployment.updateService.toDisplayString();
    const QString obstacle = reply.error
                                 ? obstacleText(reply.error->obstacle, QStringLiteral("[Update] ServiceUrl"),
                                                deployment.updateService, QStringLiteral("https://"),
                                                deployment.tls, reply.error->description)
                                 : QString();
    QString why;
    if (reply.error && reply.error->timedOut)
        why = server + QStringLiteral(" не ответил за %1 с.").arg(kNewsSeconds);
    else if (!obstacle.isEmpty())
        why = obstacle;
    else if (reply.error && reply.error->number == kServerUnreachable)
        why = server + QStringLiteral(" недоступен.");
    else if (reply.error)
        why = server + QStringLiteral(": ") + reply.error->description + u'.';
    else if (reply.unreadable)
        why = QStringLiteral("ответ, который прислал ") + server +
              QStringLiteral(", не является текстом и не может быть прочитан.");
    else if (reply.text.trimmed().isEmpty())
        why = server + QStringLiteral(" прислал пустой ответ.");
    else if (reply.text.startsWith(QStringLiteral("N|")) || reply.text.startsWith(QStringLiteral("N ")))
        why = server + QStringLiteral(" ответил отказом: ") + reply.text.mid(2);
    else
        return reply.text;
    app.log.write(QStringLiteral("Новости обновлений не получены: ") + why +
                  (reply.error ? QStringLiteral(" ") + reply.error->description : QString()));
    app.prompts.warn(QStringLiteral("Информация об обновлениях не получена: ") + why);
    app.showStatus(QStringLiteral("Информация об обновлениях не получена."));
    return std::nullopt;
}

} // namespace

Deployment loadDeployment(const AppState& app)
{
    return Deployment::load(Deployment::fileOf(app.paths));
}

bool manualServiceAnswers(const Deployment& deployment, const QString& progName)
{
    if (deployment.updateService.isEmpty())
        return false;
    const TarvikReply reply =
        makeRequestTarvik(deployment.updateService, kManualSeconds, QStringLiteral("mode=\rprog="),
                          QStringLiteral("getVersion\r") + progName, deployment.tls);
    return !reply.error && !reply.text.isEmpty() && !reply.text.startsWith(QStringLiteral("N|")) &&
           !reply.text.startsWith(QStringLiteral("N "));
}

void showUpdateNews(AppState& app, QWidget* parent, OrganisationCardOpener openCard,
                    const ShowChild& showChild)
{
    const Deployment deployment = loadDeployment(app);
    const std::optional<QString> news = fetchNews(app, deployment);
    if (!news)
        return;
    auto* window = new UpdateWindow(app, deployment, UpdateWindow::Mode::News, parent);
    window->setOrganisationCardOpener(std::move(openCard));
    window->showNews(*news);
    showChild ? showChild(window) : window->show();
}

bool showSigningGuide(AppState& app, QWidget* parent)
{
    auto* window = new UpdateWindow(app, loadDeployment(app), UpdateWindow::Mode::SigningGuide, parent);
    window->showPage(app.instructionPagePath.isEmpty()
                         ? QDir(app.paths.programFolder).filePath(QStringLiteral("Инструкция/index.htm"))
                         : app.instructionPagePath);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->exec();
    const bool result = window->dialogResult();
    delete window;
    return result;
}

bool showWebPage(AppState& app, QWidget* parent, const QUrl& url, const QString& setting, bool modal,
                 const ShowChild& showChild)
{
    if (url.isEmpty()) {
        app.prompts.warn(notConfigured(QStringLiteral("Открытие страницы не настроено"), setting));
        return false;
    }
    if (!url.isLocalFile())
        return openAddress(app, url);
    auto* window = new UpdateWindow(app, loadDeployment(app), UpdateWindow::Mode::WebPage, parent);
    window->showPage(url.toLocalFile());
    if (!modal) {
        showChild ? showChild(window) : window->show();
        return true;
    }
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->exec();
    const bool result = window->result() == QDialog::Accepted;
    delete window;
    return result;
}

void writeSupportLetter(AppState& app, QWidget* parent)
{
    SupportLetter letter(app, loadDeployment(app), parent);
    letter.exec();
}

bool signFile(AppState& app, QWidget* parent)
{
    return signFileInteractively(app, parent);
}

TextEditor* openTextEditor(AppState& app, QWidget* parent, const QString& path)
{
    auto* editor = new TextEditor(app, parent);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!path.isEmpty())
        editor->openFile(path);
    editor->show();
    return editor;
}

} // namespace gv

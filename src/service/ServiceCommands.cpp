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

namespace gv {

namespace {

constexpr int kNewsSeconds = 15;
constexpr int kManualSeconds = 15;

QString fetchNews(AppState& app, const Deployment& deployment)
{
    if (deployment.updateService.isEmpty())
        return {};
    const TarvikReply reply =
        makeRequestTarvik(deployment.updateService, kNewsSeconds, QStringLiteral("mode=\rprog="),
                          QStringLiteral("getNews\r") + productName(), deployment.tls);
    if (reply.error) {
        app.log.write(QStringLiteral("Новости обновлений не получены: ") + reply.error->description);
        return {};
    }
    return reply.text;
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
    auto* window = new UpdateWindow(app, deployment, UpdateWindow::Mode::News, parent);
    window->setOrganisationCardOpener(std::move(openCard));
    window->showNews(fetchNews(app, deployment));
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

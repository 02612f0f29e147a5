#include "mainwindow/OutsideTools.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/net/Https.h"

namespace gv {

namespace {

const QString settingsSection = QStringLiteral("Settings");
const QString hintKey = QStringLiteral("УдаленДоступСооб");

const QString byPhone = QStringLiteral(" по бесплатному телефону ");

// The hint's lead, which ends in byPhone, followed by "P или e-mail: M", without the parts that
// deployment.ini leaves empty.
QString withContacts(QString lead, const Deployment& deployment)
{
    if (!deployment.supportPhone.isEmpty()) {
        lead += deployment.supportPhone;
        if (!deployment.supportMailbox.isEmpty())
            lead += QStringLiteral(" или e-mail: ") + deployment.supportMailbox;
        return lead;
    }
    lead.chop(byPhone.size());
    if (!deployment.supportMailbox.isEmpty())
        lead += QStringLiteral(" e-mail: ") + deployment.supportMailbox;
    return lead;
}

} // namespace

OutsideTools::OutsideTools(AppState& state, Deployment deployment, Downloader download)
    : state_(state), deployment_(std::move(deployment)), download_(std::move(download))
{
    if (!download_)
        download_ = [this](const QUrl& url, const QString& path, QString* error) {
            const net::HttpsResult result = net::download(url, path, 120, deployment_.tls);
            if (error) {
                const QString obstacle =
                    obstacleText(result.obstacle, QStringLiteral("[Support] RemoteToolUrl"), url,
                                 QStringLiteral("https://"), deployment_.tls, result.error);
                // A sentence of its own in the message.
                *error = obstacle.isEmpty() ? result.error : obstacle.left(1).toUpper() + obstacle.mid(1);
            }
            return result.ok();
        };
}

QString OutsideTools::remoteToolPath() const
{
    QString product = applicationTitle();
    product.replace(QChar(u':'), QChar(u' '));
    return QDir(state_.paths.programFolder).filePath(product + QStringLiteral("/AnyDesk"));
}

void OutsideTools::remoteHint(bool fetchFirst)
{
    if (state_.settings.value(settingsSection, hintKey, false).toBool())
        return;
    const QString lead =
        fetchFirst ? QStringLiteral("Скачайте с официального сайта программу для удаленного доступа, после "
                                    "сообщите нам название программы и данные для подключения к Вашему "
                                    "компьютеру по бесплатному телефону ")
                   : QStringLiteral("Cообщите нам название программы и данные для подключения к Вашему "
                                    "компьютеру по бесплатному телефону ");
    const QString text = withContacts(lead, deployment_) + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("Показывать это сообщение в дальнейшем?");
    if (state_.prompts.ask(text, Buttons::YesNo, {}, Icon::Information) == Answer::No)
        state_.settings.setValue(settingsSection, hintKey, QStringLiteral("True"));
}

void OutsideTools::runRemoteTool()
{
    const QString path = remoteToolPath();
    if (!QFileInfo::exists(path)) {
        if (state_.prompts.ask(
                QStringLiteral("К сожалению, программа для удаленного доступа не найдена. Скачать с "
                               "официального сайта и запустить программу AnyDesk?"),
                Buttons::YesNo) != Answer::Yes)
            return;
        if (deployment_.remoteToolDownload.isEmpty() || deployment_.remoteToolSha256.isEmpty()) {
            state_.prompts.warn(
                notConfigured(QStringLiteral("Загрузка программы удаленного доступа не настроена"),
                              QStringLiteral("[Support] RemoteToolUrl и RemoteToolSha256")));
            state_.showStatus(QStringLiteral("Программа удаленного доступа не загружена."));
            return;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        const bool fetched = download_(deployment_.remoteToolDownload, path, &error);
        if (fetched && fileSha256(path) != deployment_.remoteToolSha256) {
            QFile::remove(path); // written by this call: what does not match is not kept
            error = QStringLiteral("Загруженная программа не совпадает с ожидаемой контрольной суммой.");
        }
        if (!fetched || !QFileInfo::exists(path)) {
            state_.log.write(QStringLiteral("Загрузка программы удаленного доступа: ") + error);
            state_.prompts.warn(QStringLiteral("Программа удаленного доступа не загружена. ") + error);
            state_.showStatus(QStringLiteral("Программа удаленного доступа не загружена."));
            return;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    startRemoteTool(path);
}

void OutsideTools::startRemoteTool(const QString& path)
{
    remoteHint(false);
    if (deployment_.remoteToolSha256.isEmpty() || fileSha256(path) != deployment_.remoteToolSha256) {
        state_.prompts.warn(
            QStringLiteral("Программа удаленного доступа ") + path +
            QStringLiteral(" не совпадает с ожидаемой контрольной суммой и не будет запущена."));
        state_.showStatus(QStringLiteral("Программа удаленного доступа не запущена."));
        return;
    }
    if (!state_.desktop.startDetached(path, {})) {
        state_.prompts.warn(QStringLiteral("Программа удаленного доступа ") + path +
                            QStringLiteral(" не запускается."));
        state_.showStatus(QStringLiteral("Программа удаленного доступа не запущена."));
        return;
    }
    state_.showStatus(QStringLiteral("Запуск программы удаленного доступа..."));
}

} // namespace gv

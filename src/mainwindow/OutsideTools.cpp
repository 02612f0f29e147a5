#include "mainwindow/OutsideTools.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "mainwindow/Download.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"

namespace gv {

namespace {

const QString settingsSection = QStringLiteral("Settings");
const QString hintKey = QStringLiteral("УдаленДоступСооб");

} // namespace

OutsideTools::OutsideTools(AppState& state, Deployment deployment, Downloader download)
    : state_(state), deployment_(std::move(deployment)), download_(std::move(download))
{
    if (!download_)
        download_ = [](const QString& url, const QString& path, const QString& sha256, QString* error) {
            const DownloadResult result = downloadFile(QUrl(url), path, sha256);
            if (error)
                *error = result.error;
            return result.ok;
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
    const QString phone =
        deployment_.supportPhone.isEmpty() ? QStringLiteral("(не указан)") : deployment_.supportPhone;
    const QString mail =
        deployment_.supportEmail.isEmpty() ? QStringLiteral("(не указан)") : deployment_.supportEmail;
    const QString text =
        (fetchFirst
             ? QStringLiteral("Скачайте с официального сайта программу для удаленного доступа, после "
                              "сообщите нам название программы и данные для подключения к Вашему компьютеру "
                              "по бесплатному телефону ")
             : QStringLiteral("Cообщите нам название программы и данные для подключения к Вашему "
                              "компьютеру по бесплатному телефону ")) +
        phone + QStringLiteral(" или e-mail: ") + mail + QStringLiteral("\r\n\r\n") +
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
        if (deployment_.remoteToolUrl.isEmpty() || deployment_.remoteToolSha256.isEmpty()) {
            state_.prompts.warn(
                QStringLiteral("Адрес загрузки программы удаленного доступа и ее контрольная сумма "
                               "не заданы в файле deployment.ini."));
            state_.showStatus(QStringLiteral("Программа удаленного доступа не загружена."));
            return;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        if (!download_(deployment_.remoteToolUrl, path, deployment_.remoteToolSha256, &error)) {
            state_.log.write(QStringLiteral("Загрузка программы удаленного доступа: ") + error);
            state_.prompts.warn(error);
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
    if (deployment_.remoteToolSha256.isEmpty() ||
        fileSha256(path) != deployment_.remoteToolSha256.trimmed().toLower()) {
        state_.prompts.warn(
            QStringLiteral("Программа удаленного доступа ") + path +
            QStringLiteral(" не совпадает с ожидаемой контрольной суммой и не будет запущена."));
        state_.showStatus(QStringLiteral("Программа удаленного доступа не запущена."));
        return;
    }
    if (!state_.desktop.startDetached(path, {})) {
        state_.showStatus(QStringLiteral("Программа удаленного доступа не запущена."));
        return;
    }
    state_.showStatus(QStringLiteral("Запуск программы удаленного доступа..."));
}

} // namespace gv

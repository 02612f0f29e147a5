#include "service/SigningTool.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "service/Deployment.h"
#include "service/WindowsVersion.h"

#include <QDir>
#include <QFile>

namespace gv {

namespace {

constexpr int kDownloadSeconds = 300;

bool fail(AppState& app, const QString& text)
{
    app.log.write(text);
    app.prompts.warn(text);
    return false;
}

} // namespace

bool installSigningTool(AppState& app, const Deployment& deployment)
{
    if (currentWindowsVersionName() == u"Windows XP") {
        app.prompts.warn(QStringLiteral("Получение электронной подписи через программу \"Печать Кит\" в "
                                        "операционной системе Windows XP невозможно."));
        return false;
    }
    if (deployment.signingTool.isEmpty())
        return fail(app, notConfigured(QStringLiteral("Загрузка программы \"Печать Кит\" не настроена"),
                                       QStringLiteral("[Signing] ToolUrl")));
    if (deployment.signingSha256.size() != 64)
        return fail(app, notConfigured(QStringLiteral("Проверка программы \"Печать Кит\" не настроена"),
                                       QStringLiteral("[Signing] ToolSha256")));
    app.showStatus(QStringLiteral("Установка программы \"Печать Кит.\""));

    const QDir folder(app.paths.programFolder);
    const QString target = folder.filePath(QStringLiteral("sealkit.exe"));
    const QString staged = target + QStringLiteral(".download");
    QFile::remove(staged);
    const net::HttpsResult got =
        net::download(deployment.signingTool, staged, kDownloadSeconds, deployment.tls);
    if (!got.ok()) {
        const QString obstacle =
            obstacleText(got.obstacle, QStringLiteral("[Signing] ToolUrl"), deployment.signingTool,
                         QStringLiteral("https://"), deployment.tls, got.error);
        return fail(app, QStringLiteral("Программа \"Печать Кит\" не загружена: ") +
                             (obstacle.isEmpty() ? got.error : obstacle));
    }
    if (fileSha256(staged) != deployment.signingSha256) {
        QFile::remove(staged);
        return fail(app,
                    QStringLiteral("Программа \"Печать Кит\" не запущена: загруженный файл не совпадает с "
                                   "контрольной суммой из deployment.ini."));
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(staged);
        return fail(app, QStringLiteral("Программа \"Печать Кит\" не заменена: файл ") + target +
                             QStringLiteral(" занят."));
    }
    if (!QFile::rename(staged, target))
        return fail(app, QStringLiteral("Программа \"Печать Кит\" не сохранена в ") + target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!app.desktop.startDetached(target, {}))
        return fail(app, QStringLiteral("Программа \"Печать Кит\" не запущена."));
    return true;
}

} // namespace gv

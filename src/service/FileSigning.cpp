#include "service/FileSigning.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Prompts.h"
#include "platform/net/Cms.h"
#include "service/OpenDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace gv {

namespace {

const QString kTitle = QStringLiteral("Подписать файл...");

bool notSigned(AppState& app, const QString& reason = {})
{
    if (!reason.isEmpty())
        app.prompts.warn(reason, kTitle);
    app.showStatus(QStringLiteral("Файл не подписан ЭП."));
    return false;
}

} // namespace

bool signFileInteractively(AppState& app, QWidget* /*parent*/)
{
    const QString folder = QDir(app.paths.programFolder).filePath(QStringLiteral("Документы"));
    const QString file = app.prompts.openFileName({.caption = QStringLiteral("Файл для подписи"),
                                                   .folder = folder,
                                                   .filter = QStringLiteral("Все файлы (*)")});
    if (file.isEmpty())
        return notSigned(app);
    if (isOpenDatabase(app, file))
        return notSigned(
            app, QStringLiteral("Открытую базу данных подписать нельзя: подпишите её архивную копию."));

    const QString key =
        app.prompts.openFileName({.caption = QStringLiteral("Ключ электронной подписи"),
                                  .folder = QFileInfo(file).absolutePath(),
                                  .filter = QStringLiteral("Ключи PKCS#12 (*.p12 *.pfx);;Все файлы (*)")});
    if (key.isEmpty())
        return notSigned(app);
    const std::optional<QString> password =
        app.prompts.secret(QStringLiteral("Пароль ключа ") + QFileInfo(key).fileName() + u':', kTitle);
    if (!password)
        return notSigned(app);

    const QString signature = file + QStringLiteral(".sig");
    const net::SignResult result = net::signDetached(file, key, *password, signature);
    if (!result.ok) {
        app.log.write(QStringLiteral("Файл не подписан ЭП: ") + file + QStringLiteral(" (") + result.error +
                      u')');
        return notSigned(app, result.wrongPassword
                                  ? QStringLiteral("Неверный пароль ключа. Файл не подписан.")
                                  : QStringLiteral("Файл не подписан: ") + result.error);
    }
    app.log.write(QStringLiteral("Подписан файл ") + file);
    app.prompts.inform(QStringLiteral("Файл подписан. Подпись записана в ") + signature, kTitle);
    app.showStatus(QStringLiteral("Файл подписан ЭП."));
    return true;
}

} // namespace gv

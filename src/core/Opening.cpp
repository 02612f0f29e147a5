#include "core/Opening.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QUrl>

namespace gv {

bool openAddress(AppState& app, const QUrl& url)
{
    if (app.desktop.openUrl(url))
        return true;
    const QString address = url.toDisplayString();
    app.log.write(QStringLiteral("Нет программы, открывающей адрес ") + address);
    app.prompts.inform(QStringLiteral("Не удалось открыть адрес ") + address +
                       QStringLiteral("\nНа этом компьютере нет программы, которая открывает такие адреса. "
                                      "Откройте его в браузере."));
    return false;
}

bool showInFolder(AppState& app, const QString& path)
{
    if (app.desktop.showInFolder(path))
        return true;
    const QString shown = QDir::toNativeSeparators(path);
    app.log.write(QStringLiteral("Нет программы, показывающей папку файла ") + shown);
    app.prompts.inform(QStringLiteral("Не удалось показать папку файла ") + shown +
                       QStringLiteral("\nНа этом компьютере нет программы, которая показывает папки. "
                                      "Откройте папку в файловом менеджере."));
    return false;
}

} // namespace gv

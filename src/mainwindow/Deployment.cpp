#include "mainwindow/Deployment.h"

#include "platform/Paths.h"

#include <QSettings>

namespace gv {

Deployment Deployment::load(const Paths& paths)
{
    const QSettings ini(paths.resource(QStringLiteral("deployment.ini")), QSettings::IniFormat);
    const auto value = [&](const char* key) {
        return ini.value(QString::fromLatin1(key)).toString().trimmed();
    };
    return {
        .supportPhone = value("Support/Phone"),
        .supportEmail = value("Support/Email"),
        .remoteToolUrl = value("RemoteAccess/ProgramUrl"),
        .remoteToolSha256 = value("RemoteAccess/ProgramSha256"),
        .remoteWebPage = value("RemoteAccess/WebPage"),
        .instructionUrl = value("RemoteAccess/InstructionUrl"),
        .manualUrl = value("Manual/OnlineUrl"),
        .obsoletePrintingHouse = value("Database/ObsoletePrintingHouse"),
    };
}

} // namespace gv

#include "mainwindow/Emblem.h"

#include "core/ProgramVersion.h"
#include "platform/Paths.h"

namespace gv {

QIcon emblemIcon(const Paths& paths)
{
    return QIcon(paths.resource(QStringLiteral("icons/gravelin.svg")));
}

QPixmap emblemPixmap(const Paths& paths, int size)
{
    return emblemIcon(paths).pixmap(size, size);
}

QString versionText()
{
    return QStringLiteral("Версия %1.%2.%3")
        .arg(kProgramVersion.major)
        .arg(kProgramVersion.minor)
        .arg(kProgramVersion.revision);
}

} // namespace gv

#include "mainwindow/Emblem.h"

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
    return QStringLiteral("Версия %1.%2.%3").arg(7).arg(5).arg(2);
}

} // namespace gv

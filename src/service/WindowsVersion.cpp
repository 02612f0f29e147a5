#include "service/WindowsVersion.h"

#include <QOperatingSystemVersion>

namespace gv {

QString windowsVersionName(int platformKind, int major, int minor)
{
    switch (platformKind) {
    case 0:
        return QStringLiteral("Win32s on Windows 3.1");
    case 1:
        return minor == 0    ? QStringLiteral("Windows 95")
               : minor == 90 ? QStringLiteral("Windows Me")
                             : QStringLiteral("Windows 98");
    case 2:
        if (major == 3)
            return QStringLiteral("Windows NT 3.5");
        if (major == 4)
            return QStringLiteral("Windows NT 4.0");
        if (major == 5 && minor <= 2)
            return minor == 0   ? QStringLiteral("Windows 2000")
                   : minor == 1 ? QStringLiteral("Windows XP")
                                : QStringLiteral("Windows Server 2003");
        if (major == 6 && minor <= 3) {
            const char* const names[] = {"Windows Vista/Server 2008", "Windows 7/Server 2008 R2",
                                         "Windows 8/Server 2012", "Windows 8.1/Server 2012 R2"};
            return QString::fromLatin1(names[minor]);
        }
        return QStringLiteral("Windows NT");
    default:
        return {};
    }
}

QString currentWindowsVersionName()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() != QOperatingSystemVersion::Windows)
        return {};
    return windowsVersionName(2, os.majorVersion(), os.minorVersion());
}

} // namespace gv

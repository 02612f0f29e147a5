#pragma once

#include <QString>

namespace gv {

// The name of a Windows version from its version record: platform kind (0 Win32s, 1 Windows 9x,
// 2 NT), major and minor version.
QString windowsVersionName(int platformKind, int major, int minor);

// The running system's: "" on a system that is not Windows.
QString currentWindowsVersionName();

} // namespace gv

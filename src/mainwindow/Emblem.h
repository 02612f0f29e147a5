#pragma once

#include <QIcon>
#include <QPixmap>

namespace gv {

struct Paths;

// The program's emblem, for the window icon, the splash and About.
QIcon emblemIcon(const Paths& paths);
QPixmap emblemPixmap(const Paths& paths, int size);

// The program's version as the windows show it.
QString versionText();

} // namespace gv

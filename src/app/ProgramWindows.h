#pragma once

#include "mainwindow/OtherWindows.h"

namespace gv {

// The windows of the other folders, as the main window opens them.
OtherWindows programWindows();

} // namespace gv

#pragma once

#include "mainwindow/OtherWindows.h"

#include <memory>

class QApplication;

namespace gv {

struct AppState;
class MainWindow;

struct StartupOptions
{
    int splashMs = 2000;
};

// The start-up sequence: log, paths, pages, splash, office hint, password, database, main window.
// Answers the loaded and shown main window, or null when the start ended (cancelled password, no
// usable database, a failed step).
std::unique_ptr<MainWindow> startUp(AppState& state, DatabaseFiles& files, OtherWindows windows,
                                    const StartupOptions& options = {});

// Builds the services, runs the start-up sequence and the event loop; answers the exit code.
int runProgram(QApplication& application);

} // namespace gv

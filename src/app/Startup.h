#pragma once

class QApplication;

namespace gv {

// Builds the services, runs the start-up sequence and the event loop; answers the exit code.
int runProgram(QApplication& application);

} // namespace gv

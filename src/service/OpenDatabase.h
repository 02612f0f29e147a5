#pragma once

#include <QString>

namespace gv {

struct AppState;

// True when `path` is the open main database. Its file must not be opened through another handle:
// closing that handle would drop the process's lock on it.
bool isOpenDatabase(const AppState& app, const QString& path);

} // namespace gv

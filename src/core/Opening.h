#pragma once

#include <QString>

class QUrl;

namespace gv {

struct AppState;

// An address shown in the user's browser. When no program opens it the user is told, with the
// address, so that a command never ends in silence; false then.
bool openAddress(AppState& app, const QUrl& url);

// A folder, or a file's folder, shown in the file manager; told as above when none shows it.
bool showInFolder(AppState& app, const QString& path);

} // namespace gv

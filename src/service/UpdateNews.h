#pragma once

#include <QString>

namespace gv {

// The service's news (escaped, entries newest first, separated by "<br") as the page to show: unescaped,
// cut before the entry of the installed version and older, wrapped, links reduced to their text.
QString updateNewsPage(QString news, const QString& installedVersion);

} // namespace gv

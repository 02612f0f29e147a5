#include "service/OpenDatabase.h"

#include "core/AppState.h"
#include "platform/sql/Database.h"

#include <QFileInfo>

namespace gv {

bool isOpenDatabase(const AppState& app, const QString& path)
{
    if (!app.hasDb() || path.isEmpty())
        return false;
    const QString open = QFileInfo(app.db().path()).canonicalFilePath();
    return !open.isEmpty() && QFileInfo(path).canonicalFilePath() == open;
}

} // namespace gv

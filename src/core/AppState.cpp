#include "core/AppState.h"

#include "core/lists/ValueLists.h"
#include "platform/sql/Database.h"

namespace gv {

AppState::AppState(Paths paths_, Settings& settings_, Prompts& prompts_, Desktop& desktop_, Log& log_)
    : paths(std::move(paths_)), settings(settings_), prompts(prompts_), desktop(desktop_), log(log_),
      valueLists(std::make_unique<ValueLists>(paths))
{
}

AppState::~AppState() = default;

sql::Database& AppState::db() const
{
    if (!mainDb)
        throw sql::Error(sql::Error::Kind::Io, QStringLiteral("База данных не открыта"));
    return *mainDb;
}

void AppState::showStatus(const QString& text) const
{
    if (status)
        status->showStatus(text);
}

} // namespace gv

#include "core/AppState.h"

#include "core/Log.h"
#include "core/lists/ValueLists.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

namespace gv {

AppState::AppState(Paths paths_, Settings& settings_, Prompts& prompts_, Desktop& desktop_, Log& log_)
    : paths(std::move(paths_)), settings(settings_), prompts(prompts_), desktop(desktop_), log(log_),
      valueLists(std::make_unique<ValueLists>(paths))
{
    settings.setWriteFailureNotice([this](const QString& file) {
        log.write(QStringLiteral("Файл настроек не записан: ") + file);
        prompts.warn(QStringLiteral("Настройки программы не могут быть сохранены: файл ") + file +
                     QStringLiteral(" или его папка недоступны для записи. Изменения настроек (путь к базе "
                                    "данных, параметры печати и другие) будут потеряны при выходе из "
                                    "программы. Разрешите запись в этот файл и его папку."));
    });
}

AppState::~AppState()
{
    settings.setWriteFailureNotice({});
}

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

#include "app/ProgramFiles.h"

#include "core/AppState.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv {

std::unique_ptr<sql::Database> ProgramFiles::open(const QString& path)
{
    try {
        return sql::Database::open(path);
    } catch (const sql::Error& error) {
        state_.prompts.warn(error.message());
        return nullptr;
    }
}

std::unique_ptr<sql::Database> ProgramFiles::create(const QString&, bool)
{
    return nullptr;
}

QString ProgramFiles::verify(sql::Database&)
{
    return {};
}

std::unique_ptr<sql::Database> ProgramFiles::openAtStart(const QString& dbPath)
{
    return open(dbPath);
}

void ProgramFiles::correctOnOpen(bool) {}

} // namespace gv

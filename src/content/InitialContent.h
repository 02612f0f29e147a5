#pragma once

#include "database/DatabaseFile.h"

namespace gv {
struct Paths;
}

namespace gv::content {

// The rows a new file receives, table after table in the order they must be written: the
// reference rows of a working file, or those and the whole sample college. Rows refer to rows of
// other tables by the keys a fresh file gives them (1 for the first row written, and so on).
std::vector<database::Rows> initialRows(const Paths& paths, database::Content content);

// The database step of start-up with this folder's rows for a new file.
bool prepareDatabase(AppState& app);
bool refuseDamagedAtStart(AppState& app);

// createDatabase with this folder's rows.
std::unique_ptr<sql::Database> createDatabase(AppState& app, const QString& path, database::Content content);

} // namespace gv::content

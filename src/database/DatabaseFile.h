#pragma once

#include "core/ProgramVersion.h"
#include "database/Rows.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gv {
struct AppState;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::database {

// The version of this program, stamped into every file it checks.
struct Version
{
    int major = kProgramVersion.major;
    int minor = kProgramVersion.minor;
    int revision = kProgramVersion.revision;
    long long code() const { return major * 1000000LL + minor * 1000LL + revision; }
};
inline constexpr Version programVersion{};

enum class Content { Working, Sample };

// The rows a new file receives after its check, table after table; the content folder supplies
// them. Tables named "INF" fill the existing organisation row instead of adding one.
using InitialContent = std::function<std::vector<Rows>(Content)>;

// Creates `path` (which must not exist), checks it, opens it exclusively and writes the initial
// rows. On failure the reason has been shown and no file of this call is left behind.
std::unique_ptr<sql::Database> createDatabase(AppState& app, const QString& path, Content content,
                                              const InitialContent& rows);

// Why a file was refused.
enum class Refusal { None, Missing, Held, NotADatabase, Damaged, ReadOnly, Failed };

// Checks an existing file, brings it up to the current structure and answers it open for
// exclusive use; nullptr after the reason has been shown, and told in `refusal`. The messages name
// the file as `shownPath` when it is given. `checkAside`: the quick check of every page runs
// beside the opening and the work that follows; see refuseDamagedAtStart().
std::unique_ptr<sql::Database> openDatabase(AppState& app, const QString& path, Refusal* refusal = nullptr,
                                            const QString& shownPath = {}, bool checkAside = false);

// Where damage was met: at the file's opening, which refuses it, or in the open file.
enum class DamageMet { AtOpening, WhileOpen };

// What the user is told of a damaged file, and how to restore an archive copy.
QString damagedFileMessage(const AppState& app, const QString& path, DamageMet met);

// `path` with the database extension when it has none.
QString withDatabaseExtension(const QString& path);

// Removes what an interrupted creation or copy to `target` left beside it: its temporary files,
// unless another program is still at work on one.
void removeStaleParts(const QString& target);
// The same for every copy into `folder` ("Архив", whose copies each get a name of their own).
void removeStalePartsIn(const QString& folder);

// The first difference between the file's base tables and their description, as the message to
// show; nullopt when the base tables match. Reads only.
std::optional<QString> verifyBaseTables(const sql::Database& db);

} // namespace gv::database

#pragma once

namespace gv {
struct AppState;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::database {

// Repairs of stored values when the main window opens. Both are silent; a failure is logged.

// Every grade row without a grade set belongs to the diploma's set (0).
void fixGradeSets(AppState& app);
// The digits-only copies REGNOMF and REGNOMMEDF that the registration books filter by. A copy is
// never cleared: a number that loses its digits keeps the old copy.
void updateRegistrationCopies(AppState& app);

// The main window's load: the grade sets always, the copies when start-up opened the database.
void runOpeningCorrections(AppState& app);

} // namespace gv::database

#pragma once

namespace gv {
struct AppState;
}

namespace gv::database {

// The refresh command of the speciality-code list: after the user's Yes, brings the stored codes
// up to the built-in list. A stored row is matched by its code; by its name only when no row has
// the code and the row's own code is not in the list, so that a row never changes its meaning.
// Rows are never deleted and values never cleared.
void updateSpecialityCodes(AppState& app);

} // namespace gv::database

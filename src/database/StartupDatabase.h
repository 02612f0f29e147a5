#pragma once

#include "database/DatabaseFile.h"

namespace gv::database {

// The database step of start-up. The file named by the setting "DB" (default "gv.mdb" in the
// program folder) is checked and opened when it exists; otherwise, or when it is refused for any
// reason but another program holding it, the user creates a working or a sample file, opens another
// file or leaves. A new file never replaces one. True when
// `app.mainDb` is open on a file that passed the check in this run; the file's path is then
// stored in "DB".
// The file named by "DB" is checked page by page beside the rest of the start (a write waits for
// that check), the others before they are opened.
bool prepareDatabase(AppState& app, const InitialContent& rows);

// Waits for the check of the file that the start opened, if it still runs. A damaged file is
// refused as at its opening, with nothing written to it, and the user chooses another road as
// above. True when `app.mainDb` is open on a sound file.
bool refuseDamagedAtStart(AppState& app, const InitialContent& rows);

} // namespace gv::database

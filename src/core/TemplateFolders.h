#pragma once

namespace gv {

struct AppState;

// Chooses the template and example folders by the organisation's legal act: the "2023" folders
// for the order of 14.10.2022 (INF.prAct = 2), else the older ones.
void setTemplateFolders(AppState& state);

// Takes the office family that the organisation chose, so that the choice outlasts the run in which
// its card was saved. Without a database the family stays as it is.
void setOfficeKind(AppState& state);

} // namespace gv

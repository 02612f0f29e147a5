#pragma once

namespace gv {

struct AppState;

// Chooses the template and example folders by the organisation's legal act: the "2023" folders
// for the order of 14.10.2022 (INF.prAct = 2), else the older ones.
void setTemplateFolders(AppState& state);

} // namespace gv

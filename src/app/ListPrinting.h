#pragma once

namespace gv {
struct AppState;
namespace lists {
class ListWindow;
}

// The list a list window shows, printed into a spreadsheet with the columns the user chooses.
void printListWindow(AppState& app, lists::ListWindow& window);

} // namespace gv

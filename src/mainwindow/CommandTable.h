#pragma once

// The main window's menus and toolbar as data: one row per item, read by one piece of code
// that builds the actions, menus and buttons.

#include <QKeySequence>

#include <optional>
#include <span>

namespace gv {

class MainWindow;

enum class Menu {
    File,
    Edit,
    View,
    Actions,
    Lists,
    CommonLists, // submenu of "Спр&авочники"
    Register,    // the top-level item "Реестр &бланков"
    Reports,
    Service,
    Remote, // submenu of "С&ервис"
    Window,
    Help,
};

enum class ItemKind { Command, Separator, Submenu };

using Handler = void (MainWindow::*)();

struct CommandRow
{
    const char* name; // objectName of the action
    const char* caption = "";
    Menu menu = Menu::File;
    ItemKind kind = ItemKind::Command;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    const char* shortcut = ""; // used when standardKey is unknown
    const char* icon = "";     // theme icon name
    bool visible = true;       // after load
    Handler handler = nullptr;
    // A list window (table, document family) or a registration book opened by the command.
    std::optional<int> listTable = std::nullopt;
    int documentKind = 0;
    std::optional<int> bookKind = std::nullopt;
    Menu submenu = Menu::File; // for ItemKind::Submenu: the menu it opens
};

struct ToolbarRow
{
    const char* key; // "" for a separator without a key
    const char* tooltip = "";
    const char* icon = "";
    const char* command = ""; // the action it runs; "" for a separator or a button that does nothing
    bool visible = true;
    bool separator = false;
    bool bookMenu = false; // the drop-down button of the registration books
};

struct BookMenuRow
{
    const char* key;
    const char* text;
    const char* command;
    bool visible = true;
};

struct TopMenuRow
{
    Menu menu;
    const char* name;
    const char* caption;
};

std::span<const TopMenuRow> topMenus();
std::span<const CommandRow> commandRows();
std::span<const ToolbarRow> toolbarRows();
std::span<const BookMenuRow> bookMenuRows();

} // namespace gv

#pragma once

#include "core/Tables.h"

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace gv::lists {

// The toolbar of a list window: the buttons and drop-down items that its table and family show,
// each named by its key. `frame` takes the place of the placeholder "keyli".
struct ListToolbar
{
    QToolBar* bar = nullptr;
    QHash<QString, QToolButton*> buttons;
    QHash<QString, QAction*> items; // drop-down items by key, qualified as "PrintV/keyBook"
    QHash<QString, QMenu*> menus;
    // The same commands for the window's menu and its context menu, in the toolbar's order: one
    // item per button that the menu's row commands do not hold already, a drop-down as a submenu
    // led by its button's own command. Each item is enabled as its button is.
    QList<QAction*> menuItems;

    QToolButton* button(const QString& key) const { return buttons.value(key); }
};

ListToolbar buildToolbar(Table table, int family, QWidget* frame, QWidget* parent);

// The print form of a print-menu item (1 to 16), 0 for other keys.
int printFormOf(const QString& itemKey);

} // namespace gv::lists

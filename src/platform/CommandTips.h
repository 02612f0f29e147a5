#pragma once

#include <QList>
#include <QString>

class QAction;
class QToolButton;
class QWidget;

namespace gv {

// A button that shows a picture or a sign names its command in its tooltip; a screen reader reads
// out the same words, also after the tooltip changes.
void setCommandTip(QWidget* button, const QString& command);

// The commands of toolbar buttons, which take no focus, as items of a window's menu and context
// menu: one item per button, named by its tooltip, that clicks it; a button with a drop-down
// becomes a submenu led by its own command. Each item is enabled as its button is.
QList<QAction*> toolbarMenuItems(const QList<QToolButton*>& buttons, QWidget* parent);

} // namespace gv

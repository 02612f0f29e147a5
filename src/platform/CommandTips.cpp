#include "platform/CommandTips.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace gv {

namespace {

// Keeps a menu item enabled as the toolbar button of the same command. A narrow toolbar hides the
// buttons past its end: the item stays, as the keys' way to the command.
class FollowButton final : public QObject
{
public:
    FollowButton(QToolButton* button, QAction* item) : QObject(item), item_(item)
    {
        button->installEventFilter(this);
        item_->setEnabled(button->isEnabled());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* button = static_cast<QToolButton*>(watched);
        if (event->type() == QEvent::EnabledChange)
            item_->setEnabled(button->isEnabled());
        return false;
    }

private:
    QAction* item_;
};

} // namespace

void setCommandTip(QWidget* button, const QString& command)
{
    button->setToolTip(command);
    button->setAccessibleName(command);
}

QList<QAction*> toolbarMenuItems(const QList<QToolButton*>& buttons, QWidget* parent)
{
    QList<QAction*> items;
    for (QToolButton* button : buttons) {
        if (button->objectName().startsWith(QStringLiteral("qt_")))
            continue; // the toolbar's own extension button
        const QString name = QStringLiteral("mnu_") + button->objectName();
        const QString text = button->toolTip().isEmpty() ? button->text() : button->toolTip();
        auto* command = new QAction(text, parent);
        command->setObjectName(name);
        QObject::connect(command, &QAction::triggered, button, &QToolButton::click);
        QMenu* dropDown = button->menu();
        if (!dropDown || dropDown->isEmpty()) {
            new FollowButton(button, command);
            items << command;
            continue;
        }
        auto* submenu = new QMenu(text, parent);
        submenu->setObjectName(name + QStringLiteral("Menu"));
        submenu->menuAction()->setObjectName(name + QStringLiteral("Sub"));
        submenu->addAction(command);
        submenu->addSeparator();
        submenu->addActions(dropDown->actions());
        // What the drop-down does before it shows (refreshing its items), the submenu does too.
        QObject::connect(submenu, &QMenu::aboutToShow, dropDown, &QMenu::aboutToShow);
        new FollowButton(button, submenu->menuAction());
        items << submenu->menuAction();
    }
    return items;
}

} // namespace gv

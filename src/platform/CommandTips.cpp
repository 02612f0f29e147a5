#include "platform/CommandTips.h"

#include <QWidget>

namespace gv {

void setCommandTip(QWidget* button, const QString& command)
{
    button->setToolTip(command);
    button->setAccessibleName(command);
}

} // namespace gv

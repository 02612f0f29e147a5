#include "core/UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace gv {

QWidget* makeUpDownArrows(QWidget* parent, const QString& objectName, int boxHeight, const UpDownNames& names,
                          std::function<void(int)> step)
{
    auto* arrows = new QWidget(parent);
    arrows->setObjectName(objectName);
    auto* column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int height = boxHeight / 2;
    for (const int direction : {1, -1}) {
        auto* button = new QToolButton(arrows);
        button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAccessibleName(direction > 0 ? names.up : names.down);
        button->setFixedSize(height * 3 / 2, height);
        column->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, arrows, [step, direction] { step(direction); });
    }
    return arrows;
}

} // namespace gv

#pragma once

// The up and down arrows beside a box that steps a number: they take no focus and repeat while held.

#include <QString>

#include <functional>

class QWidget;

namespace gv {

struct UpDownNames
{
    QString up; // accessible names of the two arrows
    QString down;
};

// Two arrows as high together as a box of `boxHeight`; a click calls `step` with 1 or -1.
QWidget* makeUpDownArrows(QWidget* parent, const QString& objectName, int boxHeight, const UpDownNames& names,
                          std::function<void(int)> step);

} // namespace gv

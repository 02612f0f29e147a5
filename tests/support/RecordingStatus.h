#pragma once

#include "core/AppState.h"

#include <QStringList>

namespace gv::test {

// Keeps every text written to the status line.
class RecordingStatus : public StatusLine
{
public:
    void showStatus(const QString& text) override { shown.append(text); }
    QString last() const { return shown.isEmpty() ? QString() : shown.back(); }

    QStringList shown;
};

} // namespace gv::test

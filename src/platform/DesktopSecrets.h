#pragma once

#include <QByteArray>
#include <QString>

namespace gv {

// The desktop's secret store, reached through the Secret Service interface on the session bus. Where
// no session bus runs (a server, CI, the tests) there is no store, and nothing waits for one.
struct DesktopSecret
{
    enum class State { Found, Missing, Unavailable };
    State state = State::Unavailable;
    QByteArray value;
};
DesktopSecret readDesktopSecret(const QString& name);
bool writeDesktopSecret(const QString& name, const QByteArray& value);

} // namespace gv

#pragma once

#include "platform/net/Https.h"

#include <QString>

#include <optional>

namespace gv {

// The update service's request: names ("mode=", "prog=", ...) and their values, each list joined by
// carriage returns, sent as one HTTPS form. The reply is the body as text.
struct TarvikReply
{
    // Raised instead of a reply: kServerUnreachable when no connection or answer came in time,
    // otherwise the transfer's or the HTTP status's number.
    struct Error
    {
        qint64 number = 0;
        QString description;
        net::Obstacle obstacle = net::Obstacle::None; // a deployment.ini value stood in the way
        bool timedOut = false;                        // connected or not, no answer came in time
    };
    QString text;
    bool unreadable = false; // an answer came, but not as text: `text` stays empty
    std::optional<Error> error;
};

constexpr qint64 kServerUnreachable = -2146233086;

// `timeoutSeconds` below 1 counts as the default of 150. The call returns with the answer, but the
// request runs aside: the windows are drawn meanwhile, under a progress window naming the server.
TarvikReply makeRequestTarvik(const QUrl& address, int timeoutSeconds, const QString& names,
                              const QString& values, const net::Tls& tls);

} // namespace gv

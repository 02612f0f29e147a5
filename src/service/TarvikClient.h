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
    };
    QString text;
    std::optional<Error> error;
};

constexpr qint64 kServerUnreachable = -2146233086;

// `timeoutSeconds` below 1 counts as the default of 150. The call blocks; a wait cursor shows it.
TarvikReply makeRequestTarvik(const QUrl& address, int timeoutSeconds, const QString& names,
                              const QString& values, const net::Tls& tls);

} // namespace gv

#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace gv::net {

// What the peer's certificate is checked against: the system's authorities, or the bundle `caFile`
// when set (for a service with an authority of its own).
struct Tls
{
    QString caFile;
};

// What kept a connection from being made, for a message that names the value to mend; None when
// the cause lies with the network or the peer's answer.
enum class Obstacle {
    None,
    Scheme,      // the address does not begin with a scheme this kind of connection takes
    Address,     // an address without a server name, or one that cannot be read
    Certificate, // the peer's certificate is not trusted, or is not the address's
    CaFile,      // the bundle named by Tls::caFile cannot be read
};

// The obstacle a transfer's error number shows, None for any other.
Obstacle obstacleOf(int transferError);

struct HttpsResult
{
    enum class Status {
        Ok,
        Unreachable, // no connection, or no answer within the time-out
        Refused,     // the certificate, the address or the HTTP status was not accepted
    };
    Status status = Status::Refused;
    QByteArray body;
    int code = 0;  // the transfer's own error number, 0 on success
    QString error; // readable cause when not Ok
    Obstacle obstacle = Obstacle::None;
    bool timedOut = false; // Unreachable: the connection or the answer took longer than allowed
    bool ok() const { return status == Status::Ok; }
};

// POSTs the fields as an HTML form over HTTPS with a verified certificate and waits at most
// `timeoutSeconds` for the whole exchange. Any other scheme, an address without a host and a
// bundle that cannot be read are refused without a connection.
HttpsResult postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, int timeoutSeconds,
                     const Tls& tls = {});

// GETs the address over HTTPS into `target`, which is written only when the whole body arrived.
HttpsResult download(const QUrl& url, const QString& target, int timeoutSeconds, const Tls& tls = {});

} // namespace gv::net

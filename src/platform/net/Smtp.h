#pragma once

#include "platform/net/Https.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace gv::net {

// "smtps://host:465" speaks TLS from the start; "smtp://host:587" must switch to it with STARTTLS.
struct MailAccount
{
    QUrl server;
    QString mailbox; // the sender, also the login
    QString password;
    // Every value given; whether the server's address is usable is the sending's to say.
    bool complete() const { return !server.isEmpty() && !mailbox.isEmpty() && !password.isEmpty(); }
};

struct MailMessage
{
    QString to;
    QString subject;
    QString text;
    QStringList attachments; // full paths, in the letter's order
};

struct MailResult
{
    enum class Status {
        Sent,
        NotConfigured,        // the account is incomplete or `obstacle` stood in the way: nothing was tried
        AttachmentUnreadable, // nothing was sent
        Unreachable,          // no connection or no TLS
        Deferred,             // the server answered with a temporary refusal (4xx)
        Refused,              // the server refused the login, the sender, the recipient or the letter
        Cancelled,            // the user stopped it; the server kept nothing
    };
    Status status = Status::Refused;
    int smtpCode = 0;
    QString error;
    Obstacle obstacle = Obstacle::None;
    bool timedOut = false; // Unreachable: the connection or the server's word took longer than allowed
    bool sent() const { return status == Status::Sent; }
};

// A letter with the logs runs to megabytes, so no total time is set: the sending is given up when
// no byte has moved, or the server has not answered, for `stallSeconds`. `progress` hears the bytes
// sent of the total (which may be 0 while unknown) and stops the sending by answering false; it is
// called on the thread that sends, and not while the server is read after the last byte.
struct MailTransfer
{
    int stallSeconds = 60;
    std::function<bool(qint64 sent, qint64 total)> progress;
};

// Sends one letter. The body goes as KOI8-R when every character fits, else as UTF-8.
MailResult sendMail(const MailAccount& account, const MailMessage& message, const MailTransfer& transfer,
                    const Tls& tls = {});

} // namespace gv::net

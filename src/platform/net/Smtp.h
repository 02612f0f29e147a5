#pragma once

#include "platform/net/Https.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace gv::net {

// "smtps://host:465" speaks TLS from the start; "smtp://host:587" must switch to it with STARTTLS.
struct MailAccount
{
    QUrl server;
    QString mailbox; // the sender, also the login
    QString password;
    bool complete() const
    {
        return server.isValid() && !server.host().isEmpty() && !mailbox.isEmpty() && !password.isEmpty();
    }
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
        NotConfigured,        // the account is incomplete: nothing was tried
        AttachmentUnreadable, // nothing was sent
        Unreachable,          // no connection or no TLS
        Deferred,             // the server answered with a temporary refusal (4xx)
        Refused,              // the server refused the login, the sender, the recipient or the letter
    };
    Status status = Status::Refused;
    int smtpCode = 0;
    QString error;
    bool sent() const { return status == Status::Sent; }
};

// Sends one letter, waiting at most `timeoutSeconds`. The body goes as KOI8-R when every character
// fits, else as UTF-8.
MailResult sendMail(const MailAccount& account, const MailMessage& message, int timeoutSeconds,
                    const Tls& tls = {});

} // namespace gv::net

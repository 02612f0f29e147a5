#pragma once

#include "platform/net/Https.h"
#include "platform/net/Smtp.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace gv {

struct Paths;

// The values of one installation, from deployment.ini (shipped empty). An empty value switches its
// function off with a message that says what is missing.
struct Deployment
{
    QUrl updateService;       // [Update] ServiceUrl
    QString siteName;         // [Update] SiteName: the maker's site, named in the account question
    QString siteUrl;          // [Update] SiteUrl
    QString makerName;        // [Update] MakerName
    QString salesPhone;       // [Update] SalesPhone
    QString salesEmail;       // [Update] SalesEmail
    QUrl signingTool;         // [Signing] ToolUrl
    QString signingSha256;    // [Signing] ToolSha256, hexadecimal
    QString supportMailbox;   // [Support] Mailbox: the letter's recipient, also named in the hints
    QString supportPhone;     // [Support] Phone
    QUrl instructionPage;     // [Support] InstructionUrl: the online instruction on remote access
    QUrl remoteToolDownload;  // [Support] RemoteToolUrl
    QUrl remoteToolPage;      // [Support] RemotePageUrl
    QString remoteToolSha256; // [Support] RemoteToolSha256, hexadecimal: the program is started only then
    QUrl onlineManual;        // [Manual] OnlineUrl; empty: the local manual opens at once
    QString registerService;  // [Register] ServiceUrl: proposed when no address is stored
    QString obsoletePrintingHouse; // [Database] ObsoletePrintingHouse: removed from every database opened
    // [Mail] Server, Mailbox and Password; or SealedPassword, opened with the key in KeyFile.
    net::MailAccount mail;
    bool mailPasswordUnsealed = false; // SealedPassword is given but does not open with KeyFile
    net::Tls tls;                      // [Network] CaFile

    // Missing file or keys give empty values.
    static Deployment load(const QString& file);
    static QString fileOf(const Paths& paths);
};

// Seals `secret` with the key in `keyFile` (a key file of Secrets.h, to be given to the program's users
// only), making the file (owner-only) when it is missing. Empty with `error` set when the key cannot
// be read or made.
QString sealWithKeyFile(const QString& secret, const QString& keyFile, QString* error);

// The SHA-256 of the file in lower-case hexadecimal, as the checksums above are written; empty when
// the file cannot be read.
QString fileSha256(const QString& path);

// "<what>: в файле deployment.ini не задано значение <key>." in one wording for every command; `what`
// says what is not set up, with its own ending ("… не настроена").
QString notConfigured(const QString& what, const QString& key);

// Why the connection to `address`, the value of `key`, was not made when deployment.ini holds the
// cause: the address's form, its server's certificate or the bundle [Network] CaFile. The text
// starts in lower case, to follow "<what>: ", and ends with a full stop; empty for
// net::Obstacle::None. `schemes` says what the address must begin with ("https://").
QString obstacleText(net::Obstacle obstacle, const QString& key, const QUrl& address, const QString& schemes,
                     const net::Tls& tls, const QString& detail);

} // namespace gv

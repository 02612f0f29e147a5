#include "service/Deployment.h"

#include "platform/Paths.h"
#include "platform/Secrets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace gv {

namespace {

// "[Section]" and "Key=value" lines; ";" and "#" start a comment line. Values are taken whole
// (a comma is part of the value).
QHash<QString, QString> readIni(const QString& file)
{
    QHash<QString, QString> values;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QTextStream stream(&input);
    stream.setEncoding(QStringConverter::Utf8);
    QString section;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            values.insert(section + u'/' + line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

QUrl urlOf(const QString& text)
{
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

} // namespace

Deployment Deployment::load(const QString& file)
{
    const QHash<QString, QString> ini = readIni(file);
    auto get = [&](const char* key) { return ini.value(QString::fromLatin1(key)); };
    Deployment d;
    d.updateService = urlOf(get("Update/ServiceUrl"));
    d.siteName = get("Update/SiteName");
    d.siteUrl = get("Update/SiteUrl");
    d.makerName = get("Update/MakerName");
    d.salesPhone = get("Update/SalesPhone");
    d.salesEmail = get("Update/SalesEmail");
    d.signingTool = urlOf(get("Signing/ToolUrl"));
    d.signingSha256 = get("Signing/ToolSha256").toLower();
    d.supportMailbox = get("Support/Mailbox");
    d.registerService = get("Register/ServiceUrl");
    d.supportPhone = get("Support/Phone");
    d.instructionPage = urlOf(get("Support/InstructionUrl"));
    d.remoteToolDownload = urlOf(get("Support/RemoteToolUrl"));
    d.remoteToolPage = urlOf(get("Support/RemotePageUrl"));
    d.remoteToolSha256 = get("Support/RemoteToolSha256").toLower();
    d.onlineManual = urlOf(get("Manual/OnlineUrl"));
    d.obsoletePrintingHouse = get("Database/ObsoletePrintingHouse");
    d.mail.server = urlOf(get("Mail/Server"));
    d.mail.mailbox = get("Mail/Mailbox");
    const QString sealed = get("Mail/SealedPassword");
    if (sealed.isEmpty()) {
        d.mail.password = get("Mail/Password");
    } else {
        // A relative key file lies beside deployment.ini.
        const QString keyFile = QFileInfo(file).dir().filePath(get("Mail/KeyFile"));
        const std::optional<QByteArray> key =
            get("Mail/KeyFile").isEmpty() ? std::nullopt : readKeyFile(keyFile);
        const std::optional<QString> opened = key ? decryptSecret(sealed, *key) : std::nullopt;
        d.mail.password = opened.value_or(QString());
        d.mailPasswordUnsealed = !opened;
    }
    // A relative bundle lies beside deployment.ini, as the key file does.
    if (const QString caFile = get("Network/CaFile"); !caFile.isEmpty())
        d.tls.caFile = QFileInfo(file).dir().filePath(caFile);
    return d;
}

QString sealWithKeyFile(const QString& secret, const QString& keyFile, QString* error)
{
    std::optional<QByteArray> key = readKeyFile(keyFile);
    if (!key && QFileInfo::exists(keyFile)) {
        *error = QStringLiteral("в файле ключа ") + keyFile + QStringLiteral(" нет ключа");
        return {};
    }
    if (!key) {
        key = randomBytes(32);
        QString reason;
        if (!writeKeyFile(keyFile, *key, &reason)) {
            *error = QStringLiteral("файл ключа ") + keyFile + QStringLiteral(" не записан: ") + reason;
            return {};
        }
    }
    return encryptSecret(secret, *key);
}

QString Deployment::fileOf(const Paths& paths)
{
    return QDir::cleanPath(QDir(paths.configFolder).filePath(QStringLiteral("deployment.ini")));
}

QString notConfigured(const QString& what, const QString& key)
{
    return what + QStringLiteral(": в файле deployment.ini не задано значение ") + key + u'.';
}

QString obstacleText(net::Obstacle obstacle, const QString& key, const QUrl& address, const QString& schemes,
                     const net::Tls& tls, const QString& detail)
{
    const QString value = QStringLiteral("значение ") + key + QStringLiteral(" в файле deployment.ini (\"") +
                          address.toDisplayString() + QStringLiteral("\")");
    switch (obstacle) {
    case net::Obstacle::None:
        return {};
    case net::Obstacle::Scheme:
        return value + QStringLiteral(" должно начинаться с ") + schemes + u'.';
    case net::Obstacle::Address:
        return value + QStringLiteral(" не является адресом сервера: адрес начинается с ") + schemes +
               QStringLiteral(" и имени сервера.");
    case net::Obstacle::Certificate:
        return QStringLiteral("сертификат сервера ") + address.host() +
               QStringLiteral(" не является доверенным (") + detail + QStringLiteral("). Проверьте ") +
               value +
               (tls.caFile.isEmpty() ? QStringLiteral(" или задайте файл сертификатов [Network] CaFile.")
                                     : QStringLiteral(" и файл сертификатов [Network] CaFile (\"") +
                                           tls.caFile + QStringLiteral("\")."));
    case net::Obstacle::CaFile:
        return QStringLiteral("файл сертификатов \"") + tls.caFile +
               QStringLiteral("\", заданный значением [Network] CaFile в файле deployment.ini, не найден или "
                              "не читается.");
    }
    return {};
}

QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace gv

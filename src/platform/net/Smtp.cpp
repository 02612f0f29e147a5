#include "platform/net/Smtp.h"

#include "platform/net/CurlHandle.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUuid>

#include <memory>

namespace gv::net {

namespace {

using detail::CurlHandle;

struct MimeDeleter
{
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

void append(List& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

// RFC 2047: a header word outside ASCII travels as base64 of its UTF-8.
QByteArray headerWord(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    if (ascii)
        return utf8;
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// The text's bytes and charset: KOI8-R when the text survives it unchanged.
std::pair<QByteArray, QByteArray> encodeBody(const QString& text)
{
    QStringEncoder koi8("KOI8-R");
    if (koi8.isValid()) {
        const QByteArray bytes = koi8.encode(text);
        QStringDecoder back("KOI8-R");
        if (!koi8.hasError() && QString(back.decode(bytes)) == text)
            return {bytes, "koi8-r"};
    }
    return {text.toUtf8(), "utf-8"};
}

// RFC 2045: a text body travels with CRLF line ends, whatever the lines were joined with.
QString withCrlf(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines;
}

// RFC 5322: a letter's own name, unique under the sender's domain.
QByteArray messageId(const QString& mailbox)
{
    const QString domain = mailbox.section(u'@', -1).trimmed();
    return "<" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
           (domain.isEmpty() || !mailbox.contains(u'@') ? QByteArray("localhost") : domain.toUtf8()) + ">";
}

QByteArray angle(const QString& address)
{
    return "<" + address.trimmed().toUtf8() + ">";
}

MailResult failed(MailResult::Status status, QString error, int smtpCode = 0)
{
    return {.status = status, .smtpCode = smtpCode, .error = std::move(error)};
}

int reportProgress(void* transfer, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now)
{
    const auto& progress = static_cast<const MailTransfer*>(transfer)->progress;
    return progress(static_cast<qint64>(now), static_cast<qint64>(total)) ? 0 : 1;
}

} // namespace

MailResult sendMail(const MailAccount& account, const MailMessage& message, const MailTransfer& transfer,
                    const Tls& tls)
{
    if (!account.complete() || message.to.trimmed().isEmpty())
        return failed(MailResult::Status::NotConfigured,
                      QStringLiteral("Не задан сервер, ящик или пароль отправителя"));
    QString refusal;
    const Obstacle before = detail::obstacleBeforeConnecting(
        account.server, {QStringLiteral("smtps"), QStringLiteral("smtp")}, tls, &refusal);
    if (before != Obstacle::None) {
        MailResult result = failed(MailResult::Status::NotConfigured, refusal);
        result.obstacle = before;
        return result;
    }
    for (const QString& path : message.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failed(MailResult::Status::AttachmentUnreadable,
                          path + QStringLiteral(": ") + file.errorString());
    }

    CurlHandle curl;
    if (!curl)
        return failed(MailResult::Status::Unreachable, QStringLiteral("libcurl"));
    const long stall = transfer.stallSeconds > 0 ? transfer.stallSeconds : 1;
    curl.secure(tls, static_cast<int>(stall));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, stall);
    // The wait for the server's word on the whole letter hears no progress: it has a limit of its own.
    curl_easy_setopt(curl.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, stall);
    if (transfer.progress) {
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
    }
    const QByteArray url = account.server.toEncoded();
    const QByteArray user = account.mailbox.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray from = angle(account.mailbox);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    List recipients;
    append(recipients, angle(message.to));
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());

    List headers;
    append(headers, "From: " + from);
    append(headers, "To: " + angle(message.to));
    append(headers, "Subject: " + headerWord(message.subject));
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    append(headers, "Message-ID: " + messageId(account.mailbox));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

    Mime mime(curl_mime_init(curl.get()));
    const auto [body, charset] = encodeBody(withCrlf(message.text));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    const QByteArray textType = "text/plain; charset=" + charset;
    curl_mime_type(text, textType.constData());
    curl_mime_encoder(text, "base64");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        const QByteArray local = QFile::encodeName(path);
        const QByteArray name = headerWord(QFileInfo(path).fileName());
        curl_mime_filedata(part, local.constData());
        curl_mime_filename(part, name.constData());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl.perform();
    if (code == CURLE_OK)
        return {.status = MailResult::Status::Sent};
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return failed(MailResult::Status::Cancelled, curl.error(code));
    if (const Obstacle obstacle = obstacleOf(code); obstacle != Obstacle::None) {
        MailResult result = failed(MailResult::Status::Unreachable, curl.error(code));
        result.obstacle = obstacle;
        return result;
    }
    long reply = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply);
    const int smtpCode = static_cast<int>(reply);
    if (code == CURLE_LOGIN_DENIED || (smtpCode >= 500 && smtpCode < 600))
        return failed(MailResult::Status::Refused, curl.error(code), smtpCode);
    if (smtpCode >= 400 && smtpCode < 500)
        return failed(MailResult::Status::Deferred, curl.error(code), smtpCode);
    MailResult result = failed(MailResult::Status::Unreachable, curl.error(code), smtpCode);
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    return result;
}

} // namespace gv::net

#include "platform/net/CurlHandle.h"

#include <QFile>
#include <QFileInfo>

namespace gv::net::detail {

namespace {

void initialiseOnce()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

size_t appendTo(char* data, size_t size, size_t count, void* sink)
{
    const size_t bytes = size * count;
    static_cast<QByteArray*>(sink)->append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

} // namespace

CurlHandle::CurlHandle()
{
    initialiseOnce();
    curl_ = curl_easy_init();
    if (curl_)
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
}

CurlHandle::~CurlHandle()
{
    if (curl_)
        curl_easy_cleanup(curl_);
}

void CurlHandle::secure(const Tls& tls, int timeoutSeconds)
{
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    if (!tls.caFile.isEmpty()) {
        caFile_ = QFile::encodeName(tls.caFile);
        curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile_.constData());
    }
    const long seconds = timeoutSeconds > 0 ? timeoutSeconds : 1;
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, seconds);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, seconds);
}

void CurlHandle::collectInto(QByteArray* sink)
{
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, sink);
}

CURLcode CurlHandle::perform()
{
    errorBuffer_[0] = '\0';
    return curl_easy_perform(curl_);
}

QString CurlHandle::error(CURLcode code) const
{
    const QString detail = QString::fromLocal8Bit(errorBuffer_).trimmed();
    return detail.isEmpty() ? QString::fromLatin1(curl_easy_strerror(code)) : detail;
}

bool unreachable(CURLcode code)
{
    return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
           code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_OPERATION_TIMEDOUT ||
           code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR;
}

Obstacle obstacleBeforeConnecting(const QUrl& url, const QStringList& schemes, const Tls& tls, QString* error)
{
    if (!schemes.contains(url.scheme())) {
        *error = QStringLiteral("Адрес должен начинаться с ") + schemes.join(QStringLiteral(":// или ")) +
                 QStringLiteral("://: ") + url.toDisplayString();
        return Obstacle::Scheme;
    }
    if (!url.isValid() || url.host().isEmpty()) {
        *error = QStringLiteral("В адресе нет имени сервера: ") + url.toDisplayString();
        return Obstacle::Address;
    }
    if (!tls.caFile.isEmpty() && !QFileInfo(tls.caFile).isFile()) {
        *error = QStringLiteral("Файл сертификатов не найден: ") + tls.caFile;
        return Obstacle::CaFile;
    }
    return Obstacle::None;
}

} // namespace gv::net::detail

namespace gv::net {

Obstacle obstacleOf(int transferError)
{
    switch (transferError) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
        return Obstacle::Certificate;
    case CURLE_SSL_CACERT_BADFILE:
        return Obstacle::CaFile;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Obstacle::Address;
    default:
        return Obstacle::None;
    }
}

} // namespace gv::net

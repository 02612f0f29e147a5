#include "platform/net/Https.h"

#include "platform/Paths.h"
#include "platform/net/CurlHandle.h"

#include <optional>

namespace gv::net {

namespace {

using detail::CurlHandle;

// The address or the bundle refused before a connection; nullopt when there is nothing to refuse.
std::optional<HttpsResult> refusedBeforeConnecting(const QUrl& url, const Tls& tls)
{
    HttpsResult result;
    result.obstacle = detail::obstacleBeforeConnecting(url, {QStringLiteral("https")}, tls, &result.error);
    if (result.obstacle == Obstacle::None)
        return std::nullopt;
    result.status = HttpsResult::Status::Refused;
    return result;
}

HttpsResult run(CurlHandle& curl, const QUrl& url, QByteArray* body)
{
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https");
    curl.collectInto(body);
    HttpsResult result;
    const CURLcode code = curl.perform();
    if (code != CURLE_OK) {
        result.status =
            detail::unreachable(code) ? HttpsResult::Status::Unreachable : HttpsResult::Status::Refused;
        result.code = code;
        result.error = curl.error(code);
        result.obstacle = obstacleOf(code);
        result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        return result;
    }
    long http = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &http);
    if (http < 200 || http > 299) {
        result.status = HttpsResult::Status::Refused;
        result.code = static_cast<int>(http);
        result.error = QStringLiteral("Сервер ответил кодом %1").arg(http);
        return result;
    }
    result.status = HttpsResult::Status::Ok;
    return result;
}

} // namespace

HttpsResult postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, int timeoutSeconds,
                     const Tls& tls)
{
    if (std::optional<HttpsResult> refused = refusedBeforeConnecting(url, tls))
        return *refused;
    CurlHandle curl;
    if (!curl)
        return {.status = HttpsResult::Status::Refused, .error = QStringLiteral("libcurl")};
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        form += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    curl.secure(tls, timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form.constData());
    QByteArray body;
    HttpsResult result = run(curl, url, &body);
    result.body = body;
    return result;
}

HttpsResult download(const QUrl& url, const QString& target, int timeoutSeconds, const Tls& tls)
{
    if (std::optional<HttpsResult> refused = refusedBeforeConnecting(url, tls))
        return *refused;
    CurlHandle curl;
    if (!curl)
        return {.status = HttpsResult::Status::Refused, .error = QStringLiteral("libcurl")};
    curl.secure(tls, timeoutSeconds);
    QByteArray body;
    HttpsResult result = run(curl, url, &body);
    if (!result.ok())
        return result;
    QString error;
    if (!writeFileAtomically(target, body, &error)) {
        result.status = HttpsResult::Status::Refused;
        result.error = error;
    }
    result.body = body;
    return result;
}

} // namespace gv::net

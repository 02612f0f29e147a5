#pragma once

// libcurl's easy handle as an owned object; private to this folder.

#include "platform/net/Https.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QStringList>

namespace gv::net::detail {

class CurlHandle
{
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return curl_; }
    explicit operator bool() const { return curl_ != nullptr; }
    // Verified TLS, no redirects to other schemes, and a whole-exchange time-out.
    void secure(const Tls& tls, int timeoutSeconds);
    // Collects the body into `sink`.
    void collectInto(QByteArray* sink);
    CURLcode perform();
    QString error(CURLcode code) const;

private:
    CURL* curl_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    QByteArray caFile_;
};

bool unreachable(CURLcode code);

// What is wrong before any connection: a scheme other than `schemes`, no host, or a bundle that
// cannot be read; None with `error` untouched when nothing is.
Obstacle obstacleBeforeConnecting(const QUrl& url, const QStringList& schemes, const Tls& tls,
                                  QString* error);

} // namespace gv::net::detail

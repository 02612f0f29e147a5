#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace gv {

struct DownloadResult
{
    bool ok = false;
    QString error; // for the user, when not ok
};

// Fetches an https address into `path`. Succeeds only when this call wrote the whole body and,
// when `sha256` (hex) is given, the body matches it; otherwise `path` is left as it was.
DownloadResult downloadFile(const QUrl& url, const QString& path, const QString& sha256 = {},
                            int timeoutMs = 60000);

// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
QString fileSha256(const QString& path);

} // namespace gv

#pragma once

#include <QString>

namespace gv::net {

struct SignResult
{
    bool ok = false;
    bool wrongPassword = false;
    QString error;
};

// Writes a detached CMS signature (DER) of `file` with the certificate and key of a PKCS#12
// container to `signature`, replacing it only once the signature is complete.
SignResult signDetached(const QString& file, const QString& pkcs12, const QString& password,
                        const QString& signature);

} // namespace gv::net

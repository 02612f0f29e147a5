#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace gv {

// Salted scrypt hash in one text: "scrypt$N$r$p$salt$hash" (salt and hash in base64).
QString hashPassword(const QString& password);
// False for an empty or malformed stored value.
bool verifyPassword(const QString& password, const QString& stored);
bool isPasswordHash(const QString& stored);

// AES-256-GCM. `key` is 32 bytes; the result is base64 of nonce, cipher text and tag.
QString encryptSecret(const QString& plain, const QByteArray& key);
std::optional<QString> decryptSecret(const QString& sealed, const QByteArray& key);
QByteArray randomBytes(int count);

class Settings;
// The per-user key for stored secrets: setting "SecretKey" in section "Settings", made at random
// when there is none; empty when a new key could not be written to the settings file.
QByteArray secretKey(Settings& settings);

} // namespace gv

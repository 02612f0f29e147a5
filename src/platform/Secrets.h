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

// A key file: the 32 bytes of a key in base64 on one line. `readKeyFile` answers nothing for a
// missing or malformed file; `writeKeyFile` puts the key under a temporary name made readable by its
// owner only, then renames it over `path`.
std::optional<QByteArray> readKeyFile(const QString& path);
bool writeKeyFile(const QString& path, const QByteArray& key, QString* error = nullptr);

class Settings;
// The per-user key for stored secrets, made at random at first need. It is kept in the desktop's
// secret store, or where none answers, in `keyFile` (Paths::keyFile): never in the settings file,
// so that a copy of that file opens none of them. The key of an older version, in "SecretKey" of
// section "Settings", is moved out and removed from the settings. Empty when the key could be kept
// nowhere.
QByteArray secretKey(Settings& settings, const QString& keyFile);
// At the start: moves the key that an older version left in the settings, if any.
void moveSecretKeyOutOfSettings(Settings& settings, const QString& keyFile);

} // namespace gv

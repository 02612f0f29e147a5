#include "platform/Secrets.h"

#include "platform/DesktopSecrets.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

namespace gv {

namespace {

constexpr quint64 kCostN = 16384;
constexpr quint32 kBlockR = 8;
constexpr quint32 kParallelP = 1;
constexpr int kHashBytes = 32;

QByteArray scrypt(const QByteArray& password, const QByteArray& salt, quint64 n, quint32 r, quint32 p)
{
    QByteArray out(kHashBytes, '\0');
    if (EVP_PBE_scrypt(password.constData(), static_cast<size_t>(password.size()),
                       reinterpret_cast<const unsigned char*>(salt.constData()),
                       static_cast<size_t>(salt.size()), n, r, p, 64ULL * 1024 * 1024,
                       reinterpret_cast<unsigned char*>(out.data()), static_cast<size_t>(out.size())) != 1)
        return {};
    return out;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw std::runtime_error("no random source");
    return bytes;
}

QString hashPassword(const QString& password)
{
    const QByteArray salt = randomBytes(16);
    const QByteArray hash = scrypt(password.toUtf8(), salt, kCostN, kBlockR, kParallelP);
    return QStringLiteral("scrypt$%1$%2$%3$%4$%5")
        .arg(kCostN)
        .arg(kBlockR)
        .arg(kParallelP)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(u"scrypt$") && stored.count(u'$') == 5;
}

bool verifyPassword(const QString& password, const QString& stored)
{
    if (!isPasswordHash(stored))
        return false;
    const QStringList parts = stored.split(u'$');
    const QByteArray salt = QByteArray::fromBase64(parts[4].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[5].toLatin1());
    const quint64 n = parts[1].toULongLong();
    if (n < 2 || n > (1U << 20))
        return false;
    const QByteArray actual = scrypt(password.toUtf8(), salt, n, parts[2].toUInt(), parts[3].toUInt());
    return !actual.isEmpty() && constantTimeEqual(actual, expected);
}

QString encryptSecret(const QString& plain, const QByteArray& key)
{
    if (key.size() != 32)
        throw std::invalid_argument("secret key must be 32 bytes");
    const QByteArray nonce = randomBytes(12);
    const QByteArray input = plain.toUtf8();
    QByteArray cipher(input.size(), '\0');
    QByteArray tag(16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0;
    bool ok =
        EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &length,
                          reinterpret_cast<const unsigned char*>(input.data()),
                          static_cast<int>(input.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw std::runtime_error("encryption failed");
    return QString::fromLatin1((nonce + cipher + tag).toBase64());
}

std::optional<QString> decryptSecret(const QString& sealed, const QByteArray& key)
{
    const QByteArray all = QByteArray::fromBase64(sealed.toLatin1());
    if (key.size() != 32 || all.size() < 28)
        return std::nullopt;
    const QByteArray nonce = all.left(12);
    const QByteArray tag = all.right(16);
    const QByteArray cipher = all.mid(12, all.size() - 28);
    QByteArray plain(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0;
    QByteArray tagCopy = tag;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()),
                                 reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                reinterpret_cast<const unsigned char*>(cipher.data()),
                                static_cast<int>(cipher.size())) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tagCopy.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + length, &length) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

namespace {

const QString oldSection = QStringLiteral("Settings");
const QString oldKey = QStringLiteral("SecretKey");
const QString storedName = QStringLiteral("SecretKey");

std::optional<QByteArray> validKey(const QByteArray& key)
{
    return key.size() == 32 ? std::optional<QByteArray>(key) : std::nullopt;
}

} // namespace

std::optional<QByteArray> readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return validKey(QByteArray::fromBase64(file.readAll().trimmed()));
}

bool writeKeyFile(const QString& path, const QByteArray& key, QString* error)
{
    const QString written = path + QStringLiteral(".new");
    QFile::remove(written);
    QFile file(written);
    // Made owner-only: the key never lies readable by others, not even for a moment.
    const QByteArray line = key.toBase64() + '\n';
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool ok = opened && file.write(line) == line.size() && file.flush();
    if (ok)
        file.close();
    QString reason = file.errorString();
    if (ok && std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        if (error)
            *error = reason;
        if (opened)
            QFile::remove(written);
    }
    return ok;
}

namespace {

// The key file's folder is its owner's alone.
bool keepInFile(const QString& keyFile, const QByteArray& key)
{
    const QString folder = QFileInfo(keyFile).absolutePath();
    return QDir().mkpath(folder) &&
           QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
           writeKeyFile(keyFile, key);
}

} // namespace

QByteArray secretKey(Settings& settings, const QString& keyFile)
{
    const DesktopSecret desktop = readDesktopSecret(storedName);
    std::optional<QByteArray> key;
    if (desktop.state == DesktopSecret::State::Found)
        key = validKey(desktop.value);
    if (!key)
        key = readKeyFile(keyFile);
    if (!key) {
        // Kept nowhere yet: an older version's key from the settings, else a new one. (A key already
        // kept wins over one that a restored old settings file brings back.)
        QByteArray made = QByteArray::fromBase64(settings.text(oldSection, oldKey).toLatin1());
        if (made.size() != 32)
            made = randomBytes(32);
        const bool kept =
            (desktop.state != DesktopSecret::State::Unavailable && writeDesktopSecret(storedName, made)) ||
            keepInFile(keyFile, made);
        // A key kept nowhere would seal secrets that no later run can open.
        if (!kept)
            return {};
        key = made;
    }
    if (settings.contains(oldSection, oldKey)) {
        settings.remove(oldSection, oldKey);
        settings.sync();
    }
    return *key;
}

void moveSecretKeyOutOfSettings(Settings& settings, const QString& keyFile)
{
    if (settings.contains(oldSection, oldKey))
        secretKey(settings, keyFile);
}

} // namespace gv

#include "platform/net/Cms.h"

#include "platform/Paths.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace gv::net {

namespace {

template <auto Free> struct Deleter
{
    template <typename T> void operator()(T* p) const { Free(p); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Pkcs12 = std::unique_ptr<PKCS12, Deleter<PKCS12_free>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509_free>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo_free>>;

void freeChain(STACK_OF(X509) * chain)
{
    sk_X509_pop_free(chain, X509_free);
}
using Chain = std::unique_ptr<STACK_OF(X509), Deleter<freeChain>>;

QString lastError()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return {};
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

SignResult failure(const QString& text)
{
    const QString detail = lastError();
    return {.ok = false, .error = detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + u')'};
}

Bio memoryOf(const QByteArray& bytes)
{
    return Bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

} // namespace

SignResult signDetached(const QString& file, const QString& pkcs12, const QString& password,
                        const QString& signature)
{
    // Loads a GOST engine or provider too, where the system's OpenSSL configuration names one.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
    ERR_clear_error();

    QFile container(pkcs12);
    if (!container.open(QIODevice::ReadOnly))
        return {.error = pkcs12 + QStringLiteral(": ") + container.errorString()};
    const QByteArray containerBytes = container.readAll();
    QFile content(file);
    if (!content.open(QIODevice::ReadOnly))
        return {.error = file + QStringLiteral(": ") + content.errorString()};
    const QByteArray contentBytes = content.readAll();

    Bio containerBio = memoryOf(containerBytes);
    Pkcs12 p12(d2i_PKCS12_bio(containerBio.get(), nullptr));
    if (!p12)
        return failure(QStringLiteral("Файл ключа не является контейнером PKCS#12"));
    const QByteArray secret = password.toUtf8();
    if (PKCS12_verify_mac(p12.get(), secret.constData(), static_cast<int>(secret.size())) != 1) {
        ERR_clear_error();
        return {.wrongPassword = true, .error = QStringLiteral("Неверный пароль ключа")};
    }
    EVP_PKEY* keyRaw = nullptr;
    X509* certRaw = nullptr;
    STACK_OF(X509)* chainRaw = nullptr;
    const int parsed = PKCS12_parse(p12.get(), secret.constData(), &keyRaw, &certRaw, &chainRaw);
    Key key(keyRaw);
    Cert cert(certRaw);
    Chain chain(chainRaw);
    if (parsed != 1 || !key || !cert)
        return failure(QStringLiteral("В контейнере нет ключа с сертификатом"));

    Bio data = memoryOf(contentBytes);
    Cms cms(CMS_sign(cert.get(), key.get(), chain.get(), data.get(), CMS_DETACHED | CMS_BINARY));
    if (!cms)
        return failure(QStringLiteral("Подпись не создана"));
    Bio out(BIO_new(BIO_s_mem()));
    if (i2d_CMS_bio(out.get(), cms.get()) != 1)
        return failure(QStringLiteral("Подпись не записана"));
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(out.get(), &bytes);
    QString error;
    if (!writeFileAtomically(signature, QByteArray(bytes, static_cast<qsizetype>(size)), &error))
        return {.error = signature + QStringLiteral(": ") + error};
    return {.ok = true};
}

} // namespace gv::net

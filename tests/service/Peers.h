#pragma once

// Real peers on the loopback address for the service tests: certificates made for the run, an HTTPS
// server and an SMTP server started and stopped by the test.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace gv::test {

// Made once per test run: an authority, a server certificate for 127.0.0.1 that it signed, a second
// authority that signed nothing here, and a signer's PKCS#12 container.
struct Certificates
{
    QString caFile;
    QString otherCaFile;
    QString serverCert;
    QString serverKey;
    QString signerCert; // PEM, to verify signatures against
    QString signerP12;  // password kSignerPassword
    static const Certificates& get();
};

inline const QString kSignerPassword = QStringLiteral("ключ-7");

// Runs a program and answers its exit code; output goes to `output` when given.
int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

class Peer
{
public:
    ~Peer();
    int port() const { return port_; }
    QString folder() const { return dir_.path(); }

protected:
    void start(const QString& script, const QStringList& arguments);
    QTemporaryDir dir_;

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

class HttpsPeer : public Peer
{
public:
    HttpsPeer();
    void setReply(const QByteArray& reply);
    void addFile(const QString& name, const QByteArray& bytes);
    QString url(const QString& path = QStringLiteral("/webservices/update/")) const;
    // The form fields of each POST so far.
    QList<QJsonObject> requests() const;
};

class SmtpPeer : public Peer
{
public:
    // `implicitTls`: TLS from the start (smtps); otherwise STARTTLS. `refuseCode`: DATA's answer.
    explicit SmtpPeer(bool implicitTls = false, const QString& refuseCode = {});
    QString url() const;
    QList<QJsonObject> letters() const;
    static inline const QString user = QStringLiteral("sender@college.test");
    static inline const QString password = QStringLiteral("smtp-Пароль-1");

private:
    bool implicit_ = false;
};

// A port on which nothing listens.
int closedPort();

} // namespace gv::test

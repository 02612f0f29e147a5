#include "Peers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace gv::test {

namespace {

QString peerScript(const QString& name)
{
    return QStringLiteral(GV_TEST_PEERS_DIR "/") + name;
}

const QString kPython = QStringLiteral("/usr/bin/python3");

} // namespace

int run(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

const Certificates& Certificates::get()
{
    static QTemporaryDir dir;
    static const Certificates made = [] {
        Certificates c;
        auto at = [](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        const QString openssl = QStringLiteral("openssl");
        auto authority = [&](const QString& key, const QString& cert, const QString& name) {
            EXPECT_EQ(run(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                    cert, "-days", "2", "-subj", "/CN=" + name}),
                      0);
        };
        authority(at("ca.key"), at("ca.pem"), QStringLiteral("Test authority"));
        authority(at("other.key"), at("other.pem"), QStringLiteral("Other authority"));
        QFile ext(at("server.ext"));
        EXPECT_TRUE(ext.open(QIODevice::WriteOnly));
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        EXPECT_EQ(run(openssl, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", at("server.key"), "-out",
                                at("server.csr"), "-subj", "/CN=127.0.0.1"}),
                  0);
        EXPECT_EQ(run(openssl, {"x509", "-req", "-in", at("server.csr"), "-CA", at("ca.pem"), "-CAkey",
                                at("ca.key"), "-CAcreateserial", "-out", at("server.pem"), "-days", "2",
                                "-extfile", at("server.ext")}),
                  0);
        EXPECT_EQ(run(openssl,
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", at("signer.key"), "-out",
                       at("signer.pem"), "-days", "2", "-subj", "/CN=Иванова Мария/O=Колледж", "-utf8"}),
                  0);
        EXPECT_EQ(run(openssl, {"pkcs12", "-export", "-inkey", at("signer.key"), "-in", at("signer.pem"),
                                "-out", at("signer.p12"), "-passout", "pass:" + kSignerPassword}),
                  0);
        c.caFile = at("ca.pem");
        c.otherCaFile = at("other.pem");
        c.serverCert = at("server.pem");
        c.serverKey = at("server.key");
        c.signerCert = at("signer.pem");
        c.signerP12 = at("signer.p12");
        return c;
    }();
    return made;
}

Peer::~Peer()
{
    if (process_) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

void Peer::start(const QString& script, const QStringList& arguments)
{
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(kPython, QStringList{peerScript(script)} + arguments);
    if (!process_->waitForStarted(10000) || !process_->waitForReadyRead(20000)) {
        ADD_FAILURE() << script.toStdString() << " did not start";
        return;
    }
    port_ = process_->readLine().trimmed().toInt();
    EXPECT_GT(port_, 0);
}

HttpsPeer::HttpsPeer()
{
    const Certificates& c = Certificates::get();
    QDir(dir_.path()).mkpath(QStringLiteral("files"));
    setReply("Y");
    start(QStringLiteral("https_server.py"), {c.serverCert, c.serverKey, dir_.path()});
}

void HttpsPeer::setReply(const QByteArray& reply)
{
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("reply")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reply);
}

void HttpsPeer::addFile(const QString& name, const QByteArray& bytes)
{
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("files/") + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString HttpsPeer::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path);
}

QList<QJsonObject> HttpsPeer::requests() const
{
    QList<QJsonObject> all;
    QFile file(QDir(dir_.path()).filePath(QStringLiteral("requests.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return all;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            all.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("fields")).toObject());
    }
    return all;
}

SmtpPeer::SmtpPeer(bool implicitTls, const QString& refuseCode)
{
    const Certificates& c = Certificates::get();
    QStringList arguments{c.serverCert, c.serverKey,
                          dir_.path(),  user,
                          password,     implicitTls ? QStringLiteral("tls") : QStringLiteral("starttls")};
    if (!refuseCode.isEmpty())
        arguments.append(refuseCode);
    start(QStringLiteral("smtp_server.py"), arguments);
    implicit_ = implicitTls;
}

QString SmtpPeer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(implicit_ ? QStringLiteral("smtps") : QStringLiteral("smtp"))
        .arg(port());
}

QList<QJsonObject> SmtpPeer::letters() const
{
    QList<QJsonObject> all;
    for (int n = 1;; ++n) {
        QFile file(QDir(dir_.path()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!file.open(QIODevice::ReadOnly))
            return all;
        all.append(QJsonDocument::fromJson(file.readAll()).object());
    }
}

int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace gv::test

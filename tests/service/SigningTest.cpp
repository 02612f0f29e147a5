#include "Peers.h"

#include "platform/sql/Database.h"
#include "service/Deployment.h"
#include "service/FileSigning.h"
#include "service/SigningTool.h"
#include "service/WindowsVersion.h"
#include "support/TestApp.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using gv::test::Certificates;

struct StatusRecorder : gv::StatusLine
{
    void showStatus(const QString& text) override { last = text; }
    QString last;
};

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int verify(const QString& file)
{
    QByteArray output;
    const int code =
        gv::test::run(QStringLiteral("openssl"),
                      {"cms", "-verify", "-binary", "-inform", "DER", "-in", file + ".sig", "-content", file,
                       "-CAfile", Certificates::get().signerCert, "-purpose", "any", "-out", "/dev/null"},
                      &output);
    return code;
}

class SignFile : public testing::Test
{
protected:
    SignFile() { app.state().status = &status; }
    gv::test::TestApp app;
    StatusRecorder status;
};

TEST_F(SignFile, DetachedSignatureVerifiesAndFailsOnceTheFileChanges)
{
    const QString file = app.path("Ведомость.xls");
    write(file, QByteArray("ведомость\x00\x01\x02", 21));
    app.prompts()
        .answerFile(file)
        .answerFile(Certificates::get().signerP12)
        .answerInput(gv::test::kSignerPassword);

    ASSERT_TRUE(gv::signFileInteractively(app.state(), nullptr)) << app.prompts().lastText().toStdString();

    EXPECT_EQ(verify(file), 0);
    write(file, "изменённая ведомость");
    EXPECT_NE(verify(file), 0);
    EXPECT_EQ(status.last, "Файл подписан ЭП.");
    EXPECT_FALSE(app.logText().contains(gv::test::kSignerPassword));
}

TEST_F(SignFile, WrongPasswordOrCancelWritesNoSignature)
{
    const QString file = app.path("документ.txt");
    write(file, "текст");
    app.prompts().answerFile(file).answerFile(Certificates::get().signerP12).answerInput("не тот");
    EXPECT_FALSE(gv::signFileInteractively(app.state(), nullptr));
    EXPECT_EQ(app.prompts().lastText(), "Неверный пароль ключа. Файл не подписан.");

    app.prompts().answerFile(file).answerFile(Certificates::get().signerP12).answerInput(std::nullopt);
    EXPECT_FALSE(gv::signFileInteractively(app.state(), nullptr));
    app.prompts().answerFile("");
    EXPECT_FALSE(gv::signFileInteractively(app.state(), nullptr));
    app.prompts().answerFile(file).answerFile(file).answerInput("x");
    EXPECT_FALSE(gv::signFileInteractively(app.state(), nullptr));
    EXPECT_TRUE(app.prompts().lastText().startsWith("Файл не подписан: "));

    EXPECT_FALSE(QFile::exists(file + ".sig"));
    EXPECT_EQ(status.last, "Файл не подписан ЭП.");
}

TEST_F(SignFile, OpenDatabaseIsNotReadBehindItsLock)
{
    app.state().mainDb = gv::sql::Database::open(app.path("gv.mdb"), gv::sql::Database::Mode::Create);
    app.prompts().answerFile(app.path("gv.mdb"));
    EXPECT_FALSE(gv::signFileInteractively(app.state(), nullptr));
    EXPECT_TRUE(app.prompts().lastText().startsWith("Открытую базу данных подписать нельзя"));
}

class SigningTool : public testing::Test
{
protected:
    SigningTool()
    {
        app.state().status = &status;
        peer.addFile("sealkit.exe", tool);
        deployment.signingTool = QUrl(peer.url("/sealkit.exe"));
        deployment.signingSha256 =
            QString::fromLatin1(QCryptographicHash::hash(tool, QCryptographicHash::Sha256).toHex());
        deployment.tls.caFile = Certificates::get().caFile;
        write(app.path("sealkit.exe"), "old copy");
    }
    QByteArray read(const QString& name)
    {
        QFile file(app.path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QByteArray tool = "#!/bin/sh\necho signing tool\n";
    gv::test::HttpsPeer peer;
    gv::test::TestApp app;
    StatusRecorder status;
    gv::Deployment deployment;
};

TEST_F(SigningTool, CheckedDownloadReplacesAndStartsTheUtility)
{
    EXPECT_TRUE(gv::installSigningTool(app.state(), deployment));
    EXPECT_EQ(read("sealkit.exe"), tool);
    ASSERT_EQ(app.desktop().started.size(), 1U);
    EXPECT_EQ(app.desktop().started[0].program, app.path("sealkit.exe"));
    EXPECT_EQ(status.last, "Установка программы \"Печать Кит.\"");
}

TEST_F(SigningTool, WrongChecksumCertificateOrMissingValueRunNothing)
{
    gv::Deployment wrongSum = deployment;
    wrongSum.signingSha256 = QString(64, u'0');
    gv::Deployment otherAuthority = deployment;
    otherAuthority.tls.caFile = Certificates::get().otherCaFile;
    gv::Deployment noAddress = deployment;
    noAddress.signingTool = QUrl();
    gv::Deployment noSum = deployment;
    noSum.signingSha256.clear();
    gv::Deployment plainHttp = deployment;
    plainHttp.signingTool = QUrl(QStringLiteral("http://127.0.0.1:%1/sealkit.exe").arg(peer.port()));
    const std::pair<gv::Deployment, QString> cases[] = {
        {wrongSum, "не совпадает с контрольной суммой"},
        {otherAuthority, "Программа \"Печать Кит\" не загружена: сертификат сервера 127.0.0.1 не является "
                         "доверенным"},
        {plainHttp,
         "Программа \"Печать Кит\" не загружена: значение [Signing] ToolUrl в файле deployment.ini"},
        {noAddress, "Загрузка программы \"Печать Кит\" не настроена: в файле deployment.ini не задано "
                    "значение [Signing] ToolUrl."},
        {noSum, "Проверка программы \"Печать Кит\" не настроена: в файле deployment.ini не задано "
                "значение [Signing] ToolSha256."},
    };
    for (const auto& [d, message] : cases) {
        EXPECT_FALSE(gv::installSigningTool(app.state(), d));
        EXPECT_TRUE(app.prompts().lastText().contains(message)) << app.prompts().lastText().toStdString();
    }
    EXPECT_TRUE(app.desktop().started.empty());
    EXPECT_EQ(read("sealkit.exe"), "old copy");
    EXPECT_FALSE(QFile::exists(app.path("sealkit.exe.download")));
}

TEST(WindowsVersion, NamesFollowTheVersionRecord)
{
    const struct
    {
        int kind, major, minor;
        const char* name;
    } cases[] = {
        {0, 3, 1, "Win32s on Windows 3.1"},
        {1, 4, 0, "Windows 95"},
        {1, 4, 90, "Windows Me"},
        {1, 4, 10, "Windows 98"},
        {2, 3, 51, "Windows NT 3.5"},
        {2, 4, 0, "Windows NT 4.0"},
        {2, 5, 0, "Windows 2000"},
        {2, 5, 1, "Windows XP"},
        {2, 5, 2, "Windows Server 2003"},
        {2, 5, 3, "Windows NT"},
        {2, 6, 0, "Windows Vista/Server 2008"},
        {2, 6, 1, "Windows 7/Server 2008 R2"},
        {2, 6, 2, "Windows 8/Server 2012"},
        {2, 6, 3, "Windows 8.1/Server 2012 R2"},
        {2, 6, 4, "Windows NT"},
        {2, 10, 0, "Windows NT"},
        {2, 2, 0, "Windows NT"},
        {3, 10, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gv::windowsVersionName(c.kind, c.major, c.minor), QString::fromUtf8(c.name)) << c.name;
}

} // namespace

#include "mainwindow/OutsideTools.h"
#include "mainwindow/Manual.h"
#include "platform/Settings.h"
#include "service/ProgramUpdate.h"
#include "support/Office.h"
#include "support/TestApp.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>

namespace gv::test {
namespace {

const QByteArray program("#!/bin/sh\nexit 0\n");

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

Deployment configured()
{
    Deployment deployment;
    deployment.supportPhone = QStringLiteral("8-800-000-00-00");
    deployment.supportMailbox = QStringLiteral("help@example.org");
    deployment.remoteToolDownload = QUrl(QStringLiteral("https://example.org/tool"));
    deployment.remoteToolSha256 = sha256(program);
    return deployment;
}

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(RemoteTool, StartsOnlyAProgramThatMatchesItsChecksum)
{
    TestApp app;
    OutsideTools tools(app.state(), configured());
    put(tools.remoteToolPath(), program);
    EXPECT_TRUE(tools.remoteToolPath().startsWith(app.folder()));

    app.prompts().answer(Answer::No); // do not show the hint again
    tools.runRemoteTool();
    ASSERT_EQ(app.desktop().started.size(), 1u);
    EXPECT_EQ(app.desktop().started[0].program, tools.remoteToolPath());
    EXPECT_TRUE(app.prompts().texts().value(0).contains(QStringLiteral("8-800-000-00-00")));
    EXPECT_EQ(app.settings().text(QStringLiteral("Settings"), QStringLiteral("УдаленДоступСооб")),
              QStringLiteral("True"));
    tools.remoteHint(true); // the other tool's hint is off too
    EXPECT_EQ(app.prompts().shown().size(), 1u);

    put(tools.remoteToolPath(), "подмененная программа");
    tools.runRemoteTool();
    EXPECT_EQ(app.desktop().started.size(), 1u);
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("контрольной суммой")));
    EXPECT_EQ(app.prompts().shown().size(), 2u); // the hint stays away
}

TEST(RemoteTool, DownloadsFirstAndKeepsNothingThatFailsTheCheck)
{
    struct Case
    {
        const char* what;
        QByteArray body; // empty: the download fails
        bool started;
    };
    for (const Case& c : {Case{"the right program", program, true}, Case{"another program", "другое", false},
                          Case{"no answer", {}, false}}) {
        TestApp app;
        app.settings().setValue(QStringLiteral("Settings"), QStringLiteral("УдаленДоступСооб"),
                                QStringLiteral("True"));
        OutsideTools tools(app.state(), configured(),
                           [&](const QUrl& url, const QString& path, QString* error) {
                               EXPECT_EQ(url, configured().remoteToolDownload);
                               if (c.body.isEmpty()) {
                                   *error = QStringLiteral("нет ответа");
                                   return false;
                               }
                               put(path, c.body);
                               return true;
                           });
        app.prompts().answer(Answer::Yes);
        tools.runRemoteTool();
        EXPECT_EQ(app.desktop().started.size(), c.started ? 1u : 0u) << c.what;
        EXPECT_EQ(QFileInfo::exists(tools.remoteToolPath()), c.started) << c.what;
    }
}

TEST(RemoteTool, AWrongAddressIsNamedAndAProgramThatDoesNotStartIsReported)
{
    TestApp app;
    app.settings().setValue(QStringLiteral("Settings"), QStringLiteral("УдаленДоступСооб"),
                            QStringLiteral("True"));
    Deployment plainHttp = configured();
    plainHttp.remoteToolDownload = QUrl(QStringLiteral("http://127.0.0.1:1/tool"));
    OutsideTools fetching(app.state(), plainHttp);
    app.prompts().answer(Answer::Yes);
    fetching.runRemoteTool();
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Программа удаленного доступа не загружена. Значение [Support] RemoteToolUrl в файле "
                       "deployment.ini (\"http://127.0.0.1:1/tool\") должно начинаться с https://."));

    OutsideTools tools(app.state(), configured());
    put(tools.remoteToolPath(), program);
    app.desktop().result = false;
    tools.runRemoteTool();
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Программа удаленного доступа ") +
                                            tools.remoteToolPath() + QStringLiteral(" не запускается."));
}

TEST(RemoteTool, HintLeavesOutTheContactsThatAreNotGiven)
{
    Deployment phoneOnly;
    phoneOnly.supportPhone = QStringLiteral("8-800-000-00-00");
    const std::pair<Deployment, QString> cases[] = {
        {configured(),
         QStringLiteral(" по бесплатному телефону 8-800-000-00-00 или e-mail: help@example.org")},
        {phoneOnly, QStringLiteral(" по бесплатному телефону 8-800-000-00-00")},
        {Deployment{}, QString()},
    };
    for (const auto& [deployment, contacts] : cases) {
        TestApp app;
        app.prompts().answer(Answer::Yes);
        OutsideTools(app.state(), deployment).remoteHint(false);
        EXPECT_EQ(
            app.prompts().lastText(),
            QStringLiteral("Cообщите нам название программы и данные для подключения к Вашему компьютеру") +
                contacts + QStringLiteral("\r\n\r\nПоказывать это сообщение в дальнейшем?"));
    }
}

TEST(RemoteTool, WithoutAnAddressSaysWhatIsMissing)
{
    TestApp app;
    OutsideTools tools(app.state(), Deployment{});
    app.prompts().answer(Answer::No);
    tools.runRemoteTool();
    EXPECT_EQ(app.prompts().shown().size(), 1u); // declined: nothing more
    app.prompts().answer(Answer::Yes);
    tools.runRemoteTool();
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Загрузка программы удаленного доступа не настроена: в файле deployment.ini не "
                             "задано значение [Support] RemoteToolUrl и RemoteToolSha256."));
    EXPECT_TRUE(app.desktop().started.empty());
}

TEST(Manual, IsSetFromItsSourceAndOpensLocallyWithoutAnAddress)
{
    TestApp app;
    showManual(app.state(), Deployment{});
    EXPECT_TRUE(app.prompts().lastText().contains(app.folder()));
    EXPECT_EQ(app.state().progName, productName()); // what the update request sends
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());

    refreshShippedPages(app.state().paths);
    QFile pdf(manualPath(app.state().paths));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("Помощник/index.htm"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(
        QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Руководство пользователя")));

    showManual(app.state(), Deployment{});
    EXPECT_EQ(app.desktop().openedFiles, QStringList{manualPath(app.state().paths)});
    EXPECT_TRUE(app.logText().contains(QStringLiteral("Открытие руководства")));
}

// With the suite at hand, as at the program's start, the manual is a tagged PDF: a screen reader
// finds its headings and tables. It teaches the work by keys.
TEST(Manual, IsATaggedPdfWithASectionOnTheKeys)
{
    TestApp app;
    refreshShippedPages(app.state().paths, &sharedSuite());
    const QString pdf = manualPath(app.state().paths);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Tagged:\\s+yes")))) << facts.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("Работа с клавиатуры")));
    EXPECT_TRUE(words.contains(QStringLiteral("Alt+Down")));
}

} // namespace
} // namespace gv::test

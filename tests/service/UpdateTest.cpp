#include "Peers.h"

#include "core/SettingsCatalogue.h"
#include "platform/Desktop.h"
#include "service/Deployment.h"
#include "service/ProgramUpdate.h"
#include "service/ServiceCommands.h"
#include "service/UpdateNews.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using gv::Answer;
using gv::test::HttpsPeer;

const QString kCritical = QStringLiteral("Не удалось обновить программу! Проверьте интернет-подключение.");

struct StatusRecorder : gv::StatusLine
{
    void showStatus(const QString& text) override { texts.append(text); }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Update : public testing::Test
{
protected:
    Update()
    {
        app.state().status = &status;
        write(app.path("Update.exe"), "#!/bin/sh\n");
        deployment.updateService = QUrl(peer.url());
        deployment.tls.caFile = gv::test::Certificates::get().caFile;
        storeAccount(QStringLiteral("college-7"), QStringLiteral("секрет-42"));
        gv::UserSettings(app.state()).setText(gv::setting::ServiceTimeout, "5");
    }

    void storeAccount(const QString& login, const QString& password)
    {
        gv::UserSettings(app.state()).setText(gv::setting::ServiceLogin, login);
        gv::UserSettings(app.state()).setServicePassword(password);
    }

    void runUpdate(gv::OrganisationCardOpener card = {}) { gv::updateProgram(app.state(), deployment, card); }

    HttpsPeer peer;
    gv::test::TestApp app;
    StatusRecorder status;
    gv::Deployment deployment;
};

TEST_F(Update, AcceptedReplyBacksUpTemplatesAndStartsTheUpdaterWithFiveArguments)
{
    write(app.path("Шаблоны 2023/Диплом.dot"), "new");
    write(app.path("Шаблоны 2023/Вложенная/Справка.dot"), "nested");
    write(app.path("Шаблоны пользователя/Диплом.dot"), "old");
    write(app.path("Шаблоны пользователя/Своё.dot"), "mine");
    app.prompts().answer(Answer::Yes);

    runUpdate();

    ASSERT_EQ(peer.requests().size(), 1);
    const QJsonObject sent = peer.requests().first();
    EXPECT_EQ(sent.value("mode").toString(), "getUpdate");
    EXPECT_EQ(sent.value("prog").toString(), gv::productName());
    EXPECT_EQ(sent.value("login").toString(), "college-7");
    EXPECT_EQ(sent.value("passw").toString(), "секрет-42");
    EXPECT_EQ(read(app.path("Шаблоны пользователя/Диплом.dot")), "new");
    EXPECT_EQ(read(app.path("Шаблоны пользователя/Вложенная/Справка.dot")), "nested");
    EXPECT_EQ(read(app.path("Шаблоны пользователя/Своё.dot")), "mine");
    EXPECT_TRUE(app.prompts().lastText().startsWith("Внимание! После обновления программы шаблоны в папке "));
    ASSERT_EQ(app.desktop().started.size(), 1U);
    EXPECT_EQ(app.desktop().started[0].program, app.path("Update.exe"));
    EXPECT_EQ(app.desktop().started[0].arguments,
              (QStringList{gv::productName(), app.folder(), "college-7", "секрет-42",
                           QCoreApplication::applicationFilePath()}));
    EXPECT_TRUE(app.logText().contains("Обновление программы"));
    EXPECT_EQ(app.state().templatesFolder, QString())
        << "the shared folder choice is not the backup's business";
}

TEST_F(Update, RepliesOtherThanYesEndWithTheirMessageAndNothingRuns)
{
    const struct
    {
        QByteArray reply;
        QString message;
    } cases[] = {
        {"N|Срок истек", kCritical + "\nСообщение: Срок истек"},
        {"", kCritical},
        {"YES", kCritical + "\nСообщение: YES"},
        {"n|нет", kCritical + "\nСообщение: n|нет"},
        {QByteArray("\xff\xfeY\x00\x9c", 5),
         QStringLiteral("Не удалось обновить программу!\nОтвет сервера ") + peer.url() +
             QStringLiteral(" не является текстом и не может быть прочитан.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        peer.setReply(c.reply);
        app.prompts().clear();
        runUpdate();
        EXPECT_EQ(app.prompts().lastText(), c.message);
        EXPECT_EQ(app.prompts().shown().back().message.icon, gv::Icon::Critical);
        EXPECT_EQ(status.last(), "Обновление не выполнено.");
    }
    EXPECT_TRUE(app.desktop().started.empty());
}

TEST_F(Update, LowerCaseYesGoesAhead)
{
    peer.setReply("y");
    app.prompts().answer(Answer::No);
    runUpdate();
    EXPECT_EQ(app.desktop().started.size(), 1U);
    EXPECT_FALSE(QFileInfo::exists(app.path("Шаблоны пользователя")));
}

TEST_F(Update, SilentServerAndClosedPortEndInAMessage)
{
    peer.setReply("@hang");
    gv::UserSettings(app.state()).setText(gv::setting::ServiceTimeout, "1");
    const struct
    {
        const char* name;
        QString url;
    } cases[] = {
        {"no answer within the time-out", peer.url()},
        {"nothing listening",
         QStringLiteral("https://127.0.0.1:%1/webservices/update/").arg(gv::test::closedPort())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deployment.updateService = QUrl(c.url);
        app.prompts().clear();
        runUpdate();
        EXPECT_TRUE(app.prompts().lastText().endsWith("Код ошибки: 797 - Сервер недоступен."))
            << app.prompts().lastText().toStdString();
        EXPECT_EQ(status.last(), "Обновление невозможно.");
    }
    EXPECT_TRUE(app.desktop().started.empty());
}

// The cause lies in deployment.ini: the message says what failed and names the key, and blames no
// library this program does not have.
TEST_F(Update, UntrustedCertificateWrongAddressOrMissingBundleNameTheirKey)
{
    const QString caFile = gv::test::Certificates::get().caFile;
    const QString missing = app.path("нет такого.pem");
    const QString port = QString::number(peer.port());
    const struct
    {
        const char* name;
        QString url;
        QString caFile;
        QString message;
    } cases[] = {
        {"certificate of another authority", peer.url(), gv::test::Certificates::get().otherCaFile,
         "Не удалось обновить программу: сертификат сервера 127.0.0.1 не является доверенным ("},
        {"plain http", "http://127.0.0.1:" + port + "/webservices/update/", caFile,
         "Не удалось обновить программу: значение [Update] ServiceUrl в файле deployment.ini "
         "(\"http://127.0.0.1:" +
             port + "/webservices/update/\") должно начинаться с https://."},
        {"bare https://", "https://", caFile,
         "Не удалось обновить программу: значение [Update] ServiceUrl в файле deployment.ini (\"https://\") "
         "не "
         "является адресом сервера: адрес начинается с https:// и имени сервера."},
        {"bundle that is not there", peer.url(), missing,
         "Не удалось обновить программу: файл сертификатов \"" + missing +
             "\", заданный значением [Network] CaFile в файле deployment.ini, не найден или не читается."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deployment.updateService = QUrl(c.url);
        deployment.tls.caFile = c.caFile;
        app.prompts().clear();
        runUpdate();
        EXPECT_TRUE(app.prompts().lastText().startsWith(c.message)) << app.prompts().lastText().toStdString();
        EXPECT_FALSE(app.prompts().lastText().contains(".dll")) << "no library of its own is blamed";
        EXPECT_EQ(app.prompts().shown().back().message.icon, gv::Icon::Critical);
        EXPECT_EQ(status.last(), "Обновление невозможно.");
        if (c.caFile == gv::test::Certificates::get().otherCaFile) {
            EXPECT_TRUE(app.prompts().lastText().contains("[Update] ServiceUrl") &&
                        app.prompts().lastText().contains("[Network] CaFile"));
        }
    }
    EXPECT_TRUE(peer.requests().isEmpty());
    EXPECT_TRUE(app.desktop().started.empty());
}

TEST_F(Update, UnconfiguredServiceOrMissingUpdaterSaySoAndSendNothing)
{
    deployment.updateService = QUrl();
    runUpdate();
    EXPECT_EQ(app.prompts().lastText(), "Обновление программы не настроено: в файле deployment.ini не задано "
                                        "значение [Update] ServiceUrl.");

    deployment.updateService = QUrl(peer.url());
    QFile::remove(app.path("Update.exe"));
    runUpdate();
    EXPECT_TRUE(app.prompts().lastText().contains("не найден файл Update.exe"));
    EXPECT_EQ(status.last(), "Обновление невозможно.");
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(Update, MissingAccountIsAskedForThroughTheOrganisationCard)
{
    gv::UserSettings(app.state()).setText(gv::setting::ServicePassword, "");
    int opened = 0;
    app.prompts().answer(Answer::Yes).answer(Answer::No);
    runUpdate([&] {
        ++opened;
        storeAccount("college-8", "новый");
    });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(app.prompts().texts().first().startsWith("Для автоматического получения обновлений"));
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests().first().value("passw").toString(), "новый");
}

TEST_F(Update, AccountQuestionLeavesOutTheValuesThatAreNotGiven)
{
    gv::UserSettings(app.state()).setText(gv::setting::ServiceLogin, "");
    const QString head = "Для автоматического получения обновлений программе необходимо авторизоваться. "
                         "Пожалуйста, введите логин и пароль для доступа к личному кабинету сайта";
    const QString middle = ". С помощью логина и пароля программа сможет автоматически получать обновления. "
                           "Логин и пароль был выслан Вам в письме после заполнения формы заказа или после "
                           "регистрации на сайте. Вы можете восстановить пароль на сайте автоматически, либо "
                           "связаться с отделом продаж";
    const QString tail = ". \"Да\" - ввести, \"Нет\" - отмена обновления программы.";
    const struct
    {
        const char* name;
        QStringList values; // site name, site address, maker, telephone, e-mail
        QString site;
        QString sales;
    } cases[] = {
        {"all given",
         {"Гравелин", "https://maker.test", "ООО «Мервин»", "8-800-1", "sales@maker.test"},
         " Гравелин (https://maker.test)",
         " ООО «Мервин» (телефон 8-800-1, электронная почта sales@maker.test)"},
        {"as shipped, all empty", {"", "", "", "", ""}, "", ""},
        {"no address, no telephone",
         {"Гравелин", "", "ООО «Мервин»", "", "sales@maker.test"},
         " Гравелин",
         " ООО «Мервин» (электронная почта sales@maker.test)"},
        {"only the address and the telephone",
         {"", "https://maker.test", "", "8-800-1", ""},
         " (https://maker.test)",
         " (телефон 8-800-1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deployment.siteName = c.values[0];
        deployment.siteUrl = c.values[1];
        deployment.makerName = c.values[2];
        deployment.salesPhone = c.values[3];
        deployment.salesEmail = c.values[4];
        app.prompts().clear();
        app.prompts().answer(Answer::No);
        runUpdate();
        EXPECT_EQ(app.prompts().lastText(), head + c.site + middle + c.sales + tail);
    }
}

TEST_F(Update, UpdaterThatDoesNotStartIsReported)
{
    app.desktop().result = false;
    app.prompts().answer(Answer::No);
    runUpdate();
    ASSERT_EQ(app.desktop().started.size(), 1U);
    EXPECT_TRUE(app.prompts().lastText().contains(QDir::toNativeSeparators(app.path("Update.exe"))))
        << app.prompts().lastText().toStdString();
    EXPECT_EQ(app.prompts().shown().back().message.icon, gv::Icon::Critical);
    EXPECT_EQ(status.last(), "Обновление не выполнено.");
}

TEST_F(Update, DeclinedOrNeverCompletedAccountCancels)
{
    gv::UserSettings(app.state()).setText(gv::setting::ServiceLogin, "");
    app.prompts().answer(Answer::No);
    runUpdate();
    EXPECT_EQ(status.last(), "Отменено пользователем.");

    int opened = 0;
    for (int i = 0; i < 100; ++i)
        app.prompts().answer(Answer::Yes);
    runUpdate([&] { ++opened; });
    EXPECT_EQ(opened, 100);
    EXPECT_TRUE(app.prompts().exhausted());
    EXPECT_EQ(status.last(), "Отменено пользователем.");
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(Update, UndecryptablePasswordIsSentEmpty)
{
    gv::UserSettings(app.state())
        .setText(gv::setting::ServicePassword, "bm90IGEgc2VhbGVkIHZhbHVlIGF0IGFsbA==");
    app.prompts().answer(Answer::No);
    runUpdate();
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests().first().value("passw").toString(), "");
    ASSERT_EQ(app.desktop().started.size(), 1U);
    EXPECT_EQ(app.desktop().started[0].arguments.at(3), "");
}

TEST_F(Update, FailedBackupIsReportedAndTheUpdaterIsNotStarted)
{
    write(app.path("Шаблоны 2023/Диплом.dot"), "new");
    write(app.path("Шаблоны пользователя"), "a file where the folder should be");
    app.prompts().answer(Answer::Yes);
    runUpdate();
    EXPECT_TRUE(app.prompts().lastText().startsWith("Резервная копия шаблонов не сделана"));
    EXPECT_EQ(status.last(), "Обновление не выполнено.");
    EXPECT_TRUE(app.desktop().started.empty());
}

TEST_F(Update, PasswordReachesNeitherTheLogNorTheSettingsFile)
{
    app.prompts().answer(Answer::No);
    runUpdate();
    peer.setReply("@hang");
    gv::UserSettings(app.state()).setText(gv::setting::ServiceTimeout, "1");
    runUpdate();
    app.settings().sync();
    EXPECT_FALSE(app.logText().contains("секрет-42"));
    EXPECT_FALSE(QString::fromUtf8(read(app.settings().fileName())).contains("секрет-42"));
    EXPECT_FALSE(read(app.settings().fileName()).contains(QByteArray("секрет-42").toPercentEncoding()));
}

TEST_F(Update, RealUpdaterScriptReceivesItsFiveArguments)
{
    const QString updater = app.path("Update.exe");
    write(updater, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$2/args.txt\"\n");
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    gv::SystemDesktop desktop;
    gv::AppState state(app.state().paths, app.settings(), app.prompts(), desktop, app.log());
    storeAccount("college \"7\"", "with space; $HOME");
    app.prompts().answer(Answer::No);
    gv::updateProgram(state, deployment, {});
    ASSERT_TRUE(gv::test::waitUntil([&] { return QFileInfo::exists(app.path("args.txt")); }));
    gv::test::waitUntil([&] { return read(app.path("args.txt")).count('\n') >= 5; });
    EXPECT_EQ(QString::fromUtf8(read(app.path("args.txt"))).split('\n', Qt::SkipEmptyParts),
              (QStringList{gv::productName(), app.folder(), "college \"7\"", "with space; $HOME",
                           QCoreApplication::applicationFilePath()}));
}

TEST(ManualService, OnlyAnAnswerWithoutAnErrorLeadsToTheOnlineManual)
{
    HttpsPeer peer;
    gv::Deployment deployment;
    deployment.tls.caFile = gv::test::Certificates::get().caFile;
    EXPECT_FALSE(gv::manualServiceAnswers(deployment, gv::productName())) << "not configured";
    EXPECT_TRUE(peer.requests().isEmpty());

    deployment.updateService = QUrl(peer.url());
    const struct
    {
        QByteArray reply;
        bool online;
    } cases[] = {{"7.5.2", true}, {"N|Программа не найдена", false}, {"N ошибка", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        peer.setReply(c.reply);
        EXPECT_EQ(gv::manualServiceAnswers(deployment, gv::productName()), c.online);
    }
    ASSERT_FALSE(peer.requests().isEmpty());
    EXPECT_EQ(peer.requests().last().value("mode").toString(), "getVersion");
    EXPECT_EQ(peer.requests().last().value("prog").toString(), gv::productName());

    deployment.updateService =
        QUrl(QStringLiteral("https://127.0.0.1:%1/webservices/update/").arg(gv::test::closedPort()));
    EXPECT_FALSE(gv::manualServiceAnswers(deployment, gv::productName())) << "nothing listening";
}

TEST(UpdateTimeout, LeadingNumberRoundedHalfToEven)
{
    const std::pair<QString, int> cases[] = {
        {"", 150},  {"0", 150},     {"abc", 150}, {"12.5", 12},         {"13.5", 14}, {"-5", -5},
        {"30", 30}, {"45 сек", 45}, {" 20", 20},  {"99999999999", 150}, {"7.4x", 7},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(gv::updateTimeout(stored), expected) << stored.toStdString();
}

TEST(UpdateRefusal, ServiceFailureTextAndTrailerAreRemoved)
{
    const QString service = QStringLiteral("https://updates.test/webservices/update/");
    const std::pair<QString, QString> cases[] = {
        {"N|", kCritical + "\nСообщение: "},
        {"N|Ошибка запроса о возможности отправки пакета на сервере " + service +
             ". Проверьте интернет-подключение.\r\nОтправка невозможна.",
         kCritical + "\nСообщение: "},
        {"N|Лицензия истекла\r\nОтправка невозможна.", kCritical + "\nСообщение: Лицензия истекла"},
        {"Y ", kCritical + "\nСообщение: Y "},
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(gv::updateRefusalMessage(reply, service), expected) << reply.toStdString();
}

TEST(RefreshUpdater, NewerCopyFromWinSysReplacesTheUpdater)
{
    gv::test::TestApp app;
    const gv::Paths& paths = app.state().paths;
    write(app.path("Update.exe"), "old");
    gv::refreshUpdater(paths);
    EXPECT_EQ(read(app.path("Update.exe")), "old") << "no WinSys";
    QDir().mkpath(app.path("WinSys"));
    gv::refreshUpdater(paths);
    EXPECT_EQ(read(app.path("Update.exe")), "old") << "WinSys without an updater";
    write(app.path("WinSys/Update.exe"), "new");
    gv::refreshUpdater(paths);
    EXPECT_EQ(read(app.path("Update.exe")), "new");
}

TEST(UpdateNews, PageIsUnescapedCutAtTheInstalledVersionAndStrippedOfLinks)
{
    const auto page = [](const QString& body) { return "<HTML><body>" + body + "</body></HTML>"; };
    const struct
    {
        const char* name;
        QString news;
        QString expected;
    } cases[] = {
        {"no installed version", "7.6.0 новое&lt;br&gt;7.5.9 старое", page("7.6.0 новое<br>7.5.9 старое")},
        {"cut before the installed entry",
         "&lt;b&gt;7.5.3&lt;/b&gt; новое&lt;br&gt;&lt;b&gt;7.5.2&lt;/b&gt; старое",
         page("<b>7.5.3</b> новое")},
        {"a longer version is not the installed one", "7.5.21 новое&lt;br&gt;&lt;b&gt;7.5.2&lt;/b&gt; старое",
         page("7.5.21 новое")},
        {"version at the very start", "7.5.2 старое&lt;br&gt;", page("7.5.2 старое<br>")},
        {"escapes act one after the other", "a &amp;lt; b", page("a < b")},
        {"link keeps its text", "&lt;a href=\"https://x.test/f\"&gt;Скачать&lt;/a&gt; сейчас",
         page("Скачать сейчас")},
        {"the all-changes link goes", "7.6.0&lt;a href=\"x\"&gt;Смотреть все изменения &gt;&gt;&lt;/a&gt;",
         page("7.6.0")},
        {"unclosed link stays", "&lt;a href=x&gt;текст", page("<a href=x>текст")},
        {"empty news", "", page("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gv::updateNewsPage(c.news, "7.5.2"), c.expected) << c.name;
}

} // namespace

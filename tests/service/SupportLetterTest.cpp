#include "Peers.h"

#include "core/Log.h"
#include "platform/sql/Database.h"
#include "service/MailChecks.h"
#include "service/SupportLetter.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using gv::Answer;
using gv::test::child;
using gv::test::SmtpPeer;

const QString kSupport = QStringLiteral("support@maker.test");

QString silentServer(const QString& server, int seconds)
{
    return QStringLiteral("При отправке сообщения произошла ошибка: почтовый сервер ") + server +
           QStringLiteral(" (значение [Mail] Server в файле deployment.ini) не ответил за %1 с. Повторите "
                          "попытку позже.")
               .arg(seconds);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class Letter : public testing::Test
{
protected:
    gv::Deployment deploymentFor(const QString& server)
    {
        gv::Deployment d;
        d.supportMailbox = kSupport;
        d.siteUrl = QStringLiteral("https://maker.test");
        d.mail = {.server = QUrl(server), .mailbox = SmtpPeer::user, .password = SmtpPeer::password};
        d.tls.caFile = gv::test::Certificates::get().caFile;
        return d;
    }

    std::unique_ptr<gv::SupportLetter> open(const gv::Deployment& deployment)
    {
        auto letter = std::make_unique<gv::SupportLetter>(app.state(), deployment);
        letter->show();
        return letter;
    }

    // A letter that passes every check.
    void fill(gv::SupportLetter& letter)
    {
        child<QLineEdit>(&letter, "Text1")->setText("Не печатается приложение");
        child<QLineEdit>(&letter, "Text4")->setText("Петрова Анна Сергеевна");
        gv::test::typeInto(child<QLineEdit>(&letter, "Text5"), "anna.petrova@college.test");
        gv::test::typeInto(child<QLineEdit>(&letter, "Text6"), "college-7");
        child<QPlainTextEdit>(&letter, "Text2")->setPlainText("Строка один\nСтрока два");
    }

    void attach(gv::SupportLetter& letter, int slot, const QString& path)
    {
        app.prompts().answerFile(path);
        gv::test::click(child<QPushButton>(&letter, QStringLiteral("Command1_%1").arg(slot)));
    }

    gv::test::TestApp app;
};

TEST_F(Letter, ServerReceivesTheLetterWithCyrillicSubjectChosenFileAndLog)
{
    for (const bool implicitTls : {false, true}) {
        SCOPED_TRACE(implicitTls ? "smtps" : "STARTTLS");
        SmtpPeer peer(implicitTls);
        app.log().write("Запись журнала до письма");
        write(app.path("отчёт.txt"), "Ошибка печати\n");
        auto letter = open(deploymentFor(peer.url()));
        fill(*letter);
        attach(*letter, 1, app.path("отчёт.txt"));
        EXPECT_EQ(child<QLineEdit>(letter.get(), "Text3_1")->text(), "отчёт.txt");

        gv::test::click(child<QPushButton>(letter.get(), "Ok"));

        ASSERT_EQ(peer.letters().size(), 1) << app.prompts().lastText().toStdString();
        const QJsonObject got = peer.letters().first();
        EXPECT_EQ(got.value("login").toString(), SmtpPeer::user);
        EXPECT_EQ(got.value("from").toString(), SmtpPeer::user);
        EXPECT_EQ(got.value("to").toArray().first().toString(), kSupport);
        EXPECT_EQ(got.value("subject").toString(), "Не печатается приложение");
        EXPECT_EQ(got.value("charset").toString(), "koi8-r");
        EXPECT_EQ(got.value("text").toString().trimmed(),
                  letter->letterText().replace("\r\n", "\n").replace("\n", "\r\n"));
        EXPECT_TRUE(got.value("text").toString().startsWith(
            "Программа: Гравелин ФГОС СПО Версии:7.5.2\r\nФИО пользователя: Петрова Анна Сергеевна\r\n"));
        const QJsonObject files = got.value("attachments").toObject();
        EXPECT_EQ(QByteArray::fromBase64(files.value("отчёт.txt").toString().toLatin1()), "Ошибка печати\n");
        ASSERT_TRUE(files.contains("logger"));
        EXPECT_TRUE(
            QByteArray::fromBase64(files.value("logger").toString().toLatin1()).contains("Отправка письма"));
        EXPECT_TRUE(app.prompts().lastText().startsWith("Сообщение успешно отправлено."));
        EXPECT_EQ(letter->result(), QDialog::Accepted);
        app.prompts().clear();
    }
}

TEST_F(Letter, LetterHasItsOwnMessageIdAndCrlfLineEndsThroughout)
{
    SmtpPeer peer;
    for (int n = 0; n < 2; ++n) {
        auto letter = open(deploymentFor(peer.url()));
        fill(*letter);
        child<QPlainTextEdit>(letter.get(), "Text2")->setPlainText("Первая\nВторая\n\nЧетвертая");
        gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    }
    ASSERT_EQ(peer.letters().size(), 2);
    QStringList ids;
    for (const QJsonObject& got : peer.letters()) {
        const QString id = got.value("message_id").toString();
        EXPECT_TRUE(QRegularExpression("^<[^<>@\\s]+@college\\.test>$").match(id).hasMatch())
            << id.toStdString();
        ids.append(id);
        const QString text = got.value("text").toString();
        EXPECT_TRUE(text.contains("Текст сообщения: \r\nПервая\r\nВторая\r\n\r\nЧетвертая"))
            << text.toStdString();
        EXPECT_FALSE(QRegularExpression("[^\\r]\\n|^\\n|\\r[^\\n]").match(text).hasMatch())
            << text.toStdString();
    }
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(Letter, LoginLabelWithoutASiteEndsWithoutABlank)
{
    gv::Deployment d = deploymentFor({});
    d.siteUrl.clear();
    auto letter = open(d);
    QString caption;
    for (auto* l : letter->findChildren<QLabel*>())
        if (l->buddy() == child<QLineEdit>(letter.get(), "Text6"))
            caption = l->text();
    EXPECT_EQ(caption, "! Логин для входа на сайт");
    fill(*letter);
    child<QLineEdit>(letter.get(), "Text6")->clear();
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_EQ(app.prompts().lastText(),
              "Необходимо обязательно заполнить поле \"! Логин для входа на сайт\".");
}

TEST_F(Letter, TextOutsideKoi8GoesAsUtf8)
{
    SmtpPeer peer;
    auto letter = open(deploymentFor(peer.url()));
    fill(*letter);
    child<QPlainTextEdit>(letter.get(), "Text2")->setPlainText("Ӛ — знак вне KOI8-R €");
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    ASSERT_EQ(peer.letters().size(), 1);
    EXPECT_EQ(peer.letters().first().value("charset").toString(), "utf-8");
    EXPECT_TRUE(peer.letters().first().value("text").toString().contains("Ӛ — знак вне KOI8-R €"));
}

TEST_F(Letter, FailedSendingKeepsTheWindowOpenWithItsTextAndSavesTheFields)
{
    const struct
    {
        const char* name;
        std::function<QString()> server;
        QString refuse;
        QString message;
    } cases[] = {
        {"server down",
         [] { return QStringLiteral("smtp://127.0.0.1:%1").arg(gv::test::closedPort()); },
         {},
         "При отправке сообщения произошла ошибка. Проверьте интернет соединение или повторите попытку "
         "позже."},
        {"letter refused", {}, "554", "SMTP сервер ответил отказом"},
        {"letter deferred",
         {},
         "451",
         "Превышен лимит отправок сообщений в техническую поддержку. Попробуйте позже."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SmtpPeer> peer;
        if (!c.server)
            peer = std::make_unique<SmtpPeer>(false, c.refuse);
        auto letter = open(deploymentFor(c.server ? c.server() : peer->url()));
        fill(*letter);
        gv::test::click(child<QPushButton>(letter.get(), "Ok"));
        EXPECT_EQ(app.prompts().lastText(), c.message);
        EXPECT_TRUE(letter->isVisible());
        EXPECT_EQ(child<QPlainTextEdit>(letter.get(), "Text2")->toPlainText(), "Строка один\nСтрока два");
        EXPECT_TRUE(child<QPushButton>(letter.get(), "Ok")->isEnabled());
        EXPECT_EQ(app.settings().text("User", "mailTPNaim"), "Петрова Анна Сергеевна");
        EXPECT_EQ(app.settings().text("User", "mailTPmail"), "anna.petrova@college.test");
        app.prompts().clear();
    }
}

// A server that takes the letter and never answers: the sending is given up once nothing has
// moved for the stall time, or sooner by the user; either way the window stays as it was.
TEST_F(Letter, StalledSendingShowsItsProgressAndEndsByTheStallOrTheUser)
{
    SmtpPeer peer(false, "stall");
    auto letter = open(deploymentFor(peer.url()));
    fill(*letter);
    letter->setStallSeconds(2);
    bool progressShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* progress = letter->findChild<QProgressDialog*>("frmTPmailProgress"))
            progressShown = progressShown || progress->isVisible();
    });
    watch.start(50);
    QElapsedTimer clock;
    clock.start();
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(app.prompts().lastText(), silentServer(peer.url(), 2));
    app.prompts().clear();

    letter->setStallSeconds(60);
    QTimer::singleShot(700, [&] {
        if (auto* progress = letter->findChild<QProgressDialog*>("frmTPmailProgress"))
            gv::test::click(progress->findChild<QPushButton*>());
    });
    clock.restart();
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_LT(clock.elapsed(), 30000) << "cancelled, not waited out";
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    EXPECT_TRUE(letter->isVisible());
    EXPECT_TRUE(child<QPushButton>(letter.get(), "Ok")->isEnabled());
    EXPECT_TRUE(peer.letters().isEmpty());
}

// A server that takes the connection and never says a word is named as deployment.ini gives it,
// and not taken for the user's own connection.
TEST_F(Letter, AServerThatAcceptsAndNeverAnswersIsNamedAsSilent)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString server = QStringLiteral("smtp://127.0.0.1:%1").arg(silent.serverPort());
    auto letter = open(deploymentFor(server));
    fill(*letter);
    letter->setStallSeconds(2);
    QElapsedTimer clock;
    clock.start();
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(app.prompts().lastText(), silentServer(server, 2));
    EXPECT_TRUE(letter->isVisible());
    EXPECT_TRUE(child<QPushButton>(letter.get(), "Ok")->isEnabled());
}

TEST_F(Letter, EnterInALineSendsAndChoosesNoFile)
{
    auto letter = open(gv::Deployment{});
    fill(*letter);
    QLineEdit* subject = child<QLineEdit>(letter.get(), "Text1");
    subject->setFocus();
    QTest::keyClick(subject, Qt::Key_Return);
    EXPECT_TRUE(app.prompts().fileQueries.empty());
    EXPECT_TRUE(app.prompts().lastText().startsWith("Отправка писем в техническую поддержку не настроена"))
        << app.prompts().lastText().toStdString();
}

TEST_F(Letter, WrongAuthenticationOrCertificateIsNotReportedAsSent)
{
    SmtpPeer peer;
    gv::Deployment wrongPassword = deploymentFor(peer.url());
    wrongPassword.mail.password = "не тот";
    gv::Deployment otherAuthority = deploymentFor(peer.url());
    otherAuthority.tls.caFile = gv::test::Certificates::get().otherCaFile;
    const std::pair<gv::Deployment, QString> cases[] = {
        {wrongPassword, "SMTP сервер ответил отказом"},
        {otherAuthority,
         "При отправке сообщения произошла ошибка: сертификат сервера 127.0.0.1 не является доверенным ("},
    };
    for (const auto& [deployment, message] : cases) {
        auto letter = open(deployment);
        fill(*letter);
        gv::test::click(child<QPushButton>(letter.get(), "Ok"));
        EXPECT_TRUE(app.prompts().lastText().startsWith(message)) << app.prompts().lastText().toStdString();
        EXPECT_TRUE(letter->isVisible());
    }
    EXPECT_TRUE(app.prompts().lastText().contains("[Mail] Server") &&
                app.prompts().lastText().contains("[Network] CaFile"));
    EXPECT_TRUE(peer.letters().isEmpty());
    app.settings().sync();
    QFile settings(app.settings().fileName());
    const QString stored =
        settings.open(QIODevice::ReadOnly) ? QString::fromUtf8(settings.readAll()) : QString();
    for (const QString& secret : {SmtpPeer::password, QStringLiteral("не тот")}) {
        EXPECT_FALSE(app.logText().contains(secret));
        EXPECT_FALSE(stored.contains(secret));
    }
}

TEST_F(Letter, UnconfiguredAccountSendsNothingAndSaysSo)
{
    gv::Deployment empty;
    auto letter = open(empty);
    fill(*letter);
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        "Отправка писем в техническую поддержку не настроена: в файле deployment.ini не задано значение "))
        << app.prompts().lastText().toStdString();
    EXPECT_TRUE(letter->isVisible());
}

// A value that is given but wrong is named as wrong, with the key to mend; a missing one by its
// own key alone.
TEST_F(Letter, WrongOrMissingMailValuesAreNamed)
{
    const QString missing = app.path("нет такого.pem");
    const auto with = [&](const QString& server, const QString& caFile, const QString& mailbox) {
        gv::Deployment d = deploymentFor(server);
        d.tls.caFile = caFile;
        d.mail.mailbox = mailbox;
        return d;
    };
    const QString ca = gv::test::Certificates::get().caFile;
    const struct
    {
        const char* name;
        gv::Deployment deployment;
        QString message;
    } cases[] = {
        {"https address", with("https://mail.test:465", ca, SmtpPeer::user),
         "Отправка писем в техническую поддержку не настроена: значение [Mail] Server в файле deployment.ini "
         "(\"https://mail.test:465\") должно начинаться с smtps:// или smtp://."},
        {"no server name", with("smtps://", ca, SmtpPeer::user),
         "Отправка писем в техническую поддержку не настроена: значение [Mail] Server в файле deployment.ini "
         "(\"smtps://\") не является адресом сервера: адрес начинается с smtps:// или smtp:// и имени "
         "сервера."},
        {"bundle that is not there", with("smtps://127.0.0.1:1", missing, SmtpPeer::user),
         "Отправка писем в техническую поддержку не настроена: файл сертификатов \"" + missing +
             "\", заданный значением [Network] CaFile в файле deployment.ini, не найден или не читается."},
        {"no sending mailbox", with("smtps://127.0.0.1:1", ca, ""),
         "Отправка писем в техническую поддержку не настроена: в файле deployment.ini не задано значение "
         "[Mail] Mailbox."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto letter = open(c.deployment);
        fill(*letter);
        gv::test::click(child<QPushButton>(letter.get(), "Ok"));
        EXPECT_EQ(app.prompts().lastText(), c.message);
        EXPECT_TRUE(letter->isVisible());
        app.prompts().clear();
    }
}

TEST_F(Letter, SealedPasswordThatDoesNotOpenIsNamed)
{
    gv::Deployment d = deploymentFor(QStringLiteral("smtps://127.0.0.1:1"));
    d.mail.password.clear();
    d.mailPasswordUnsealed = true;
    auto letter = open(d);
    fill(*letter);
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_TRUE(app.prompts().lastText().contains("SealedPassword"))
        << app.prompts().lastText().toStdString();
    EXPECT_TRUE(letter->isVisible());
}

TEST_F(Letter, UnreadableAttachmentSendsNothing)
{
    SmtpPeer peer;
    QDir().mkpath(app.path("не файл.txt")); // exists, yet no one can read it as a file
    auto letter = open(deploymentFor(peer.url()));
    fill(*letter);
    attach(*letter, 0, app.path("не файл.txt"));
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_TRUE(peer.letters().isEmpty());
    EXPECT_TRUE(app.prompts().lastText().contains("приложенный файл занят другим процессом"));
    EXPECT_TRUE(letter->isVisible());
}

TEST_F(Letter, OpenDatabaseGoesAsACopyAndKeepsItsLock)
{
    SmtpPeer peer;
    const QString dbPath = app.path("gv.mdb");
    app.state().mainDb = gv::sql::Database::open(dbPath, gv::sql::Database::Mode::Create);
    app.state().db().execute("CREATE TABLE T (A TEXT)");
    app.state().db().execute("INSERT INTO T VALUES ('строка')");
    auto letter = open(deploymentFor(peer.url()));
    fill(*letter);
    attach(*letter, 0, dbPath);
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));

    ASSERT_EQ(peer.letters().size(), 1);
    const QByteArray copy = QByteArray::fromBase64(
        peer.letters().first().value("attachments").toObject().value("gv.mdb").toString().toLatin1());
    EXPECT_TRUE(copy.startsWith("SQLite format 3"));
    // Another process is still refused: reading the file through a second handle would have dropped
    // the lock.
    QByteArray output;
    EXPECT_NE(gv::test::run("/usr/bin/python3",
                            {"-c",
                             "import sqlite3,sys; sqlite3.connect(sys.argv[1], timeout=0).execute('SELECT * "
                             "FROM T').fetchall()",
                             dbPath},
                            &output),
              0);
    EXPECT_TRUE(output.contains("locked")) << output.toStdString();
    EXPECT_EQ(app.state().db().scalar("SELECT A FROM T").toString(), "строка");
}

TEST_F(Letter, RequiredFieldsAreCheckedInOrderAndQuoteTheirLabel)
{
    auto letter = open(deploymentFor({}));
    fill(*letter);
    const struct
    {
        const char* field;
        QString caption;
    } cases[] = {
        {"Text1", "! Тема сообщения"},
        {"Text4", "! Ваши фамилия, имя, отчество"},
        {"Text5", "! Эл. почта для обратной связи"},
        {"Text6", "! Логин для входа на сайт https://maker.test"},
    };
    for (const auto& c : cases) {
        auto* edit = child<QLineEdit>(letter.get(), c.field);
        const QString kept = edit->text();
        edit->setText("   ");
        gv::test::click(child<QPushButton>(letter.get(), "Ok"));
        EXPECT_EQ(app.prompts().lastText(), "Необходимо обязательно заполнить поле \"" + c.caption + "\".");
        edit->setText(kept);
    }
    child<QPlainTextEdit>(letter.get(), "Text2")->clear();
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_EQ(app.prompts().lastText(), "Необходимо обязательно заполнить поле \"! Текст сообщения\".");
    EXPECT_FALSE(app.logText().contains("Отправка письма в ТП"));
}

TEST_F(Letter, TelephoneChoiceChangesLabelCheckAndLetterLine)
{
    app.settings().setValue("User", "mailOrTelTPmail", "1");
    auto letter = open({});
    EXPECT_TRUE(child<QRadioButton>(letter.get(), "Option1_1")->isChecked());
    EXPECT_EQ(child<QLabel>(letter.get(), "Label5")->text(), "! Телефон для обратной связи");
    fill(*letter);
    child<QLineEdit>(letter.get(), "Text5")->setText("+7 900 123");
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_EQ(app.prompts().lastText(), "Сообщение не отправлено. Введенный номер телефона некорректен. ");
    child<QLineEdit>(letter.get(), "Text5")->setText("8(495)123-45-67");
    EXPECT_TRUE(letter->letterText().contains("\r\nТелефон для обратной связи: 8(495)123-45-67\r\n"));
    child<QRadioButton>(letter.get(), "Option1_0")->click();
    EXPECT_EQ(child<QLabel>(letter.get(), "Label5")->text(), "! Эл. почта для обратной связи");
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_EQ(
        app.prompts().lastText(),
        "Сообщение не отправлено. Введенная электронная почта некорректна. 8(495)123-45-67: Встречаются "
        "невалидные символы!");
}

TEST_F(Letter, MissingChosenFileIsDroppedOnlyWhenTheUserAgrees)
{
    SmtpPeer peer;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write(app.path(name), name);
    auto letter = open(deploymentFor(peer.url()));
    fill(*letter);
    attach(*letter, 0, app.path("a.txt"));
    attach(*letter, 1, app.path("b.txt"));
    attach(*letter, 2, app.path("c.txt"));
    QFile::remove(app.path("b.txt"));
    app.prompts().answer(Answer::No);
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    EXPECT_TRUE(peer.letters().isEmpty());
    app.prompts().answer(Answer::Yes);
    gv::test::click(child<QPushButton>(letter.get(), "Ok"));
    ASSERT_EQ(peer.letters().size(), 1);
    const QStringList names = peer.letters().first().value("attachments").toObject().keys();
    EXPECT_TRUE(names.contains("a.txt") && names.contains("c.txt") && !names.contains("b.txt"))
        << names.join(",").toStdString();
}

// By keys: Tab leaves the text for the next field and Ctrl+Tab types a tab; Esc closes an untouched
// letter at once, and asks before what was typed is lost.
TEST_F(Letter, TabLeavesTheTextAndEscAsksBeforeTypedTextIsLost)
{
    auto untouched = open({});
    QTest::keyClick(untouched.get(), Qt::Key_Escape);
    EXPECT_FALSE(untouched->isVisible());
    EXPECT_TRUE(app.prompts().shown().empty());

    auto letter = open({});
    ASSERT_TRUE(QTest::qWaitForWindowActive(letter.get()));
    auto* text = child<QPlainTextEdit>(letter.get(), "Text2");
    text->setFocus();
    ASSERT_TRUE(text->hasFocus());
    gv::test::typeKeys(text, QStringLiteral("Не печатается"));
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_FALSE(text->hasFocus());
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_Tab, QStringLiteral("\t"), Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Не печатается\t"));
    EXPECT_TRUE(text->hasFocus());

    app.prompts().answer(Answer::No);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(letter->isVisible());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Не печатается\t"));
    ASSERT_EQ(app.prompts().shown().size(), 1u);
    app.prompts().answer(Answer::Yes);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(letter->isVisible());
    EXPECT_EQ(app.prompts().shown().size(), 2u);
}

TEST_F(Letter, ClearingASlotAsksFirst)
{
    write(app.path("a.txt"), "a");
    auto letter = open({});
    attach(*letter, 2, app.path("a.txt"));
    app.prompts().answer(Answer::No).answer(Answer::Yes);
    gv::test::click(child<QPushButton>(letter.get(), "Command2_2"));
    EXPECT_EQ(child<QLineEdit>(letter.get(), "Text3_2")->text(), "a.txt");
    gv::test::click(child<QPushButton>(letter.get(), "Command2_2"));
    EXPECT_EQ(child<QLineEdit>(letter.get(), "Text3_2")->text(), "");
    EXPECT_EQ(app.prompts().lastText(), "Очистить поле?");
    EXPECT_TRUE(letter->attachments().filter("a.txt").isEmpty());
}

TEST(MailChecks, AddressListIsJudgedByItsLastPart)
{
    const struct
    {
        QString email;
        bool valid;
        QString reason;
    } cases[] = {
        {"Anna@College.RU", true, ""},
        {"a@b.cd", false, "a@b.cd: Слишком короткая!"},
        {"ab@c.de", true, ""},
        {"анна@college.ru", false, "анна@college.ru: Встречаются невалидные символы!"},
        {"anna @college.ru", false, "anna @college.ru: Встречаются невалидные символы!"},
        {"anna.college", false, "anna.college: Отсутствуют @ или .!"},
        {"an@na@college.ru", false, "an@na@college.ru: Очень много @!"},
        {"anna@college..ru", false, "anna@college..ru: Невалидная электронная почта!"},
        {".anna@college.ru", false, ".anna@college.ru: Невалидная электронная почта!"},
        {"anna@.college", false, "anna@.college: Невалидная электронная почта!"},
        {"anna@college.abcdefghij", true, ""},
        {"anna@college.abcdefghijk", false, "anna@college.abcdefghijk: Суффикс слишком длинный!"},
        {"anna@college.r", false, "anna@college.r: Суффикс слишком короткий!"},
        {"bad;anna@college.ru", true, ""},
        {"anna@college.ru;", true, ""},
        {";", false, "Адрес не указан!"},
    };
    for (const auto& c : cases) {
        QString reason = "unchanged";
        EXPECT_EQ(gv::isValidEmailAddress(c.email, reason), c.valid) << c.email.toStdString();
        EXPECT_EQ(reason, c.reason) << c.email.toStdString();
    }
}

TEST(MailChecks, TelephonePatterns)
{
    const std::pair<QString, bool> cases[] = {
        {"1234567", false},      {"12345678", true},         {"8(495)123-45-67", true},
        {"8(495)1234567", true}, {"8 495 123-45-67", false}, {"+74951234567", false},
        {"123-45-67", false},    {"x\n84951234567", true},
    };
    for (const auto& [phone, valid] : cases)
        EXPECT_EQ(gv::isValidPhone(phone), valid) << phone.toStdString();
}

} // namespace

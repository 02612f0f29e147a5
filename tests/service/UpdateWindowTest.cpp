#include "Peers.h"

#include "core/SettingsCatalogue.h"
#include "service/ServiceCommands.h"
#include "service/UpdateWindow.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using gv::UpdateWindow;
using gv::test::child;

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

class Window : public testing::Test
{
protected:
    Window() { app.state().status = &status; }
    gv::test::TestApp app;
    StatusRecorder status;
};

TEST_F(Window, NewsModeShowsTheNewerNewsAndItsButtonRunsTheUpdate)
{
    gv::test::HttpsPeer peer;
    peer.setReply("N|Срок истек");
    write(app.path("Update.exe"), "");
    gv::UserSettings(app.state()).setText(gv::setting::ServiceLogin, "college-7");
    gv::UserSettings(app.state()).setServicePassword("p");
    gv::Deployment deployment;
    deployment.updateService = QUrl(peer.url());
    deployment.tls.caFile = gv::test::Certificates::get().caFile;
    QPointer<UpdateWindow> window =
        new UpdateWindow(app.state(), deployment, UpdateWindow::Mode::News, nullptr);
    window->showNews("&lt;b&gt;9.0.0&lt;/b&gt; Новый бланк&lt;br&gt;&lt;b&gt;" + gv::programVersion() +
                     "&lt;/b&gt; Старое&lt;script&gt;alert(1)&lt;/script&gt;");
    window->show();

    EXPECT_EQ(window->windowTitle(), "Информация об обновлениях");
    EXPECT_EQ(child<QTextBrowser>(window, "WebBrowser1")->toPlainText(), "9.0.0 Новый бланк");
    EXPECT_TRUE(child<QLabel>(window, "Text2")->isVisible());
    EXPECT_TRUE(child<QLabel>(window, "Text2")->text().contains("\"" + gv::productName() + "\""));
    // The rights this system asks for, on the folder the update writes to.
    EXPECT_TRUE(child<QLabel>(window, "Text2")->text().contains(QDir::toNativeSeparators(app.folder())))
        << child<QLabel>(window, "Text2")->text().toStdString();
    EXPECT_FALSE(child<QLabel>(window, "Text2")->text().contains("Windows"));

    bool result = false;
    QObject::connect(window, &QDialog::finished, [&] { result = window->dialogResult(); });
    gv::test::click(child<QPushButton>(window, "Ok"));
    EXPECT_TRUE(app.prompts().lastText().endsWith("Сообщение: Срок истек"));
    EXPECT_EQ(status.last, "Обновление не выполнено.");
    EXPECT_TRUE(result) << "the window answers -1 also when the update did not go ahead";
    EXPECT_TRUE(gv::test::waitUntil([&] { return window.isNull(); }));
}

TEST_F(Window, CommandWithoutAServiceShowsTheWindowWithNoNews)
{
    gv::showUpdateNews(app.state(), nullptr, {}, {});
    UpdateWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<UpdateWindow*>(w); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(child<QTextBrowser>(window, "WebBrowser1")->toPlainText(), "");
    gv::test::click(child<QPushButton>(window, "Cancel"));
    EXPECT_EQ(status.last, "Отменено пользователем.");
    EXPECT_FALSE(window->dialogResult());
}

// The news request runs aside under a progress window while the program keeps answering; an answer
// that is no news is told as what it is, naming the service, and opens no news window.
TEST_F(Window, TheNewsRequestKeepsTheProgramAnsweringAndShowsNothingElseAsNews)
{
    gv::test::HttpsPeer peer;
    app.state().paths.configFolder = app.folder();
    write(app.path("deployment.ini"), ("[Update]\nServiceUrl=" + peer.url() +
                                       "\n[Network]\nCaFile=" + gv::test::Certificates::get().caFile + "\n")
                                          .toUtf8());
    const QString service =
        QStringLiteral("Информация об обновлениях не получена: сервер обновлений ") + peer.url();
    const struct
    {
        const char* name;
        QByteArray reply;
        QString message; // "" for news
    } cases[] = {
        {"news", "&lt;b&gt;9.0.0&lt;/b&gt; Новый бланк", {}},
        {"garbage", QByteArray("\xff\xfe\x81\x00\x9c\xd0garbage\x01\xc3", 17),
         QStringLiteral("Информация об обновлениях не получена: ответ, который прислал сервер обновлений ") +
             peer.url() + QStringLiteral(", не является текстом и не может быть прочитан.")},
        {"empty", "", service + QStringLiteral(" прислал пустой ответ.")},
        {"silent", "@hang", service + QStringLiteral(" не ответил за 15 с.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        peer.setReply(c.reply);
        app.prompts().clear();
        int ticks = 0;
        bool progressShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++ticks;
            for (QWidget* w : QApplication::topLevelWidgets())
                progressShown = progressShown || (w->objectName() == u"frmServiceProgress" && w->isVisible());
        });
        watch.start(20);
        gv::showUpdateNews(app.state(), nullptr, {}, {});
        watch.stop();
        if (c.reply == "@hang") {
            EXPECT_TRUE(progressShown);
            EXPECT_GT(ticks, 100) << "the program did not answer while the service was asked";
        }
        UpdateWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<UpdateWindow*>(w); found && found->isVisible())
                window = found;
        if (c.message.isEmpty()) {
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(child<QTextBrowser>(window, "WebBrowser1")->toPlainText(), "9.0.0 Новый бланк");
            EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        EXPECT_EQ(window, nullptr) << "no news window for an answer that is no news";
        EXPECT_EQ(app.prompts().lastText(), c.message);
        EXPECT_EQ(status.last, "Информация об обновлениях не получена.");
        if (window)
            window->close();
    }
}

TEST_F(Window, GuidePageFollowsLocalLinksAndHandsOthersToTheBrowser)
{
    QDir().mkpath(app.path("Инструкция"));
    write(app.path("Инструкция/index.htm"),
          "<html><body><p>Как получить подпись</p><a href=\"step2.htm\">Далее</a></body></html>");
    write(app.path("Инструкция/step2.htm"), "<html><body><p>Шаг второй</p></body></html>");
    UpdateWindow window(app.state(), {}, UpdateWindow::Mode::SigningGuide, nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.showPage(app.path("Инструкция/index.htm"));
    auto* browser = child<gv::PageBrowser>(&window, "WebBrowser1");
    EXPECT_EQ(window.windowTitle(), "Инструкция по запросу ЭП");
    EXPECT_EQ(child<QPushButton>(&window, "Ok")->text(), "Установить");
    EXPECT_TRUE(browser->toPlainText().contains("Как получить подпись"));

    Q_EMIT browser->anchorClicked(QUrl("step2.htm"));
    EXPECT_TRUE(browser->toPlainText().contains("Шаг второй"));
    Q_EMIT browser->anchorClicked(QUrl("https://maker.test/sealkit"));
    ASSERT_EQ(app.desktop().openedUrls.size(), 1);
    EXPECT_EQ(app.desktop().openedUrls.first(), QUrl("https://maker.test/sealkit"));
    EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")).isValid());

    window.show();
    gv::test::click(child<QPushButton>(&window, "Ok"));
    EXPECT_TRUE(app.prompts().lastText().contains("[Signing] ToolUrl"))
        << "unconfigured: says so, stays open";
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Window, WebPagesOpenInTheBrowserOrSayTheyAreNotConfigured)
{
    const QString setting = QStringLiteral("[Support] RemotePageUrl");
    EXPECT_TRUE(gv::showWebPage(app.state(), nullptr, QUrl("https://support.test/remote"), setting, false));
    ASSERT_EQ(app.desktop().openedUrls.size(), 1);
    EXPECT_FALSE(gv::showWebPage(app.state(), nullptr, QUrl(), setting, false));
    EXPECT_EQ(app.prompts().lastText(),
              "Открытие страницы не настроено: в файле deployment.ini не задано значение "
              "[Support] RemotePageUrl.");
    EXPECT_EQ(app.desktop().openedUrls.size(), 1);
}

TEST(Deployment, ReadsEveryKeyAndShipsEmpty)
{
    gv::test::TestApp app;
    write(app.path("deployment.ini"), "; comment\n[Update]\nServiceUrl = https://u.test/webservices/update/\n"
                                      "SiteName=Сайт, разработчика\n[Mail]\nServer=smtps://mail.test:465\n"
                                      "Mailbox=tp@u.test\nPassword=a;b=c\n[Signing]\nToolSha256=ABCDEF\n"
                                      "[Network]\nCaFile=authority.pem\n");
    const gv::Deployment d = gv::Deployment::load(app.path("deployment.ini"));
    EXPECT_EQ(d.updateService, QUrl("https://u.test/webservices/update/"));
    EXPECT_EQ(d.siteName, "Сайт, разработчика");
    EXPECT_EQ(d.mail.server, QUrl("smtps://mail.test:465"));
    EXPECT_EQ(d.mail.password, "a;b=c");
    EXPECT_EQ(d.signingSha256, "abcdef");
    EXPECT_TRUE(d.supportMailbox.isEmpty());
    EXPECT_EQ(d.tls.caFile, app.path("authority.pem")) << "a relative bundle lies beside deployment.ini";

    const gv::Deployment shipped = gv::loadDeployment(app.state());
    EXPECT_TRUE(shipped.updateService.isEmpty() && shipped.supportMailbox.isEmpty() &&
                !shipped.mail.complete() && shipped.signingTool.isEmpty() &&
                shipped.instructionPage.isEmpty());
}

TEST(Deployment, MailPasswordMayStandSealedWithAKeyFileBesideIt)
{
    gv::test::TestApp app;
    QString error;
    const QString sealed = gv::sealWithKeyFile("TpvL;m8=Kz", app.path("mail.key"), &error);
    ASSERT_FALSE(sealed.isEmpty()) << error.toStdString();
    EXPECT_FALSE(sealed.contains("TpvL"));
    EXPECT_EQ(QFile(app.path("mail.key")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    // The same key seals again; the file is not made anew.
    EXPECT_FALSE(gv::sealWithKeyFile("другой", app.path("mail.key"), &error).isEmpty());

    write(app.path("deployment.ini"),
          "[Mail]\nServer=smtps://mail.test:465\nMailbox=tp@u.test\nPassword=plain\nKeyFile=mail.key\n"
          "SealedPassword=" +
              sealed.toLatin1() + "\n");
    gv::Deployment d = gv::Deployment::load(app.path("deployment.ini"));
    EXPECT_EQ(d.mail.password, "TpvL;m8=Kz");
    EXPECT_FALSE(d.mailPasswordUnsealed);

    // Another key does not open it: no password at all.
    QFile::remove(app.path("mail.key"));
    ASSERT_FALSE(gv::sealWithKeyFile("x", app.path("mail.key"), &error).isEmpty());
    d = gv::Deployment::load(app.path("deployment.ini"));
    EXPECT_TRUE(d.mail.password.isEmpty());
    EXPECT_TRUE(d.mailPasswordUnsealed);
    EXPECT_FALSE(d.mail.complete());

    write(app.path("bad.key"), "not a key\n");
    EXPECT_TRUE(gv::sealWithKeyFile("x", app.path("bad.key"), &error).isEmpty());
    EXPECT_TRUE(error.contains("bad.key"));
}

} // namespace

#include "mainwindow/PasswordDialogs.h"
#include "mainwindow/SplashWindow.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QElapsedTimer>

namespace gv::test {
namespace {

const QString user = QStringLiteral("User");

QString storedPassword(TestApp& app)
{
    return app.settings().text(user, QStringLiteral("Passw"));
}

TEST(PasswordDialog, AtStartAcceptsTheStoredPasswordTypedWithBlanksAndRefusesAnyOther)
{
    TestApp app;
    app.settings().setValue(user, QStringLiteral("Passw"), hashPassword(QStringLiteral("Секрет")));
    int manuals = 0;
    PasswordDialog dialog(app.state(), PasswordDialog::Mode::StartUp, [&] { ++manuals; });
    dialog.show();
    auto* password = child<QLineEdit>(&dialog, QStringLiteral("txtPassword"));
    typeInto(password, QStringLiteral("секрет"));
    click(child<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Неверный пароль, введите заново!"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(password->selectedText(), QStringLiteral("секрет"));
    EXPECT_FALSE(dialog.ok());

    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(manuals, 1);
    typeInto(password, QStringLiteral("  Секрет "));
    click(child<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    EXPECT_TRUE(dialog.ok());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PasswordDialog, CancelAtStartLeavesItNotOk)
{
    TestApp app;
    app.settings().setValue(user, QStringLiteral("Passw"), hashPassword(QStringLiteral("1")));
    PasswordDialog dialog(app.state(), PasswordDialog::Mode::StartUp, {});
    dialog.show();
    click(child<QPushButton>(&dialog, QStringLiteral("cmdCancel")));
    EXPECT_FALSE(dialog.ok());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Types the first entry, then answers the confirmation dialog with `second` (nullopt: cancel it).
void setPassword(TestApp& app, PasswordDialog& dialog, const QString& first, std::optional<QString> second)
{
    typeInto(child<QLineEdit>(&dialog, QStringLiteral("txtPassword")), first);
    whenModalShown([second](QWidget* confirmation) {
        EXPECT_EQ(confirmation->windowTitle(), QStringLiteral("Подтверждение пароля"));
        if (!second) {
            click(child<QPushButton>(confirmation, QStringLiteral("cmdCancel")));
            return;
        }
        typeInto(child<QLineEdit>(confirmation, QStringLiteral("txtPassword")), *second);
        click(child<QPushButton>(confirmation, QStringLiteral("cmdOK")));
    });
    click(child<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    (void)app;
}

TEST(PasswordDialog, SettingStoresAHashOfTheTrimmedPasswordAndNothingOnACancel)
{
    TestApp app;
    PasswordDialog dialog(app.state(), PasswordDialog::Mode::SetPassword, {});
    dialog.show();

    setPassword(app, dialog, QStringLiteral("Пароль1"), std::nullopt);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(storedPassword(app).isEmpty());
    EXPECT_TRUE(app.prompts().shown().empty());

    setPassword(app, dialog, QStringLiteral("Пароль1"), QStringLiteral("Пароль2"));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Повторный ввод неверен."));
    EXPECT_TRUE(storedPassword(app).isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    setPassword(app, dialog, QStringLiteral(" Пароль1 "), QStringLiteral("Пароль1  "));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Пароль установлен."));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(storedPassword(app).contains(QStringLiteral("Пароль1")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("Пароль1"), storedPassword(app)));
    QFile file(app.settings().fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Пароль1")));

    PasswordDialog removing(app.state(), PasswordDialog::Mode::SetPassword, {});
    removing.show();
    setPassword(app, removing, QString(), QString());
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Пароль снят."));
    EXPECT_TRUE(storedPassword(app).isEmpty());
}

TEST(LoginDialog, RemembersTheUserName)
{
    TestApp app;
    {
        LoginDialog dialog(app.state(), {});
        dialog.show();
        EXPECT_EQ(child<QLineEdit>(&dialog, QStringLiteral("txtLogin"))->text(),
                  QStringLiteral("Администратор"));
        typeInto(child<QLineEdit>(&dialog, QStringLiteral("txtLogin")), QStringLiteral("Оператор"));
        typeInto(child<QLineEdit>(&dialog, QStringLiteral("txtPassword")), QStringLiteral("x"));
        click(child<QPushButton>(&dialog, QStringLiteral("cmdOK")));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.userName(), QStringLiteral("Оператор"));
        EXPECT_EQ(dialog.password(), QStringLiteral("x"));
    }
    LoginDialog again(app.state(), {});
    EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("txtLogin"))->text(), QStringLiteral("Оператор"));
}

TEST(DriveDialog, PreselectsTheLastDriveAndRefusesOneThatIsGone)
{
    TestApp app;
    const QString gone = QDir::home().filePath(QStringLiteral("gone"));
    DriveDialog dialog(app.state(), QDir::homePath());
    dialog.show();
    auto* drives = child<QComboBox>(&dialog, QStringLiteral("Drive1"));
    EXPECT_EQ(drives->currentText(), QDir::homePath());
    drives->addItem(gone); // a disk taken out while the dialog was open
    choose(drives, gone);
    click(child<QPushButton>(&dialog, QStringLiteral("OKButton")));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Выбранный диск не существует")));
    EXPECT_TRUE(dialog.isVisible());
    choose(drives, QDir::homePath());
    click(child<QPushButton>(&dialog, QStringLiteral("OKButton")));
    EXPECT_EQ(dialog.selectedDrive(), QDir::homePath());

    DriveDialog cancelled(app.state(), gone);
    cancelled.show();
    EXPECT_EQ(child<QComboBox>(&cancelled, QStringLiteral("Drive1"))->currentIndex(), 0);
    click(child<QPushButton>(&cancelled, QStringLiteral("CancelButton")));
    EXPECT_TRUE(cancelled.selectedDrive().isEmpty());
}

TEST(SplashWindow, ClosesByItselfOrAtAKey)
{
    TestApp app;
    QElapsedTimer timer;
    timer.start();
    SplashWindow timed(app.state(), 300);
    timed.show();
    EXPECT_TRUE(waitUntil([&] { return !timed.isVisible(); }));
    EXPECT_GE(timer.elapsed(), 290);

    SplashWindow keyed(app.state(), 60000);
    keyed.show();
    QTest::keyClick(&keyed, Qt::Key_Space);
    EXPECT_FALSE(keyed.isVisible());
    EXPECT_EQ(child<QLabel>(&keyed, QStringLiteral("lblVersion"))->text(), QStringLiteral("Версия 7.5.2"));
    EXPECT_TRUE(app.logText().contains(QStringLiteral("Открытие окна сплеш")));
}

TEST(AboutDialog, NamesTheProgramAndHasNoSystemInformationTool)
{
    TestApp app;
    AboutDialog dialog(app.state());
    dialog.show();
    EXPECT_EQ(child<QLabel>(&dialog, QStringLiteral("lblTitle"))->text(),
              QStringLiteral("Гравелин ФГОС СПО"));
    EXPECT_TRUE(
        child<QLabel>(&dialog, QStringLiteral("lblVersion"))->text().endsWith(QStringLiteral("7.5.2")));
    click(child<QPushButton>(&dialog, QStringLiteral("cmdSysInfo")));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(app.logText().contains(QStringLiteral("Открытие окна о Програме")));
}

} // namespace
} // namespace gv::test

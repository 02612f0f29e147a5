// The real program on a screen of its own: a fresh user creates the sample college, sees the main
// window and leaves through "Файл - Выход".
#include "platform/sql/Database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString title = QStringLiteral("^Гравелин ФГОС СПО$");

class Screen
{
public:
    Screen()
    {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        if (server_.waitForStarted(10000) && server_.waitForReadyRead(10000))
            display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~Screen()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    const QString& display() const { return display_; }

    // xdotool on this screen; its standard output.
    QString tool(const QStringList& arguments, int timeoutMs = 20000) const
    {
        QProcess run;
        run.setProcessEnvironment(environment());
        run.start(QStringLiteral("xdotool"), arguments);
        run.waitForFinished(timeoutMs);
        return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
    }
    QStringList visibleWindows() const
    {
        return tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     title})
            .split(QChar(u'\n'), Qt::SkipEmptyParts);
    }
    // Waits for a visible program window that is not among `known`.
    QString waitForNewWindow(const QStringList& known, int timeoutMs = 60000) const
    {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QString& window : visibleWindows())
                    if (!known.contains(window))
                        found = window;
                return !found.isEmpty();
            },
            timeoutMs);
        return found;
    }
    void keys(const QString& window, const QStringList& keys) const
    {
        tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        for (const QString& key : keys) {
            tool({QStringLiteral("key"), key});
            QTest::qWait(300);
        }
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        // Under a "C" locale Qt writes window titles in a form that xdotool cannot match by name.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

private:
    QProcess server_;
    QString display_;
};

TEST(Journey, AFreshUserCreatesTheSampleSeesTheMainWindowAndQuits)
{
    Screen screen;
    ASSERT_FALSE(screen.display().isEmpty()) << "Xvfb did not start";
    QTemporaryDir home;
    QProcessEnvironment env = screen.environment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/gravelin"), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QTest::qWait(3000); // the splash closes by itself
    const QString hint = screen.waitForNewWindow({});
    ASSERT_FALSE(hint.isEmpty()) << "no office hint";
    screen.keys(hint, {QStringLiteral("Return")});
    const QString choice = screen.waitForNewWindow({hint});
    ASSERT_FALSE(choice.isEmpty()) << "no database choice";
    screen.keys(choice, {QStringLiteral("Tab"), QStringLiteral("space")}); // "Создать пример"

    const QString main = screen.waitForNewWindow({hint, choice}, 120000);
    ASSERT_FALSE(main.isEmpty()) << "no main window";
    const QString geometry = screen.tool({QStringLiteral("getwindowgeometry"), main});
    EXPECT_TRUE(geometry.contains(QStringLiteral("1093x"))) << geometry.toStdString(); // 80 % of 1366

    // A second copy of the program is refused the open file and ends; the first one goes on.
    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(program.program(), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    QTest::qWait(3000);
    QStringList known{hint, choice, main};
    int answered = 0;
    while (second.state() != QProcess::NotRunning && answered < 3) {
        const QString message = screen.waitForNewWindow(known, 20000);
        if (message.isEmpty())
            break;
        known << message;
        screen.keys(message, {QStringLiteral("Return")});
        ++answered;
        (void)second.waitForFinished(3000);
    }
    EXPECT_GE(answered, 1) << "the second copy showed nothing";
    EXPECT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(program.state(), QProcess::Running);

    QTest::qWait(1000);
    screen.keys(main, {QStringLiteral("alt+Cyrillic_ef"), QStringLiteral("Cyrillic_ve")}); // Файл - Выход
    ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(20000))
        << "the program did not quit";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QString folder = home.filePath(QStringLiteral("data/gravelin"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/gv.mdb-journal")));
    auto db = gv::sql::Database::open(folder + QStringLiteral("/gv.mdb"));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM SPSTUD").toLongLong(), 6);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Архив")).isDir());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Документы")).isDir());
    QSettings settings(home.filePath(QStringLiteral("config/gravelin/gravelin.ini")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("User/DB")).toString(), QStringLiteral("gv.mdb"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/Tool0")).toString(), QStringLiteral("True"));
    EXPECT_TRUE(settings.contains(QStringLiteral("Settings/MainWidth")));
}

} // namespace

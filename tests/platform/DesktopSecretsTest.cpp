#include "platform/DesktopSecrets.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The address of the session bus that the test below lays on for the run of its second half.
constexpr const char* busVariable = "GRAVELIN_TEST_SECRET_BUS";

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void endProcess(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// A session bus of the test's own with an unlocked secret store on it; the checks run in a second
// run of this program, since a process that used a session bus is ended when that bus goes away.
TEST(DesktopSecretStore, TheKeyIsKeptInTheDesktopsSecretStore)
{
    QTemporaryDir home;
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    ASSERT_TRUE(bus.waitForStarted()) << "dbus-daemon is missing (scripts/packages.txt)";
    const auto endBus = qScopeGuard([&bus] { endProcess(bus); });
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    const QString address = QString::fromLatin1(bus.readLine().trimmed());
    ASSERT_FALSE(address.isEmpty());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path()); // its keyrings
    QProcess store;
    store.setProcessEnvironment(environment);
    store.start(
        QStringLiteral("gnome-keyring-daemon"),
        {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    ASSERT_TRUE(store.waitForStarted()) << "gnome-keyring-daemon is missing (scripts/packages.txt)";
    const auto endStore = qScopeGuard([&store] { endProcess(store); });
    store.write("keyring password\n"); // unlocks, or first makes, its login keyring
    ASSERT_TRUE(store.waitForBytesWritten(5000));
    store.closeWriteChannel();

    QProcess checks;
    QProcessEnvironment inside = QProcessEnvironment::systemEnvironment();
    inside.insert(QString::fromLatin1(busVariable), address);
    checks.setProcessEnvironment(inside);
    checks.setProcessChannelMode(QProcess::MergedChannels);
    checks.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=DesktopSecretStoreRun.*")});
    ASSERT_TRUE(checks.waitForFinished(60000));
    const QString output = QString::fromUtf8(checks.readAll());
    EXPECT_EQ(checks.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
}

// Where the desktop's secret store runs the key is kept there: neither the settings nor a key file
// hold it, and the key an older version left in the settings moves there.
TEST(DesktopSecretStoreRun, TheKeyMovesFromTheSettingsToTheStore)
{
    if (qEnvironmentVariableIsEmpty(busVariable))
        GTEST_SKIP() << "runs within the test above";
    qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv(busVariable));
    // The store takes secrets once it has its name on the bus and its keyring unlocked.
    const QDeadlineTimer deadline(10000);
    while (!gv::writeDesktopSecret(QStringLiteral("probe"), "ready") && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_EQ(gv::readDesktopSecret(QStringLiteral("probe")).value, "ready");
    ASSERT_EQ(gv::readDesktopSecret(QStringLiteral("SecretKey")).state, gv::DesktopSecret::State::Missing);

    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("state/gravelin/secret.key"));
    gv::Settings settings(dir.filePath(QStringLiteral("gravelin.ini")));
    const QByteArray old = gv::randomBytes(32);
    settings.setValue(QStringLiteral("Settings"), QStringLiteral("SecretKey"),
                      QString::fromLatin1(old.toBase64()));
    ASSERT_TRUE(settings.sync());

    gv::moveSecretKeyOutOfSettings(settings, keyFile);
    EXPECT_FALSE(fileText(settings.fileName()).contains("SecretKey"));
    EXPECT_FALSE(QFile::exists(keyFile));
    const gv::DesktopSecret stored = gv::readDesktopSecret(QStringLiteral("SecretKey"));
    EXPECT_EQ(stored.state, gv::DesktopSecret::State::Found);
    EXPECT_EQ(stored.value, old);
    EXPECT_EQ(gv::secretKey(settings, keyFile), old);
    EXPECT_FALSE(QFile::exists(keyFile));
}

} // namespace

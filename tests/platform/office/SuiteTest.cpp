#include "platform/office/Suite.h"
#include "platform/office/Error.h"
#include "platform/office/Spreadsheet.h"
#include "support/Office.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

using gv::office::Error;
using gv::office::Spreadsheet;
using gv::office::Suite;

namespace {

// Dead, or a zombie that nobody has reaped yet.
bool gone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

bool goneWithin(qint64 pid, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!gone(pid)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

Error::Kind failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return Error::Kind::Call;
}

TEST(Suite, MissingSuiteIsAnErrorAndNotAnEnd)
{
    Suite missing({.program = QStringLiteral("/nonexistent/soffice.bin")});
    EXPECT_EQ(failureOf([&] { Spreadsheet::create(missing); }), Error::Kind::NotInstalled);
    EXPECT_EQ(failureOf([&] { Spreadsheet::create(missing); }), Error::Kind::NotInstalled);
    EXPECT_FALSE(missing.isRunning());
}

TEST(Suite, KilledInTheMiddleOfACallFailsThatCallAndTheNextOneWorks)
{
    auto& suite = gv::test::sharedSuite();
    auto book = Spreadsheet::create(suite);
    const qint64 pid = suite.processId();
    ASSERT_GT(pid, 0);
    gv::office::Grid big(200'000, QVariantList{QStringLiteral("ячейка"), 1.5});
    std::thread killer([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    });
    EXPECT_EQ(failureOf([&] { book.setData(0, 0, 0, big); }), Error::Kind::Lost);
    killer.join();
    EXPECT_EQ(failureOf([&] { book.sheetCount(); }), Error::Kind::Lost); // its document went with it

    auto next = Spreadsheet::create(suite);
    next.setData(0, 0, 0, {{QStringLiteral("снова")}});
    EXPECT_EQ(next.data(0, gv::office::CellRange::cell(0, 0)), (gv::office::Grid{{QStringLiteral("снова")}}));
    EXPECT_NE(suite.processId(), pid);
}

TEST(Suite, OneThatStopsAnsweringIsEndedAndStartedAgain)
{
    qint64 pid = 0;
    {
        Suite suite({.callTimeout = std::chrono::seconds(2)});
        auto book = Spreadsheet::create(suite);
        pid = suite.processId();
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
        EXPECT_EQ(failureOf([&] { book.sheetCount(); }), Error::Kind::Lost);
        EXPECT_TRUE(gone(pid));

        EXPECT_EQ(Spreadsheet::create(suite).sheetCount(), 1);
        pid = suite.processId();
    }
    EXPECT_TRUE(gone(pid)) << "the suite outlived its owner";
}

// Runs in a child copy of this executable: starts a suite, tells its process id and dies at once.
TEST(Suite, ChildThatDies)
{
    if (qEnvironmentVariableIsEmpty("GV_OFFICE_DYING_CHILD"))
        GTEST_SKIP() << "run by NoSuiteOutlivesAProgramThatDies";
    Suite suite;
    suite.start();
    printf("pid %lld\n", static_cast<long long>(suite.processId()));
    fflush(stdout);
    ::raise(SIGKILL);
}

TEST(Suite, NoSuiteOutlivesAProgramThatDies)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GV_OFFICE_DYING_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Suite.ChildThatDies")});
    ASSERT_TRUE(child.waitForFinished(90'000));
    const QByteArray output = child.readAllStandardOutput();
    const qsizetype at = output.indexOf("pid ");
    ASSERT_GE(at, 0) << output.toStdString();
    const qint64 pid = output.mid(at + 4, output.indexOf('\n', at) - at - 4).toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(goneWithin(pid, std::chrono::seconds(10)));
}

} // namespace

// A session without a UTF-8 locale (LANG unset, as under some service managers and minimal
// systems) must still load and store files in Cyrillic folders.
TEST(Suite, CyrillicFoldersWorkWithoutAUtf8Locale)
{
    struct PlainLocale
    {
        const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL"), ctype = qgetenv("LC_CTYPE");
        PlainLocale()
        {
            qunsetenv("LC_ALL");
            qunsetenv("LC_CTYPE");
            qputenv("LANG", "C");
        }
        ~PlainLocale()
        {
            for (const auto& [name, value] : {std::pair{"LANG", lang}, {"LC_ALL", all}, {"LC_CTYPE", ctype}})
                value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
        }
    } plain;

    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Документы колледжа"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/ведомость.xls");
    Suite suite;
    {
        Spreadsheet book = Spreadsheet::create(suite);
        book.setData(0, 0, 0, {{QStringLiteral("Иванов")}});
        book.save(path);
    }
    Spreadsheet again = Spreadsheet::open(suite, path);
    EXPECT_EQ(again.usedData(0).value(0).value(0).toString(), QStringLiteral("Иванов"));
}

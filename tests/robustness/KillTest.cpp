// A writing operation killed at a random moment leaves a file that opens, passes the integrity
// check and holds each transaction whole or not at all; a new file is there whole or not at all.
#include "Support.h"
#include "database/DatabaseFile.h"
#include "database/OlderFiles.h"
#include "platform/sql/Database.h"
#include "printing/Fixture.h"
#include "support/database/DatabaseFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace gv::test {
namespace {

constexpr int oldGrades = 40000;

struct KillCase
{
    const char* operation;
    std::function<void(const QString& folder)> prepare;
    // Checks the file the killed run left; `finished` is the file of a run left to its end.
    std::function<void(const QString& path, sql::Database& finished)> verify;
    double earliest = 0;       // the kill falls between this share of a whole run and its end
    bool makesTheFile = false; // a run killed early leaves no file at all
};

// Every table of `db` holds as many rows as the same table of `finished`.
void expectSameRows(const sql::Database& db, const sql::Database& finished)
{
    ASSERT_EQ(db.tableNames(), finished.tableNames());
    for (const QString& table : finished.tableNames()) {
        const std::string count = "SELECT count(*) FROM \"" + table.toStdString() + "\"";
        EXPECT_EQ(db.scalar(count).toLongLong(), finished.scalar(count).toLongLong()) << table.toStdString();
    }
}

// Every issued blank has one holder, and no number is held twice.
void expectBlanksHeldOnce(const sql::Database& db)
{
    EXPECT_EQ(db.scalar("SELECT count(*) FROM BLANK WHERE status = 1 AND (SELECT count(*) FROM SPSTUD WHERE "
                        "replace(DIPL, ' ', '') = replace(BLANK.nomser, ' ', '') OR replace(PRIL, ' ', '') = "
                        "replace(BLANK.nomser, ' ', '')) <> 1")
                  .toLongLong(),
              0);
    for (const char* field : {"DIPL", "PRIL"})
        EXPECT_EQ(db.scalar(std::string("SELECT count(*) FROM (SELECT replace(") + field +
                            ", ' ', '') AS n FROM SPSTUD WHERE coalesce(" + field +
                            ", '') <> '' GROUP BY n HAVING count(*) > 1)")
                      .toLongLong(),
                  0)
            << field;
}

const KillCase killCases[] = {
    {"create-sample", [](const QString&) {},
     [](const QString& path, sql::Database& finished) {
         // A file that exists is the whole sample, ready for the next start.
         expectSameRows(*sql::Database::open(path), finished);
         EXPECT_GT(finished.scalar("SELECT count(*) FROM EXAM").toLongLong(), 0);
     },
     0, true},
    {"upgrade",
     [](const QString& folder) {
         database::test::writeOlderFile(
             folder + QStringLiteral("/gv.mdb"), QStringLiteral("7.0.0"), [](sql::Database& db) {
                 db.execute("ALTER TABLE EXAM ADD COLUMN ballE DOUBLE");
                 db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < ?1) INSERT INTO EXAM (ballE) SELECT "
                            "i % 5 + 0.5 FROM n",
                            {oldGrades});
             });
     },
     [](const QString& path, sql::Database&) {
         {
             auto db = sql::Database::open(path);
             EXPECT_EQ(db->scalar("SELECT count(*) FROM EXAM").toInt(), oldGrades);
             EXPECT_EQ(db->scalar("SELECT sum(ballE) FROM EXAM").toDouble(), oldGrades / 5 * 12.5);
         }
         // The next start finishes the upgrade.
         TestApp again;
         auto upgraded = database::openDatabase(again.state(), path);
         ASSERT_NE(upgraded, nullptr) << again.prompts().lastText().toStdString();
         EXPECT_EQ(upgraded->scalar("SELECT sum(ballE) FROM EXAM").toDouble(), oldGrades / 5 * 12.5);
     }},
    {"import",
     [](const QString& folder) {
         copyDatabase(database::Content::Sample, folder + QStringLiteral("/gv.mdb"));
     },
     [](const QString& path, sql::Database& finished) {
         TestApp original;
         const qint64 before = useDatabase(original, database::Content::Sample)
                                   .scalar("SELECT count(*) FROM SPSTUD")
                                   .toLongLong();
         EXPECT_EQ(finished.scalar("SELECT count(*) FROM SPSTUD").toLongLong(), before + 3000);
         const qint64 now = sql::Database::open(path)->scalar("SELECT count(*) FROM SPSTUD").toLongLong();
         EXPECT_TRUE(now == before || now == before + 3000) << now;
     },
     0.3},
    {"plan-copy",
     [](const QString& folder) {
         copyDatabase(database::Content::Sample, folder + QStringLiteral("/gv.mdb"));
     },
     [](const QString& path, sql::Database& finished) {
         auto db = sql::Database::open(path);
         TestApp original;
         const std::map<qint64, QString> before =
             groupGrades(useDatabase(original, database::Content::Sample));
         const std::map<qint64, QString> after = groupGrades(finished);
         for (const auto& [group, grades] : groupGrades(*db))
             EXPECT_TRUE(grades == before.at(group) || grades == after.at(group)) << "group " << group;
     }},
    {"restore",
     [](const QString& folder) {
         copyDatabase(database::Content::Working, folder + QStringLiteral("/gv.mdb"),
                      QStringLiteral("UPDATE INF SET prAct = 7, reestr = -1"));
         QDir().mkpath(folder + QStringLiteral("/home"));
         copyDatabase(database::Content::Sample, folder + QStringLiteral("/home/good.mdb"),
                      QStringLiteral("UPDATE INF SET prAct = 9, reestr = -1"));
     },
     [](const QString& path, sql::Database& finished) {
         auto db = sql::Database::open(path);
         EXPECT_EQ(finished.scalar("SELECT prAct FROM INF").toInt(), 9);
         const int act = db->scalar("SELECT prAct FROM INF").toInt();
         EXPECT_TRUE(act == 7 || act == 9) << act;
         // Either file whole: the sample's students arrive with its organisation row.
         EXPECT_EQ(db->scalar("SELECT count(*) FROM SPSTUD").toLongLong() > 0, act == 9);
     }},
    {"group-print", prepareGroupPrint,
     [](const QString& path, sql::Database& finished) {
         // The whole run spends a blank for every student of the group.
         EXPECT_EQ(finished.scalar("SELECT count(*) FROM BLANK WHERE status = 1").toLongLong(),
                   finished.scalar("SELECT count(*) FROM SPSTUD").toLongLong());
         expectBlanksHeldOnce(finished);
         expectBlanksHeldOnce(*sql::Database::open(path));
     },
     0.5},
    {"group-print-stopped", prepareGroupPrint,
     [](const QString& path, sql::Database& finished) {
         // Stopped after two documents: their blanks stay spent, the third stays free.
         EXPECT_EQ(finished.scalar("SELECT count(*) FROM BLANK WHERE status = 1").toLongLong(), 2);
         expectBlanksHeldOnce(finished);
         expectBlanksHeldOnce(*sql::Database::open(path));
     },
     0.5},
    {"archive",
     [](const QString& folder) {
         copyDatabase(database::Content::Sample, folder + QStringLiteral("/gv.mdb"));
     },
     [](const QString& path, sql::Database&) {
         // The next archive copy removes what a killed one left in the folder.
         const QString folder = QFileInfo(path).absolutePath();
         ASSERT_EQ(runWorker(QStringLiteral("archive"), folder).exitCode, 0);
         const QDir archive(folder + QStringLiteral("/Архив"));
         EXPECT_TRUE(archive.entryList({QStringLiteral("*.part*")}, QDir::Files).isEmpty())
             << archive.entryList(QDir::Files).join(u' ').toStdString();
     },
     0.5},
};

class KillTest : public ::testing::TestWithParam<KillCase>
{
};

TEST_P(KillTest, TheFileSurvivesAKillAtAnyMoment)
{
    const KillCase& kind = GetParam();
    // Two whole runs: the file of the second is the finished state, the faster one bounds the delay.
    int duration = std::numeric_limits<int>::max();
    QTemporaryDir finishedDir;
    WorkerRun full;
    for (int run = 0; run < 2; ++run) {
        QDir(finishedDir.path()).removeRecursively();
        QDir().mkpath(finishedDir.path());
        kind.prepare(finishedDir.path());
        QElapsedTimer timer;
        timer.start();
        full = runWorker(QString::fromLatin1(kind.operation), finishedDir.path());
        duration = std::min(duration, static_cast<int>(timer.elapsed()));
        ASSERT_EQ(full.exitCode, 0) << full.output.toStdString();
    }
    SCOPED_TRACE("whole run: " + full.output.toStdString());
    auto finished = sql::Database::open(finishedDir.filePath(QStringLiteral("gv.mdb")));

    std::mt19937 random(1729);
    std::uniform_int_distribution<int> delay(static_cast<int>(duration * kind.earliest), duration * 9 / 10);
    int killedRuns = 0;
    for (int round = 0; round < 6; ++round) {
        QTemporaryDir dir;
        kind.prepare(dir.path());
        const int after = delay(random);
        const WorkerRun run = runWorker(QString::fromLatin1(kind.operation), dir.path(), after);
        killedRuns += run.killed ? 1 : 0;
        SCOPED_TRACE(QStringLiteral("killed after %1 ms of %2").arg(after).arg(duration).toStdString());
        const QString path = dir.filePath(QStringLiteral("gv.mdb"));
        // The next start removes what the killed creation left beside the file.
        const auto nextStartLeavesNoPart = [&] {
            ASSERT_EQ(runWorker(QString::fromLatin1(kind.operation), dir.path()).exitCode, 0);
            EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files).isEmpty())
                << QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString();
        };
        if (kind.makesTheFile && !QFileInfo::exists(path)) {
            nextStartLeavesNoPart();
            continue;
        }
        ASSERT_EQ(sql::Database::open(path)->integrityCheck(), QStringLiteral("ok"));
        kind.verify(path, *finished);
        if (kind.makesTheFile)
            nextStartLeavesNoPart();
    }
    EXPECT_GT(killedRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTest, ::testing::ValuesIn(killCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.operation);
    return name.remove(u'-').toStdString();
});

} // namespace
} // namespace gv::test

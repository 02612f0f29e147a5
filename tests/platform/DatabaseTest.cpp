#include "platform/sql/Database.h"
#include "support/DamagedFiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using gv::sql::Database;
using gv::sql::Error;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DatabaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        db = Database::open(dir.filePath("test.db"), Database::Mode::Create);
        db->executeScript(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, FAM TEXT(30) COLLATE NOCASE, "
            "N INTEGER NOT NULL DEFAULT 0)");
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, TextStaysTextAndNullStaysApartFromEmpty)
{
    db->execute("INSERT INTO T (FAM) VALUES (?)", {QStringLiteral("0012")});
    db->execute("INSERT INTO T (FAM) VALUES (?)", {QString("")});
    db->execute("INSERT INTO T (FAM) VALUES (?)", {QVariant()});
    const auto rows = db->select("SELECT fam FROM T ORDER BY ID");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value(u"FAM").toString(), "0012");
    EXPECT_FALSE(rows[1].isNull(u"Fam"));
    EXPECT_TRUE(rows[2].isNull(u"fam"));
    EXPECT_THROW(rows[0].value(u"NOPE"), Error);
}

TEST_F(DatabaseTest, RussianCaseBlindCompareAndOrder)
{
    for (const char* name : {"ёлкин", "ИВАНОВ", "Жуков", "анисимов", "Яковлев", "Борисов"})
        db->execute("INSERT INTO T (FAM) VALUES (?)", {QString::fromUtf8(name)});
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T WHERE FAM = ?", {QStringLiteral("иванов")}).toInt(), 1);
    QStringList order;
    for (const auto& row : db->select("SELECT FAM FROM T ORDER BY FAM"))
        order.append(row.text(u"FAM"));
    EXPECT_EQ(order, (QStringList{"анисимов", "Борисов", "ёлкин", "Жуков", "ИВАНОВ", "Яковлев"}));
}

TEST_F(DatabaseTest, ValuesNeverBecomeSql)
{
    const QString hostile = QStringLiteral("x'); DROP TABLE T; --\"FAM\"");
    db->execute("INSERT INTO T (FAM) VALUES (?)", {hostile.left(30)});
    db->execute("INSERT INTO T (FAM) VALUES (?)", {QStringLiteral("FAM")});
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T WHERE FAM = ?", {QStringLiteral("FAM")}).toInt(), 1);
    EXPECT_TRUE(db->tableExists("t"));
    // Double quotes name columns only: a mistyped column is an error, not a text.
    EXPECT_THROW(db->select("SELECT * FROM T WHERE FAM = \"nosuch\""), Error);
}

TEST_F(DatabaseTest, ValReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        double expected;
    } cases[] = {{"12abc", 12},   {" 1 2 3", 123}, {"abc", 0},  {"", 0},
                 {"-3.5x", -3.5}, {"0012", 12},    {"1e2", 100}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(gv::sql::val(QString::fromUtf8(c.text)), c.expected) << c.text;
        EXPECT_DOUBLE_EQ(db->scalar("SELECT val(?)", {QString::fromUtf8(c.text)}).toDouble(), c.expected)
            << c.text;
    }
    EXPECT_EQ(db->scalar("SELECT val(NULL)").toInt(), 0);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        auto tx = db->transaction();
        db->execute("INSERT INTO T (FAM) VALUES ('a')");
        {
            auto inner = db->transaction();
            db->execute("INSERT INTO T (FAM) VALUES ('b')");
        }
        tx.commit();
    }
    {
        auto tx = db->transaction();
        db->execute("INSERT INTO T (FAM) VALUES ('c')");
    }
    EXPECT_EQ(db->scalar("SELECT group_concat(FAM) FROM T").toString(), "a");
    EXPECT_EQ(db->columns("T").at(1).declaredType, "TEXT(30)");
}

TEST_F(DatabaseTest, ARepeatedStatementTakesNewValuesAndSurvivesAFailedRun)
{
    const char* insert = "INSERT INTO T (FAM, N) VALUES (?, ?)";
    EXPECT_EQ(db->executeRepeated(insert, {QStringLiteral("Иванов"), 1}), 1);
    EXPECT_THROW(db->executeRepeated(insert, {QStringLiteral("Петров"), QVariant()}), Error); // N is NOT NULL
    EXPECT_EQ(db->executeRepeated(insert, {QStringLiteral("Сидоров"), 3}), 1);
    EXPECT_EQ(db->scalar("SELECT group_concat(FAM || N, ',') FROM T").toString(), u"Иванов1,Сидоров3");
    db->vacuum(); // no statement is left running
}

TEST_F(DatabaseTest, BooleansAreMinusOneAndZero)
{
    db->execute("INSERT INTO T (FAM, N) VALUES ('x', ?)", {true});
    EXPECT_EQ(db->scalar("SELECT N FROM T").toInt(), -1);
}

// Runs this test binary's helper mode in another process: it tries to open the file and prints the result.
bool secondProcessCanOpen(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {path, "BEGIN IMMEDIATE; COMMIT;"});
    if (!process.waitForStarted(3000)) {
        // No sqlite3 shell: use python's sqlite3 module.
        process.start(QStringLiteral("python3"),
                      {"-c",
                       "import sqlite3,sys\nc=sqlite3.connect(sys.argv[1],timeout=0)\n"
                       "c.execute('BEGIN IMMEDIATE')\nc.execute('COMMIT')",
                       path});
        process.waitForStarted(3000);
    }
    process.waitForFinished(10000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST_F(DatabaseTest, SecondProgramIsRefusedAlsoAfterBackup)
{
    db->execute("INSERT INTO T (FAM) VALUES ('a')");
    EXPECT_FALSE(secondProcessCanOpen(db->path()));
    db->backupTo(dir.filePath("copy.db"));
    EXPECT_FALSE(secondProcessCanOpen(db->path()));
    EXPECT_TRUE(secondProcessCanOpen(dir.filePath("copy.db")));
    auto copy = Database::open(dir.filePath("copy.db"));
    EXPECT_EQ(copy->scalar("SELECT FAM FROM T").toString(), "a");
    EXPECT_EQ(copy->integrityCheck(), "ok");
}

// The check of every page runs beside the work, on a connection of its own: a transaction that
// changes nothing ends without it, a write waits for it, and a file it finds damaged is never
// written; a second program is refused after it as before.
TEST_F(DatabaseTest, AWriteWaitsForTheCheckThatRunsBesideIt)
{
    db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                "INSERT INTO T (FAM, N) SELECT 'Фамилия ' || i, i FROM n");
    const QString path = db->path();
    db.reset();
    const QString damagedPath = dir.filePath("damaged.db");
    ASSERT_TRUE(QFile::copy(path, damagedPath));
    gv::test::overwritePage(damagedPath, QFileInfo(damagedPath).size() / 4096 / 2);

    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        const QString file = damaged ? damagedPath : path;
        auto checked = Database::open(file, Database::Mode::CheckAside);
        ASSERT_TRUE(checked->checkRunning());
        {
            gv::sql::Transaction nothing = checked->transaction();
            EXPECT_EQ(checked->execute("UPDATE T SET N = 0 WHERE ID = 0"), 0);
            nothing.commit();
        }
        EXPECT_EQ(checked->execute("UPDATE T SET N = 0 WHERE ID = 0"), 0);
        ASSERT_TRUE(checked->checkRunning());
        const QByteArray before = bytesOf(file);
        if (damaged) {
            try {
                checked->execute("UPDATE T SET N = -1 WHERE ID = 1");
                FAIL() << "wrote into a damaged file";
            } catch (const Error& error) {
                EXPECT_EQ(error.kind(), Error::Kind::Damaged);
            }
            EXPECT_THROW(checked->execute("UPDATE T SET N = -1 WHERE ID = 1"), Error);
            EXPECT_NE(checked->awaitCheck(), QStringLiteral("ok"));
            checked.reset();
            EXPECT_EQ(bytesOf(file), before);
            continue;
        }
        EXPECT_EQ(checked->execute("UPDATE T SET N = -1 WHERE ID = 1"), 1);
        EXPECT_FALSE(checked->checkRunning()); // the write waited for it
        EXPECT_EQ(checked->awaitCheck(), QStringLiteral("ok"));
        EXPECT_FALSE(secondProcessCanOpen(file));
        checked.reset();
        EXPECT_EQ(Database::open(file)->scalar("SELECT N FROM T WHERE ID = 1").toInt(), -1);
    }
}

TEST(DatabaseOpen, RefusesWhatIsNoDatabaseAndLeavesItUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("note.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray("Standard Jet DB").repeated(300);
    file.write(content);
    file.close();
    try {
        Database::open(path);
        FAIL() << "opened a file that is no database";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::NotADatabase);
    }
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), content);
    EXPECT_THROW(Database::open(dir.filePath("missing.db")), Error);
}

// A full disk is named as such, with the file, in the user's words; the engine's text and the
// statement stay in the message kept for the log.
TEST_F(DatabaseTest, AFullDiskIsNamedWithTheFile)
{
    db->scalar("PRAGMA max_page_count = 1"); // kept at the file's size: no page may be added
    try {
        db->execute("INSERT INTO T (FAM) VALUES (?)", {QByteArray(20000, 'x')});
        FAIL() << "the file grew";
    } catch (const Error& error) {
        EXPECT_TRUE(error.diskFull());
        EXPECT_EQ(error.shown(), QStringLiteral("На диске нет места: изменения в файле базы данных ") +
                                     db->path() +
                                     QStringLiteral(" не могут быть записаны. Подробности записаны в журнал "
                                                    "программы."));
        EXPECT_TRUE(error.message().contains(QStringLiteral("[INSERT INTO T")))
            << error.message().toStdString();
    }
}

} // namespace

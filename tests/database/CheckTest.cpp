#include "OlderFiles.h"
#include "database/DatabaseFile.h"
#include "database/Schema.h"
#include "platform/sql/Database.h"
#include "support/TestApp.h"

#include <QDir>

#include <gtest/gtest.h>

namespace gv::database {
namespace {

using test::bytesOf;
using test::contentsOf;
using test::writeOlderFile;

const QString question2013 = QStringLiteral("Корректировать справочники в базе данных в соответствии с новой "
                                            "инструкцией по заполнению дипломов 2013 года? (рекомендуется)");

QString stampOf(const sql::Database& db)
{
    const auto row = db.first("SELECT appMajor, appMinor, appRevision FROM INF");
    if (!row)
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(row->text(u"appMajor"), row->text(u"appMinor"), row->text(u"appRevision"));
}

int fieldCount(const sql::Database& db)
{
    int fields = 0;
    for (const QString& table : db.tableNames())
        fields += static_cast<int>(db.columns(table).size());
    return fields;
}

class Check : public ::testing::Test
{
protected:
    QString path() const { return app.path(QStringLiteral("gv.mdb")); }
    gv::test::TestApp app;
};

TEST_F(Check, SecondCheckChangesNothingButTheStamp)
{
    {
        auto db = createDatabase(app.state(), path(), Content::Working, {});
        ASSERT_NE(db, nullptr);
        db->execute("UPDATE INF SET appRevision = 1");
    }
    QString before;
    {
        auto db = sql::Database::open(path());
        before = contentsOf(*db, {QStringLiteral("appRevision")});
    }
    auto db = openDatabase(app.state(), path());
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    EXPECT_EQ(contentsOf(*db, {QStringLiteral("appRevision")}), before);
    EXPECT_EQ(stampOf(*db), QStringLiteral("7.5.2"));
}

TEST_F(Check, OlderFileGetsEveryFieldWithItsFillRuleAndTheQuestionOnce)
{
    writeOlderFile(path(), QStringLiteral("4.5.9"), [](sql::Database& db) {
        db.execute("INSERT INTO SPGRUP (NAIM) VALUES ('Г-1'), ('Г-2')");
        db.execute("INSERT INTO SPSTUD (IDG, FAM) VALUES (1, 'Первый'), (2, 'Второй')");
        db.execute("INSERT INTO EXAM (ID, SORT) VALUES (1, 1), (1, 2), (2, 1)");
        db.execute("INSERT INTO SPTPGR (NAIM, Tmp1) VALUES ('Гознак', 'Свой титул.dot')");
    });
    app.prompts().answer(Answer::No);
    auto db = openDatabase(app.state(), path());
    ASSERT_NE(db, nullptr) << app.prompts().lastText().toStdString();
    EXPECT_EQ(app.prompts().texts(), QStringList{question2013});
    EXPECT_EQ(fieldCount(*db), 359);
    EXPECT_EQ(db->tableNames().size(), 24);
    EXPECT_EQ(stampOf(*db), QStringLiteral("7.5.2"));

    struct Value
    {
        const char* query;
        int expected;
    };
    const Value values[] = {
        {"SELECT count(*) FROM SPSTUD WHERE PCodSpec = -1 AND gragd = 186", 2},
        {"SELECT count(*) FROM SPGRUP WHERE frdo = -1", 2},
        {"SELECT count(*) FROM EXAM WHERE VidDokum = 0", 3},
        {"SELECT count(*) FROM INF WHERE TopPronter = 0 AND prAct = 1 AND IDT = 6", 1},
        // Other flags are never Null, also in rows stored before the field existed.
        {"SELECT count(*) FROM SPSTUD WHERE DUBL = 0 AND epgu = 0", 2},
        {"SELECT count(*) FROM SPSTUD WHERE NamOblProfFRDOPOText IS NULL", 2},
        // The built-in houses come in, the existing one keeps the user's file name.
        {"SELECT count(*) FROM SPTPGR", 13},
        {"SELECT count(*) FROM SPTPGR WHERE NAIM = 'Гознак' AND Tmp1 = 'Свой титул.dot' AND "
         "oTmp1 = 'Титул диплома Гознак.ott'",
         1},
        {"SELECT count(*) FROM SPMED", 35},
        {"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix\\_%' ESCAPE '\\'", 11},
    };
    for (const Value& value : values)
        EXPECT_EQ(db->scalar(value.query).toInt(), value.expected) << value.query;

    db.reset();
    app.prompts().clear();
    ASSERT_NE(openDatabase(app.state(), path()), nullptr);
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
}

TEST_F(Check, AskedAboutThe2013InstructionOnlyForFilesBefore46)
{
    struct Case
    {
        const char* stamp;
        bool asked;
    };
    const Case cases[] = {{"4.5.9", true}, {"3.9.9", true}, {"4.6.0", false}, {"7.5.2", false}, {"", false}};
    for (const Case& c : cases) {
        QFile::remove(path());
        writeOlderFile(path(), QString::fromLatin1(c.stamp));
        app.prompts().clear();
        if (c.asked) {
            app.prompts().answer(Answer::No);
        }
        ASSERT_NE(openDatabase(app.state(), path()), nullptr) << c.stamp;
        EXPECT_EQ(app.prompts().saw(question2013), c.asked) << c.stamp;
    }
}

TEST_F(Check, NewerFileIsUsedAfterANoticeAndKeepsItsStamp)
{
    writeOlderFile(path(), QStringLiteral("8.0.0"));
    auto db = openDatabase(app.state(), path());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(app.prompts().texts(),
              QStringList{QStringLiteral("Версия базы данных новее, чем версия программы. Для "
                                         "работы с этой базой рекомендуется обновить "
                                         "программу.")});
    EXPECT_EQ(stampOf(*db), QStringLiteral("8.0.0"));
    EXPECT_EQ(fieldCount(*db), 359);
}

TEST_F(Check, OrganisationTableWithoutARowIsNeitherAskedNorStamped)
{
    writeOlderFile(path(), {});
    auto db = openDatabase(app.state(), path());
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(app.prompts().shown().empty());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM INF").toInt(), 0);
}

// Files the check refuses, each with its message; not a byte of them changes.
TEST_F(Check, RefusedFilesStayUntouched)
{
    const QString notOurs = QStringLiteral("Файл ") + path() +
                            QStringLiteral(" не является базой данных программы \"Гравелин ФГОС СПО\". "
                                           "Файл оставлен без изменений.");
    struct Case
    {
        const char* name;
        std::function<void()> make;
        QString message;
    };
    const std::vector<Case> cases = {
        {"REGNOM of 50",
         [this] {
             writeOlderFile(path(), QStringLiteral("7.5.2"), {}, [](QString sql) {
                 return sql.replace(QStringLiteral("\"REGNOM\" TEXT(30)"),
                                    QStringLiteral("\"REGNOM\" TEXT(50)"));
             });
         },
         QStringLiteral(
             "Размер поля REGNOM таблицы SPSTUD не соответствует формату. Продолжение работы невозможно.")},
        {"text file",
         [this] {
             QFile file(path());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Это не база данных, а просто текст.\n");
         },
         notOurs},
        {"database of another kind",
         [this] {
             QFile file(path());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x5a'));
         },
         notOurs},
        {"empty file",
         [this] {
             QFile file(path());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         notOurs},
        {"truncated database",
         [this] {
             writeOlderFile(path(), QStringLiteral("7.5.2"), [](sql::Database& db) {
                 for (int i = 0; i < 200; ++i)
                     db.execute("INSERT INTO SPPRED (NAIM) VALUES (?)", {QString(500, QChar(u'д'))});
             });
             QFile file(path());
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         {}},
    };
    for (const Case& c : cases) {
        QFile::remove(path());
        c.make();
        const QByteArray before = bytesOf(path());
        app.prompts().clear();
        EXPECT_EQ(openDatabase(app.state(), path()), nullptr) << c.name;
        ASSERT_EQ(app.prompts().shown().size(), 1u) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(app.prompts().lastText(), c.message) << c.name;
        }
        EXPECT_EQ(bytesOf(path()), before) << c.name;
        EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-journal"))) << c.name;
    }
}

// A file of ours that another tool left in WAL mode passes and takes the rollback journal.
TEST_F(Check, OurFileInWalModeIsOpenedAndLeavesIt)
{
    writeOlderFile(path(), QStringLiteral("7.5.2"));
    sql::Database::open(path())->executeScript("PRAGMA journal_mode=WAL");
    ASSERT_EQ(bytesOf(path()).at(18), 2); // the header's WAL mark
    {
        auto db = openDatabase(app.state(), path());
        ASSERT_NE(db, nullptr) << app.prompts().lastText().toStdString();
        EXPECT_EQ(db->scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
        EXPECT_EQ(stampOf(*db), QStringLiteral("7.5.2"));
    }
    EXPECT_EQ(bytesOf(path()).at(18), 1);
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
}

TEST_F(Check, MissingFileIsReportedAndNotCreated)
{
    EXPECT_EQ(openDatabase(app.state(), path()), nullptr);
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Файл базы данных ") + path() + QStringLiteral(" не найден!"));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(Check, FileHeldByAnotherConnectionIsRefused)
{
    writeOlderFile(path(), QStringLiteral("7.5.2"));
    auto holder = sql::Database::open(path());
    Refusal refusal = Refusal::None;
    EXPECT_EQ(openDatabase(app.state(), path(), &refusal), nullptr);
    EXPECT_EQ(refusal, Refusal::Held);
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Для открытия базы данных: ") + path() +
            QStringLiteral(" требуется монопольный доступ. Закройте все программы, использующие эту "
                           "базу данных, после чего запустите программу \"Гравелин ФГОС СПО\" заново."));
}

TEST_F(Check, FailedCreationLeavesNoFile)
{
    const InitialContent broken = [](Content) {
        return std::vector<Rows>{{.table = QStringLiteral("SPBALL"),
                                  .fields = {QStringLiteral("OCEN")},
                                  .values = {QStringLiteral("слишком длинный символ")}}};
    };
    EXPECT_EQ(createDatabase(app.state(), path(), Content::Working, broken), nullptr);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Произошла ошибка при создании файла базы данных. Ошибка: ")));
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(QDir(QFileInfo(path()).path()).entryList({QStringLiteral("gv.mdb*")}, QDir::Files),
              QStringList());

    // An existing file is never replaced.
    writeOlderFile(path(), QStringLiteral("7.5.2"));
    const QByteArray before = bytesOf(path());
    EXPECT_EQ(createDatabase(app.state(), path(), Content::Working, {}), nullptr);
    EXPECT_EQ(bytesOf(path()), before);
}

TEST_F(Check, TextLongerThanItsFieldIsRefusedWithItsName)
{
    auto db = createDatabase(app.state(), path(), Content::Working, {});
    ASSERT_NE(db, nullptr);
    try {
        db->execute("INSERT INTO SPSTUD (REGNOM) VALUES (?)", {QString(31, QChar(u'7'))});
        FAIL() << "a 31-character registration number was stored";
    } catch (const sql::Error& e) {
        EXPECT_EQ(e.kind(), sql::Error::Kind::TooLong);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Текст в поле REGNOM длиннее допустимого: не более 30 знаков."));
    }
    // Exactly as long as the field is accepted; a password hash is not limited by its field.
    db->execute("INSERT INTO SPSTUD (REGNOM) VALUES (?)", {QString(30, QChar(u'7'))});
    db->execute("INSERT INTO USERS (PSSW) VALUES (?)", {QString(120, QChar(u'a'))});
}

} // namespace
} // namespace gv::database

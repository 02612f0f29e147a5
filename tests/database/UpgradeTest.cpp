#include "OlderFiles.h"
#include "database/DatabaseFile.h"
#include "platform/sql/Database.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace gv::database {
namespace {

class Upgrade : public ::testing::Test
{
protected:
    // Writes an older file, lets `fill` add what an older program stored, and checks it.
    std::unique_ptr<sql::Database> upgraded(const std::function<void(sql::Database&)>& fill)
    {
        test::writeOlderFile(path(), QStringLiteral("7.0.0"), fill);
        auto db = openDatabase(app.state(), path());
        EXPECT_NE(db, nullptr) << app.prompts().lastText().toStdString();
        return db;
    }
    QString path() const { return app.path(QStringLiteral("gv.mdb")); }
    QString declaredType(sql::Database& db, const char* table, const char* field)
    {
        for (const sql::ColumnInfo& column : db.columns(QString::fromLatin1(table)))
            if (column.name.compare(QString::fromLatin1(field), Qt::CaseInsensitive) == 0)
                return column.declaredType;
        return {};
    }
    gv::test::TestApp app;
};

TEST_F(Upgrade, FieldsOfAnOlderKindOrSizeAreRebuiltKeepingTheirValues)
{
    auto db = upgraded([](sql::Database& db) {
        db.execute("ALTER TABLE EXAM ADD COLUMN ballE DOUBLE");
        db.execute("INSERT INTO EXAM (ballE) VALUES (4.5), (NULL)");
        db.execute("ALTER TABLE SPOTD ADD COLUMN naim TEXT(100)");
        db.execute("ALTER TABLE SPOTD ADD COLUMN NAIM2 TEXT(100)"); // left by a conversion broken off
        db.execute("INSERT INTO SPOTD (naim) VALUES (' Бухгалтерский учет ')");
        db.execute("ALTER TABLE SPPRED ADD COLUMN ISNOTPRED BOOLEAN NOT NULL DEFAULT 0");
        db.execute("INSERT INTO SPPRED (NAIM, ISNOTPRED) VALUES ('Заголовок', -1), ('Дисциплина', 0)");
    });
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(declaredType(*db, "EXAM", "ballE"), QStringLiteral("FLOAT"));
    EXPECT_EQ(declaredType(*db, "SPOTD", "NAIM"), QStringLiteral("TEXT(255)"));
    EXPECT_EQ(declaredType(*db, "SPPRED", "isNotPred"), QStringLiteral("INTEGER"));
    EXPECT_TRUE(declaredType(*db, "SPOTD", "NAIM2").isEmpty());
    EXPECT_EQ(db->scalar("SELECT ballE FROM EXAM WHERE IDE = 1").toDouble(), 4.5);
    EXPECT_TRUE(db->scalar("SELECT ballE FROM EXAM WHERE IDE = 2").isNull());
    EXPECT_EQ(db->scalar("SELECT NAIM FROM SPOTD").toString(), QStringLiteral("Бухгалтерский учет"));
    EXPECT_EQ(db->scalar("SELECT group_concat(isNotPred) FROM (SELECT isNotPred FROM SPPRED ORDER BY IDD)")
                  .toString(),
              QStringLiteral("1,0"));
    // The widened text keeps its limit.
    EXPECT_THROW(db->execute("UPDATE SPOTD SET NAIM = ?", {QString(256, QChar(u'ю'))}), sql::Error);
}

TEST_F(Upgrade, AConversionThatFailsLeavesTheFieldAsItWas)
{
    const QString longName(300, QChar(u'я'));
    test::writeOlderFile(path(), QStringLiteral("7.0.0"), [&longName](sql::Database& db) {
        db.execute("ALTER TABLE SPOTD ADD COLUMN NAIM TEXT");
        db.execute("INSERT INTO SPOTD (NAIM) VALUES (?)", {longName});
    });
    EXPECT_EQ(openDatabase(app.state(), path()), nullptr);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Не удалось изменить размер текстового поля в таблице SPOTD. Ошибка: ")));
    auto db = sql::Database::open(path());
    EXPECT_EQ(declaredType(*db, "SPOTD", "NAIM"), QStringLiteral("TEXT"));
    EXPECT_EQ(db->scalar("SELECT NAIM FROM SPOTD").toString(), longName);
    EXPECT_TRUE(declaredType(*db, "SPOTD", "NAIM2").isEmpty());
    // The steps before it stay.
    EXPECT_EQ(declaredType(*db, "EXAM", "ballE"), QStringLiteral("FLOAT"));
}

TEST_F(Upgrade, LineTypeOfAFlagIsMendedAtEveryCheck)
{
    auto db = upgraded([](sql::Database& db) {
        db.execute("ALTER TABLE SPPRED ADD COLUMN isNotPred INTEGER");
        db.execute("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('а', -1), ('б', 2), ('в', 0)");
    });
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->scalar("SELECT group_concat(isNotPred) FROM (SELECT isNotPred FROM SPPRED ORDER BY IDD)")
                  .toString(),
              QStringLiteral("1,2,0"));
}

TEST_F(Upgrade, FieldsPresentUnderOtherLettersKeepTheirValuesAndRules)
{
    auto db = upgraded([](sql::Database& db) {
        db.execute("ALTER TABLE EXAM ADD COLUMN viddokum INTEGER");
        db.execute("INSERT INTO EXAM (viddokum) VALUES (3), (NULL)");
        db.execute("ALTER TABLE INF ADD COLUMN TopPronter INTEGER");
        db.execute("UPDATE INF SET TopPronter = 1");
        db.execute("ALTER TABLE SPGRUP ADD COLUMN frdo BOOLEAN NOT NULL DEFAULT 0");
        db.execute("INSERT INTO SPGRUP (NAIM) VALUES ('Г')");
        db.execute("ALTER TABLE SPSTUD ADD COLUMN NamOblProfFRDOPO INTEGER");
        db.execute("INSERT INTO SPSTUD (NamOblProfFRDOPO) VALUES (3211), (1), (0), (NULL), (999999)");
    });
    ASSERT_NE(db, nullptr);
    // A field that exists never runs its rule again.
    EXPECT_EQ(db->scalar("SELECT group_concat(ifnull(VidDokum, 'null')) FROM EXAM").toString(),
              QStringLiteral("3,null"));
    EXPECT_EQ(db->scalar("SELECT TopPronter || '/' || prAct FROM INF").toString(), QStringLiteral("1/1"));
    EXPECT_EQ(db->scalar("SELECT frdo FROM SPGRUP").toInt(), 0);
    // The profession numbered in the older list becomes its name.
    const QStringList names = [&db] {
        QStringList result;
        for (const sql::Row& row : db->select("SELECT NamOblProfFRDOPOText FROM SPSTUD ORDER BY ID"))
            result.append(row.isNull(u"NamOblProfFRDOPOText") ? QStringLiteral("<null>")
                                                              : row.text(u"NamOblProfFRDOPOText"));
        return result;
    }();
    const QString first = [this] {
        QFile file(app.state().paths.resource(QStringLiteral("classifiers/legacy-professions.txt")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readLine()).trimmed();
    }();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Оптик-механик"), first, QStringLiteral("<null>"),
                                  QStringLiteral("<null>"), QStringLiteral("<null>")}));
}

TEST_F(Upgrade, BuiltInPrintingHousesReturnAndKeepTheUsersNames)
{
    auto db = upgraded([](sql::Database& db) {
        db.execute(
            "INSERT INTO SPTPGR (NAIM, Tmp1) VALUES ('Гознак Пермь', 'Наш титул.dot'), ('Своя', NULL), "
            "('ОАО \"КТ\"', '')");
        db.execute("UPDATE INF SET IDT = 2");
    });
    ASSERT_NE(db, nullptr);
    struct Value
    {
        const char* query;
        QString expected;
    };
    const Value values[] = {
        {"SELECT count(*) FROM SPTPGR", QStringLiteral("14")},
        {"SELECT count(*) FROM SPTPGR WHERE NAIM IN ('Гознак', 'ОАО \"Киржачская типография\"')",
         QStringLiteral("0")},
        {"SELECT Tmp1 || '|' || Tmp2 || '|' || oTmp22 FROM SPTPGR WHERE NAIM = 'Гознак Пермь'",
         QStringLiteral("Наш титул.dot|Титул диплома с отличием Гознак.dot|Свидетельство о профессии "
                        "водителя Гознак.ott")},
        {"SELECT ifnull(Tmp7, 'пусто') FROM SPTPGR WHERE NAIM = 'Гознак Пермь'", QStringLiteral("пусто")},
        {"SELECT Tmp1 FROM SPTPGR WHERE NAIM = 'ОАО \"КТ\"'", QStringLiteral("Титул диплома КТ.dot")},
        {"SELECT ifnull(Tmp1, 'пусто') FROM SPTPGR WHERE NAIM = 'Своя'", QStringLiteral("пусто")},
        {"SELECT IDT FROM SPTPGR WHERE NAIM = 'Ижевск'", QStringLiteral("7")},
        {"SELECT Tmp7 FROM SPTPGR WHERE NAIM = 'ЗАО СИБПРО г. Новосибирск'",
         QStringLiteral("Титул диплома ПК г. Новосибирск.dot")},
        {"SELECT IDT FROM INF", QStringLiteral("2")},
    };
    for (const Value& value : values)
        EXPECT_EQ(db->scalar(value.query).toString(), value.expected) << value.query;

    // A cleared template name and a deleted house come back at the next check.
    db->execute("UPDATE SPTPGR SET Tmp2 = NULL WHERE NAIM = 'Гознак Пермь'");
    db->execute("DELETE FROM SPTPGR WHERE NAIM = 'НЕОПРИНТ'");
    db.reset();
    db = openDatabase(app.state(), path());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->scalar("SELECT Tmp2 FROM SPTPGR WHERE NAIM = 'Гознак Пермь'").toString(),
              QStringLiteral("Титул диплома с отличием Гознак.dot"));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM SPTPGR WHERE NAIM = 'НЕОПРИНТ'").toInt(), 1);
}

TEST_F(Upgrade, AddedTablesThatExistAreLeftAsTheyAre)
{
    auto db = upgraded([](sql::Database& db) {
        db.execute("CREATE TABLE nameTable (IDNT INTEGER PRIMARY KEY AUTOINCREMENT, namePole TEXT)");
        db.execute("CREATE TABLE spmed (IDM INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT)");
    });
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM NAMETABLE").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM SPMED").toInt(), 0);
    EXPECT_EQ(db->columns(QStringLiteral("nameTable")).size(), 2u);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM SPSHABLON WHERE TipDoc IS NULL AND TipEdu IS NULL").toInt(),
              582 - 22);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM OPTIONRCD").toInt(), 0);
}

// A field arrives with its fill rule or not at all; what came before the failure stays.
TEST_F(Upgrade, AFailedFillRuleTakesItsFieldBackAndRunsAtTheNextCheck)
{
    test::writeOlderFile(path(), QStringLiteral("7.0.0"), [](sql::Database& db) {
        db.execute("INSERT INTO SPGRUP (NAIM) VALUES ('Г')");
        db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON SPGRUP BEGIN SELECT RAISE(ABORT, 'нельзя'); END");
    });
    EXPECT_EQ(openDatabase(app.state(), path()), nullptr);
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Не удалось обновить структуру таблицы SPGRUP. Продолжение "
                             "работы с базой данных невозможно!"));
    {
        auto db = sql::Database::open(path());
        EXPECT_TRUE(declaredType(*db, "SPGRUP", "frdo").isEmpty());
        EXPECT_EQ(declaredType(*db, "SPGRUP", "naprA"), QStringLiteral("TEXT(255)"));
        EXPECT_EQ(declaredType(*db, "SPSTUD", "OsnPrim"), QStringLiteral("TEXT(255)"));
        // Nothing after the failure: the next entries and the stamp wait for the next check.
        EXPECT_TRUE(declaredType(*db, "INF", "GORODMED").isEmpty());
        EXPECT_EQ(db->scalar("SELECT appMajor || '.' || appMinor FROM INF").toString(),
                  QStringLiteral("7.0"));
        db->execute("DROP TRIGGER refuse");
    }
    auto db = openDatabase(app.state(), path());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->scalar("SELECT frdo FROM SPGRUP").toInt(), -1);
}

TEST_F(Upgrade, ATableThatCannotBeMadeStopsTheCheck)
{
    test::writeOlderFile(path(), QStringLiteral("7.0.0"),
                         [](sql::Database& db) { db.execute("CREATE VIEW SPMED AS SELECT 1 AS IDM"); });
    EXPECT_EQ(openDatabase(app.state(), path()), nullptr);
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Не удалось создать таблицу SPMED. Продолжение работы с базой данных невозможно!"));
    auto db = sql::Database::open(path());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM NAMETABLE").toInt(), 6);
    EXPECT_FALSE(db->tableExists(QStringLiteral("SPSHABLON")));
}

} // namespace
} // namespace gv::database

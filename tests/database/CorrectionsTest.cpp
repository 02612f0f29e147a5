#include "database/Corrections.h"
#include "OlderFiles.h"
#include "core/Log.h"
#include "database/Check.h"
#include "database/DatabaseFile.h"
#include "database/SpecialityCodes.h"
#include "platform/sql/Database.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace gv::database {
namespace {

QStringList column(const sql::Database& db, const char* query)
{
    QStringList values;
    for (const sql::Row& row : db.select(query))
        values.append(row.isNull(row.columnName(0)) ? QStringLiteral("<null>") : row.text(row.columnName(0)));
    return values;
}

class Corrections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.state().mainDb =
            createDatabase(app.state(), app.path(QStringLiteral("gv.mdb")), Content::Working, {});
        ASSERT_NE(app.state().mainDb, nullptr);
        app.state().dbOpenedAtStart = true;
    }
    sql::Database& db() { return app.state().db(); }
    gv::test::TestApp app;
};

TEST_F(Corrections, GradeRowsWithoutASetJoinTheDiplomasSet)
{
    db().execute("INSERT INTO EXAM (VidDokum) VALUES (NULL), (1), (2), (3), (NULL)");
    runOpeningCorrections(app.state());
    EXPECT_EQ(column(db(), "SELECT VidDokum FROM EXAM ORDER BY IDE"), (QStringList{"0", "1", "2", "3", "0"}));
}

TEST_F(Corrections, RegistrationCopiesHoldTheDigitsAndAreNeverCleared)
{
    struct Case
    {
        const char* regnom;
        const char* copy;
        const char* expected;
    };
    const Case cases[] = {
        {"7-А/3", nullptr, "73"}, {"12 34", "1", "1234"}, {"0012", "0012", "0012"},
        {"без цифр", "55", "55"}, {nullptr, "9", "9"},    {"", nullptr, "<null>"},
    };
    for (const Case& c : cases)
        db().execute("INSERT INTO SPSTUD (REGNOM, REGNOMF, REGNOMMED, REGNOMMEDF) VALUES (?, ?, ?, ?)",
                     {c.regnom ? QVariant(QString::fromUtf8(c.regnom)) : QVariant(),
                      c.copy ? QVariant(QString::fromUtf8(c.copy)) : QVariant(),
                      c.regnom ? QVariant(QString::fromUtf8(c.regnom)) : QVariant(),
                      c.copy ? QVariant(QString::fromUtf8(c.copy)) : QVariant()});
    runOpeningCorrections(app.state());
    QStringList expected;
    for (const Case& c : cases)
        expected.append(QString::fromUtf8(c.expected));
    EXPECT_EQ(column(db(), "SELECT REGNOMF FROM SPSTUD ORDER BY ID"), expected);
    EXPECT_EQ(column(db(), "SELECT REGNOMMEDF FROM SPSTUD ORDER BY ID"), expected);
    // Rows that are right are not written again.
    const int before = db().scalar("SELECT total_changes()").toInt();
    runOpeningCorrections(app.state());
    EXPECT_EQ(db().scalar("SELECT total_changes()").toInt(), before);
}

TEST_F(Corrections, CopiesWaitForADatabaseOpenedAtStart)
{
    app.state().dbOpenedAtStart = false;
    db().execute("INSERT INTO SPSTUD (REGNOM) VALUES ('5-5')");
    runOpeningCorrections(app.state());
    EXPECT_EQ(column(db(), "SELECT REGNOMF FROM SPSTUD"), QStringList{"<null>"});
}

TEST_F(Corrections, SpecialityCodesAreMatchedByCodeBeforeName)
{
    // A stored heading whose name another row's name resembles, a renamed code, a code row the
    // list lacks and a name under a foreign code.
    db().execute("DELETE FROM SPSHABLON WHERE CodNP LIKE '09.02.07 %' OR CodNP LIKE '05.02.01 %'");
    db().execute(
        "UPDATE SPSHABLON SET CodNP = '09.02.02 Старое имя', TipDoc = 'Своё' WHERE CodNP LIKE '09.02.02 %'");
    db().execute("INSERT INTO SPSHABLON (CodNP) VALUES ('99.99.99 Картография'), ('Без кода'), (NULL)");
    app.prompts().answer(Answer::Yes);
    updateSpecialityCodes(app.state());
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Сведения обновлены."));
    EXPECT_EQ(column(db(), "SELECT CodNP FROM SPSHABLON WHERE CodNP LIKE '09.02.07 %'"),
              QStringList{"09.02.07 Информационные системы и программирование"});
    EXPECT_EQ(column(db(), "SELECT CodNP || '/' || TipDoc FROM SPSHABLON WHERE CodNP LIKE '09.02.02 %'"),
              QStringList{"09.02.02 Компьютерные сети/Своё"});
    // Matched by its name only because its own code is not in the list.
    EXPECT_EQ(column(db(), "SELECT CodNP FROM SPSHABLON WHERE CodNP LIKE '%Картография'"),
              QStringList{"05.02.01 Картография"});
    EXPECT_EQ(column(db(), "SELECT CodNP FROM SPSHABLON WHERE CodNP LIKE '33.0%' ORDER BY IDSH"),
              (QStringList{"33.00.00 ФАРМАЦИЯ", "33.02.01 Фармация"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPSHABLON").toInt(), 583 + 1);

    const QString before = test::contentsOf(db());
    app.prompts().answer(Answer::Yes);
    updateSpecialityCodes(app.state());
    EXPECT_EQ(test::contentsOf(db()), before);

    app.prompts().clear();
    app.prompts().answer(Answer::No);
    updateSpecialityCodes(app.state());
    EXPECT_EQ(app.prompts().shown().size(), 1u);
}

TEST_F(Corrections, ReferenceRowsFollowThe2013Instruction)
{
    app.state().mainDb.reset();
    const QString path = app.path(QStringLiteral("old.mdb"));
    test::writeOlderFile(path, QStringLiteral("4.5.9"), [](sql::Database& db) {
        db.execute("ALTER TABLE SPPRED ADD COLUMN isNotPred INTEGER");
        db.execute(
            "INSERT INTO SPUR (NAIM) VALUES ('  Базового уровня '), ('ПОВЫШЕННОГО УРОВНЯ'), ('базовой')");
        db.execute("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('x', 'х')");
        db.execute(
            "INSERT INTO SPVDOC (NAIM) VALUES ('Диплом о высшем Профессиональном образовании'), "
            "('Аттестат об основном общем образовании'), ('диплом о среднем профессиональном образовании'), "
            "('')");
        db.execute("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('в том числе:', 0), ('в том числе:', 0), "
                   "('Учебная практика', 2)");
        db.execute("INSERT INTO SPFORM (NAIM) VALUES ('Очное обучение'), ('Экстернат'), ('очная')");
    });
    for (int run = 0; run < 2; ++run) {
        app.prompts().clear();
        app.prompts().answer(Answer::Yes);
        auto db = openDatabase(app.state(), path);
        ASSERT_NE(db, nullptr);
        // The second check is not asked: the file now carries the program's stamp.
        if (run == 1) {
            EXPECT_TRUE(app.prompts().shown().empty());
            app.prompts().clear();
            correctReferences2013({*db, app.state().paths, app.prompts(), app.log()});
        }
        EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral(
            "База данных скорректирована в соответствии с новой инструкцией по заполнению. ")));
        EXPECT_EQ(column(*db, "SELECT NAIM FROM SPUR ORDER BY IDX"),
                  (QStringList{"базовой", "углубленной", "базовой"}));
        EXPECT_EQ(column(*db, "SELECT count(*) FROM SPBALL"), QStringList{"1"});
        EXPECT_EQ(column(*db, "SELECT NAIM FROM SPVDOC ORDER BY IDV"),
                  (QStringList{"документ о высшем профессиональном образовании",
                               "аттестат об основном общем образовании",
                               "диплом о среднем профессиональном образовании", ""}));
        EXPECT_EQ(column(*db, "SELECT NAIM || '=' || ifnull(isNotPred, '') FROM SPPRED ORDER BY IDD"),
                  (QStringList{
                      "в том числе:=1", "в том числе:=0", "Учебная практика=2",
                      "Производственная практика (по профилю специальности)=",
                      "Производственная практика (преддипломная)=",
                      "Выпускная квалификационная работа на тему=", "Государственный экзамен=",
                      "Учебная и производственные практики=1", "Курсовые работы (курсовое проектирование)=1",
                      "Итоговый экзамен по отдельным дисциплинам=1", "ВСЕГО часов теоретического обучения:=1",
                      "в том числе аудиторных часов:=1", "Государственная (итоговая) аттестация=1"}));
        EXPECT_EQ(column(*db, "SELECT NAIM FROM SPFORM ORDER BY IDF"),
                  (QStringList{"очная", "экстернат", "очная"}));
    }
}

} // namespace
} // namespace gv::database

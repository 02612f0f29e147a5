#include "mainwindow/StartupCorrections.h"
#include "platform/sql/Database.h"
#include "support/database/DatabaseFixture.h"

namespace gv::test {
namespace {

using Corrections = DatabaseFixture;

TEST_F(Corrections, RenameOnlyTheWholeOldLevelNamesInAnyCase)
{
    db().execute("DELETE FROM SPUR");
    for (const char* name : {"базовой", "Углубленной", "базовой школы", "среднего"})
        db().execute("INSERT INTO SPUR (NAIM) VALUES (?)", {QString::fromUtf8(name)});
    renameLevels(app.state());
    QStringList names;
    for (const sql::Row& row : db().select("SELECT NAIM FROM SPUR ORDER BY IDX"))
        names << row.text(u"NAIM");
    EXPECT_EQ(names, (QStringList{QStringLiteral("базовый уровень"), QStringLiteral("профильный уровень"),
                                  QStringLiteral("базовой школы"), QStringLiteral("среднего")}));
}

TEST_F(Corrections, OfferTheOrderOf2022FromMarch2023UntilAccepted)
{
    struct Case
    {
        QVariant act;
        QDate today;
        std::optional<Answer> answer; // none: no question
        qint64 after;
    };
    const std::vector<Case> cases{
        {QVariant(), QDate(2023, 3, 1), Answer::No, 0},
        {QVariant(), QDate(2023, 2, 28), std::nullopt, 0},
        {1, QDate(2024, 9, 1), Answer::Yes, 2},
        {2, QDate(2024, 9, 1), std::nullopt, 2},
    };
    for (const Case& c : cases) {
        db().execute("UPDATE INF SET prAct = ?", {c.act});
        app.prompts().clear();
        if (c.answer)
            app.prompts().answer(*c.answer);
        offerLegalAct2023(app.state(), c.today);
        EXPECT_EQ(app.prompts().shown().size(), c.answer ? 1u : 0u) << c.today.toString().toStdString();
        EXPECT_EQ(db().scalar("SELECT prAct FROM INF").toLongLong(), c.after);
    }
    EXPECT_EQ(app.state().templatesFolder, QStringLiteral("Шаблоны 2023"));
}

TEST_F(Corrections, EmptyAutoMarksBecomeZeroAndOnlyTheObsoleteHouseGoes)
{
    db().execute("INSERT INTO EXAM (ID, Auto) VALUES (1, NULL), (1, 1)");
    db().execute("INSERT INTO SPNAGR (IDG, Auto) VALUES (1, NULL)");
    resetEmptyAutoMarks(app.state());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EXAM WHERE Auto IS NULL").toLongLong(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM EXAM WHERE Auto = 1").toLongLong(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPNAGR WHERE Auto IS NULL").toLongLong(), 0);

    const qint64 houses = db().scalar("SELECT COUNT(*) FROM SPTPGR").toLongLong();
    removeObsoletePrintingHouse(app.state(), QString());
    removeObsoletePrintingHouse(app.state(), QStringLiteral("Нет такой типографии"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPTPGR").toLongLong(), houses);
    db().execute("INSERT INTO SPTPGR (NAIM) VALUES ('Старая типография')");
    removeObsoletePrintingHouse(app.state(), QStringLiteral("Старая типография"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPTPGR").toLongLong(), houses);
}

TEST_F(Corrections, TheRegisterMenuFollowsTheOrganisation)
{
    db().execute("UPDATE INF SET reestr = -1");
    EXPECT_EQ(keepsBlankRegister(app.state()), true);
    db().execute("UPDATE INF SET reestr = 0");
    EXPECT_EQ(keepsBlankRegister(app.state()), false);
    db().execute("DELETE FROM INF");
    EXPECT_EQ(keepsBlankRegister(app.state()), std::nullopt);
}

} // namespace
} // namespace gv::test

#include "CoreDb.h"
#include "Printers.h"

#include "core/Lookups.h"

using namespace gv;
using gv::test::CoreDb;

namespace {

class Lookups : public CoreDb
{
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        run("INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) VALUES (1, 'ИВАНОВ', NULL, '0012')");
        run("INSERT INTO SPSTUD (IDG, FAM, IM) VALUES (1, 'Петров \"Пётр\"', 'NAIM')");
    }
};

} // namespace

TEST_F(Lookups, GetSQLValueAnswersTheFieldNullOrEmptyText)
{
    const QVariant found = GetSQLValue(state(), "SELECT * FROM SPSTUD WHERE FAM = ?", {"иванов"}, u"regnom");
    EXPECT_EQ(found.toString(), "0012");
    EXPECT_EQ(found.typeId(), QMetaType::QString);

    const QVariant null = GetSQLValue(state(), "SELECT * FROM SPSTUD WHERE ID = ?", {1}, u"IM");
    EXPECT_TRUE(null.isNull());

    const QVariant none = GetSQLValue(state(), "SELECT * FROM SPSTUD WHERE ID = ?", {99}, u"FAM");
    EXPECT_FALSE(none.isNull());
    EXPECT_EQ(none.toString(), "");
    EXPECT_TRUE(app.loggedFailures.isEmpty());
}

TEST_F(Lookups, ValuesWithQuotesOrColumnNamesStayValues)
{
    EXPECT_EQ(GetSQLValue(state(), "SELECT ID FROM SPSTUD WHERE FAM = ?", {"Петров \"Пётр\""}, u"ID").toInt(),
              2);
    EXPECT_EQ(GetSQLValue(state(), "SELECT ID FROM SPSTUD WHERE IM = ?", {"NAIM"}, u"ID").toInt(), 2);
    EXPECT_EQ(CountRecords(state(), "SELECT * FROM SPSTUD WHERE FAM = ?", {"x' OR '1'='1"}), 0);
    EXPECT_EQ(CountRecords(state(), "SELECT * FROM SPSTUD WHERE FAM = ?", {"FAM"}), 0);
}

TEST_F(Lookups, FailuresAnswerEmptyOrZeroAndAreLogged)
{
    app.expectLoggedFailures = true;
    EXPECT_EQ(GetSQLValue(state(), "SELECT * FROM SPSTUD", {}, u"NOSUCH").toString(), "");
    EXPECT_EQ(GetSQLValue(state(), "SELECT * FROM NOSUCH", {}, u"ID").toString(), "");
    EXPECT_EQ(CountRecords(state(), "SELECT * FROM NOSUCH"), 0);
    EXPECT_EQ(app.loggedFailures.size(), 3);
    EXPECT_TRUE(app.logText().contains("NOSUCH"));

    state().mainDb.reset();
    EXPECT_EQ(GetSQLValue(state(), "SELECT 1 AS A", {}, u"A").toString(), "");
    EXPECT_EQ(app.loggedFailures.size(), 4);
}

TEST_F(Lookups, CountRecords)
{
    EXPECT_EQ(CountRecords(state(), "SELECT * FROM SPSTUD;"), 2);
    EXPECT_EQ(CountRecords(state(), "SELECT * FROM SPSTUD WHERE IDG = ?", {2}), 0);
}

TEST(KeyToID, ReadsTheNumberAfterTheCapitalR)
{
    const std::pair<const char*, double> cases[] = {
        {"R125", 125}, {"", 0}, {"r125", 0}, {"R12x3", 12}, {"RR7", 7}, {"R 1 2", 12}, {"R-3", 0},
    };
    for (const auto& [key, id] : cases)
        EXPECT_EQ(KeyToID(QString::fromUtf8(key)), id) << key;
}

TEST(NumberOf, ReadsAsZeroFollowedByTheText)
{
    EXPECT_EQ(numberOf(QVariant()), 0);
    EXPECT_EQ(numberOf(QString("17")), 17);
    EXPECT_EQ(numberOf(QString("")), 0);
    EXPECT_EQ(numberOf(QString("-5")), 0); // "0-5" reads as 0
    EXPECT_EQ(numberOf(qint64(42)), 42);
}

namespace {

class Shift : public CoreDb
{
protected:
    QList<qint64> sorts(std::string_view sql)
    {
        QList<qint64> result;
        for (const sql::Row& row : db().select(sql))
            result.append(row.integer(u"SORT"));
        return result;
    }
};

} // namespace

TEST_F(Shift, PlanRowsAfterThePositionOfOneGroupMoveDown)
{
    for (int sort = 1; sort <= 5; ++sort) {
        run("INSERT INTO SPNAGR (IDG, SORT) VALUES (17, ?)", {sort});
        run("INSERT INTO SPNAGR (IDG, SORT) VALUES (18, ?)", {sort});
    }
    EXPECT_TRUE(ShiftSort(state(), 3, 17, Table::StudyPlans));
    EXPECT_EQ(sorts("SELECT SORT FROM SPNAGR WHERE IDG = 17 ORDER BY IDN"), QList<qint64>({1, 2, 3, 5, 6}));
    EXPECT_EQ(sorts("SELECT SORT FROM SPNAGR WHERE IDG = 18 ORDER BY IDN"), QList<qint64>({1, 2, 3, 4, 5}));
    EXPECT_FALSE(ShiftSort(state(), 6, 17, Table::StudyPlans));
    EXPECT_EQ(sorts("SELECT SORT FROM SPNAGR WHERE IDG = 17 ORDER BY IDN"), QList<qint64>({1, 2, 3, 5, 6}));
}

TEST_F(Shift, GradeRowsOfEveryGradeSetOfTheStudentMoveDown)
{
    run("INSERT INTO EXAM (ID, SORT, VidDokum) VALUES (5, 1, 0), (5, 2, 1), (5, 3, 3), (6, 2, 0)");
    EXPECT_TRUE(ShiftSort(state(), 1, 5, Table::Grades));
    EXPECT_EQ(sorts("SELECT SORT FROM EXAM ORDER BY IDE"), QList<qint64>({1, 3, 4, 2}));
}

TEST_F(Shift, FailedWriteIsShownAndChangesNothing)
{
    app.expectLoggedFailures = true;
    run("INSERT INTO SPNAGR (IDG, SORT) VALUES (1, 1), (1, 2)");
    run("CREATE TRIGGER refuse BEFORE UPDATE ON SPNAGR WHEN NEW.SORT = 3 BEGIN SELECT RAISE(ABORT, "
        "'занято'); END");
    EXPECT_FALSE(ShiftSort(state(), 0, 1, Table::StudyPlans));
    EXPECT_EQ(sorts("SELECT SORT FROM SPNAGR ORDER BY IDN"), QList<qint64>({1, 2}));
    ASSERT_EQ(app.prompts().shown().size(), 1u);
    EXPECT_TRUE(app.prompts().lastText().startsWith("Не удалось добавить строку. Ошибка: "));
    EXPECT_EQ(app.prompts().shown()[0].message.icon, Icon::Warning);
}

#include "platform/sql/Database.h"
#include "support/database/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace gv::content {
namespace {

struct Expected
{
    const char* table;
    int working;
    int sample;
};

// The rows of each table in a new working file and in a new sample file.
constexpr Expected rowCounts[] = {
    {"SPBALL", 10, 10},    {"SPFORM", 4, 4},    {"SPUR", 2, 2},      {"SPVDOC", 6, 6},
    {"USERS", 2, 2},       {"SPTPGR", 13, 13},  {"SPMED", 35, 35},   {"SPSHABLON", 582, 582},
    {"NAMETABLE", 6, 6},   {"SPPRED", 13, 141}, {"SPOTD", 0, 6},     {"SPGRUP", 0, 6},
    {"SPSTUD", 0, 6},      {"SPNAGR", 0, 193},  {"EXAM", 0, 193},    {"BLANK_DOC", 0, 2},
    {"BLANK", 0, 10},      {"INF", 1, 1},       {"NAPRAV", 0, 5},    {"SPUCH", 0, 2},
    {"SPNAGR_PRAK", 0, 0}, {"EXAM_PRAK", 0, 0}, {"OPTIONRCD", 0, 0},
};

qint64 rowsOf(sql::Database& db, const char* table)
{
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString::fromLatin1(table)).toStdString())
        .toLongLong();
}

TEST(WorkingContent, HoldsTheReferenceRowsOnly)
{
    test::TestApp app;
    sql::Database& db = test::useDatabase(app);
    for (const Expected& expected : rowCounts)
        EXPECT_EQ(rowsOf(db, expected.table), expected.working) << expected.table;
    EXPECT_EQ(db.tableNames().size(), std::size(rowCounts));
}

TEST(WorkingContent, RowsKeepTheirKeysAndEmptyValuesStayNull)
{
    test::TestApp app;
    sql::Database& db = test::useDatabase(app);
    EXPECT_EQ(db.scalar("SELECT NAIM FROM SPBALL WHERE IDB = 10").toString(), QStringLiteral("х"));
    EXPECT_EQ(db.scalar("SELECT OCEN FROM SPBALL WHERE IDB = 8").toString(), QStringLiteral("о"));
    EXPECT_EQ(db.scalar("SELECT NAIM2 FROM SPFORM WHERE IDF = 4").toString(),
              QStringLiteral("по форме экстерната"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM USERS WHERE PSSW IS NULL AND ROLE IN (1, 2)").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT NAIM FROM SPPRED WHERE IDD = 13").toString(), QStringLiteral("Итого"));
    // A line type 0 is stored as 0, not left empty.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM SPPRED WHERE isNotPred = 0").toInt(), 5);
    EXPECT_EQ(db.scalar("SELECT prAct FROM INF").toInt(), 2);
}

} // namespace
} // namespace gv::content

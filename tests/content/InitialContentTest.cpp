#include "content/InitialContent.h"
#include "database/Schema.h"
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
    {"SPNAGR_PRAK", 0, 0}, {"EXAM_PRAK", 0, 0}, {"OPTIONRCD", 0, 0}, {"NOMVYD", 0, 0},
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

TEST(SampleContent, StudentsFillEveryFieldButTheKeyInTheTablesOrder)
{
    test::TestApp app;
    const auto tables = initialRows(app.state().paths, database::Content::Sample);
    const auto students = std::find_if(tables.begin(), tables.end(),
                                       [](const database::Rows& rows) { return rows.table == u"SPSTUD"; });
    ASSERT_NE(students, tables.end());
    QStringList schemaOrder;
    for (const database::Field& field : database::schemaFields())
        if (field.table == "SPSTUD" && field.type != database::FieldType::Key)
            schemaOrder.append(QString::fromLatin1(field.name));
    EXPECT_EQ(students->fields, schemaOrder);
    EXPECT_EQ(students->values.size(), 6u * 167u);
}

TEST(SampleContent, HoldsTheWholeCollege)
{
    test::TestApp app;
    sql::Database& db = test::useDatabase(app, database::Content::Sample);
    for (const Expected& expected : rowCounts)
        EXPECT_EQ(rowsOf(db, expected.table), expected.sample) << expected.table;
}

// Every link of the sample names an existing row; the queries count the broken ones.
constexpr const char* brokenLinks[] = {
    "SELECT count(*) FROM EXAM WHERE ID NOT IN (SELECT ID FROM SPSTUD)",
    "SELECT count(*) FROM EXAM WHERE IDD NOT IN (SELECT IDD FROM SPPRED)",
    "SELECT count(*) FROM EXAM WHERE IDB <> 0 AND IDB NOT IN (SELECT IDB FROM SPBALL)",
    "SELECT count(*) FROM SPNAGR WHERE IDG NOT IN (SELECT IDG FROM SPGRUP)",
    "SELECT count(*) FROM SPNAGR WHERE IDD NOT IN (SELECT IDD FROM SPPRED)",
    "SELECT count(*) FROM SPSTUD WHERE IDG NOT IN (SELECT IDG FROM SPGRUP)",
    "SELECT count(*) FROM SPSTUD WHERE IDV NOT IN (SELECT IDV FROM SPVDOC)",
    "SELECT count(*) FROM SPSTUD WHERE PosOU <> 0 AND PosOU NOT IN (SELECT IDZ FROM SPUCH)",
    "SELECT count(*) FROM SPSTUD WHERE specDoc <> 0 AND specDoc NOT IN (SELECT IDSH FROM SPSHABLON)",
    "SELECT count(*) FROM SPGRUP WHERE IDO NOT IN (SELECT IDO FROM SPOTD)",
    "SELECT count(*) FROM SPGRUP WHERE IDNAR <> 0 AND IDNAR NOT IN (SELECT IDNAR FROM NAPRAV)",
    "SELECT count(*) FROM SPGRUP WHERE IDM <> 0 AND IDM NOT IN (SELECT IDM FROM SPMED)",
    "SELECT count(*) FROM NAPRAV WHERE ido NOT IN (SELECT IDO FROM SPOTD)",
    "SELECT count(*) FROM BLANK WHERE IDBD NOT IN (SELECT IDBD FROM BLANK_DOC)",
    "SELECT count(*) FROM BLANK_DOC WHERE idt NOT IN (SELECT IDT FROM SPTPGR)",
    // A speciality's code row carries its code and name.
    "SELECT count(*) FROM SPOTD o LEFT JOIN SPSHABLON s ON s.IDSH = o.IDSH WHERE s.CodNP IS NOT o.MEMO",
    // Each student's grades repeat the group's plan line for line.
    "SELECT count(*) FROM (SELECT s.ID, p.IDD, p.CH, p.kursovaya, p.Auto, "
    "row_number() OVER (PARTITION BY s.ID ORDER BY p.SORT) AS n FROM SPNAGR p JOIN SPSTUD s ON s.IDG = p.IDG "
    "EXCEPT SELECT ID, IDD, CH, kursovaya, Auto, row_number() OVER (PARTITION BY ID ORDER BY SORT) FROM "
    "EXAM)",
};

TEST(SampleContent, EveryLinkNamesAnExistingRow)
{
    test::TestApp app;
    sql::Database& db = test::useDatabase(app, database::Content::Sample);
    for (const char* query : brokenLinks)
        EXPECT_EQ(db.scalar(query).toInt(), 0) << query;
}

TEST(SampleContent, KeepsTheValuesAsWritten)
{
    test::TestApp app;
    sql::Database& db = test::useDatabase(app, database::Content::Sample);
    const auto inf = db.first("SELECT * FROM INF");
    ASSERT_TRUE(inf);
    // The organisation row is edited, and its stamp stays until the next check.
    EXPECT_EQ(inf->integer(u"IDLU"), 1);
    EXPECT_EQ(QStringLiteral("%1.%2.%3")
                  .arg(inf->integer(u"appMajor"))
                  .arg(inf->integer(u"appMinor"))
                  .arg(inf->integer(u"appRevision")),
              QStringLiteral("7.2.9"));
    EXPECT_EQ(inf->integer(u"IDT"), 4);
    EXPECT_EQ(inf->integer(u"reestr"), -1);
    EXPECT_TRUE(inf->isNull(u"DRUO"));
    EXPECT_EQ(inf->text(u"Change").section(QStringLiteral("\r\n"), 1),
              QStringLiteral("старое полное наименование образовательной организации ") + inf->text(u"NAIM"));

    struct Value
    {
        const char* query;
        QVariant expected; // a null QVariant: the field is Null
    };
    const Value values[] = {
        {"SELECT statustext FROM SPSTUD WHERE ID = 6", QStringLiteral("0")},
        {"SELECT kodDoc FROM SPSTUD WHERE ID = 6", QStringLiteral(" ")},
        {"SELECT REGNOMF FROM SPSTUD WHERE ID = 6", QStringLiteral("3")},
        {"SELECT REGNOM FROM SPSTUD WHERE ID = 6", QVariant()},
        {"SELECT REGNOMMEDF FROM SPSTUD WHERE ID = 2", QStringLiteral("0")},
        {"SELECT polF FROM SPSTUD WHERE ID = 3", -1},
        {"SELECT polDpo FROM SPSTUD WHERE ID = 6", -1},
        {"SELECT Otl FROM SPSTUD WHERE ID = 2", -1},
        {"SELECT gragd FROM SPSTUD WHERE ID = 4", 186},
        {"SELECT IDG FROM SPSTUD WHERE ID = 4", 5},
        {"SELECT PosOU FROM SPSTUD WHERE ID = 5", 0},
        {"SELECT NamOblProfFRDOPOText FROM SPSTUD WHERE ID = 5", QStringLiteral("Оптик-механик")},
        {"SELECT dateOrigFRDOPO FROM SPSTUD WHERE ID = 5", QVariant()},
        {"SELECT date_S FROM SPGRUP WHERE IDG = 5", QStringLiteral("2020-01-02")},
        {"SELECT date_S FROM SPGRUP WHERE IDG = 1", QVariant()},
        {"SELECT frdo FROM SPGRUP WHERE IDG = 6", 0},
        {"SELECT IDNAR FROM SPGRUP WHERE IDG = 6", 0},
        {"SELECT count(*) FROM SPNAGR WHERE CH IS NULL", 26},
        {"SELECT count(*) FROM SPNAGR WHERE kursovaya = -1", 4},
        {"SELECT count(*) FROM SPNAGR WHERE Auto = -1", 12},
        {"SELECT count(*) FROM SPNAGR WHERE IDN <> SORT", 0},
        {"SELECT max(SORT) FROM EXAM", 213},
        {"SELECT count(*) FROM EXAM WHERE NAIM IS NOT NULL AND kursovaya = -1 AND ID = 3", 3},
        {"SELECT count(*) FROM EXAM WHERE ID = 2 AND IDB = 5", 37},
        {"SELECT count(*) FROM EXAM WHERE ID = 2 AND IDB = 4", 11},
        {"SELECT isNotPred FROM SPPRED WHERE IDD = 5", 0},
        {"SELECT count(*) FROM SPPRED WHERE isNotPred = 1", 29},
        {"SELECT count(*) FROM SPPRED WHERE maxBall IS NOT NULL", 0},
        {"SELECT count(*) FROM BLANK WHERE status = 1", 2},
        {"SELECT count(*) FROM BLANK WHERE dateVid IS NOT NULL", 3},
        {"SELECT count(*) FROM BLANK WHERE comment IS NOT NULL", 0},
        // The first student's diploma and supplement are on the issued blanks.
        {"SELECT count(*) FROM SPSTUD s JOIN BLANK b ON b.nomser = s.DIPL AND b.IDBD = 1 AND b.status = 1 "
         "WHERE s.ID = 1",
         1},
        {"SELECT count(*) FROM SPSTUD s JOIN BLANK b ON b.nomser = s.DIPL AND b.IDBD = 1 AND b.status = 2 "
         "WHERE s.ID = 3",
         1},
    };
    for (const Value& value : values) {
        const QVariant stored = db.scalar(value.query);
        if (value.expected.isNull())
            EXPECT_TRUE(stored.isNull()) << value.query;
        else
            EXPECT_EQ(stored.toString(), value.expected.toString()) << value.query;
    }
}

} // namespace
} // namespace gv::content

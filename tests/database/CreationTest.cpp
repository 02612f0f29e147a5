#include "database/DatabaseFile.h"
#include "database/Schema.h"
#include "platform/sql/Database.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace gv::database {
namespace {

qint64 count(const sql::Database& db, const char* sql)
{
    return db.scalar(sql).toLongLong();
}

TEST(Creation, NewFileHoldsEveryTableAndFieldWithTheBuiltInRows)
{
    test::TestApp app;
    const QString path = app.path(QStringLiteral("gv.mdb"));
    auto db = createDatabase(app.state(), path, Content::Working, {});
    ASSERT_NE(db, nullptr) << app.prompts().lastText().toStdString();
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();

    int fields = 0;
    for (const TableInfo& table : schemaTables())
        fields += static_cast<int>(db->columns(QString::fromLatin1(table.name)).size());
    EXPECT_EQ(db->tableNames().size(), 24);
    EXPECT_EQ(fields, 359);
    EXPECT_EQ(schemaFields().size(), 359u);

    EXPECT_EQ(count(*db, "SELECT count(*) FROM NAMETABLE"), 6);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM SPMED"), 35);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM SPSHABLON"), 582);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM SPTPGR"), 13);
    // Every template column exists before the houses are written, so all arrive at once.
    EXPECT_EQ(count(*db, "SELECT IDT FROM SPTPGR WHERE NAIM = 'Ижевск'"), 6);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM SPTPGR WHERE oTmp22 LIKE '%.ott' AND Tmp10 LIKE '%.dot'"), 13);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM SPTPGR WHERE Tmp7 IS NULL"), 3);
    EXPECT_EQ(db->scalar("SELECT NAIM FROM SPMED WHERE IDM = 9").toString(),
              QStringLiteral("Гигиеническое воспитание"));
    EXPECT_EQ(db->scalar("SELECT CodNP FROM SPSHABLON WHERE IDSH = 47").toString(),
              QStringLiteral("12.01.02 Оптик-механик"));
    EXPECT_EQ(db->scalar("SELECT TipDoc FROM SPSHABLON WHERE IDSH = 2").toString(),
              QStringLiteral("Справка об обучении "));
    EXPECT_TRUE(db->scalar("SELECT TipEdu FROM SPSHABLON WHERE IDSH = 12").isNull());

    const auto inf = db->first("SELECT * FROM INF");
    ASSERT_TRUE(inf);
    EXPECT_EQ(inf->integer(u"appMajor"), 7);
    EXPECT_EQ(inf->integer(u"appMinor"), 5);
    EXPECT_EQ(inf->integer(u"appRevision"), 2);
    EXPECT_EQ(inf->integer(u"IDT"), 6);
    EXPECT_EQ(inf->integer(u"prAct"), 2);
    EXPECT_EQ(inf->integer(u"TopPronter"), 0);
    EXPECT_FALSE(inf->isNull(u"TopPronter"));
    EXPECT_EQ(count(*db, "SELECT count(*) FROM INF"), 1);
}

} // namespace
} // namespace gv::database

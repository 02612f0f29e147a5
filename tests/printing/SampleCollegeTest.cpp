#include "printing/BlankRegister.h"
#include "printing/DocumentValues.h"

#include "support/database/DatabaseFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

using SampleCollegeTest = gv::test::SampleDatabaseFixture;

constexpr qint64 primerova = 1;
constexpr qint64 studentov = 3;

TEST_F(SampleCollegeTest, AWrittenOffBlankIsOfferedTheNextFreeOneAndNoStoresNothing)
{
    BlankRegister blanks(db(), app.settings(), app.prompts());
    BlankBoxes boxes = blanks.propose(studentov, 0, blanks.honours(studentov));
    EXPECT_EQ(boxes.title, QStringLiteral("123456 0000002"));

    for (const Answer answer : {Answer::No, Answer::Yes}) {
        app.prompts().answer(answer);
        auto tx = db().transaction();
        std::vector<PendingSetting> pending;
        Outcome outcome = blanks.recordUse(studentov, 0, false, boxes, false);
        EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("\"123456 0000003\"")));
        if (answer == Answer::No) {
            EXPECT_EQ(outcome, Outcome::KeepOpen);
            continue; // rolled back
        }
        ASSERT_EQ(outcome, Outcome::Print);
        EXPECT_EQ(boxes.title, QStringLiteral("123456 0000003"));
        ASSERT_EQ(blanks.saveNumbers(studentov, 0, boxes, pending), Outcome::Print);
        tx.commit();
    }
    const auto blank =
        db().first("SELECT status, dateVid FROM BLANK WHERE IDBD = 1 AND nomser = '123456 0000003'");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->integer(u"status"), 1);
    EXPECT_EQ(blank->text(u"dateVid"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {studentov}).toString(),
              QStringLiteral("123456 0000003"));
    EXPECT_EQ(db().scalar("SELECT status FROM BLANK WHERE IDBD = 1 AND nomser = '123456 0000002'").toInt(),
              2);
}

TEST_F(SampleCollegeTest, PrimerovasSupplementHoldsEveryLineAndPrintingAgainLeavesTheRegister)
{
    const DocumentValues values = gatherValues(db(), primerova, 1, 0);
    size_t lines = 0;
    for (const RowSet& set : values.rowSets)
        if (set.marker != QStringLiteral("ВидПрактики"))
            lines += set.rows.size();
    EXPECT_EQ(lines, 51u);
    EXPECT_EQ(values.fields.value(QStringLiteral("ФИОДательный")),
              QStringLiteral("Примеровой Анне Сергеевне"));

    BlankRegister blanks(db(), app.settings(), app.prompts());
    const auto before = db().select("SELECT idbl, status, dateVid FROM BLANK ORDER BY idbl");
    BlankBoxes boxes = blanks.propose(primerova, 1, false);
    EXPECT_EQ(boxes.supplement, QStringLiteral("123456 0000001"));
    auto tx = db().transaction();
    std::vector<PendingSetting> pending;
    ASSERT_EQ(blanks.recordUse(primerova, 1, false, boxes, false), Outcome::Print);
    ASSERT_EQ(blanks.saveNumbers(primerova, 1, boxes, pending), Outcome::Print);
    tx.commit();
    const auto after = db().select("SELECT idbl, status, dateVid FROM BLANK ORDER BY idbl");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].integer(u"status"), before[i].integer(u"status"));
        EXPECT_EQ(after[i].text(u"dateVid"), before[i].text(u"dateVid"));
    }
    EXPECT_TRUE(app.prompts().shown().empty());
}

} // namespace
} // namespace gv::printing::test

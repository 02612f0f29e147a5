#include "CardFixture.h"
#include "recordcard/BlankReceipts.h"

namespace gv::card {
namespace {

class BlankReceiptTest : public test::CardTest
{
protected:
    BlankReceipt receipt(std::vector<BlankRange> ranges, int kind = 0)
    {
        return {.date = QDate(2026, 6, 1), .printingHouse = 1, .kind = kind, .ranges = std::move(ranges)};
    }
    qint64 blanks() { return db().scalar("SELECT count(*) FROM BLANK").toLongLong(); }
};

TEST_F(BlankReceiptTest, WritesOneReceiptPerPartAndOneBlankPerNumber)
{
    const BlankReceipt r = receipt(
        {{BlankPart::Title, QStringLiteral("123456"), QStringLiteral("0000121"), QStringLiteral("0000123")},
         {BlankPart::Supplement, QStringLiteral("123456"), QStringLiteral("0000121"),
          QStringLiteral("0000122")}});
    ASSERT_FALSE(checkReceipt(db(), r)); // title and supplement may share numbers
    const auto written = writeReceipt(db(), r);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].blanks, 3);
    const auto rows = db().select(
        "SELECT nomser, status, comment, dateVid FROM BLANK WHERE IDBD = ? ORDER BY idbl", {written[0].id});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text(u"nomser"), QStringLiteral("123456 0000121"));
    EXPECT_EQ(rows[2].text(u"nomser"), QStringLiteral("123456 0000123"));
    EXPECT_EQ(rows[0].value(u"status").toLongLong(), 0);
    EXPECT_TRUE(rows[0].isNull(u"comment"));
    EXPECT_TRUE(rows[0].isNull(u"dateVid"));
    EXPECT_EQ(db().scalar("SELECT tipDoc FROM BLANK_DOC WHERE IDBD = ?", {written[1].id}).toInt(), 2);
}

TEST_F(BlankReceiptTest, RefusedRangesWriteNothing)
{
    writeReceipt(db(), receipt({{BlankPart::Title, QStringLiteral("123456"), QStringLiteral("0000100"),
                                 QStringLiteral("0000200")}}));
    const qint64 before = blanks();
    struct Case
    {
        const char* what;
        BlankRange range;
        ReceiptRefusal::Field field;
    };
    const Case cases[] = {
        {"reversed",
         {BlankPart::Title, QStringLiteral("777777"), QStringLiteral("0000009"), QStringLiteral("0000001")},
         ReceiptRefusal::Field::To},
        {"overlaps the register",
         {BlankPart::Title, QStringLiteral("123456"), QStringLiteral("0000190"), QStringLiteral("0000300")},
         ReceiptRefusal::Field::From},
        {"too many",
         {BlankPart::Title, QStringLiteral("777777"), QStringLiteral("1"), QStringLiteral("100001")},
         ReceiptRefusal::Field::To},
        {"blank in series",
         {BlankPart::Title, QStringLiteral("12 34"), QStringLiteral("1"), QStringLiteral("2")},
         ReceiptRefusal::Field::Series},
        {"letters",
         {BlankPart::Title, QStringLiteral("777777"), QStringLiteral("1a"), QStringLiteral("2")},
         ReceiptRefusal::Field::From},
        {"no number",
         {BlankPart::Title, QStringLiteral("777777"), QString(), QString()},
         ReceiptRefusal::Field::From},
    };
    for (const Case& c : cases) {
        const auto refusal = checkReceipt(db(), receipt({c.range}));
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->field, c.field) << c.what;
    }
    EXPECT_TRUE(checkReceipt(db(), receipt({})));
    // Another printing house, kind or part may hold the same numbers.
    EXPECT_FALSE(checkReceipt(db(), receipt({{BlankPart::Title, QStringLiteral("123456"),
                                              QStringLiteral("0000150"), QStringLiteral("0000160")}},
                                            1)));
    EXPECT_FALSE(checkReceipt(db(), receipt({{BlankPart::Title, QStringLiteral("777777"), QStringLiteral("1"),
                                              QStringLiteral("100000")}})));
    EXPECT_EQ(blanks(), before);
}

TEST_F(BlankReceiptTest, TwoRangesOfOnePartMayNotOverlap)
{
    const auto refusal = checkReceipt(
        db(), receipt({{BlankPart::Title, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20")},
                       {BlankPart::Title, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("30")}}));
    EXPECT_TRUE(refusal);
}

TEST(BlankNumbersTest, PaddingAndLengthsByKind)
{
    EXPECT_EQ(padWithZeros(QStringLiteral("123"), 7), QStringLiteral("0000123"));
    EXPECT_EQ(padWithZeros(QStringLiteral("1234567"), 7), QStringLiteral("1234567"));
    EXPECT_EQ(padWithZeros(QStringLiteral("12345678"), 7), QStringLiteral("12345678"));
    EXPECT_EQ(padWithZeros(QString(), 7), QString());
    EXPECT_EQ(blankLengths(2).series, 3);
    EXPECT_EQ(blankLengths(6).number, 10);
}

} // namespace
} // namespace gv::card

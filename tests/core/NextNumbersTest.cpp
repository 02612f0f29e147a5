#include "CoreDb.h"
#include "Printers.h"

#include "core/NextNumbers.h"

using namespace gv;
using gv::test::CoreDb;

TEST(NextNumber, IncrementsTheTrailingDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"12 ", "12 "},
        {"А-15", "А-16"},
        {"0099", "0100"},
        {"999", "1000"},
        {"09", "10"},
        {"0", "1"},
        {"00 СПА 0000000", "00 СПА 0000001"},
        {"1.5", "1.6"},
        {" 7", " 8"},
        {"СВ 0999", "СВ 1000"},
        {"123456789012345678", "123456789012345679"},
    };
    for (const auto& [text, next] : cases)
        EXPECT_EQ(NextNumber(QString::fromUtf8(text)), QString::fromUtf8(next)) << text;
}

namespace {

class Numbers : public CoreDb
{
protected:
    void student(qint64 group, const char* column, const QVariant& value)
    {
        run("INSERT INTO SPSTUD (IDG, " + std::string(column) + ") VALUES (?, ?)", {group, value});
    }
};

} // namespace

TEST_F(Numbers, RegistrationNumbersAndBlanksOrderByNumber)
{
    EXPECT_EQ(NextRegNumber(state(), rnMedicalRegNumber, 0, false), QVariant(qint64(1)));
    for (const char* value : {"7", "12", "А-30"})
        student(1, "REGNOMMED", QString::fromUtf8(value));
    student(1, "REGNOMMED", QVariant());
    EXPECT_EQ(NextRegNumber(state(), rnMedicalRegNumber, 0, false), QVariant(qint64(13)));

    student(1, "seriasvid", QString::fromUtf8("СВ 0099"));
    student(1, "seriasvid", QString::fromUtf8("СВ 0100"));
    EXPECT_EQ(NextRegNumber(state(), rnCertificateBlank, 0, false), QVariant(QString::fromUtf8("СВ 0101")));
    EXPECT_EQ(NextRegNumber(state(), rnDrivingBlank, 0, false), QVariant(QString("1")));

    student(1, "NOMMED", QString("12 345"));
    EXPECT_EQ(NextRegNumber(state(), rnMedicalBlank, 0, false), QVariant(QString("12346")));
    EXPECT_FALSE(NextRegNumber(state(), 10, 0, false).isValid());
    EXPECT_FALSE(NextRegNumber(state(), -1, 0, false).isValid());
}

TEST_F(Numbers, TheStudentBeingEditedIsLeftOut)
{
    student(1, "REGNOMUd", QString("5"));
    student(1, "REGNOMUd", QString("9"));
    EXPECT_EQ(NextRegNumber(state(), rnUpskillingRegNumber, 2, false), QVariant(qint64(6)));
    EXPECT_EQ(NextRegNumber(state(), rnUpskillingRegNumber, 2, true), QVariant(qint64(10)));
    EXPECT_EQ(NextRegNumber(state(), rnUpskillingRegNumber, 0, false), QVariant(qint64(10)));
}

TEST_F(Numbers, DiplomaNumbersStartAtTheirFirstNumber)
{
    EXPECT_EQ(NextDiplNumber(state(), 0, 0, 2), QString::fromUtf8("00 СПА 0000001"));
    EXPECT_EQ(NextDiplNumber(state(), 0, 0, 1), "1");
    EXPECT_EQ(NextDiplNumber(state(), 0, 5, 1), "1");
}

TEST_F(Numbers, DiplomaNumbersNeverProposeOneInUse)
{
    struct Case
    {
        const char* column;
        std::vector<std::pair<qint64, const char*>> stored; // group, value
        int kind;
        qint64 group;
        int numberKind;
        const char* next;
    };
    const Case cases[] = {
        {"REGNOM", {{1, "9"}, {1, "10"}, {2, "8"}}, 0, 0, 1, "11"},
        {"REGNOM", {{1, "9"}, {1, "10"}, {2, "25"}}, 0, 1, 1, "11"},
        {"REGNOM", {{2, "9"}, {2, "10"}}, 0, 1, 1, "11"}, // the group has none: the whole table
        {"REGNOMdoc", {{1, "ПП-9"}, {1, "ПП-10"}}, 3, 1, 1, "ПП-11"},
        {"DIPL",
         {{1, "11 СПА 0000009"}, {1, "11 СПА 0000010"}, {1, "11 СПА 0000002"}},
         0,
         1,
         2,
         "11 СПА 0000011"},
        {"DIPL", {{1, "00 СПА 0000010"}, {1, "00 СПА 0000009"}}, 0, 0, 2, "00 СПА 0000011"},
        {"DIPL", {{1, " "}, {1, "00 СПА 0000004"}}, 0, 1, 2, "00 СПА 0000005"},
        // Another group's student holds the next blank, typed without its blank.
        {"DIPL", {{1, "123456 0000001"}, {2, "1234560000002"}}, 0, 1, 2, "123456 0000003"},
    };
    for (const Case& c : cases) {
        run("DELETE FROM SPSTUD");
        for (const auto& [group, value] : c.stored)
            student(group, c.column, QString::fromUtf8(value));
        EXPECT_EQ(NextDiplNumber(state(), c.kind, c.group, c.numberKind), QString::fromUtf8(c.next))
            << c.column << " " << c.next;
    }
}

// The numbers of a deleted student's documents are passed over like held ones, in every field.
TEST_F(Numbers, ADeletedHoldersNumbersAreNeverProposed)
{
    student(1, "REGNOM", QStringLiteral("10233"));
    student(1, "REGNOMMED", QStringLiteral("7"));
    student(1, "NOMMED", QStringLiteral("1177240000122"));
    for (const auto& [column, number] :
         {std::pair{"REGNOM", "10234"}, {"REGNOMMED", "8"}, {"regnomMed", "9"}, {"NOMMED", "117724 0000123"}})
        run("INSERT INTO NOMVYD (pole, nomer) VALUES (?, ?)",
            {QString::fromLatin1(column), QString::fromUtf8(number)});
    EXPECT_EQ(NextDiplNumber(state(), 0, 1, 1), QStringLiteral("10235"));
    EXPECT_EQ(NextRegNumber(state(), rnMedicalRegNumber, 0, false), QVariant(qint64(10)));
    EXPECT_EQ(NextRegNumber(state(), rnMedicalBlank, 0, false), QVariant(QStringLiteral("1177240000124")));
}

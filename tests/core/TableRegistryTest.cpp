#include "core/TableRegistry.h"
#include "Printers.h"

#include <gtest/gtest.h>

using namespace gv;

TEST(TableRegistry, KeyFieldOfIgnoresCaseAndAnswersTheFirstEntry)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"exam", u"ID"},
        {u"EXAM", u"ID"},
        {u"Exam", u"ID"},
        {u"SPSHABLON", u"IDSH"},
        {u"NAMETABLE", u"IDNT"},
        {u"SPNAGR_PRAK", u"IDNP"},
        {u"EXAM_PRAK", u"IDNP"},
        {u"spstud", u"ID"},
        {u"naprav", u"IDNAR"},
        {u"NOSUCH", u""},
        {u"", u""},
        {u"EXAM ", u""},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(KeyFieldOf(QStringView(name)), QString::fromUtf16(key))
            << QString::fromUtf16(name).toStdString();
}

TEST(TableRegistry, EntriesAndCaptions)
{
    EXPECT_EQ(tableInfo(Table::Grades).DetailKeyField, u"IDE");
    EXPECT_EQ(tableInfo(Table::Orientations).DetailKeyField, u"ido");
    EXPECT_EQ(tableInfo(Table::BlankReceipts).FilterListCode, 243);
    EXPECT_EQ(tableInfo(Table::Students).NameFieldIndex, 2);
    EXPECT_EQ(tableInfo(Table::Search).TableName, u"nameTable");
    for (int unnamed : {13, 14, 19}) {
        EXPECT_TRUE(tableInfo(unnamed).TableName.isEmpty());
        EXPECT_TRUE(tableInfo(unnamed).ListCaption.isEmpty());
        EXPECT_EQ(tableInfo(unnamed).FilterListCode, 0);
    }
    EXPECT_THROW(tableInfo(25), std::out_of_range);
    EXPECT_THROW(tableInfo(-1), std::out_of_range);
}

TEST(TableRegistry, ListWindowIsFoundByItsPluralCaption)
{
    EXPECT_EQ(tableOfListCaption(u"Студенты"), 3);
    EXPECT_EQ(tableOfListCaption(u"Учебный план"), 5);
    EXPECT_EQ(tableOfListCaption(u"Реестр бланков"), 21);
    EXPECT_EQ(tableOfListCaption(u"Студент"), -1);
    EXPECT_EQ(tableOfListCaption(u"Бланк"), -1); // no list window of its own
    EXPECT_EQ(tableOfListCaption(u""), -1);
}

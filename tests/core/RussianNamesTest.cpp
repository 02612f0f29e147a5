#include "core/names/RussianNames.h"
#include "Printers.h"

#include <gtest/gtest.h>

using namespace gv;

namespace {

struct Case
{
    const char* word;
    int part;
    const char* dative;
};

} // namespace

TEST(DeclineName, EndingTablesByPart)
{
    const Case cases[] = {
        {"Кузнецов", 0, "Кузнецову"},
        {"Кузнецова", 0, "Кузнецовой"},
        {"Шевченко", 0, "Шевченко"},
        {"Наталья", 1, "Наталье"},
        {"Мария", 1, "Марии"},
        {"Игорь", 1, "Игорю"},
        {"Андреевна", 2, "Андреевне"},
        {"Андреевич", 2, "Андреевичу"},
        {"Павел", 1, "Павлу"},
        {"КУЗНЕЦОВ", 0, "КУЗНЕЦОВУ"},
        {"МАРИЯ", 1, "МАРИИ"},
        {"Я", 0, ""},
        {"ел", 1, "елу"}, // the word must be longer than the ending
        {" Петров ", 0, "Петрову"},
        {"Петров", 3, ""},
        {"   ", 0, ""},
        // Rows that keep common names from becoming non-words.
        {"Ковальская", 0, "Ковальской"},
        {"Горький", 0, "Горькому"},
        {"Любовь", 1, "Любови"},
        {"Зоя", 1, "Зое"},
        {"ЗОЯ", 1, "ЗОЕ"},
        {"Андрей", 1, "Андрею"},
        {"Илья", 1, "Илье"},
        {"Толстой", 0, "Толстою"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeclineName(QString::fromUtf8(c.word), c.part), QString::fromUtf8(c.dative)) << c.word;
}

TEST(DeclineFIO, WholeNameOrOnePart)
{
    EXPECT_EQ(DeclineFIO(u"Черных", u"Любовь", u"Андреевна", 0), "Черных Любови Андреевне");
    EXPECT_EQ(DeclineFIO(u"Иванов", u"Пётр", u"", 0), "Иванову Пётру");
    EXPECT_EQ(DeclineFIO(u"Горький", u"Зоя", u"", 1), "Горькому");
    EXPECT_EQ(DeclineFIO(u"Толстой", u"", u"", 1), "Толстому");
    EXPECT_EQ(DeclineFIO(u"Ковальская", u"", u"", 1), "Ковальской");
    EXPECT_EQ(DeclineFIO(u"Гора", u"", u"", 1), "Горе");
    EXPECT_EQ(DeclineFIO(u"", u"Зоя", u"", 2), "Зое");
    EXPECT_EQ(DeclineFIO(u"", u"", u"Ильич", 3), "Ильичу");
    EXPECT_EQ(DeclineFIO(u"Иванов", u"Пётр", u"Ильич", 4), "");
}

TEST(GuessSex, LastLetterOfTheFirstPartGiven)
{
    EXPECT_EQ(GuessSex(u"Кузнецов", u"Иван", u"Андреевна"), 1);
    EXPECT_EQ(GuessSex(u"Кузнецов", u"Мария", u""), 0);
    EXPECT_EQ(GuessSex(u"", u"Никита", u""), 1);
    EXPECT_EQ(GuessSex(u"КУЗНЕЦОВА", u"", u"  "), 1);
    EXPECT_EQ(GuessSex(u"", u"", u""), 0);
    EXPECT_EQ(GuessSex(u"Smitha", u"", u""), 0); // a Latin "a" is not the Cyrillic one
}

#include "Fixture.h"
#include "lists/ListSearch.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace gv::test {
namespace {

using namespace gv::lists;

// Groups of one-column rows; the search sees one group at a time, as the window shows it.
class Groups : public SearchableList
{
public:
    explicit Groups(std::vector<QStringList> groups, int current = 0)
        : groups_(std::move(groups)), current_(current)
    {
    }

    int rowCount() const override { return current_ < 0 ? 0 : static_cast<int>(groups_[current_].size()); }
    QString cellText(int row, int cell) const override
    {
        EXPECT_EQ(cell, 1);
        EXPECT_TRUE(row >= 1 && row <= rowCount()) << row;
        return groups_[current_].value(row - 1);
    }
    void clearSelection() override { selected = 0; }
    void showFound(int row) override { selected = row; }
    int groupCount() const override { return static_cast<int>(groups_.size()); }
    int currentGroup() const override { return current_; }
    void chooseGroup(int index) override
    {
        current_ = index;
        ++choices;
    }

    int selected = 0;
    int choices = 0;

private:
    std::vector<QStringList> groups_;
    int current_;
};

QStringList tenRows()
{
    QStringList rows;
    for (int i = 1; i <= 10; ++i)
        rows.append(i == 3 || i == 7 ? QStringLiteral("Волков %1").arg(i)
                                     : QStringLiteral("Коваленко %1").arg(i));
    return rows;
}

// Runs steps and writes each result: the selected row, or the message that ended the step.
QStringList steps(Groups& list, SearchCursor& cursor, const SearchRequest& request, int count)
{
    ScriptedPrompts prompts;
    QStringList seen;
    for (int i = 0; i < count; ++i) {
        prompts.clear();
        const SearchOutcome outcome = searchStep(list, cursor, request, prompts);
        if (outcome == SearchOutcome::Found)
            seen.append(QString::number(list.currentGroup()) + QStringLiteral(":") +
                        QString::number(list.selected));
        else
            seen.append(prompts.lastText().isEmpty() ? QStringLiteral("-") : prompts.lastText());
    }
    return seen;
}

SearchCursor passFrom(int row)
{
    SearchCursor cursor;
    cursor.CurrentRow = row;
    cursor.startPass();
    return cursor;
}

TEST(ListSearch, PatternsFollowTheWildcards)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"волков", "волков", true},
        {"волков", "волк", false},
        {"волков", "*ков*", true},
        {"коваленко", "*ков*", true},
        {"волков", "?олков", true},
        {"дом 12", "дом ##", true},
        {"дом 1a", "дом ##", false},
        {"б", "[а-в]", true},
        {"г", "[а-в]", false},
        {"г", "[!а-в]", true},
        {"[абв", "[абв", true},
        {"x[", "*[*", true},
        {"", "*", true},
        {"а*б", "а[*]б", true},
        {"ab", "a", false},
        {"ab", "a**b", true},
        {"aab", "*ab", true},
        {"abab", "*ab*ab", true},
        {"abcabd", "*ab?", true},
        {"ac", "a*b*", false},
        {"a", "a***", true},
        {"x12y", "*#*y", true},
        {"]", "[]]", true},
    };
    for (const auto& [text, pattern, expected] : cases)
        EXPECT_EQ(matchesPattern(QString::fromUtf8(text), QString::fromUtf8(pattern)), expected)
            << text << " ~ " << pattern;
}

TEST(ListSearch, OneListIsWalkedAndWrapsOnce)
{
    struct Case
    {
        const char* text;
        bool backward;
        bool wholeWord;
        int start;
        int calls;
        QStringList expected;
    };
    const QString done = QStringLiteral("Поиск завершен.");
    const QString none = QStringLiteral("Поиск завершен. Образец не найден");
    const Case cases[] = {
        {"волков", false, false, 1, 4, {"0:3", "0:7", done, "0:3"}},
        {"нет", false, false, 1, 2, {none, none}},
        {"волков", true, false, 1, 3, {"0:7", "0:3", done}},
        {"коваленко 10", false, false, 5, 3, {"0:10", done, "0:10"}},
        {"ВОЛКОВ 3", false, true, 1, 2, {"0:3", done}},
        {"волк", false, true, 1, 1, {none}},
        {"волков", false, false, 40, 2, {"0:3", "0:7"}}, // a cursor left by a longer list
        {"[волков", false, false, 1, 1, {none}},
    };
    for (const Case& c : cases) {
        Groups list({tenRows()});
        SearchCursor cursor = passFrom(c.start);
        EXPECT_EQ(
            steps(list, cursor, {QString::fromUtf8(c.text), 1, c.backward, false, c.wholeWord}, c.calls),
            c.expected)
            << c.text << " from " << c.start;
    }
}

TEST(ListSearch, ShortAndEmptyListsAreSearchedToo)
{
    Groups two({{QStringLiteral("Волков"), QStringLiteral("Орлов")}});
    SearchCursor cursor = passFrom(1);
    EXPECT_EQ(steps(two, cursor, {QStringLiteral("орл")}, 2),
              (QStringList{"0:2", QStringLiteral("Поиск завершен.")}));
    Groups empty(std::vector<QStringList>{QStringList{}});
    cursor = passFrom(1);
    EXPECT_EQ(steps(empty, cursor, {QStringLiteral("а")}, 1),
              QStringList{QStringLiteral("Справочник пуст! Поиск невозможен.")});
}

TEST(ListSearch, AllGroupsSkipEmptyOnesAndStopWhereThePassBegan)
{
    Groups list({{"Антонов", "Студентов"}, {}, {"Студентова", "Борисов"}, {"Студентов"}}, 0);
    SearchCursor cursor = passFrom(1);
    const SearchRequest request{QStringLiteral("студент"), 1, false, true, false};
    EXPECT_EQ(steps(list, cursor, request, 5),
              (QStringList{"0:2", "2:1", "3:1", QStringLiteral("Поиск завершен."), "0:2"}));
}

TEST(ListSearch, AllGroupsThatAreEmptySaySo)
{
    Groups list(std::vector<QStringList>(3), 0);
    SearchCursor cursor = passFrom(1);
    EXPECT_EQ(steps(list, cursor, {QStringLiteral("а"), 1, false, true, false}, 1),
              QStringList{QStringLiteral("Поиск завершен. Справочник пуст.")});
    Groups none({}, -1);
    EXPECT_EQ(steps(none, cursor, {QStringLiteral("а"), 1, false, true, false}, 1),
              QStringList{QStringLiteral("Справочник пуст! Поиск невозможен.")});
}

TEST(ListSearch, AllGroupsFindNothingAndReportIt)
{
    Groups emptyStart({{}, {"Борисов"}}, 0);
    SearchCursor fromEmpty = passFrom(1);
    EXPECT_EQ(steps(emptyStart, fromEmpty, {QStringLiteral("зуев"), 1, false, true, false}, 1),
              QStringList{QStringLiteral("Поиск завершен. Образец не найден")});

    Groups list({{"Антонов"}, {"Борисов", "Волков"}}, 1);
    SearchCursor cursor = passFrom(1);
    EXPECT_EQ(steps(list, cursor, {QStringLiteral("зуев"), 1, true, true, false}, 1),
              QStringList{QStringLiteral("Поиск завершен. Образец не найден")});
    EXPECT_EQ(list.currentGroup(), 1);
}

} // namespace
} // namespace gv::test

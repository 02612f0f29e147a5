#include "recordcard/SearchCard.h"
#include "core/lists/ListCodes.h"
#include "recordcard/FieldForm.h"
#include "support/TestApp.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

namespace gv::card {
namespace {

using test::child;

ListItems searchLists(int code)
{
    if (code == lcSearchDirection)
        return {{QStringLiteral("Вперед"), 0}, {QStringLiteral("Назад"), 1}};
    if (code == lcSearchFields)
        return {{QStringLiteral("Фамилия"), 4}, {QStringLiteral("Имя"), 5}};
    return {};
}

TEST(SearchCardTest, FindNextStoresTheValuesHidesTheCardAndKeepsTheTexts)
{
    test::TestApp app;
    app.state().search.formCaption = QStringLiteral("Студенты");
    app.state().search.tableNo = 3;
    SearchCard card(app.state(), nullptr, searchLists);
    QSignalSpy found(&card, &SearchCard::findNext);
    QSignalSpy options(&card, &SearchCard::optionsChanged);
    card.showForList();
    EXPECT_EQ(card.windowTitle(), QStringLiteral("Найти: Студенты"));
    EXPECT_EQ(options.count(), 0); // showing the card starts no pass

    auto* text = child<QComboBox>(&card, QStringLiteral("Cm2_0"));
    text->setFocus();
    QTest::keyClicks(text->lineEdit(), QStringLiteral("Ivanov"));
    test::choose(child<QComboBox>(&card, QStringLiteral("Cm1_2")), QStringLiteral("Имя"));
    test::choose(child<QComboBox>(&card, QStringLiteral("Cm1_3")), QStringLiteral("Назад"));
    app.state().search.cursor.CurrentRow = 7;
    app.state().search.cursor.Hits = 2;
    child<QCheckBox>(&card, QStringLiteral("Ch1_5"))->click();
    EXPECT_GE(options.count(), 3);
    EXPECT_EQ(app.state().search.cursor.Hits, 0); // a new pass starts where the cursor stands
    EXPECT_EQ(app.state().search.cursor.StartRow, 7);

    test::click(child<QPushButton>(&card, QStringLiteral("Ok")));
    EXPECT_EQ(found.count(), 1);
    EXPECT_FALSE(card.isVisible());
    const SearchState& state = app.state().search;
    EXPECT_EQ(state.text, QStringLiteral("Ivanov"));
    EXPECT_EQ(state.fieldId, 5);
    EXPECT_EQ(state.direction, 1);
    EXPECT_TRUE(state.allSections);
    EXPECT_FALSE(state.wholeWord);

    card.showForList(); // shown again at the end of a pass: the same card, its texts kept
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(text->currentText(), QStringLiteral("Ivanov"));
    EXPECT_EQ(text->count(), 1);
    EXPECT_EQ(child<QComboBox>(&card, QStringLiteral("Cm1_2"))->currentText(), QStringLiteral("Имя"));
}

} // namespace
} // namespace gv::card

namespace gv::card {
namespace {

TEST(SearchCardTest, OneCardPerProgramHiddenBetweenSearches)
{
    test::TestApp app;
    test::useDatabase(app);
    app.state().search.formCaption = QStringLiteral("Студенты");
    app.state().search.tableNo = toInt(Table::Students);
    QWidget main;
    auto* list = new QWidget(&main);
    main.show();
    int steps = 0;
    SearchCard& first = showSearchCard(app.state(), list, [&steps] { ++steps; });
    test::click(child<QPushButton>(&first, QStringLiteral("Ok")));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(first.model().itemText(search::field), QStringLiteral("Фамилия"));
    EXPECT_EQ(app.state().search.fieldId, first.model().value(search::field).toInt());
    SearchCard& again = showSearchCard(app.state(), list, [&steps] { steps += 10; });
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.isVisible());
    test::click(child<QPushButton>(&again, QStringLiteral("Ok")));
    EXPECT_EQ(steps, 11); // only the list searched now takes the step
}

} // namespace
} // namespace gv::card

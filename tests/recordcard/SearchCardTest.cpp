#include "recordcard/SearchCard.h"
#include "core/lists/ListCodes.h"
#include "recordcard/FieldForm.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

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
    child<QCheckBox>(&card, QStringLiteral("Ch1_5"))->click();
    EXPECT_GE(options.count(), 3);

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

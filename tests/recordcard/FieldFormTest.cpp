#include "recordcard/FieldForm.h"
#include "recordcard/DateBox.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace gv::card {
namespace {

using test::child;

class FieldFormTest : public ::testing::Test
{
protected:
    FieldFormTest()
        : model({{.FieldCaption = QStringLiteral("Год"), .KindCode = FieldKind::Year},
                 {.FieldCaption = QStringLiteral("Пол"), .KindCode = FieldKind::List},
                 {.FieldCaption = QStringLiteral("Дата"), .KindCode = FieldKind::DateAlt},
                 {.FieldCaption = QStringLiteral("Имя")},
                 {.FieldCaption = QStringLiteral("Отключено")}})
    {
        model.setItems(1, {{QStringLiteral("Женский"), 0}, {QStringLiteral("Мужской"), -1}});
        form = new FieldForm(model, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(form);
        other = new QPushButton(QStringLiteral("другое"), &window);
        layout->addWidget(other);
        model.setEnabled(4, false);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    FieldModel model;
    QWidget window;
    FieldForm* form;
    QPushButton* other;
};

TEST_F(FieldFormTest, YearIsTypedOrSteppedWithTheArrowKeysWithinItsBounds)
{
    auto* year = child<QLineEdit>(form, QStringLiteral("Text3_0"));
    // A year is typed as it stands, digits only.
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("19x98"));
    EXPECT_EQ(year->text(), QStringLiteral("1998"));
    EXPECT_EQ(model.value(0).toInt(), 1998);
    struct Case
    {
        QVariant start;
        Qt::Key key;
        QVariant expected;
    };
    const Case cases[] = {{2100, Qt::Key_Up, 2100},
                          {2100, Qt::Key_Down, 2099},
                          {1950, Qt::Key_Down, 1950},
                          {QVariant(), Qt::Key_Up, QVariant()}, // empty: no year nobody gave
                          {QVariant(), Qt::Key_Down, QVariant()},
                          {2019, Qt::Key_Up, 2020}};
    for (const Case& c : cases) {
        model.load(0, c.start);
        QTest::keyClick(year, c.key);
        EXPECT_EQ(model.value(0), c.expected) << c.start.toInt();
        EXPECT_EQ(year->text(), c.expected.isNull() ? QString() : QString::number(c.expected.toInt()));
    }
    // Typed digits are the year; letters and a fifth digit are not taken, and an emptied box is none.
    model.load(0, QVariant());
    test::typeInto(year, QStringLiteral("2022"));
    EXPECT_EQ(model.value(0), QVariant(2022));
    QTest::keyClicks(year, QStringLiteral("7x"));
    EXPECT_EQ(year->text(), QStringLiteral("2022"));
    QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(model.value(0), QVariant(2023));
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Delete);
    EXPECT_TRUE(model.value(0).isNull());
}

TEST_F(FieldFormTest, ListAcceptsOnlyItsItemsWhenLeft)
{
    auto* list = child<QComboBox>(form, QStringLiteral("Cm1_1"));
    test::choose(list, QStringLiteral("Мужской"));
    EXPECT_EQ(model.value(1).toLongLong(), -1);
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("Zz"));
    other->setFocus();
    EXPECT_TRUE(model.value(1).isNull());
    EXPECT_TRUE(list->currentText().isEmpty());
}

TEST_F(FieldFormTest, TypeAheadCompletesBackspaceTakesTheRestAndACharacter)
{
    model.setItems(1, {{QStringLiteral("Petrova"), 1}, {QStringLiteral("Petuhov"), 2}});
    auto* list = child<QComboBox>(form, QStringLiteral("Cm1_1"));
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("pe"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Petrova"));
    EXPECT_EQ(list->lineEdit()->selectedText(), QStringLiteral("trova"));
    // "P" is left typed, and completes again.
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(list->currentText(), QStringLiteral("Petrova"));
    EXPECT_EQ(list->lineEdit()->selectedText(), QStringLiteral("etrova"));
    QTest::keyClicks(list, QStringLiteral("etu"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Petuhov"));
    other->setFocus(); // the completed item is taken
    EXPECT_EQ(model.value(1).toLongLong(), 2);
}

TEST_F(FieldFormTest, OptionalDateClearsWithDeleteAndEnterMovesOnSkippingDisabledFields)
{
    auto* date = child<DateBox>(form, QStringLiteral("DT2_2"));
    model.load(2, QDate(2024, 9, 1));
    EXPECT_EQ(date->lineEdit()->text(), QStringLiteral("01.09.2024"));
    date->setFocus();
    date->lineEdit()->selectAll();
    QTest::keyClick(date->lineEdit(), Qt::Key_Delete);
    EXPECT_TRUE(model.value(2).isNull());

    auto* name = child<QLineEdit>(form, QStringLiteral("Text1_3"));
    name->setFocus();
    QSignalSpy left(form, &FieldForm::fieldLeft);
    QSignalSpy accepted(form, &FieldForm::accepted);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->hasFocus());
    EXPECT_FALSE(child<QLineEdit>(form, QStringLiteral("Text1_4"))->hasFocus());
    EXPECT_EQ(left.count(), 1);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(accepted.count(), 1);
}

} // namespace
} // namespace gv::card

namespace gv::card {
namespace {

TEST(FieldFormLayoutTest, TabFamilyNamesAndColumns)
{
    FieldModel model({{.FieldCaption = QStringLiteral("Серия")},
                      {.FieldCaption = QStringLiteral("Статус"), .KindCode = FieldKind::List},
                      {.FieldCaption = QStringLiteral("Год"), .KindCode = FieldKind::Year}});
    FieldForm form(model, nullptr, {.infix = QStringLiteral("KZ"), .rowsPerColumn = 2});
    form.resize(900, 200);
    form.show();
    auto* first = child<QLineEdit>(&form, QStringLiteral("TextKZ1_0"));
    child<QComboBox>(&form, QStringLiteral("CmKZ1_1"));
    auto* year = child<QLineEdit>(&form, QStringLiteral("TextKZ3_2"));
    ASSERT_TRUE(first && year);
    EXPECT_GT(year->x(), first->x() + first->width()); // the third field opens the second column
    EXPECT_EQ(year->y(), first->y());
}

} // namespace
} // namespace gv::card

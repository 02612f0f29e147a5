#include "recordcard/FieldForm.h"
#include "recordcard/RecordCard.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QPushButton>

namespace gv::card {
namespace {

using test::child;

// The group card of "Б 31", whose order date is 17.05.2020 and whose retraining start is empty.
class DateBoxTest : public test::SampleDatabaseFixture
{
protected:
    static constexpr int orderDate = 14; // "Дата приказа об отчислении выпускников"
    static constexpr int emptyDate = 21;  // "Пройдена переподготовка с"
    static constexpr int afterEmpty = 22; // "Пройдена переподготовка по"

    std::unique_ptr<RecordCardDialog> open()
    {
        auto card = std::make_unique<RecordCardDialog>(
            app.state(), CardRequest{.TableNo = Table::Groups, .CurrentRecordId = 1}, ListProvider{});
        EXPECT_TRUE(card->loaded());
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
    static QWidget* box(QWidget* card, int field)
    {
        return child<QWidget>(card, controlName(FieldKind::DateAlt, field));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Into the box as the keyboard does: the focus, Ctrl+A, the keys.
    static void typeInBox(QWidget* date, const QString& text)
    {
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        test::typeKeys(focused(), text);
    }
    QVariant stored(const char* column)
    {
        return db().scalar(std::string("SELECT ") + column + " FROM SPGRUP WHERE IDG = 1");
    }
};

TEST_F(DateBoxTest, ADateTypedWholeIsTheDateStoredOverADateOrIntoAnEmptyBox)
{
    struct Case
    {
        int field;
        const char* typed;
        const char* column;
        QDate expected;
    };
    const Case cases[] = {
        {orderDate, "01.07.2024", "PRIKAZDAT", QDate(2024, 7, 1)},
        {orderDate, "26062024", "PRIKAZDAT", QDate(2024, 6, 26)},
        {orderDate, "12.3.2025", "PRIKAZDAT", QDate(2025, 3, 12)},
        {emptyDate, "25.06.2026", "date_S", QDate(2026, 6, 25)},
        {emptyDate, "25062026", "date_S", QDate(2026, 6, 25)},
    };
    for (const Case& c : cases) {
        useDatabase(app, database::Content::Sample);
        auto card = open();
        typeInBox(box(card.get(), c.field), QString::fromLatin1(c.typed));
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(box(card.get(), c.field)->findChild<QLineEdit*>()->text().toStdString(),
                  c.expected.toString(QStringLiteral("dd.MM.yyyy")).toStdString())
            << c.typed;
        test::click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_TRUE(card->result().DialogResult) << c.typed << app.prompts().lastText().toStdString();
        EXPECT_EQ(stored(c.column).toDate(), c.expected) << c.typed;
    }
}

TEST_F(DateBoxTest, APastedDateIsTakenAndTextThatIsNoDateIsRefusedVisibly)
{
    auto card = open();
    box(card.get(), emptyDate)->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("25.06.2026"));
    QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(card->model().value(emptyDate).toDate(), QDate(2026, 6, 25));

    // A day that does not exist keeps the stored date, and the card refuses to save with it typed.
    typeInBox(box(card.get(), orderDate), QStringLiteral("31.06.2024"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(box(card.get(), orderDate)->findChild<QLineEdit*>()->text().toStdString(), "31.06.2024");
    test::click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_FALSE(card->result().DialogResult);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("31.06.2024")))
        << app.prompts().lastText().toStdString();
    EXPECT_EQ(stored("PRIKAZDAT").toDate(), QDate(2020, 5, 17));
}

TEST_F(DateBoxTest, TabLeavesInOnePressAndReturnMovesOnWithoutAcceptingTheCard)
{
    auto card = open();
    box(card.get(), emptyDate)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_TRUE(box(card.get(), afterEmpty)->isAncestorOf(focused()) ||
                box(card.get(), afterEmpty) == focused());

    box(card.get(), emptyDate)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(card->result().DialogResult);
    EXPECT_TRUE(stored("date_S").isNull());
    EXPECT_TRUE(box(card.get(), afterEmpty)->isAncestorOf(focused()) ||
                box(card.get(), afterEmpty) == focused());
}

TEST_F(DateBoxTest, TheCalendarOfAnEmptyBoxOpensAtTodaysMonth)
{
    auto card = open();
    box(card.get(), emptyDate)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_F4);
    QCalendarWidget* calendar = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* c : top->findChildren<QCalendarWidget*>())
                if (c->isVisible())
                    calendar = c;
        return calendar != nullptr;
    }));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->yearShown(), today.year());
    EXPECT_EQ(calendar->monthShown(), today.month());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // today's date is picked
    EXPECT_EQ(card->model().value(emptyDate).toDate(), today);
}

} // namespace
} // namespace gv::card

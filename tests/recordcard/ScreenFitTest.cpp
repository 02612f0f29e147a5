#include "recordcard/FieldForm.h"
#include "recordcard/RecordCard.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

namespace gv::test {
namespace {

using namespace gv::card;

// What a 1366 × 768 screen leaves a card below a panel.
const QSize smallScreenCard(1326, 680);

// An unfocused box shows the beginning of its text, however long the text is.
void expectStartsShown(QWidget* window)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || edit->hasFocus() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            continue;
        EXPECT_EQ(edit->cursorPosition(), 0)
            << edit->objectName().toStdString() << " " << edit->parentWidget()->objectName().toStdString()
            << ": " << edit->text().toStdString();
    }
}

class ScreenFit : public SampleDatabaseFixture
{
protected:
    std::unique_ptr<RecordCardDialog> open(Table table, const char* key)
    {
        auto card = std::make_unique<RecordCardDialog>(
            app.state(), CardRequest{.TableNo = table, .CurrentRecordId = db().scalar(key).toLongLong()},
            ListProvider{});
        EXPECT_TRUE(card->loaded());
        card->resize(smallScreenCard);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
};

TEST_F(ScreenFit, GroupAndOrganisationCardsShowEveryFieldWithoutScrolling)
{
    for (const auto& [table, key] : {std::pair{Table::Groups, "SELECT IDG FROM SPGRUP WHERE NAIM='Тр 1'"},
                                     std::pair{Table::Organisation, "SELECT min(IDLU) FROM INF"}}) {
        SCOPED_TRACE(toInt(table));
        auto card = open(table, key);
        auto* scroll = card->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        expectStartsShown(card.get());
        card->reject();
    }
}

// At 125 % the same screen leaves fewer pixels: long captions wrap and the cards scroll only
// downwards, with no Tab stop on the scroll area itself.
TEST_F(ScreenFit, AtOneHundredTwentyFivePercentTheCardsScrollOnlyDownwards)
{
    for (const auto& [table, key] : {std::pair{Table::Groups, "SELECT IDG FROM SPGRUP WHERE NAIM='Тр 1'"},
                                     std::pair{Table::Organisation, "SELECT min(IDLU) FROM INF"}}) {
        SCOPED_TRACE(toInt(table));
        auto card = open(table, key);
        card->resize(smallScreenAt125 - QSize(40, 60));
        QApplication::processEvents();
        auto* scroll = card->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
            << scroll->widget()->minimumSizeHint().width() << " in " << scroll->viewport()->width();
        EXPECT_FALSE(scroll->focusPolicy() & Qt::TabFocus);
        card->reject();
    }
}

// "23.00.00 ТЕХНИКА И ТЕХНОЛОГИИ НАЗЕМНОГО ТРАНСПОРТА" keeps its code in view after the user
// has typed at its end and gone on to the next field.
TEST_F(ScreenFit, ALeftBoxShowsTheBeginningOfItsText)
{
    auto card = open(Table::Groups, "SELECT IDG FROM SPGRUP WHERE NAIM='Тр 1'");
    auto* speciality = card->findChild<QComboBox*>(QStringLiteral("Cm2_2"));
    QLineEdit* edit =
        speciality ? speciality->lineEdit() : card->findChild<QLineEdit*>(QStringLiteral("Text1_2"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->text().startsWith(QStringLiteral("23.00.00"))) << edit->text().toStdString();
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setFocus();
    edit->end(false);
    typeKeys(edit, QStringLiteral(" А"));
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 0);
}

} // namespace
} // namespace gv::test

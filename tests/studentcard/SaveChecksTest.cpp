// The card's checks at OK on what a name or a SNILS holds, and the cleaning of its texts at save.

#include "recordcard/FieldForm.h"
#include "studentcard/StudentCardDialog.h"
#include "studentcard/StudentEditor.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAction>
#include <QClipboard>

namespace gv::student {
namespace {

using test::child;
using test::click;

class SaveChecks : public test::SampleDatabaseFixture
{
protected:
    std::unique_ptr<StudentCardDialog> open(qint64 id)
    {
        auto card = std::make_unique<StudentCardDialog>(
            app.state(), CardRequest{.TableNo = Table::Students, .CurrentRecordId = id, .CurrentGroupId = 1},
            nullptr);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
    QLineEdit* box(StudentCardDialog& card, int n)
    {
        return child<QLineEdit>(child<QWidget>(&card, QStringLiteral("Frame1")),
                                QStringLiteral("Text1_%1").arg(n));
    }
    QString stored(const char* column)
    {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM SPSTUD WHERE ID = 1")
                        .arg(QLatin1StringView(column))
                        .toStdString())
            .toString();
    }
};

// What the check names at OK: "Нет" keeps the card open on the field, "Да" saves as typed, since the
// student's papers may say so.
TEST_F(SaveChecks, AMixedAlphabetNameOrAFaultySnilsIsNamedAtOkAndSavedWhenTheUserGoesOn)
{
    db().execute("UPDATE SPSTUD SET snils = '112-233-445 95' WHERE ID = 2");
    const struct
    {
        int box;
        const char* typed;
        const char* column;
        const char* stored;
        const char* says;
    } cases[] = {
        {2, "Cидоров", "FAM", "Cидоров", "«Cидоров»: в тексте есть латинские буквы"},
        {4, "Пeтровна", "OTCH", "Пeтровна", "«Пeтровна»: в тексте есть латинские буквы"},
        {10, "14523698700", "snils", "145-236-987 00", "СНИЛС «145-236-987 00»: неверное контрольное число"},
        {10, "11223344595", "snils", "112-233-445 95", "СНИЛС «112-233-445 95» уже есть у студента «"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto card = open(1);
        const QString before = stored(c.column);
        test::typeInto(box(*card, c.box), QString::fromUtf8(c.typed));
        app.prompts().answer(Answer::No);
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        EXPECT_TRUE(app.prompts().lastText().contains(QString::fromUtf8(c.says)))
            << app.prompts().lastText().toStdString();
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(box(*card, c.box)->hasFocus());
        EXPECT_EQ(stored(c.column), before);
        app.prompts().answer(Answer::Yes);
        if (std::string_view(c.column) != "snils")
            app.prompts().answer(Answer::Yes); // the dative, which follows the changed name, holds it too
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(stored(c.column), QString::fromUtf8(c.stored));
        EXPECT_TRUE(app.prompts().exhausted());
        app.prompts().clear();
    }
    // A right SNILS of no other student saves without a question.
    auto card = open(1);
    test::typeInto(box(*card, 10), QStringLiteral("12345678964"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(stored("snils"), u"123-456-789 64");
    EXPECT_TRUE(app.prompts().shown().empty());
}

// Pasted control characters go, runs of blanks become one, a dash between two parts of a name is a
// hyphen, and the dative follows it.
TEST_F(SaveChecks, NamesAreSavedOnOneLineWithSingleBlanksAndHyphens)
{
    auto card = open(1);
    test::typeInto(box(*card, 6), QString()); // the dative is proposed again on leaving the surname
    QLineEdit* surname = box(*card, 2);
    surname->setFocus();
    surname->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Римская\x07–Корсакова\x1b"));
    card->findChild<QAction*>(QStringLiteral("Paste"))->trigger();
    test::typeInto(box(*card, 3), QStringLiteral("Анна  Мария"));
    box(*card, 12)->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("г.\x01 Тверь"));
    box(*card, 12)->selectAll();
    card->findChild<QAction*>(QStringLiteral("Paste"))->trigger();
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_FALSE(card->isVisible()) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_EQ(stored("FAM"), u"Римская-Корсакова");
    EXPECT_EQ(stored("FamD"), u"Римской-Корсаковой");
    EXPECT_EQ(stored("IM"), u"Анна Мария");
    EXPECT_EQ(stored("M_R"), u"г. Тверь");
}

// A name pasted from a word processor keeps its words apart with a non-breaking blank: stored as an
// ordinary one, which the lookups, the search and the register compare.
TEST_F(SaveChecks, ANonBreakingBlankInANameIsSavedAsAnOrdinaryOne)
{
    auto card = open(1);
    test::typeInto(box(*card, 3), QStringLiteral("Анна\u00a0Мария"));
    test::typeInto(box(*card, 4), QStringLiteral("Олеговна\u00a0"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_FALSE(card->isVisible()) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_EQ(stored("IM"), u"Анна Мария");
    EXPECT_EQ(stored("OTCH"), u"Олеговна");
    EXPECT_FALSE(stored("ImD").contains(QChar(u'\u00a0'))) << stored("ImD").toStdString();
}

} // namespace
} // namespace gv::student

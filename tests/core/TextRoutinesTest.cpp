#include "core/TextRoutines.h"
#include "Printers.h"
#include "core/ComboTyping.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "support/Widgets.h"

#include <gtest/gtest.h>

using namespace gv;

TEST(TextRoutines, LineEndsAndDigits)
{
    EXPECT_TRUE(EndsWithNewLine(u"abc\n  "));
    EXPECT_TRUE(EndsWithNewLine(u"  \r "));
    EXPECT_FALSE(EndsWithNewLine(u"a\nb"));
    EXPECT_FALSE(EndsWithNewLine(u"   "));
    EXPECT_EQ(TrimLineEnds(u"   \n"), "");
    EXPECT_EQ(TrimLineEnds(u" a \r\n \n"), " a");
    EXPECT_EQ(OnlyDigits(u"№ 12-34 А"), "1234");
    EXPECT_EQ(OnlyDigits(u""), "");
    EXPECT_EQ(RTrimStr(u"a\t\t", u"\t"), "a");
    EXPECT_EQ(LTrimStr(u"--a-", u"-"), "a-");
    EXPECT_EQ(LTrimStr(u"a", u""), "a");
}

TEST(TextRoutines, ClearSpecChars)
{
    EXPECT_EQ(ClearSpecChars(u"a\tb\r\n", 1), "ab");
    EXPECT_EQ(ClearSpecChars(u"a\tb\r\n", 0), "a\tb");
    EXPECT_EQ(ClearSpecChars(u"x\r\n \r\n", 0), "x\r\n");
    EXPECT_EQ(ClearSpecChars(u"\f\v a\bb \n", 0), "\v a\bb"); // each character in its turn
    EXPECT_EQ(ClearSpecChars(u"\f\v a\bb \n", 1), "ab");
}

// The public rule: the first nine digits weighted 9 to 1; a sum under 100 is the number, 100 and
// 101 give 00, a larger one its remainder by 101 (100 again giving 00).
TEST(TextRoutines, SnilsControlNumber)
{
    const std::pair<const char*, bool> cases[] = {
        {"112-233-445 95", false}, {"145-236-987 00", true},
        {"145-236-987 76", false}, {"123-456-789 64", false},
        {"12345678964", false},    {"001-001-998 00", false}, // before control numbers
        {"111-111-111 11", true},  {"000-000-000 00", false},
        {"no snils", false},       {"123-456-789", false},
        {"001-019-989 00", false}, {"001-019-989 10", true},
        {"002-999-989 00", false}, // sums of 100 and 201
    };
    for (const auto& [text, wrong] : cases)
        EXPECT_EQ(SnilsControlWrong(QString::fromUtf8(text)), wrong) << text;
    EXPECT_EQ(ClearSpecChars(u"Ива\aнова\x1b", 1), u"Иванова");
    EXPECT_EQ(OneLine(u"Ива\aнова\nПетровна"), u"Иванова Петровна");
}

TEST(TextRoutines, ControlID)
{
    EXPECT_EQ(ControlID(u"Cm2", 5), 30005);
    EXPECT_EQ(ControlID(u"Text1", 3), 3);
    EXPECT_EQ(ControlID(u"Text3", 0), 60000);
    EXPECT_EQ(ControlID(u"Text10", 5), 270005);
    EXPECT_EQ(ControlID(u"Cmd", 2), 270002);
    EXPECT_EQ(ControlID(u"Text1", -1), -1);
}

TEST(TextRoutines, SetCurDir)
{
    const QString before = QDir::currentPath();
    EXPECT_TRUE(SetCurDir(""));
    EXPECT_EQ(QDir::currentPath(), before);
    QTemporaryDir dir;
    EXPECT_TRUE(SetCurDir(dir.path()));
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
    EXPECT_FALSE(SetCurDir(dir.filePath("нет")));
    QDir::setCurrent(before);
}

namespace {

QComboBox* typeAhead(QWidget& window)
{
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->addItems({"Петрова", "Петухов", "Сидоров"});
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { ComboAutoComplete(combo); });
    return combo;
}

} // namespace

TEST(ComboTyping, TypeAheadAndBackspace)
{
    QWidget window;
    QComboBox* combo = typeAhead(window);
    combo->setCurrentIndex(-1);
    combo->lineEdit()->setText("");
    gv::test::typeKeys(combo->lineEdit(), "пе");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), "Петрова");
    EXPECT_EQ(combo->lineEdit()->selectedText(), "трова");

    ComboBackspace(combo);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "етрова");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    // "П" is left typed, and the type-ahead proposes its rest again.
    EXPECT_EQ(combo->lineEdit()->text(), "Петрова");
    EXPECT_EQ(combo->lineEdit()->selectedText(), "етрова");

    ComboBackspace(combo);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "Петрова");
    ComboBackspace(combo); // everything selected: Backspace acts as usual
    EXPECT_EQ(combo->lineEdit()->selectedText(), "Петрова");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo->lineEdit()->text(), "");
}

TEST(ComboTyping, MatchSelectsAnExactItemOrClears)
{
    QWidget window;
    QComboBox* combo = typeAhead(window);
    combo->setEditText("Сидоров");
    ComboMatch(combo);
    EXPECT_EQ(combo->currentIndex(), 2);
    combo->setEditText("петрова");
    ComboMatch(combo);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), "");
}

TEST(ComboTyping, UndoActiveUndoesTheFocusedEdit)
{
    QWidget window;
    auto* line = new QLineEdit(&window);
    window.show();
    line->setFocus();
    line->insert("abc");
    line->insert("d");
    UndoActive(&window);
    EXPECT_NE(line->text(), "abcd");
    UndoActive(nullptr);
}

#include "Peers.h"

#include "service/TextEditor.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

using gv::Answer;

QByteArray cp1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    return encoder(text);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Editor : public testing::Test
{
protected:
    Editor()
    {
        file = app.path("Протокол.txt");
        write(file, cp1251("Первая строка\r\nВторая строка с поиском\r\nТретья: ПОИСК\r\n"));
        editor.show();
    }

    void putCaret(int position)
    {
        QTextCursor cursor = editor.editor()->textCursor();
        cursor.setPosition(position);
        editor.editor()->setTextCursor(cursor);
    }

    gv::test::TestApp app;
    gv::TextEditor editor{app.state()};
    QString file;
};

TEST_F(Editor, OpensWindows1251AndSavesTheWholeFileAgain)
{
    ASSERT_TRUE(editor.openFile(file));
    EXPECT_EQ(editor.editor()->toPlainText(), "Первая строка\nВторая строка с поиском\nТретья: ПОИСК\n");
    EXPECT_EQ(editor.windowTitle(), QDir::toNativeSeparators(file));
    EXPECT_EQ(editor.statusText(), "Файл успешно открыт.");
    EXPECT_FALSE(editor.errorReport());
    EXPECT_TRUE(editor.findChild<QAction*>("keySign")->isVisible());

    editor.editor()->setPlainText("Короче");
    EXPECT_TRUE(editor.marked());
    ASSERT_TRUE(editor.saveFile(editor.filePath()));
    EXPECT_EQ(read(file), cp1251("Короче")) << "no old tail after a shorter text";
    EXPECT_FALSE(editor.marked());

    editor.editor()->setPlainText("две\nстроки");
    QTest::keyClick(editor.editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read(file), cp1251("две\r\nстроки")) << "the file's CR LF line ends are kept";
}

TEST_F(Editor, UnreadableFileIsReportedAndTheTextKept)
{
    editor.setText("Мой текст", true, app.folder(), "отчёт.txt");
    QDir().mkpath(app.path("папка.txt"));
    for (const QString& path : {app.path("папка.txt"), app.path("нет такого.txt")}) {
        EXPECT_FALSE(editor.openFile(path));
        EXPECT_TRUE(app.prompts().lastText().startsWith("Файл не "))
            << app.prompts().lastText().toStdString();
        EXPECT_EQ(editor.editor()->toPlainText(), "Мой текст");
        EXPECT_EQ(editor.filePath(), app.path("отчёт.txt"));
    }
}

TEST_F(Editor, ChangeMarkIgnoresTrailingLineBreaksAndStaysOnceSet)
{
    editor.setText("текст\r\n", true, app.folder(), "a.txt");
    editor.editor()->setPlainText("текст\n\n\n");
    EXPECT_FALSE(editor.marked());
    editor.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.editor(), Qt::Key_X);
    EXPECT_TRUE(editor.marked());
    QTest::keyClick(editor.editor(), Qt::Key_Backspace);
    EXPECT_TRUE(editor.marked());
    EXPECT_TRUE(editor.windowTitle().endsWith(" *"));
}

TEST_F(Editor, ClosingWithChangesAsksInTheWordsOfTheMode)
{
    editor.setText("протокол", true, app.folder(), "log.txt");
    editor.editor()->setPlainText("протокол изменён");
    app.prompts().answer(Answer::Cancel);
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(app.prompts().lastText(), "Протокол ошибок не был сохранен. Сохранить?");
    app.prompts().answer(Answer::Yes);
    EXPECT_TRUE(editor.close());
    EXPECT_EQ(read(app.path("log.txt")), cp1251("протокол изменён"));

    gv::TextEditor document(app.state());
    document.show();
    ASSERT_TRUE(document.openFile(file));
    document.editor()->setPlainText("другое");
    app.prompts().answer(Answer::No);
    EXPECT_TRUE(document.close());
    EXPECT_EQ(app.prompts().lastText(), "Электронный документ не был сохранен. Сохранить?");
    EXPECT_EQ(read(file), cp1251("Первая строка\r\nВторая строка с поиском\r\nТретья: ПОИСК\r\n"));
}

TEST_F(Editor, OpenAndSaveAsGoThroughFileDialogs)
{
    app.prompts().answerFile(file);
    QTest::keyClick(editor.editor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(app.prompts().fileQueries.back().caption, "Открыть файл");
    EXPECT_EQ(editor.filePath(), file);

    app.prompts().answerFile(app.path("копия.txt"));
    EXPECT_TRUE(editor.saveAs());
    EXPECT_EQ(read(app.path("копия.txt")), read(file));
    EXPECT_EQ(editor.filePath(), app.path("копия.txt"));

    editor.editor()->setPlainText("знак вне кодировки: €̸ ☃");
    EXPECT_FALSE(editor.saveFile(editor.filePath()));
    EXPECT_EQ(read(app.path("копия.txt")), read(file));
}

TEST_F(Editor, StatusShowsTheLineOfTheCaretOrSelectionEnd)
{
    editor.setText("один\r\nдва\r\nтри\r\nчетыре", true, app.folder(), "a.txt");
    const QTextDocument* doc = editor.editor()->document();
    putCaret(doc->findBlockByNumber(2).position() + 1);
    EXPECT_EQ(editor.statusText(), "Строка 3");
    QTextCursor cursor = editor.editor()->textCursor();
    cursor.setPosition(doc->findBlockByNumber(3).position() + 2);
    cursor.setPosition(doc->findBlockByNumber(1).position(), QTextCursor::KeepAnchor);
    editor.editor()->setTextCursor(cursor);
    EXPECT_EQ(editor.statusText(), "Строка 4");
}

TEST_F(Editor, FindIgnoresCaseSkipsTheMatchAtTheCaretAndWraps)
{
    ASSERT_TRUE(editor.openFile(file));
    const QString text = editor.editor()->toPlainText().toLower();
    const int first = static_cast<int>(text.indexOf("поиск"));
    const int second = static_cast<int>(text.indexOf("поиск", first + 1));
    app.prompts().answerInput("ПОИСК");
    QTest::keyClick(editor.editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(editor.editor()->textCursor().selectionStart(), first);
    putCaret(second);
    QTest::keyClick(editor.editor(), Qt::Key_F3);
    EXPECT_EQ(editor.editor()->textCursor().selectionStart(), first)
        << "the match at the caret is skipped, then wraps";

    app.prompts().answerInput("нет такого").answerInput("строка");
    editor.findText(true);
    EXPECT_EQ(app.prompts().lastText(), "Значение не найдено.");
    putCaret(0);
    QTest::keyClick(editor.editor(), Qt::Key_F3);
    EXPECT_EQ(editor.editor()->textCursor().selectedText(), "строка") << "F3 asks anew after a miss";
}

TEST_F(Editor, FontSizeStaysBetweenFourAndFortyPoints)
{
    for (int i = 0; i < 30; ++i)
        editor.changeFontSize(true);
    EXPECT_EQ(editor.editor()->font().pointSizeF(), 40.0);
    for (int i = 0; i < 30; ++i)
        editor.changeFontSize(false);
    EXPECT_EQ(editor.editor()->font().pointSizeF(), 4.0);
}

TEST_F(Editor, ErrorReportHidesTheDocumentButtonsAndCtrlASelectsAll)
{
    editor.setText("весь текст", true, app.folder(), "log.txt");
    for (const char* key : {"Macro", "keySign", "keyZip"})
        EXPECT_FALSE(editor.findChild<QAction*>(key)->isVisible()) << key;
    QTest::keyClick(editor.editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.editor()->textCursor().selectedText(), "весь текст");
}

} // namespace

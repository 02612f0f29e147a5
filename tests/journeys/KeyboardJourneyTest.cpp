// A day's work from the keyboard alone, on the sample college: from the start page to the final
// grades, one discipline of one student graded, and the student's grades printed. Every step is a
// key pressed in the widget that has the focus; no mouse event and no call into a window. Only the
// user's answers to questions are scripted, and the showing of the finished file.
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "lists/ListWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/office/Spreadsheet.h"
#include "support/Office.h"
#include "support/TestApp.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QTextBrowser>

namespace gv::test {
namespace {

// A key as the keyboard gives it: to the widget with the focus, else to the active window.
void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window takes the keys";
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), text, modifiers);
    QApplication::processEvents();
}

TEST(KeyboardJourney, FromTheStartPageToAGradeAndAPrintedList)
{
    TestApp app;
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("bMesOOo"), QStringLiteral("-1"));
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("1"));
    app.state().office = &sharedSuite();
    useDatabase(app, database::Content::Sample);
    app.state().mainDb.reset();
    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // The start page: Tab goes from link to link, Enter follows the final grades'.
    auto* page = window->findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible() && !page->toPlainText().isEmpty(); }));
    const auto link = [&] { return page->textCursor().charFormat().anchorHref(); };
    for (int i = 0; i < 60 && link() != QStringLiteral("СправочникИтоговыеОценки"); ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(link(), QStringLiteral("СправочникИтоговыеОценки"));
    press(Qt::Key_Return);
    auto* grades = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(grades, nullptr) << "the link opened no list window";
    EXPECT_EQ(grades->windowTitle(), QStringLiteral("Итоговые оценки документов"));
    ASSERT_GT(grades->model(lists::ListNo::Main)->rowCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == grades->view(lists::ListNo::Main); }))
        << "the focus is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")
        << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");

    // The second student, then Tab to the grades and down to the third discipline, graded "5".
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    const qint64 student = grades->selectedId(lists::ListNo::Main);
    ASSERT_GT(student, 0);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grades->view(lists::ListNo::Detail));
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    const qint64 line = grades->selectedId(lists::ListNo::Detail);
    ASSERT_GT(line, 0);
    const auto gradesOf = [&] {
        return app.state()
            .db()
            .scalar("SELECT group_concat(IDE || ':' || ifnull(IDB, ''), ',') FROM EXAM ORDER BY IDE")
            .toString();
    };
    const QString before = gradesOf();
    const QString discipline = grades->model(lists::ListNo::Detail)
                                   ->cell(grades->view(lists::ListNo::Detail)->currentIndex().row(), 1);
    press(Qt::Key_5, {}, QStringLiteral("5"));
    EXPECT_EQ(app.state()
                  .db()
                  .scalar("SELECT OCEN FROM SPBALL JOIN EXAM USING (IDB) WHERE IDE=?1", {line})
                  .toString(),
              QStringLiteral("5"));
    // That discipline of that student, and nothing else.
    QStringList changed;
    const QStringList was = before.split(u','), now = gradesOf().split(u',');
    ASSERT_EQ(was.size(), now.size());
    for (qsizetype i = 0; i < was.size(); ++i)
        if (was[i] != now[i])
            changed << now[i].section(u':', 0, 0);
    EXPECT_EQ(changed, QStringList{QString::number(line)});
    EXPECT_EQ(app.state().db().scalar("SELECT ID FROM EXAM WHERE IDE=?1", {line}).toLongLong(), student);

    // Ctrl+P prints the student's grades: "Да" takes the disciplines, Enter keeps the columns.
    app.prompts().answer(Answer::Yes);
    whenModalShown([](QWidget* chooser) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(chooser));
        press(Qt::Key_Return);
    });
    press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return !app.desktop().openedFiles.isEmpty(); }, 60000))
        << app.prompts().lastText().toStdString();
    office::Spreadsheet sheet = office::Spreadsheet::open(sharedSuite(), app.desktop().openedFiles.back());
    const office::Grid cells = sheet.usedData(0);
    bool graded = false;
    for (const QVariantList& row : cells)
        if (row.contains(discipline))
            graded = row.contains(QStringLiteral("отлично")) || row.contains(QStringLiteral("5"));
    EXPECT_TRUE(graded) << "the printed list has no grade for " << discipline.toStdString();
    sheet.close();

    window->close();
    window.reset();
    app.state().mainDb.reset();
}

} // namespace
} // namespace gv::test

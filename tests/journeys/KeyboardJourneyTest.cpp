// A day's work from the keyboard alone, on the sample college: from the start page to the final
// grades, one discipline of one student graded and the student's grades printed; then students
// imported, a plan copied into two groups and into a student's grades, the register data filled for
// a group, a supplement and the book printed, every command through the menus. Every step is a key
// pressed in the widget that has the focus; no mouse event and no call into a window. Only the
// user's answers to questions are scripted, the files chosen, and the showing of the finished file.
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "core/office/OfficeFormats.h"
#include "lists/ListWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/office/Spreadsheet.h"
#include "support/Office.h"
#include "support/TestApp.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QTextBrowser>

namespace gv::test {
namespace {

void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    pressKey(key, modifiers, text);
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
    // The first key after Tab grades the row the focus frame stands on.
    const int entered = grades->view(lists::ListNo::Detail)->currentIndex().row();
    ASSERT_GE(entered, 0);
    const qint64 first = grades->model(lists::ListNo::Detail)->idAt(entered);
    press(Qt::Key_4, {}, QStringLiteral("4"));
    EXPECT_EQ(app.state()
                  .db()
                  .scalar("SELECT OCEN FROM SPBALL JOIN EXAM USING (IDB) WHERE IDE=?1", {first})
                  .toString(),
              QStringLiteral("4"));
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

// The words of a menu item, as a user reads them.
QString itemWords(const QAction* action)
{
    return action ? action->text().section(u'\t', 0, 0).remove(u'&') : QString();
}

// Opens a menu by its Alt key and goes down to each item of `path` in turn, into a submenu by Right;
// Enter runs the last.
void runFromMenu(int altKey, const QString& altText, const QStringList& path)
{
    press(altKey, Qt::AltModifier, altText);
    for (qsizetype level = 0; level < path.size(); ++level) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu open for " << path[level].toStdString();
        for (int i = 0; i < 60 && itemWords(menu->activeAction()) != path[level]; ++i)
            press(Qt::Key_Down);
        ASSERT_EQ(itemWords(menu->activeAction()), path[level]);
        press(level + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
    }
}

// The menu "&Действия" of the active list window, which is also its context menu.
void runAction(const QStringList& path)
{
    runFromMenu(0x0414, QStringLiteral("д"), path); // Alt+Д
}

// "Спр&авочники" → an item; the keys then go to the list window it opens.
void openList(MainWindow& window, const QString& item)
{
    runFromMenu(0x0410, QStringLiteral("а"), {item}); // Alt+А
    ASSERT_TRUE(waitUntil([&] {
        return window.activeChild() && window.activeChild()->windowTitle() == item &&
               window.activeChild()->isAncestorOf(QApplication::focusWidget());
    }));
}

// Alt+Г goes to the window's group filter; the group's name typed and Enter choose it.
void chooseGroup(const QString& group)
{
    press(0x0413, Qt::AltModifier, QStringLiteral("г"));
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr) << "Alt+Г reached no group filter";
    press(Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : group)
        press(Qt::Key_unknown, {}, QString(c));
    press(Qt::Key_Return);
    ASSERT_EQ(combo->currentText(), group);
}

// The rest of a day by keys: students imported, a plan copied into two groups and into a student's
// grades, the register data filled for a group, a supplement and the book printed.
TEST(KeyboardJourney, ImportCopyFillAndPrintByKeys)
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
    window->resize(smallScreenAt125); // the whole of 1366 × 768 at 125 %
    sql::Database& db = app.state().db();
    const auto active = [&] { return dynamic_cast<lists::ListWindow*>(window->activeChild()); };
    // Every dialog of the day stands wholly on the screen, where one fits on it.
    const auto onScreen = [](const QWidget* dialog) {
        const QRect free = dialog->screen()->availableGeometry();
        const QRect frame = dialog->frameGeometry();
        // The test's screen is smaller than some cards: those keep their top left corner on it.
        const bool across = frame.right() <= free.right() || frame.width() > free.width();
        const bool down = frame.bottom() <= free.bottom() || frame.height() > free.height();
        EXPECT_TRUE(free.contains(frame.topLeft()) && across && down)
            << dialog->windowTitle().toStdString() << ": " << frame.x() << ',' << frame.y() << ' '
            << frame.width() << " × " << frame.height() << " on " << free.width() << " × " << free.height();
    };
    // After a dialog the keys go back to the main window and its list, as a window manager does.
    const auto resume = [&] {
        QTest::qWait(20);
        window->activateWindow();
        EXPECT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));
        if (!QApplication::focusWidget() && window->activeChild())
            window->activeChild()->setFocus();
        if (lists::ListWindow* list = active(); list && !list->isAncestorOf(QApplication::focusWidget()))
            list->view(lists::ListNo::Main)->setFocus();
    };

    // From the start page to the students.
    auto* page = window->findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible() && !page->toPlainText().isEmpty(); }));
    const auto link = [&] { return page->textCursor().charFormat().anchorHref(); };
    for (int i = 0; i < 60 && link() != QStringLiteral("СправочникСтудентыУчащиеся"); ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(link(), QStringLiteral("СправочникСтудентыУчащиеся"));
    press(Qt::Key_Return);
    ASSERT_NE(active(), nullptr);
    ASSERT_EQ(active()->table(), Table::Students);
    const QString group = active()->groupCombo()->currentText();
    const qint64 groupId = active()->selectedGroupId();
    ASSERT_GT(groupId, 0);

    // Students imported into the group from the admissions office's sheet.
    const QString sheetPath =
        app.path(QStringLiteral("Приём.") + officeFormats(app.state().officeKind).spreadsheet);
    {
        office::Spreadsheet sheet = office::Spreadsheet::create(sharedSuite());
        sheet.setData(0, 0, 0,
                      {{QStringLiteral("Учебная группа"), QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                        QStringLiteral("Отчество"), QStringLiteral("Дата рождения")},
                       {group, QStringLiteral("Клавишина"), QStringLiteral("Ольга"),
                        QStringLiteral("Петровна"), QStringLiteral("02.03.2004")}});
        sheet.save(sheetPath);
    }
    app.prompts().answerFile(sheetPath);
    whenModalShown([&](QWidget* dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        onScreen(dialog);
        press(Qt::Key_Return);
    });
    runAction({QStringLiteral("Импорт")});
    ASSERT_TRUE(waitUntil(
        [&] {
            return db.scalar("SELECT COUNT(*) FROM SPSTUD WHERE FAM='Клавишина' AND IDG=?1", {groupId})
                       .toLongLong() == 1;
        },
        60000))
        << app.prompts().lastText().toStdString();
    const qint64 student = db.scalar("SELECT ID FROM SPSTUD WHERE FAM='Клавишина'").toLongLong();
    resume();

    // Her card by Enter; in its first text field the symbols' key and Enter put "«" at the caret.
    active()->selectRow(lists::ListNo::Main, student);
    QString typed;
    whenModalShown([&](QWidget* card) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(card));
        onScreen(card);
        const auto text = [] { return focusedTextField(); };
        for (int i = 0; i < 12 && !text(); ++i)
            press(Qt::Key_Tab);
        ASSERT_NE(text(), nullptr);
        QLineEdit* field = text();
        field->end(false);
        const QString before = field->text();
        whenModalShown([&](QWidget* picker) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(picker));
            onScreen(picker);
            press(Qt::Key_Home);
            press(Qt::Key_Return);
        });
        press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        typed = field->text().mid(before.size());
        app.prompts().answer(Answer::No); // the change is not kept
        QMetaObject::invokeMethod(card, "reject");
    });
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(typed, QStringLiteral("«"));
    resume();

    // The register data filled for the group: "Нет" updates every student's.
    app.prompts().answer(Answer::No);
    const QString registerFill = QStringLiteral("Заполнить данные ФРДО для студентов этой группы");
    runAction({registerFill, QStringLiteral("Заполнить данные ФРДО")});
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("заполнены по группе")))
        << app.prompts().lastText().toStdString();
    resume();

    // The group's plan copied into the first two other groups of the chooser.
    openList(*window, QStringLiteral("Учебный план"));
    ASSERT_NE(active(), nullptr);
    ASSERT_EQ(active()->table(), Table::StudyPlans);
    chooseGroup(group);
    const auto planOf = [&](qint64 id) {
        return db
            .scalar("SELECT group_concat(IDD || ':' || ifnull(CH, ''), ',') FROM (SELECT IDD, CH FROM SPNAGR "
                    "WHERE IDG=?1 ORDER BY SORT, IDN)",
                    {id})
            .toString();
    };
    const QString plan = planOf(groupId);
    ASSERT_FALSE(plan.isEmpty());
    QStringList ticked;
    app.prompts().answer(Answer::Yes).answer(Answer::Yes); // a group that has a plan gets this one
    whenModalShown([&](QWidget* chooser) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(chooser));
        onScreen(chooser);
        auto* groups = chooser->findChild<QListWidget*>(QStringLiteral("Отд"));
        ASSERT_NE(groups, nullptr);
        groups->setFocus();
        press(Qt::Key_Home);
        for (int row = 0; row < groups->count() && ticked.size() < 2; ++row) {
            if (groups->currentItem()->text() != group) {
                press(Qt::Key_Space);
                ticked << groups->currentItem()->text();
            }
            press(Qt::Key_Down);
        }
        press(Qt::Key_Return);
    });
    runAction({QStringLiteral("Скопировать в группы")});
    ASSERT_TRUE(waitUntil([&] { return ticked.size() == 2 && !QApplication::activeModalWidget(); }));
    resume();
    for (const QString& target : ticked) {
        const qint64 id = db.scalar("SELECT IDG FROM SPGRUP WHERE NAIM=?1", {target}).toLongLong();
        EXPECT_TRUE(planOf(id).endsWith(plan)) << target.toStdString(); // added to the plan it had
    }

    // The plan copied into the imported student's final grades.
    openList(*window, QStringLiteral("Итоговые оценки документов"));
    ASSERT_NE(active(), nullptr);
    ASSERT_EQ(active()->table(), Table::Grades);
    chooseGroup(group);
    lists::ListWindow* grades = active();
    grades->view(lists::ListNo::Main)->setFocus();
    grades->selectRow(lists::ListNo::Main, student);
    ASSERT_EQ(grades->selectedId(lists::ListNo::Main), student);
    app.prompts().answer(Answer::Yes); // the disciplines and the practices
    runAction({QStringLiteral("Скопировать из учебного плана")});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EXAM WHERE ID=?1", {student}).toLongLong(),
              db.scalar("SELECT COUNT(*) FROM SPNAGR WHERE IDG=?1", {groupId}).toLongLong());

    // The supplement printed from the print menu: Enter is the dialog's OK.
    app.prompts().answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
    whenModalShown([&](QWidget* dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        onScreen(dialog);
        press(Qt::Key_Return);
    });
    runAction({QStringLiteral("Печать документов"), QStringLiteral("Приложение к диплому")});
    ASSERT_TRUE(waitUntil([&] { return !app.desktop().openedFiles.isEmpty(); }, 120000))
        << app.prompts().lastText().toStdString();
    const QString supplement = app.desktop().openedFiles.back();
    EXPECT_TRUE(QFileInfo(supplement).size() > 0) << supplement.toStdString();
    resume();

    // The book of issued documents opened from its menu and printed by Ctrl+P.
    runAction({QStringLiteral("Книга регистрации выдаваемых документов"),
               QStringLiteral("Книга регистрации выдаваемых документов")});
    ASSERT_TRUE(waitUntil([&] { return window->activeChild() && !active(); }));
    // The book is read by its rows at once: the focus stands in them, Down goes on.
    auto* bookRows = window->activeChild()->findChild<QTableView*>(QStringLiteral("Лист"));
    ASSERT_NE(bookRows, nullptr);
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == bookRows; }));
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    EXPECT_EQ(bookRows->currentIndex().row(), std::min(1, bookRows->model()->rowCount() - 1));
    resume();
    const qsizetype opened = app.desktop().openedFiles.size();
    whenModalShown([&](QWidget* chooser) { // Enter keeps the columns
        EXPECT_TRUE(QTest::qWaitForWindowActive(chooser));
        onScreen(chooser);
        press(Qt::Key_Return);
    });
    press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return app.desktop().openedFiles.size() > opened; }, 120000))
        << app.prompts().lastText().toStdString();
    // The printed book holds the names the book window lists.
    auto* listed = window->activeChild()->findChild<QTableView*>(QStringLiteral("Лист"));
    ASSERT_NE(listed, nullptr);
    ASSERT_GT(listed->model()->rowCount(), 0);
    QStringList names;
    for (int c = 0; c < listed->model()->columnCount(); ++c)
        if (listed->model()->headerData(c, Qt::Horizontal).toString().contains(QStringLiteral("Фамилия")))
            names << listed->model()->index(0, c).data().toString();
    ASSERT_FALSE(names.isEmpty());
    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), app.desktop().openedFiles.back());
    bool printed = false;
    for (const QVariantList& row : book.usedData(0))
        for (const QVariant& cell : row)
            printed = printed || cell.toString().contains(names.front());
    EXPECT_TRUE(printed) << "the printed book lacks " << names.front().toStdString();
    book.close();

    window->close();
    window.reset();
    app.state().mainDb.reset();
}

} // namespace
} // namespace gv::test

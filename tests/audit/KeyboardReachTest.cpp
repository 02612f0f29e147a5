// What a user without a mouse reaches in the real main window: every command of a list window or
// a book, which its toolbar's buttons (taking no focus) also give, is an item of the menu
// "&Действия", which is also the window's context menu.
#include "app/ProgramWindows.h"
#include "lists/ListWindow.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "support/TestApp.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace gv::test {
namespace {

class KeyboardReach : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useDatabase(app, database::Content::Sample);
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("0"));
        window = std::make_unique<MainWindow>(app.state(), files, programWindows());
        window->load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window->closeChildWindows();
        window.reset();
        app.state().mainDb.reset();
    }

    TestApp app;
    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window;
};

// The row commands have their own items, named more fully than their buttons.
const QHash<QString, QString> rowItems{{QStringLiteral("keyAdd"), QStringLiteral("mnuDS1")},
                                       {QStringLiteral("keyEdit"), QStringLiteral("mnuDS2")},
                                       {QStringLiteral("keyCopy"), QStringLiteral("mnuDS3")},
                                       {QStringLiteral("keyDel"), QStringLiteral("mnuDS4")}};

TEST_F(KeyboardReach, EveryToolbarCommandOfAListWindowOrBookIsAnItemOfItsMenu)
{
    int checked = 0;
    for (const CommandRow& row : commandRows()) {
        if (!row.listTable && !row.bookKind)
            continue;
        window->closeChildWindows();
        window->runCommand(QString::fromLatin1(row.name));
        QWidget* child = window->activeChild();
        ASSERT_NE(child, nullptr) << row.name;
        const QMenu* actions = window->menu(Menu::Actions);
        EXPECT_TRUE(actions->menuAction()->isVisible()) << row.name;
        const QHash<QString, QAction*> items = menuItemsByText(actions);
        for (const QToolBar* bar : child->findChildren<QToolBar*>())
            for (QToolButton* button :
                 bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (button->objectName().startsWith(QStringLiteral("qt_")) || !button->isVisibleTo(child))
                    continue;
                const QString where = QString::fromLatin1(row.name) + u'/' + button->objectName();
                const QAction* item = rowItems.contains(button->objectName())
                                          ? window->action(rowItems.value(button->objectName()))
                                          : items.value(button->toolTip());
                ASSERT_NE(item, nullptr) << where.toStdString() << " \"" << button->toolTip().toStdString()
                                         << "\" has no menu item";
                // A screen reader reads the item by the words of the button's tooltip.
                if (const int index = static_cast<int>(actions->actions().indexOf(item));
                    index >= 0 && !rowItems.contains(button->objectName())) {
                    QAccessibleInterface* menu =
                        QAccessible::queryAccessibleInterface(window->menu(Menu::Actions));
                    ASSERT_NE(menu, nullptr);
                    ASSERT_EQ(menu->childCount(), actions->actions().size());
                    EXPECT_EQ(menu->child(index)->text(QAccessible::Name), button->toolTip())
                        << where.toStdString();
                }
                EXPECT_EQ(item->isEnabled(), button->isEnabled()) << where.toStdString();
                ++checked;
                if (!button->menu())
                    continue;
                for (const QAction* entry : button->menu()->actions()) {
                    if (entry->isSeparator() || !entry->isVisible())
                        continue;
                    // The print menu and the books' menu share a book: either item will do.
                    const QAction* found = items.value(entry->text().remove(u'&'));
                    ASSERT_NE(found, nullptr) << where.toStdString() << '/'
                                              << entry->objectName().toStdString() << " has no menu item";
                    EXPECT_EQ(found->isEnabled(), entry->isEnabled()) << where.toStdString();
                    ++checked;
                }
            }
    }
    EXPECT_GT(checked, 100);
}

// From the study plan's list by keys alone: Alt+Д, down to "Скопировать в группы", Enter opens
// the choice of the groups to copy the plan into.
TEST_F(KeyboardReach, TheMenuCopiesAPlanIntoGroupsByKeys)
{
    window->runCommand(QStringLiteral("mnuSpravPlan"));
    auto* plan = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(plan, nullptr);
    plan->view(lists::ListNo::Main)->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == plan->view(lists::ListNo::Main); }));
    pressKey(0x0414, Qt::AltModifier, QStringLiteral("д")); // Д
    ASSERT_EQ(QApplication::activePopupWidget(), window->menu(Menu::Actions));
    auto* menu = window->menu(Menu::Actions);
    const auto current = [&] {
        return menu->activeAction() ? menu->activeAction()->text().remove(u'&') : QString();
    };
    for (int i = 0; i < 30 && current() != QStringLiteral("Скопировать в группы"); ++i)
        pressKey(Qt::Key_Down);
    ASSERT_EQ(current(), QStringLiteral("Скопировать в группы"));
    QString chooser;
    whenModalShown([&](QWidget* shown) {
        chooser = shown->windowTitle();
        shown->close();
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !chooser.isEmpty(); }));
    EXPECT_EQ(chooser, QStringLiteral("Выбор групп")) << app.prompts().lastText().toStdString();
}

// The letter "&" marks in an item's text, in upper case; null when none.
QChar letterOf(const QString& text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2))
        if (text[i + 1] != u'&')
            return text[i + 1].toUpper();
    return {};
}

// The items of a shown menu, its submenus too, that its letters do not open: "menu: item".
QStringList itemsWithoutOwnLetter(QMenu* menu, const QString& where)
{
    QStringList found;
    menu->popup(QPoint(0, 0));
    if (!waitUntil([menu] { return menu->isVisible(); }))
        return {where + QStringLiteral(": not shown")};
    QHash<QChar, QString> letters;
    QList<QMenu*> submenus;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString words = item->text().section(u'\t', 0, 0).remove(u'&');
        const QChar letter = letterOf(item->text());
        if (letter.isNull())
            found << where + QStringLiteral(": \"") + words + QStringLiteral("\" has no letter");
        else if (letters.contains(letter))
            found << where + QStringLiteral(": \"") + words + QStringLiteral("\" shares \"") + letter +
                         QStringLiteral("\" with \"") + letters.value(letter) + u'"';
        letters.insert(letter, words);
        if (item->menu())
            submenus << item->menu();
    }
    menu->close();
    for (QMenu* submenu : submenus)
        found << itemsWithoutOwnLetter(submenu, where + u'/' + submenu->title().remove(u'&'));
    return found;
}

// Each item of every menu, the window's own "Действия" of every list and book included, has a
// letter no other item of its menu has, so that the letter opens it.
TEST_F(KeyboardReach, EachItemOfEveryMenuHasALetterOfItsOwn)
{
    QStringList found;
    QHash<QChar, QString> titles;
    for (QAction* top : window->menuBar()->actions()) {
        if (!top->isVisible() || !top->menu())
            continue;
        const QString title = top->text().remove(u'&');
        const QChar letter = letterOf(top->text());
        if (letter.isNull() || titles.contains(letter))
            found << QStringLiteral("menu bar: \"") + title + QStringLiteral("\" has no letter of its own");
        titles.insert(letter, title);
        found << itemsWithoutOwnLetter(top->menu(), title);
    }
    for (const CommandRow& row : commandRows()) {
        if (!row.listTable && !row.bookKind)
            continue;
        window->closeChildWindows();
        window->runCommand(QString::fromLatin1(row.name));
        ASSERT_NE(window->activeChild(), nullptr) << row.name;
        found << itemsWithoutOwnLetter(window->menu(Menu::Actions),
                                       window->activeChild()->windowTitle() + QStringLiteral("/Действия"));
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// Tab from the students into their grades: 5, 4 and 3 grade the row the focus frame stands on.
TEST_F(KeyboardReach, TheGradeKeysGradeTheRowThatTabEnters)
{
    window->runCommand(QStringLiteral("mnuSpravItOc"));
    auto* grades = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(grades, nullptr);
    QTableView* students = grades->view(lists::ListNo::Main);
    QTableView* lines = grades->view(lists::ListNo::Detail);
    students->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == students; }));
    for (int i = 0; i < 20 && grades->model(lists::ListNo::Detail)->rowCount() == 0; ++i)
        pressKey(Qt::Key_Down);
    ASSERT_GT(grades->model(lists::ListNo::Detail)->rowCount(), 0);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lines);
    ASSERT_TRUE(lines->currentIndex().isValid());
    const qint64 line = grades->model(lists::ListNo::Detail)->idAt(lines->currentIndex().row());
    const auto grade = [&] {
        return app.state()
            .db()
            .scalar("SELECT OCEN FROM SPBALL JOIN EXAM USING (IDB) WHERE IDE=?1", {line})
            .toString();
    };
    const QString key = grade() == QStringLiteral("4") ? QStringLiteral("3") : QStringLiteral("4");
    pressKey(key == u"4" ? Qt::Key_4 : Qt::Key_3, {}, key);
    EXPECT_EQ(grade(), key);
}

// A book opened from its menu takes the keys in its rows at once: Down goes to the next row.
TEST_F(KeyboardReach, ABookGivesItsRowsTheFocusOnOpening)
{
    window->runCommand(QStringLiteral("mnuRepBook"));
    ASSERT_NE(window->activeChild(), nullptr);
    auto* rows = window->activeChild()->findChild<QTableView*>(QStringLiteral("Лист"));
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == rows; }))
        << "the focus is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    ASSERT_GT(rows->model()->rowCount(), 0);
    const int before = rows->currentIndex().row();
    pressKey(Qt::Key_Down);
    EXPECT_EQ(rows->currentIndex().row(), std::min(before + 1, rows->model()->rowCount() - 1));
}

// Файл → "Закрыть окно" by keys gives the focus back to the window the user came from.
TEST_F(KeyboardReach, ClosingAWindowReturnsToTheOneBefore)
{
    window->showStartPage(true);
    window->runCommand(QStringLiteral("mnuSpravStud"));
    QWidget* students = window->activeChild();
    window->runCommand(QStringLiteral("mnuSpravPredm"));
    window->runCommand(QStringLiteral("mnuSpravItOc"));
    ASSERT_NE(window->activeChild(), students);
    window->runCommand(QStringLiteral("mnuSpravStud"));
    ASSERT_EQ(window->activeChild(), students);
    window->runCommand(QStringLiteral("mnuSpravItOc"));
    QWidget* grades = window->activeChild();
    ASSERT_TRUE(waitUntil([&] { return grades->isAncestorOf(QApplication::focusWidget()); }));
    pressKey(0x0424, Qt::AltModifier, QStringLiteral("ф")); // Alt+Ф
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 20 && (!menu->activeAction() ||
                               menu->activeAction()->text().remove(u'&') != QStringLiteral("Закрыть окно"));
         ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->activeChild() != grades; }));
    EXPECT_EQ(window->activeChild(), students) << window->activeChild()->windowTitle().toStdString();
    EXPECT_TRUE(waitUntil([&] { return students->isAncestorOf(QApplication::focusWidget()); }));
}

// The grades window made narrower than its toolbar: the overflow button is read by what it gives.
TEST_F(KeyboardReach, AToolbarsOverflowButtonIsNamed)
{
    window->resize(smallScreenAt125);
    window->runCommand(QStringLiteral("mnuSpravItOc"));
    QWidget* grades = window->activeChild();
    ASSERT_NE(grades, nullptr);
    grades->parentWidget()->resize(smallScreenAt125.width() / 2, grades->parentWidget()->height());
    QToolButton* more = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QToolButton* button :
             grades->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            if (button->isVisible())
                more = button;
        return more != nullptr;
    })) << "the toolbar has room for all its commands";
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(more);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Другие команды"));
}

// "Скопировать из учебного плана в итоговые оценки" → "Параметры": the grade-set choice has a
// label of its own, which Alt and its letter reach.
TEST_F(KeyboardReach, TheCopysGradeSetChoiceHasItsLabel)
{
    window->runCommand(QStringLiteral("mnuSpravPlan"));
    auto* plan = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(plan, nullptr);
    QStringList labels;
    whenModalShown([&](QWidget* dialog) {
        auto* sets = dialog->findChild<QComboBox*>(QStringLiteral("Cm1"));
        ASSERT_NE(sets, nullptr);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == sets && label->isVisible())
                labels << label->text();
        dialog->close();
    });
    plan->toolbarCommand(QStringLiteral("keyCopItog"));
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(labels, QStringList{QStringLiteral("Итоговые оценки:")})
        << app.prompts().lastText().toStdString();
}

// "Параметры печати" stands wholly inside the screen's free area, wherever the main window is.
TEST_F(KeyboardReach, ThePrintDialogStandsInsideTheScreen)
{
    window->runCommand(QStringLiteral("mnuSpravItOc"));
    auto* grades = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(grades, nullptr);
    const QRect free = window->screen()->availableGeometry();
    // Beside the right edge, and maximised as a user keeps it.
    for (const bool maximised : {false, true}) {
        if (maximised) {
            window->showMaximized();
        } else {
            window->showNormal();
            window->setGeometry(free.right() - free.width() / 2, free.top() + 40, free.width() / 2,
                                free.height() / 2);
        }
        QTest::qWait(50);
        QString title;
        QRect placed;
        whenModalShown([&](QWidget* dialog) {
            QTest::qWait(50);
            title = dialog->windowTitle();
            placed = dialog->frameGeometry();
            // Each kind of document chosen in turn: the dialog grows for the longest template.
            for (QRadioButton* kind : dialog->findChildren<QRadioButton*>())
                if (kind->isVisible()) {
                    kind->click();
                    QTest::qWait(20);
                    if (!free.contains(dialog->frameGeometry()))
                        placed = dialog->frameGeometry();
                }
            dialog->close();
        });
        grades->toolbarCommand(QStringLiteral("PrintV"));
        ASSERT_TRUE(waitUntil([&] { return !title.isEmpty() && !QApplication::activeModalWidget(); }))
            << app.prompts().lastText().toStdString();
        ASSERT_EQ(title, QStringLiteral("Параметры печати"));
        EXPECT_TRUE(free.contains(placed))
            << (maximised ? "maximised: " : "beside the edge: ") << placed.x() << ',' << placed.y() << ' '
            << placed.width() << " × " << placed.height() << " on " << free.width() << " × " << free.height();
    }
}

// In a card, by keys alone: the key its tooltip names opens "Вставка символов" from the field the
// user types in, Down and Enter put the symbol at the caret. The student card as the others.
TEST_F(KeyboardReach, SymbolsGoIntoACardsFieldByKeys)
{
    for (const char* list : {"mnuSpravPredm", "mnuSpravStud"}) {
        window->closeChildWindows();
        window->activateWindow(); // as a window manager does after a dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->runCommand(QString::fromLatin1(list));
        auto* rows = dynamic_cast<lists::ListWindow*>(window->activeChild());
        ASSERT_NE(rows, nullptr);
        rows->view(lists::ListNo::Main)->setFocus();
        ASSERT_TRUE(
            waitUntil([&] { return QApplication::focusWidget() == rows->view(lists::ListNo::Main); }));
        QLineEdit* typed = nullptr;
        QString before, tip;
        QKeySequence key;
        whenModalShown([&](QWidget* card) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(card));
            auto* symbols = card->findChild<QAction*>(QStringLiteral("keySim"));
            ASSERT_NE(symbols, nullptr);
            key = symbols->shortcut();
            tip = symbols->toolTip();
            // Tab to the first text field, a date box's text and a list's aside.
            const auto text = [] { return focusedTextField(); };
            for (int i = 0; i < 12 && !text(); ++i)
                pressKey(Qt::Key_Tab);
            typed = text();
            ASSERT_NE(typed, nullptr) << list << ": the card opens with the focus in no text field";
            typed->end(false);
            before = typed->text();
            QString picker;
            whenModalShown([&](QWidget* shown) {
                picker = shown->windowTitle();
                EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
                pressKey(Qt::Key_Home);
                pressKey(Qt::Key_Return); // the first symbol, "«"
            });
            if (!key.isEmpty())
                pressKey(key[0].key(), key[0].keyboardModifiers());
            EXPECT_EQ(picker, QStringLiteral("Вставка символов")) << list;
            EXPECT_EQ(typed->text(), before + QStringLiteral("«")) << list;
            app.prompts().answer(Answer::No);
            QMetaObject::invokeMethod(card, "reject");
        });
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
        ASSERT_FALSE(key.isEmpty()) << list << ": \"Вставить символы\" has no key";
        EXPECT_TRUE(tip.contains(key.toString(QKeySequence::NativeText))) << tip.toStdString();
    }
}

// The student card on the whole screen at 125 %, each tab in turn from its tab bar: every caption
// shows all its lines.
TEST_F(KeyboardReach, EachCaptionOfTheStudentCardShowsWhole)
{
    window->runCommand(QStringLiteral("mnuSpravStud"));
    auto* rows = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(rows, nullptr);
    rows->view(lists::ListNo::Main)->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == rows->view(lists::ListNo::Main); }));
    QStringList cut;
    whenModalShown([&](QWidget* card) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(card));
        auto* tabs = card->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        tabs->tabBar()->setFocus(); // Shift+Tab from the first field
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tab > 0)
                pressKey(Qt::Key_Right);
            EXPECT_EQ(tabs->currentIndex(), tab);
            QTest::qWait(20);
            for (const QLabel* label : tabs->currentWidget()->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const int needed = label->wordWrap() ? label->heightForWidth(label->contentsRect().width())
                                                     : label->sizeHint().height();
                if (label->contentsRect().height() < needed ||
                    (!label->wordWrap() && label->contentsRect().width() < label->sizeHint().width()))
                    cut << tabs->tabText(tab) + QStringLiteral(": ") + label->text() +
                               QStringLiteral(" %1 high of %2")
                                   .arg(label->contentsRect().height())
                                   .arg(needed);
            }
        }
        app.prompts().answer(Answer::No);
        QMetaObject::invokeMethod(card, "reject");
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// A date box's calendar, opened by Alt+Down in a card, is named, and a screen reader reads each of
// its days as a date: day, month and year.
TEST_F(KeyboardReach, TheCalendarReadsItsDaysAsDates)
{
    window->runCommand(QStringLiteral("mnuSpravStud"));
    auto* rows = dynamic_cast<lists::ListWindow*>(window->activeChild());
    ASSERT_NE(rows, nullptr);
    rows->view(lists::ListNo::Main)->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == rows->view(lists::ListNo::Main); }));
    QString calendarName, dayName, shownDay;
    whenModalShown([&](QWidget* card) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(card));
        const auto inDate = [] {
            return QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() &&
                   QApplication::focusWidget()->parentWidget()->inherits("gv::card::DateBox");
        };
        for (int i = 0; i < 20 && !inDate(); ++i)
            pressKey(Qt::Key_Tab);
        ASSERT_TRUE(inDate());
        pressKey(Qt::Key_Down, Qt::AltModifier);
        auto* calendar = qobject_cast<QCalendarWidget*>(
            QApplication::activePopupWidget()
                ? QApplication::activePopupWidget()->findChild<QCalendarWidget*>()
                : nullptr);
        ASSERT_NE(calendar, nullptr) << "Alt+Down opened no calendar";
        auto* days = qobject_cast<QTableView*>(QApplication::focusWidget());
        ASSERT_NE(days, nullptr);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(days);
        ASSERT_NE(read, nullptr);
        calendarName = read->text(QAccessible::Name);
        const QModelIndex current = days->currentIndex();
        ASSERT_TRUE(current.isValid());
        QAccessibleInterface* cell = read->tableInterface()->cellAt(current.row(), current.column());
        ASSERT_NE(cell, nullptr);
        dayName = cell->text(QAccessible::Name);
        shownDay =
            QLocale(QLocale::Russian).toString(calendar->selectedDate(), QStringLiteral("d MMMM yyyy"));
        pressKey(Qt::Key_Escape);
        app.prompts().answer(Answer::No);
        QMetaObject::invokeMethod(card, "reject");
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(calendarName, QStringLiteral("Календарь"));
    EXPECT_EQ(dayName, shownDay);
}

} // namespace
} // namespace gv::test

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
#include <QMdiArea>
#include <QMenu>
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

} // namespace
} // namespace gv::test

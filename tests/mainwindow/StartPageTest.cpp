#include "Fixture.h"

#include "mainwindow/StartPage.h"
#include "platform/Settings.h"
#include "support/Widgets.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QToolButton>

#include "platform/sql/Database.h"

namespace gv::test {
namespace {

class StartPageTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        app.settings().remove(QStringLiteral("User"), QStringLiteral("IsOurHelp"));
        const QString folder = app.path(QStringLiteral("Помощник"));
        QDir().mkpath(folder);
        writePage(folder + QStringLiteral("/index.htm"),
                  "<a href=\"СправочникДисциплины\">Дисциплины</a> <a href=\"other.htm\">Другая</a>");
        writePage(folder + QStringLiteral("/other.htm"), "<a href=\"СправочникДисциплины\">Дисциплины</a>");
    }
    static void writePage(const QString& path, const char* body)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<html><body>") + body + "</body></html>");
    }
    StartPage& page()
    {
        StartPage* shown = window().startPage();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    QUrl onPage(const QString& name) const
    {
        return QUrl::fromLocalFile(app.path(QStringLiteral("Помощник/")) + name);
    }
};

TEST_F(StartPageTest, OpensAtStartUnlessSwitchedOffAndThenOnlyOnRequest)
{
    loadWindow();
    ASSERT_NE(window().startPage(), nullptr);
    EXPECT_EQ(app.settings().text(QStringLiteral("User"), QStringLiteral("IsOurHelp")), QStringLiteral("1"));
    EXPECT_TRUE(window().action(QStringLiteral("mnuBrowser"))->isVisible());
    auto* openAtStart = child<QCheckBox>(&page(), QStringLiteral("Check1"));
    EXPECT_TRUE(openAtStart->isChecked());
    click(openAtStart);
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("При снятой галочке окно \"Ваш Помощник\"")));
    EXPECT_EQ(app.settings().text(QStringLiteral("User"), QStringLiteral("IsOurHelp")), QStringLiteral("0"));
    window().closeChildWindows();
    EXPECT_TRUE(app.settings().contains(QStringLiteral("Settings"), QStringLiteral("BrowserWidth")));

    window_.reset();
    app.state().mainDb.reset();
    loadWindow();
    EXPECT_EQ(window().startPage(), nullptr);
    window().toolButton(QStringLiteral("keyStart"))->click();
    EXPECT_NE(window().startPage(), nullptr);
    window().runCommand(QStringLiteral("mnuBrowser"));
    EXPECT_EQ(window().area()->subWindowList().size(), 1);
}

TEST_F(StartPageTest, LinkWordsRunCommandsOnlyFromTheStartPage)
{
    loadWindow();
    page().follow(QUrl(QStringLiteral("СправочникДисциплины")));
    ASSERT_EQ(listsOpened.size(), 1u);
    EXPECT_EQ(listsOpened[0].TableNo, Table::Disciplines);

    page().follow(QUrl(QStringLiteral("ИтоговыеОценкиАкадемическихСправок"))); // a hidden item's command
    ASSERT_EQ(listsOpened.size(), 2u);
    EXPECT_EQ(listsOpened[1].DocumentKind, 4);

    page().follow(QUrl(QStringLiteral("Ссылка")));
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Вы нажали на ссылку.")));

    page().follow(QUrl(QStringLiteral("справочникдисциплины"))); // letter case matters: not a link word
    page().follow(QUrl(QStringLiteral("index.htm")));
    EXPECT_EQ(listsOpened.size(), 2u);
    EXPECT_EQ(page().browser()->source(), onPage(QStringLiteral("index.htm")));

    // A page followed from the start page runs no commands.
    page().follow(QUrl(QStringLiteral("other.htm")));
    EXPECT_EQ(page().browser()->source(), onPage(QStringLiteral("other.htm")));
    page().follow(QUrl(QStringLiteral("СправочникДисциплины")));
    EXPECT_EQ(listsOpened.size(), 2u);
}

// What a screen reader reads of the page: each link with its text and role, the one Tab reached
// as the focused one, and its action follows it as Enter does.
TEST_F(StartPageTest, EachLinkIsReadWithItsTextAndRole)
{
    loadWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTextBrowser* browser = page().browser();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(browser);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Ваш Помощник"));
    ASSERT_EQ(accessible->childCount(), 2);
    QStringList links;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* link = accessible->child(i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(accessible->indexOfChild(link), i);
        EXPECT_EQ(link->parent(), accessible);
        links << link->text(QAccessible::Name);
    }
    EXPECT_EQ(links, (QStringList{QStringLiteral("Дисциплины"), QStringLiteral("Другая")}));

    browser->setFocus();
    pressKey(Qt::Key_Tab);
    ASSERT_NE(accessible->focusChild(), nullptr);
    EXPECT_EQ(accessible->focusChild()->text(QAccessible::Name), QStringLiteral("Дисциплины"));
    EXPECT_TRUE(accessible->focusChild()->state().focused);
    QAccessibleActionInterface* action = accessible->child(0)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(listsOpened.size(), 1u);
    EXPECT_EQ(listsOpened[0].TableNo, Table::Disciplines);
}

TEST_F(StartPageTest, WebLinkThatNothingOpensIsReportedWithItsAddress)
{
    loadWindow();
    app.desktop().result = false;
    page().follow(QUrl(QStringLiteral("https://maker.test/news")));
    ASSERT_EQ(app.desktop().openedUrls.size(), 1);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Не удалось открыть адрес https://maker.test/news")))
        << app.prompts().lastText().toStdString();
}

TEST_F(StartPageTest, WithoutADatabaseOnlyTheFileCommandsRun)
{
    openDb = false;
    loadWindow();
    page().follow(QUrl(QStringLiteral("СправочникДисциплины")));
    EXPECT_TRUE(listsOpened.empty());
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Файл базы данных gv.mdb не найден.")));
    app.prompts().answerChoice(2);
    page().follow(QUrl(QStringLiteral("СоздатьБазуДанных")));
    EXPECT_EQ(window().statusText(), QStringLiteral("Создание базы данных не выполнено."));
}

TEST_F(StartPageTest, KeepsItsPlaceInsideTheMainWindow)
{
    app.settings().setValue(QStringLiteral("Settings"), QStringLiteral("BrowserLeft"),
                            QStringLiteral("999999"));
    app.settings().setValue(QStringLiteral("Settings"), QStringLiteral("BrowserWidth"),
                            QStringLiteral("4500"));
    loadWindow();
    const QWidget* frame = page().parentWidget();
    EXPECT_EQ(frame->x(), 0);
    EXPECT_EQ(frame->width(), 300);
}

} // namespace
} // namespace gv::test

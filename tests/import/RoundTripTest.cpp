#include "Fixture.h"

#include "app/ListPrinting.h"
#include "app/ProgramWindows.h"
#include "core/AppState.h"
#include "core/Tables.h"
#include "import/ImportDialog.h"
#include "lists/ListWindow.h"
#include "platform/office/Spreadsheet.h"
#include "printing/TemplateStore.h"
#include "support/Office.h"
#include "support/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::child;
using test::click;

class RoundTrip : public test::SampleDatabaseFixture
{
};

// A students list printed by the program, with another name typed in, comes back with its data.
TEST_F(RoundTrip, APrintedStudentsListImportsWithItsDatesAndTicks)
{
    AppState& state = app.state();
    state.office = &test::sharedSuite();
    QDir().mkpath(app.path("Документы"));
    const auto original =
        db().first("SELECT s.*, g.NAIM AS groupName FROM SPSTUD s JOIN SPGRUP g ON g.IDG = s.IDG "
                   "WHERE s.D_R IS NOT NULL ORDER BY s.ID LIMIT 1");
    ASSERT_TRUE(original);

    std::unique_ptr<QWidget> shown(
        programWindows().list(state, {.TableNo = Table::Students, .DocumentKind = -1}));
    auto* window = dynamic_cast<lists::ListWindow*>(shown.get());
    ASSERT_NE(window, nullptr);
    window->show();
    window->activated();
    test::choose(window->groupCombo(), original->text(u"groupName"));
    test::whenModalShown([](QWidget* chooser) { click(child<QPushButton>(chooser, "OKButton")); });
    printListWindow(state, *window);
    ASSERT_FALSE(app.desktop().openedFiles.isEmpty());
    const QString printed = app.desktop().openedFiles.last();

    const QString typed = app.path("список.xls");
    {
        office::Spreadsheet book = office::Spreadsheet::open(test::sharedSuite(), printed);
        const office::Grid sheet = book.usedData(0);
        bool changed = false;
        for (int r = 0; r < sheet.size() && !changed; ++r)
            for (int c = 0; c < sheet[r].size() && !changed; ++c)
                if (sheet[r][c].toString() == original->text(u"FAM")) {
                    book.setData(0, r, c, {{QStringLiteral("Новикова")}});
                    changed = true;
                }
        ASSERT_TRUE(changed);
        book.save(typed);
    }

    app.prompts().answerFile(typed);
    QString note;
    test::whenModalShown([&](QWidget* dialog) {
        click(child<QPushButton>(dialog, "CheckIt"));
        note = child<QLabel>(dialog, "Label1")->text();
        click(child<QPushButton>(dialog, "OKButton"));
    });
    runImport(state, {.TableNo = toInt(Table::Students),
                      .ImportGroupId = original->integer(u"IDG"),
                      .callerGroupName = original->text(u"groupName")});
    QApplication::processEvents();
    EXPECT_TRUE(note.startsWith(u"Строк к добавлению: ")) << note.toStdString();
    // Both the printout and the reading of the sheet showed how far they were.
    QStringList runs;
    for (const auto& run : app.prompts().progressRuns)
        runs.append(run.title + u':' + run.steps.join(u'/'));
    EXPECT_TRUE(runs.contains(QStringLiteral("Импорт:Открытие таблицы для импорта.../Чтение листа.../Поиск "
                                             "заголовков столбцов для импорта.../Загрузка данных в окно "
                                             "диалога...")))
        << runs.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const QString& run) {
        return run.startsWith(QStringLiteral("Печатная форма:Идет создание печатной формы"));
    })) << runs.join(u'|').toStdString();
    const auto imported = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Новикова'");
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->integer(u"IDG"), original->integer(u"IDG"));
    EXPECT_EQ(imported->text(u"IM"), original->text(u"IM"));
    EXPECT_EQ(imported->text(u"D_R"), original->text(u"D_R"));
    EXPECT_EQ(imported->integer(u"Otl"), original->integer(u"Otl"));
    EXPECT_FALSE(imported->text(u"FamD").isEmpty());
}

// The list windows offer the template of their chosen group in their print menu.
TEST_F(RoundTrip, TheListsPrintMenuMakesTheTemplateOfTheChosenGroup)
{
    AppState& state = app.state();
    state.office = &test::sharedSuite();
    QDir().mkpath(app.path("Документы"));
    std::unique_ptr<QWidget> shown(
        programWindows().list(state, {.TableNo = Table::Grades, .DocumentKind = 0}));
    auto* window = dynamic_cast<lists::ListWindow*>(shown.get());
    ASSERT_NE(window, nullptr);
    window->show();
    window->activated();
    const QString group =
        db().scalar("SELECT g.NAIM FROM SPGRUP g WHERE EXISTS (SELECT 1 FROM SPNAGR n WHERE "
                    "n.IDG = g.IDG) ORDER BY g.IDG LIMIT 1")
            .toString();
    test::choose(window->groupCombo(), group);
    QAction* item = window->toolBar().items.value(QStringLiteral("PrintV/keySchablon"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(app.desktop().openedFiles.size(), 1);
    EXPECT_TRUE(QFileInfo(app.desktop().openedFiles[0])
                    .fileName()
                    .startsWith(QStringLiteral("Шаблон для импорта оценок ") + group));
}

} // namespace
} // namespace gv::import

// The manual's statements of where a button is and what it does, held against the program.
#include "frdo/RegisterFills.h"
#include "lists/ListWindow.h"
#include "mainwindow/CommandTable.h"
#include "recordcard/CardLayouts.h"
#include "studentcard/StudentCardDialog.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace gv::test {
namespace {

using lists::ListNo;
using lists::ListWindow;

class Manual : public SampleDatabaseFixture
{
protected:
    static QString manual()
    {
        QFile file(QStringLiteral(GV_RESOURCES_DIR "/manual/manual.html"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll())).toPlainText().simplified();
    }
    // The quoted names the manual's sentence holds, in its order; the test fails when it says no such thing.
    static QStringList said(const QString& pattern)
    {
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(manual());
        EXPECT_TRUE(match.hasMatch()) << pattern.toStdString();
        QStringList names = match.capturedTexts();
        names.removeFirst();
        while (names.size() < 2)
            names.append(QString());
        return names;
    }
    std::unique_ptr<ListWindow> open(Table table, int family = 0)
    {
        auto window = std::make_unique<ListWindow>(app.state(), lists::ListServices{}, table, family);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    static QToolButton* buttonNamed(const ListWindow& window, const QString& name)
    {
        for (QToolButton* button : window.toolBar().buttons)
            if (button->toolTip() == name && button->isVisible())
                return button;
        return nullptr;
    }
};

TEST_F(Manual, TheFillButtonWorksOnTheTabTheManualNames)
{
    const QString step =
        said(QStringLiteral("В карточке студента на вкладке «([^»]+)» кнопка «Заполнить»")).at(0);
    const QStringList card = said(QStringLiteral(
        "Кнопка «Заполнить» работает на вкладке «([^»]+)».*?на вкладке «([^»]+)» она недоступна"));
    EXPECT_EQ(step, card.at(0));
    student::StudentCardDialog dialog(app.state(),
                                      {.TableNo = Table::Students, .CurrentRecordId = 1, .CurrentGroupId = 1},
                                      &frdo::registerFills());
    dialog.show();
    auto* fill = child<QPushButton>(&dialog, QStringLiteral("Command1"));
    for (int k = 0; k < 2; ++k) {
        int tab = -1;
        for (int i = 0; i < dialog.tabs().count(); ++i)
            if (dialog.tabs().tabText(i).remove(u'&') == card.at(k))
                tab = i;
        ASSERT_GE(tab, 0) << card.at(k).toStdString();
        dialog.tabs().setCurrentIndex(tab);
        EXPECT_EQ(fill->isEnabled(), k == 0) << card.at(k).toStdString();
    }
    // What it fills there: the empty numbers, nothing asked.
    const int blank = dialog.editor().field(student::TabSet::Personal, QStringLiteral("Серия, номер бланка"));
    dialog.editor().setValue(student::TabSet::Personal, blank, QString());
    dialog.tabs().setCurrentIndex(0);
    click(fill);
    EXPECT_FALSE(dialog.editor().text(student::TabSet::Personal, blank).isEmpty());
    EXPECT_TRUE(app.prompts().shown().empty());
    app.prompts().answer(Answer::No);
    dialog.reject();
}

TEST_F(Manual, ThePlanReachesTheStudentsFromTheWindowsTheManualNames)
{
    const QStringList group = said(QStringLiteral("В окне «([^»]+)» кнопка «([^»]+)» переносит план "
                                                  "выбранной группы в итоговые оценки каждого ее студента"));
    auto plan = open(Table::StudyPlans);
    EXPECT_EQ(plan->windowTitle(), group.at(0));
    QToolButton* toGroup = buttonNamed(*plan, group.at(1));
    ASSERT_NE(toGroup, nullptr) << group.at(1).toStdString();
    const qint64 groupId = plan->groupCombo()->currentData().toLongLong();
    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM) VALUES (?1, 'Второва', 'Вера')", {groupId});
    db().execute("DELETE FROM EXAM WHERE ID IN (SELECT ID FROM SPSTUD WHERE IDG = ?1)", {groupId});
    whenModalShown([](QWidget* dialog) {
        child<QRadioButton>(dialog, QStringLiteral("Option1_1"))->setChecked(true);
        choose(child<QComboBox>(dialog, QStringLiteral("Cm1")), QStringLiteral("Итоговые оценки документов"));
        click(child<QPushButton>(dialog, QStringLiteral("Ok")));
    });
    click(toGroup);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPSTUD WHERE IDG = ?1 AND ID NOT IN (SELECT ID FROM EXAM)",
                          {groupId})
                  .toInt(),
              0);
    EXPECT_GT(db().scalar("SELECT count(*) FROM SPSTUD WHERE IDG = ?1", {groupId}).toInt(), 1);

    const QStringList one =
        said(QStringLiteral("Кнопка «([^»]+)» в окне «([^»]+)» переносит план только выбранному студенту"));
    auto grades = open(Table::Grades);
    EXPECT_EQ(grades->windowTitle(), one.at(1));
    QToolButton* toStudent = buttonNamed(*grades, one.at(0));
    ASSERT_NE(toStudent, nullptr) << one.at(0).toStdString();
    const QString surname =
        db().scalar("SELECT FAM FROM SPSTUD WHERE ID = ?1", {grades->selectedId(ListNo::Main)}).toString();
    app.prompts().clear();
    app.prompts().answer(Answer::No);
    click(toStudent);
    ASSERT_FALSE(app.prompts().texts().isEmpty());
    EXPECT_TRUE(app.prompts().texts().front().contains(surname))
        << app.prompts().texts().front().toStdString();
}

TEST_F(Manual, TheFieldsAndMenusTheManualNamesExist)
{
    const QString office = said(QStringLiteral("Справочники — Организация — «([^»]+)»")).at(0);
    QStringList captions;
    for (const card::FieldDescription& f : card::cardDefinition(Table::Organisation)->layout({}))
        captions.append(f.FieldCaption);
    EXPECT_TRUE(captions.contains(office)) << office.toStdString();

    const QStringList register_ = said(QStringLiteral("Пункт меню «([^»]+)» открывает окно «([^»]+)»"));
    bool found = false;
    for (const CommandRow& row : commandRows())
        if (row.menu == Menu::Register && QString::fromUtf8(row.caption).remove(u'&') == register_.at(0))
            found = row.kind == ItemKind::Command && row.listTable == toInt(Table::BlankReceipts);
    EXPECT_TRUE(found) << register_.at(0).toStdString();
    EXPECT_EQ(open(Table::BlankReceipts)->windowTitle(), register_.at(1));
    EXPECT_FALSE(manual().contains(QStringLiteral("Реестр бланков — Реестр бланков")));
}

// Step 3 names every field the group card will not save without.
TEST_F(Manual, TheGroupStepNamesEveryRequiredField)
{
    const QString step = said(QStringLiteral("Справочники — Учебные группы: ([^.]+)\\.")).at(0).toLower();
    for (const card::FieldDescription& f : card::cardDefinition(Table::Groups)->layout({}))
        if (f.Requirement != card::FieldRequirement::Optional) {
            const QString name = QString(f.FieldCaption).remove(QStringLiteral("! ")).toLower();
            EXPECT_TRUE(step.contains(name)) << name.toStdString();
        }
}

} // namespace
} // namespace gv::test

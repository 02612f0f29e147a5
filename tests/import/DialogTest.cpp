#include "Fixture.h"

#include "core/ListSorting.h"
#include "core/SettingsCatalogue.h"
#include "core/Tables.h"
#include "import/ImportDialog.h"
#include "import/StatementLayoutDialog.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::child;
using test::click;

class Dialogs : public test::ImportFixture
{
protected:
    QStringList column(QTableView* list, int section)
    {
        QStringList texts;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            texts.append(list->model()->index(r, section).data().toString());
        return texts;
    }
};

// Long captions wrap in the header; each column keeps its share of the width, or the room of
// its caption's longest word.
TEST_F(Dialogs, ColumnsKeepTheirSharesAndLongCaptionsWrap)
{
    const int table = toInt(Table::Students);
    const auto columns = ImportColumnsFor(table);
    ImportDialog dialog(app.state(), {.TableNo = table}, columns, test::rowsOf({{"Б 31"}}), {});
    dialog.resize(1366, 600);
    dialog.show();
    QApplication::processEvents();
    QTableView* list = child<QTableView>(&dialog, "Спр");
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].WidthDivisor <= 0)
            continue;
        const int share = static_cast<int>(std::lround(list->viewport()->width() / columns[k].WidthDivisor));
        EXPECT_EQ(list->columnWidth(static_cast<int>(k) + 1),
                  std::max(share, CaptionWordWidth(list->horizontalHeader(), columns[k].Caption)))
            << columns[k].Caption.toStdString();
    }
    test::expectCaptionsFit(list);
}

// From the keyboard: Tab leaves the list for the buttons.
TEST_F(Dialogs, TabLeavesTheListForTheButtons)
{
    const int table = toInt(Table::Disciplines);
    ImportDialog dialog(app.state(), {.TableNo = table}, ImportColumnsFor(table),
                        test::rowsOf({{"Физика", "", "9"}, {"Химия", "", "10"}}), {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableView* list = child<QTableView>(&dialog, "Спр");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(qobject_cast<QPushButton*>(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
}

TEST_F(Dialogs, HeaderClicksSortAndTwoSelectedRowsImportAlone)
{
    const int table = toInt(Table::Disciplines);
    ImportDialog dialog(app.state(), {.TableNo = table}, ImportColumnsFor(table),
                        test::rowsOf({{"Физика", "", "9"}, {"Химия", "", "10"}, {"Астрономия", "", "8"}}),
                        {});
    dialog.resize(1366, 600);
    dialog.show();
    QTableView* list = child<QTableView>(&dialog, "Спр");
    EXPECT_EQ(child<QLabel>(&dialog, "Label1")->text(),
              u"Строк: 3. Требуется проверка качества данных. Нажмите кнопку \"Проверка\".");
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_NEAR(list->columnWidth(1), list->viewport()->width() / 2, 1); // a divisor of 2

    QHeaderView* header = list->horizontalHeader();
    auto clickHeader = [header](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickHeader(3); // "Максимальный балл" sorts as text: "10" first
    EXPECT_EQ(column(list, 1), QStringList({"Химия", "Астрономия", "Физика"}));
    clickHeader(3);
    EXPECT_EQ(column(list, 1), QStringList({"Физика", "Астрономия", "Химия"}));
    clickHeader(1); // another column: the current direction
    EXPECT_EQ(column(list, 1), QStringList({"Химия", "Физика", "Астрономия"}));

    list->selectionModel()->select(list->model()->index(0, 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(2, 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(child<QPushButton>(&dialog, "OKButton"));
    EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 2.");
    EXPECT_EQ(count("SELECT count(*) FROM SPPRED WHERE NAIM IN ('Химия', 'Астрономия')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM SPPRED WHERE NAIM = 'Физика'"), 0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Dialogs, TheLayoutIsCheckedInTheOrderOfItsFieldsAndSavedOnlyByOk)
{
    StatementLayoutDialog dialog(app.state(), {"Лист1", "Оценки"}, {});
    dialog.show();
    EXPECT_EQ(child<QComboBox>(&dialog, "Cm1")->currentText(), u"Лист1");
    const struct
    {
        const char* field;
        const char* text;
        const char* message;
    } refusals[] = {
        {"nom_str_fio", "0", "Введите целое число в поле \"№ первой строки с ФИО\"."},
        {"Text1", "0,4", "Введите целое число в поле \"№ последней строки с ФИО\"."},
        {"nom_st_fio", "", "Введите целое число в поле \"№ столбца с ФИО\"."},
        {"Text3", "три", "Введите целое число в поле \"№ строки с наименованием дисциплин\"."},
        {"Text5", "-0,5", ""}, // a negative number passes
    };
    for (const auto& refusal : refusals) {
        test::typeInto(child<QLineEdit>(&dialog, refusal.field), QString::fromUtf8(refusal.text));
        if (*refusal.message == 0)
            continue;
        click(child<QPushButton>(&dialog, "Ok"));
        EXPECT_EQ(app.prompts().lastText(), QString::fromUtf8(refusal.message));
        EXPECT_TRUE(dialog.isVisible());
        test::typeInto(child<QLineEdit>(&dialog, refusal.field), QStringLiteral("3"));
    }
    UserSettings settings(app.state());
    EXPECT_EQ(settings.text(setting::nom_str_fio), u"1"); // nothing saved yet
    test::choose(child<QComboBox>(&dialog, "Cm1"), QStringLiteral("Оценки"));
    child<QCheckBox>(&dialog, "Check5")->setChecked(true);
    click(child<QPushButton>(&dialog, "Ok"));
    EXPECT_EQ(dialog.outcome(), StatementLayoutDialog::Outcome::Confirmed);
    EXPECT_EQ(settings.text(setting::nom_list), u"Оценки");
    EXPECT_EQ(settings.text(setting::nom_st2_dis), u"-0,5");
    EXPECT_EQ(settings.text(setting::dobl_dis2), u"1");

    StatementLayoutDialog again(app.state(), {"оценки", "Лист1"}, {});
    EXPECT_EQ(child<QComboBox>(&again, "Cm1")->currentText(),
              u"оценки"); // letter case counts: the first sheet
    EXPECT_TRUE(child<QCheckBox>(&again, "Check5")->isChecked());
    click(child<QPushButton>(&again, "Cancel"));
    EXPECT_EQ(again.outcome(), StatementLayoutDialog::Outcome::Cancelled);

    StatementLayoutDialog empty(app.state(), {}, {});
    empty.show();
    click(child<QPushButton>(&empty, "Ok"));
    EXPECT_EQ(app.prompts().lastText(), u"Выберите наименование листа для импорта.");
}

} // namespace
} // namespace gv::import

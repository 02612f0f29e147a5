#include "Fixture.h"

#include "core/Tables.h"
#include "import/ImportColumns.h"
#include "import/SheetReading.h"

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::grid;

int totalColumns()
{
    int total = 0;
    for (const int table : {100, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 23})
        total += static_cast<int>(ImportColumnsFor(table).size());
    return total;
}

TEST(ImportColumns, FifteenTablesOf122ColumnsWithTheirFieldsFromTheSchema)
{
    EXPECT_EQ(totalColumns(), 122);
    for (const int none : {12, 15, 17, 21, 24, 101})
        EXPECT_TRUE(ImportColumnsFor(none).empty()) << none;

    const ImportColumnTable students = ImportColumnsFor(toInt(Table::Students));
    ASSERT_EQ(students.size(), 43u);
    EXPECT_EQ(students[4].Caption, u"Дата рождения");
    EXPECT_EQ(students[4].FieldType, database::FieldType::Date);
    EXPECT_EQ(students[4].SortAs, 2);
    EXPECT_EQ(students[42].TargetField, u"regnomUd");
    EXPECT_EQ(students[26].LookupTable, u"SPUCH");
    EXPECT_EQ(students[28].TargetField, u"ZavOU");
    const ImportColumnTable groups = ImportColumnsFor(toInt(Table::Groups));
    EXPECT_EQ(groups[26].Caption, u"Наименование  квалификации, профессии, специальности");
    EXPECT_EQ(groups[0].Requirement, 2);
    const ImportColumnTable kinds = ImportColumnsFor(toInt(Table::GradeKinds));
    EXPECT_EQ(kinds[0].FieldSize, 1); // a grade's symbol is one character
    EXPECT_EQ(ImportColumnsFor(toInt(Table::Levels))[0].WidthDivisor, 1.5);
}

TEST(CellText, NumbersDatesAndTextsAsTheListShowsThem)
{
    EXPECT_EQ(cellText(QVariant(72.0)), u"72");
    EXPECT_EQ(cellText(QVariant(4.5)), u"4,5");
    EXPECT_EQ(cellText(QVariant(QDate(2005, 3, 7))), u"07.03.2005");
    EXPECT_EQ(cellText(QVariant(QStringLiteral("  Фамилия\n"))), u"Фамилия");
    EXPECT_EQ(cellText(QVariant()), u"");
    EXPECT_EQ(cellText(grid({{"a"}}), 5, 5), u"");
    EXPECT_EQ(cellText(grid({{"a"}}), -1, 0), u"");
}

struct HeaderCase
{
    const char* name;
    Grid sheet;
    SheetRules rules;
    int row;           // -1: not found
    int surnameColumn; // of "Фамилия"
};

Grid farHeader(int row, int column)
{
    Grid sheet(row + 1);
    sheet[row] = QVariantList(column + 1);
    sheet[row][column] = QStringLiteral("Фамилия");
    return sheet;
}

class HeaderSearch : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderSearch, FindsTheRowByTheCaptions)
{
    const HeaderCase& c = GetParam();
    const Header header = findHeader(c.sheet, ImportColumnsFor(toInt(Table::Students)), c.rules);
    EXPECT_EQ(header.row, c.row);
    if (c.row >= 0) {
        EXPECT_EQ(header.positions[1], c.surnameColumn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderSearch,
    ::testing::Values(
        HeaderCase{"AnyCaseAndOrder", grid({{"Список"}, {"", "ИМЯ", "ФАМИЛИЯ\n"}}), SheetRules::Excel, 1, 2},
        HeaderCase{"ExtraWordIsNoCaption", grid({{"Фамилия студента"}}), SheetRules::Calc, -1, -1},
        HeaderCase{"RightmostOfTwo", grid({{"Фамилия", "Имя", "фамилия"}}), SheetRules::Calc, 0, 2},
        HeaderCase{"CalcGivesUpAfterTenEmptyCells", farHeader(0, 10), SheetRules::Calc, -1, -1},
        HeaderCase{"CalcTakesTheTenthColumn", farHeader(0, 9), SheetRules::Calc, 0, 9},
        HeaderCase{"CalcSearchesOneHundredRows", farHeader(100, 0), SheetRules::Calc, -1, -1},
        HeaderCase{"ExcelHasNoLimits", farHeader(150, 40), SheetRules::Excel, 150, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetRows, CalcStopsAtTheTenthEmptyRowAndExcelSkipsEveryEmptyRow)
{
    Grid sheet = grid({{"Фамилия", "Имя"}, {"Петров", "Пётр"}});
    for (int i = 0; i < 9; ++i)
        sheet.append(QVariantList{});
    sheet.append(grid({{"Сидоров", "Олег"}, {}, {"Кузнецов", "Ян"}}));
    const ImportColumnTable columns = ImportColumnsFor(toInt(Table::Students));
    for (const SheetRules rules : {SheetRules::Calc, SheetRules::Excel}) {
        const ReadContext context{.tableNo = toInt(Table::Students), .rules = rules};
        const ImportRows rows = readRows(sheet, columns, findHeader(sheet, columns, rules), context);
        QStringList surnames;
        for (const ImportRow& row : rows)
            surnames.append(row.cells[1]);
        if (rules == SheetRules::Calc)
            EXPECT_EQ(surnames, QStringList({"Петров", "Сидоров"}));
        else
            EXPECT_EQ(surnames, QStringList({"Петров", "Сидоров", "Кузнецов"}));
    }
}

TEST(SheetRows, TextsAreCutToTheirFieldAndMissingColumnsStayEmpty)
{
    const ImportColumnTable columns = ImportColumnsFor(toInt(Table::Organisations));
    // SPUCH.NAIM holds 50 characters; a cut never splits one.
    const QString start(49, u'Ж');
    const std::pair<QString, QString> cases[] = {
        {QString(300, u'Ж'), QString(50, u'Ж')},
        {start + QStringLiteral("🎓Ж"), start + QStringLiteral("🎓")},
        {start + QStringLiteral("е\u0308"), start},
    };
    for (const auto& [cell, kept] : cases) {
        const Grid sheet = grid({{"краткое наименование"}, {cell}});
        const ImportRows rows = readRows(sheet, columns, findHeader(sheet, columns, SheetRules::Excel),
                                         {.tableNo = toInt(Table::Organisations)});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cells[0], kept);
        EXPECT_EQ(rows[0].cells[1], u""); // the full name is a memo: never cut, here absent
    }
}

TEST(SheetRows, ExcelGradesTakeTheGroupAndTheStudentNamedAtTheTop)
{
    const ImportColumnTable columns = ImportColumnsFor(toInt(Table::Grades));
    struct Case
    {
        const char* cell;
        QStringList name;
    } cases[] = {
        {"Студент: Иванов Иван Иванович", {"Иванов", "Иван", "Иванович"}},
        {"Студент: Мамедов Тимур Рашид оглы", {"Мамедов", "Тимур", "Рашид оглы"}},
        {"студент: Иванов Иван Иванович", {"студент:", "Иванов", "Иван Иванович"}},
    };
    for (const Case& c : cases) {
        const Grid sheet =
            grid({{"Оценки"}, {c.cell}, {"Дисциплина", "Итоговая оценка"}, {"Математика", "5"}});
        const ReadContext context{.tableNo = 0, .rules = SheetRules::Excel, .importGroupName = "ИС-41"};
        const ImportRows rows =
            readRows(sheet, columns, findHeader(sheet, columns, SheetRules::Excel), context);
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(rows[0].cells.mid(0, 5), QStringList({"ИС-41"}) + c.name + QStringList({"Математика"}))
            << c.cell;
    }
}

TEST(SheetRows, TheCallingWindowCompletesGroupsStudentsAndPracticeLines)
{
    const ReadContext calcGrades{.tableNo = 0,
                                 .rules = SheetRules::Calc,
                                 .callerGroupName = "ИС-41",
                                 .callerStudent = {"Ли", "Анна", ""}};
    ImportRows rows =
        test::rowsOf({{"", "", "", "", "Математика"}, {"П 31", "Петров", "Пётр", "", "История"}});
    completeRows(rows, calcGrades);
    EXPECT_EQ(rows[0].cells.mid(0, 4), QStringList({"ИС-41", "Ли", "Анна", ""}));
    EXPECT_EQ(rows[1].cells.mid(0, 4), QStringList({"П 31", "Петров", "Пётр", ""}));

    const ImportColumnTable practice = ImportColumnsFor(toInt(Table::PlanPractices));
    const Grid sheet = grid({{"Вид практики"}, {"Учебная практика"}});
    const ImportRows lines = readRows(sheet, practice, findHeader(sheet, practice, SheetRules::Calc),
                                      {.tableNo = 23, .rules = SheetRules::Calc, .importGroupName = "ИС-41"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cells[0], u"ИС-41");
}

} // namespace
} // namespace gv::import

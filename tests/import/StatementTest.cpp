#include "Fixture.h"

#include "core/SettingsCatalogue.h"
#include "import/GradeImport.h"
#include "import/StatementLayout.h"

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::grid;
using test::rowsOf;

QStringList captions(const Statement& statement)
{
    QStringList result;
    for (std::size_t p = 4; p < statement.columns.size(); ++p)
        result.append(statement.columns[p].Caption + u'|' + statement.columns[p].Hours);
    return result;
}

TEST(LayoutNumbers, TheDialogRefusesWholePartsOfZeroAndTheReadersRoundHalvesToEven)
{
    for (const char* accepted : {"1", "2,5", "-2", "-0,5", "12"})
        EXPECT_TRUE(acceptableLayoutNumber(QString::fromUtf8(accepted))) << accepted;
    for (const char* refused : {"0", "0,4", "", "пять"})
        EXPECT_FALSE(acceptableLayoutNumber(QString::fromUtf8(refused))) << refused;
    EXPECT_EQ(layoutNumber(QStringLiteral("2,5")), 2);
    EXPECT_EQ(layoutNumber(QStringLiteral("3,5")), 4);
    EXPECT_EQ(layoutNumber(QStringLiteral("7")), 7);
}

TEST(StatementReading, DisciplinesWithHoursAndOneRowPerStudent)
{
    const Grid sheet = grid({
        {"Ведомость", "", "72", "Дисциплины", "", "36"},
        {"ФИО", "", "Математика", "", "", "История"},
        {"Иванов Иван Иванович", "", "5", "", "", "4"},
        {"", "", "3", "", "", ""},
        {"Мамедов Тимур Рашид оглы", "", "", "", "", "5"},
        {"Ли", "", "4"},
    });
    StatementLayout layout;
    layout.threeNameColumns = false;
    layout.firstStudentRow = "3";
    layout.lastStudentRow = "6";
    layout.disciplineRow = "2";
    layout.firstDisciplineColumn = "3";
    layout.lastDisciplineColumn = "6";
    const Statement excel = readStatement(sheet, layout, "ИС-41", SheetRules::Excel);
    EXPECT_EQ(captions(excel), QStringList({"Математика|72", "Нет наименования дисциплины|",
                                            "Нет наименования дисциплины|", "История|36"}));
    ASSERT_EQ(excel.rows.size(), 3u); // the row without a name is skipped
    EXPECT_EQ(excel.rows[0].cells, QStringList({"ИС-41", "Иванов", "Иван", "Иванович", "5", "", "", "4"}));
    EXPECT_EQ(excel.rows[1].cells.mid(1, 3), QStringList({"Мамедов", "Тимур", "Рашид оглы"}));
    EXPECT_EQ(excel.rows[2].cells, QStringList({"ИС-41", "Ли", "", "", "4", "", "", ""}));
    const Statement calc = readStatement(sheet, layout, "ИС-41", SheetRules::Calc);
    EXPECT_EQ(calc.rows[1].cells[3], u"Рашид");

    layout.twoColumnsPerDiscipline = true;
    EXPECT_EQ(captions(readStatement(sheet, layout, "ИС-41", SheetRules::Excel)),
              QStringList({"Математика|72", "Нет наименования дисциплины|"}));
    layout.disciplineRow = "1";
    EXPECT_EQ(captions(readStatement(sheet, layout, "ИС-41", SheetRules::Excel)).first(), u"72|");
}

TEST(StatementReading, ThreeNameColumnsCloseGapsAndUnreadableCellsAreEmpty)
{
    const Grid sheet =
        grid({{"Фамилия", "Имя", "Отчество", "Математика"}, {"", "Анна", "Ли", "5"}, {"", "", "", "4"}});
    StatementLayout layout;
    layout.firstStudentRow = "2";
    layout.lastStudentRow = "4"; // one row past the sheet
    layout.firstDisciplineColumn = "4";
    layout.lastDisciplineColumn = "5";
    const Statement read = readStatement(sheet, layout, "ИС-41", SheetRules::Calc);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0].cells, QStringList({"ИС-41", "Анна", "Ли", "", "5", ""}));
    EXPECT_EQ(read.rows[1].cells, QStringList({"", "", "", "", "4", ""}));
    EXPECT_EQ(read.rows[2].cells, QStringList({"", "", "", "", "", ""}));

    layout.lastDisciplineColumn = "3"; // left of the first: no disciplines
    EXPECT_TRUE(captions(readStatement(sheet, layout, "ИС-41", SheetRules::Calc)).isEmpty());
}

TEST(StatementLayoutSettings, SavedAsTypedAndReadBackWithTheirDefaults)
{
    test::TestApp app;
    UserSettings settings(app.state());
    const StatementLayout defaults = StatementLayout::load(settings);
    EXPECT_EQ(defaults.firstDisciplineColumn, u"2");
    EXPECT_TRUE(defaults.threeNameColumns);
    EXPECT_FALSE(defaults.clearGrades);
    StatementLayout layout = defaults;
    layout.sheet = "Лист2";
    layout.lastStudentRow = "2,5";
    layout.clearGrades = true;
    layout.threeNameColumns = false;
    layout.save(settings);
    EXPECT_EQ(settings.text(setting::nom_str2_fio), u"2,5");
    EXPECT_EQ(settings.text(setting::dobl_dis2), u"1");
    const StatementLayout read = StatementLayout::load(settings);
    EXPECT_EQ(read.sheet, u"Лист2");
    EXPECT_TRUE(read.clearGrades);
    EXPECT_FALSE(read.threeNameColumns);
    settings.setText(setting::fio3, "да"); // no number: the box as designed
    EXPECT_TRUE(StatementLayout::load(settings).threeNameColumns);
}

class GradeStatement : public test::ImportFixture
{
protected:
    ImportColumnTable columns(std::initializer_list<std::pair<QString, QString>> disciplines)
    {
        ImportColumnTable result = ImportColumnsFor(statementImportBase);
        for (const auto& [caption, hours] : disciplines)
            result.push_back(disciplineColumn(caption, hours));
        return result;
    }
    qint64 grade(qint64 student, qint64 discipline, bool courseWork = false, int set = 0)
    {
        return db()
            .scalar("SELECT IDB FROM EXAM WHERE ID = ? AND IDD = ? AND kursovaya = ? AND VidDokum = ? "
                    "ORDER BY IDE DESC",
                    {student, discipline, courseWork ? -1 : 0, set})
            .toLongLong();
    }
};

TEST_F(GradeStatement, ACheckCountsGradesAndWritesNothing)
{
    const ImportColumnTable table = columns({{"Математика", "72"}, {"Физика", ""}, {"История", ""}});
    ImportRows rows = rowsOf({{"ИС-41", "Иванов", "Иван", "Иванович", "5", "4", ""},
                              {"ИС-41", "Ли", "Анна", "", "отлично", "", "3"},
                              {"ИС-41", "Новиков", "Олег", "", "5", "", ""},
                              {"", "", "", "", "5", "", ""}});
    EXPECT_EQ(checkGrades(app.state(), table, rows, {.clearGrades = true}), 3);
    EXPECT_EQ(rows[0].cells[5], noDisciplineMark);
    EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 0);
    // The cell the first check marked holds no grade any more.
    EXPECT_EQ(checkGrades(app.state(), table, rows, {.addStudents = true, .addDisciplines = true}), 4);
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM SPPRED WHERE NAIM = 'Физика'"), 0);
}

TEST_F(GradeStatement, GradesGoToTheNamedStudentsWithTheColumnsHours)
{
    const ImportColumnTable table = columns({{"Математика", "72"}, {"История ", ""}});
    const ImportRows rows = rowsOf({{"ИС-41", "Иванов", "Иван", "Иванович", "5", "ХОРОШО"},
                                    {"ИС-41", "ли", "анна", "", "+", "нет такой"},
                                    {"ИС-41", "Петров", "Пётр", "", "5", "5"}});
    QStringList notFound;
    EXPECT_EQ(importGrades(app.state(), table, rows, {.gradeSet = 3}, &notFound), 3);
    EXPECT_EQ(grade(ivanov, maths, false, 3), gradeKind("5"));
    EXPECT_EQ(grade(ivanov, history, false, 3), gradeKind("4"));
    EXPECT_EQ(grade(lee, maths, false, 3), gradeKind("+"));
    // A grade that names no kind of grade, and a student the group lacks, are named and not written.
    EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ?", {lee, history}), 0);
    EXPECT_EQ(notFound, QStringList({"Строка 2: «нет такой» (оценка по дисциплине «История»)",
                                     "Строка 3: «Петров Пётр» (студент группы «ИС-41»)"}));
    const auto row = db().first("SELECT * FROM EXAM WHERE ID = ? AND IDD = ?", {ivanov, maths});
    EXPECT_EQ(row->text(u"CH"), u"72");
    EXPECT_EQ(row->integer(u"VidDokum"), 3);
    EXPECT_EQ(row->integer(u"SORT"), row->integer(u"IDE"));
    EXPECT_EQ(row->integer(u"Auto"), 0);
    EXPECT_TRUE(db().first("SELECT CH FROM EXAM WHERE ID = ? AND IDD = ?", {ivanov, history})->isNull(u"CH"));
}

TEST_F(GradeStatement, ClearingHappensBeforeTheRowsFirstWriteAndRefillsTheStudentsRows)
{
    const qint64 physics = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Физика', 0)");
    for (const qint64 discipline : {maths, physics})
        insert("INSERT INTO EXAM (ID, IDD, IDB, VidDokum, kursovaya) VALUES (?, ?, ?, 0, 0)",
               {ivanov, discipline, gradeKind("3")});
    const qint64 otherSet = insert("INSERT INTO EXAM (ID, IDD, IDB, VidDokum) VALUES (?, ?, ?, 1)",
                                   {ivanov, maths, gradeKind("3")});
    // The added discipline stands first: its grade was wiped by a clearing at the first known one.
    const ImportColumnTable table = columns({{"Черчение", ""}, {"Математика", ""}, {"История", ""}});
    const ImportRows rows = rowsOf({{"ИС-41", "Иванов", "Иван", "Иванович", "отлично", "4", "5"}});
    EXPECT_EQ(importGrades(app.state(), table, rows, {.addDisciplines = true, .clearGrades = true}), 3);
    const qint64 drawing = db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'Черчение'").toLongLong();
    EXPECT_EQ(grade(ivanov, drawing), gradeKind("5")); // read by the same rule as every cell
    EXPECT_EQ(grade(ivanov, maths), gradeKind("4"));
    EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ? AND VidDokum = 0", {ivanov, maths}),
              1);
    EXPECT_EQ(grade(ivanov, history), gradeKind("5"));
    EXPECT_TRUE(
        db().first("SELECT IDB FROM EXAM WHERE ID = ? AND IDD = ?", {ivanov, physics})->isNull(u"IDB"));
    EXPECT_EQ(db().scalar("SELECT IDB FROM EXAM WHERE IDE = ?", {otherSet}).toLongLong(), gradeKind("3"));
}

TEST_F(GradeStatement, ACourseWorkColumnUsesOneTrimmedNameToFindAndToAdd)
{
    const ImportColumnTable table =
        columns({{"Математика (курсовая работа)", ""}, {"Экономика (курсовая работа)", ""}});
    const ImportRows rows =
        rowsOf({{"ИС-41", "Иванов", "Иван", "Иванович", "5", "4"}, {"ИС-41", "Ли", "Анна", "", "4", "5"}});
    EXPECT_EQ(importGrades(app.state(), table, rows, {.addDisciplines = true}), 4);
    EXPECT_EQ(grade(ivanov, maths, true), gradeKind("5"));
    EXPECT_EQ(count("SELECT count(*) FROM SPPRED WHERE NAIM = 'Экономика'"), 1); // added once, found for Ли
    const qint64 economics = db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'Экономика'").toLongLong();
    EXPECT_EQ(grade(lee, economics, true), gradeKind("5"));
}

TEST_F(GradeStatement, AddedStudentsGetConsecutiveNumbersAfterEveryStoredOne)
{
    db().execute("UPDATE SPSTUD SET REGNOM = '17' WHERE ID = ?", {ivanov});
    const ImportColumnTable table = columns({{"Математика", ""}});
    const ImportRows rows = rowsOf({{"ИС-41", "Новиков", "Олег", "Ильич", "5"},
                                    {"ИС-41", "Орлова", "Ия", "", "4"},
                                    {"ИС-41", "Ли", "Анна", "", "3"}});
    EXPECT_EQ(importGrades(app.state(), table, rows, {.addStudents = true}), 3);
    const auto added = db().select(
        "SELECT REGNOM, REGNOMF, IDG, gragd, polF, FamD, ImD, OtchD FROM SPSTUD WHERE ID NOT IN (?, ?) "
        "ORDER BY ID",
        {ivanov, lee});
    ASSERT_EQ(added.size(), 2u); // Ли without a patronymic is found, not added again
    EXPECT_EQ(added[0].text(u"REGNOM"), u"18");
    EXPECT_EQ(added[1].text(u"REGNOM"), u"19");
    EXPECT_EQ(added[1].text(u"REGNOMF"), u"19");
    EXPECT_EQ(added[0].integer(u"IDG"), group);
    EXPECT_EQ(added[0].integer(u"gragd"), 186); // as a card gives a new student
    // A man is not left with the default "Женский", and his documents have his datives.
    for (const auto& [row, expected] : {std::pair{0, "Новикову Олегу Ильичу -1"}, {1, "Орловой Ии  0"}})
        EXPECT_EQ(added[row].text(u"FamD") + u' ' + added[row].text(u"ImD") + u' ' +
                      added[row].text(u"OtchD") + u' ' + QString::number(added[row].integer(u"polF")),
                  QString::fromUtf8(expected));
}

// The group's next number may be held in another group: an added student never repeats it, and
// gets none where the numbering cannot go on.
TEST_F(GradeStatement, AddedStudentsNeverTakeANumberHeldElsewhere)
{
    const qint64 other = insert("INSERT INTO SPGRUP (NAIM) VALUES ('ИС-42')");
    insert("INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) VALUES (?, 'Седов', 'Илья', '19')", {other});
    const struct
    {
        const char* ivanovs;
        std::vector<QVariant> added;
    } cases[] = {
        {"17", {QStringLiteral("18"), QStringLiteral("20")}},
        {"17-А", {QVariant(), QVariant()}},
    };
    for (const auto& c : cases) {
        db().execute("DELETE FROM SPSTUD WHERE FAM IN ('Новиков', 'Орлова')");
        db().execute("UPDATE SPSTUD SET REGNOM = ? WHERE ID = ?", {QString::fromUtf8(c.ivanovs), ivanov});
        const ImportRows rows =
            rowsOf({{"ИС-41", "Новиков", "Олег", "Ильич", "5"}, {"ИС-41", "Орлова", "Ия", "", "4"}});
        EXPECT_EQ(importGrades(app.state(), columns({{"Математика", ""}}), rows, {.addStudents = true}), 2);
        const auto added =
            db().select("SELECT REGNOM FROM SPSTUD WHERE FAM IN ('Новиков', 'Орлова') ORDER BY ID");
        ASSERT_EQ(added.size(), 2u);
        for (std::size_t i = 0; i < added.size(); ++i)
            EXPECT_EQ(added[i].value(u"REGNOM"), c.added[i]) << c.ivanovs << " " << i;
    }
}

// A student a statement adds gets only the number of the document his group gives: a driving
// school's certificate, not one of profession; an upskilling course's certificate, not a diploma.
TEST_F(GradeStatement, AddedStudentsGetOnlyTheNumberOfTheirGroupsDocument)
{
    insert("INSERT INTO SPGRUP (NAIM, date_SA) VALUES ('Тр-2', '2020-01-20')");
    const qint64 course = insert("INSERT INTO SPGRUP (NAIM, date_S) VALUES ('ПК-2', '2020-02-01')");
    insert("INSERT INTO SPSTUD (IDG, FAM, IM, regnomUd) VALUES (?, 'Курсова', 'Нина', '4')", {course});
    const struct
    {
        const char* group;
        int set;
        const char* given; // the one number column the added student holds
    } cases[] = {
        {"ИС-41", 2, "regnomSvid"},
        {"Тр-2", 2, "regnomAuto"},
        {"ПК-2", 1, "regnomUd"},
    };
    for (const auto& c : cases) {
        const ImportRows rows = rowsOf({{c.group, "Добавленов", "Егор", "", "5"}});
        EXPECT_EQ(importGrades(app.state(), columns({{"Математика", ""}}), rows,
                               {.gradeSet = c.set, .addStudents = true}),
                  1)
            << c.group;
        const auto added = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Добавленов'");
        ASSERT_TRUE(added) << c.group;
        for (const char* column : {"regnomDoc", "regnomUd", "regnomSvid", "regnomAuto"})
            EXPECT_EQ(added->isNull(QString::fromLatin1(column)), qstrcmp(column, c.given) != 0)
                << c.group << ": " << column;
        db().execute("DELETE FROM SPSTUD WHERE FAM = 'Добавленов'");
    }
}

} // namespace
} // namespace gv::import

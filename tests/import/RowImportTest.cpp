#include "Fixture.h"

#include "core/Tables.h"
#include "import/ImportColumns.h"
#include "import/RowImport.h"

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::rowsOf;

class RowImport : public test::ImportFixture
{
protected:
    int check(Table table, ImportRows& rows, int family = 0)
    {
        return checkRows(app.state(), ImportColumnsFor(toInt(table)), toInt(table), family, rows);
    }
    int import(Table table, const ImportRows& rows, int family = 0)
    {
        return importRows(app.state(), ImportColumnsFor(toInt(table)), toInt(table), family, rows);
    }
    // A students row: group, surname, name, patronymic and then the columns given by position.
    static ImportRow student(const QStringList& names,
                             std::initializer_list<std::pair<int, QString>> more = {})
    {
        ImportRow row{.cells = QStringList(43, QString()), .mark = {}};
        for (int i = 0; i < names.size(); ++i)
            row.cells[i] = names[i];
        for (const auto& [column, text] : more)
            row.cells[column] = text;
        return row;
    }
};

class SampleRowImport : public test::SampleDatabaseFixture
{
};

TEST_F(SampleRowImport, DisciplinesAreCheckedWithoutWritingAndThenImported)
{
    const ImportColumnTable columns = ImportColumnsFor(toInt(Table::Disciplines));
    ImportRows rows = rowsOf(
        {{"основы философии", ""}, {"Сварка", ""}, {"Сварка", ""}, {"сварка", ""}, {"Демо", "Экзамен"}});
    const qint64 before = db().scalar("SELECT count(*) FROM SPPRED").toLongLong();
    // What the check keeps, the import stores: a name repeated in other letters goes at the check.
    EXPECT_EQ(checkRows(app.state(), columns, 2, 0, rows), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPPRED").toLongLong(), before);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].cells[0], u"Демо");
    EXPECT_EQ(importRows(app.state(), columns, 2, 0, rows), 2);
    EXPECT_EQ(db().scalar("SELECT isNotPred FROM SPPRED WHERE NAIM = 'Демо'").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPPRED").toLongLong(), before + 2);
}

// The check and the import compare alike, case aside and each run of blanks as one, and name each
// row they leave out.
TEST_F(RowImport, UniqueValuesAreComparedCaseBlindWithTheTableAndAmongTheRows)
{
    db().execute("INSERT INTO SPOTD (NAIM) VALUES ('тм')");
    ImportRows repeated = rowsOf(
        {{"ТМ"}, {"ТМ"}, {"Слесарь"}, {"слесарь"}, {"Токарь"}, {"Токарь  "}, {"Токарь  6 разряда"}, {""}});
    QStringList notFound;
    EXPECT_EQ(checkRows(app.state(), ImportColumnsFor(toInt(Table::Specialities)), toInt(Table::Specialities),
                        0, repeated, &notFound),
              3);
    QStringList kept;
    for (const ImportRow& row : repeated)
        kept.append(row.cells[0]);
    EXPECT_EQ(kept, QStringList({"Слесарь", "Токарь", "Токарь  6 разряда"}));
    EXPECT_EQ(notFound, QStringList({"Строка 1: «ТМ» (графа «Краткое наименование»: уже есть в базе данных)",
                                     "Строка 2: «ТМ» (графа «Краткое наименование»: уже есть в базе данных)",
                                     "Строка 4: «слесарь» (графа «Краткое наименование»: повторяет строку 3)",
                                     "Строка 6: «Токарь» (графа «Краткое наименование»: повторяет строку 5)",
                                     "Строка 8: «» (графа «Краткое наименование» не заполнена)"}));
    EXPECT_EQ(import(Table::Specialities, repeated), 3);
    EXPECT_EQ(import(Table::Specialities, rowsOf({{"токарь 6  разряда"}})), 0);
}

TEST_F(RowImport, StudentsCellsBecomeFieldValues)
{
    const ImportRows rows{
        student({"ИС-41", "Петров", "Пётр", "Сергеевич"},
                {{4, "07.03.2005"}, {7, "643"}, {8, "А-0017"}, {11, "ДА"}, {12, "нет"}, {32, "12"}}),
        student({"ИС-41", "Смирнова", "Ольга", "Ивановна"}, {{7, "898"}, {11, "true"}, {13, "Смирновой-Ш"}}),
        student({"", "Ким", "Ян", ""}, {{7, "999"}, {11, "1"}}),
        student({"Нет такой", "Орлов", "Олег", ""}),
        student({"ИС-41", "Козлов", "Олег", ""}, {{16, "Нет такого документа"}}),
        student({"ИС-41", "Лис", "Ян", ""}, {{4, "не дата"}}),
    };
    QStringList notFound;
    ASSERT_EQ(importRows(app.state(), ImportColumnsFor(toInt(Table::Students)), toInt(Table::Students), 0,
                         rows, &notFound),
              3);
    // A name the database lacks fails the row: it would be linked to nothing.
    EXPECT_EQ(notFound, QStringList({"Строка 4: «Нет такой» (графа «Учебная группа»)",
                                     "Строка 5: «Нет такого документа» (графа «Документ об образовании»)",
                                     "Строка 6: «не дата» (графа «Дата рождения»: дата не прочитана)"}));
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM IN ('Орлов', 'Козлов', 'Лис')"), 0);
    const auto petrov = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Петров'");
    ASSERT_TRUE(petrov);
    EXPECT_EQ(petrov->integer(u"IDG"), group);
    EXPECT_EQ(petrov->text(u"D_R"), u"2005-03-07");
    EXPECT_EQ(petrov->integer(u"gragd"), 186);
    EXPECT_EQ(petrov->integer(u"Otl"), -1);
    EXPECT_EQ(petrov->integer(u"DUBL"), 0);
    EXPECT_EQ(petrov->text(u"FamD"), u"Петрову");
    EXPECT_EQ(petrov->text(u"ImD"), u"Петру");
    EXPECT_EQ(petrov->text(u"OtchD"), u"Сергеевичу");
    EXPECT_EQ(petrov->integer(u"polF"), -1);
    EXPECT_EQ(petrov->integer(u"PCodSpec"), -1);
    // The copies the registration books filter by are written at once.
    EXPECT_EQ(petrov->text(u"REGNOMF"), u"17");
    EXPECT_EQ(petrov->text(u"REGNOMMEDF"), u"12");

    const auto smirnova = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Смирнова'");
    EXPECT_EQ(smirnova->integer(u"gragd"), 254);
    EXPECT_EQ(smirnova->text(u"FamD"), u"Смирновой-Ш"); // the sheet's dative wins
    EXPECT_EQ(smirnova->integer(u"polF"), 0);
    const auto kim = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Ким'");
    EXPECT_EQ(kim->integer(u"gragd"), 186);
    EXPECT_EQ(kim->integer(u"Otl"), -1);
    EXPECT_TRUE(kim->isNull(u"D_R"));
    EXPECT_TRUE(kim->isNull(u"REGNOMF"));
}

// The sex is guessed after the names are written: a woman's datives still take her forms, and a
// name without a patronymic is told by the form of its surname, else by its first name.
TEST_F(RowImport, DativesFollowTheGuessedSex)
{
    const ImportRows rows{
        student({"ИС-41", "Ковальчук", "Анна", "Петровна"}),
        student({"ИС-41", "Алиева", "Лейла", "Гасан кызы"}),
        student({"ИС-41", "Черных", "Нинель", "Андреевна"}),
        student({"ИС-41", "Мельник", "Олег", "Рашид оглы"}),
        student({"ИС-41", "Хмара", "Пётр", "Ильич"}),
        student({"ИС-41", "Иванова-Петрова", "Ия", "Львовна"}),
        student({"ИС-41", "Сковорода", "Григорий", ""}),
        student({"ИС-41", "Ковальская", "Зоя", ""}),
    };
    ASSERT_EQ(import(Table::Students, rows), 8);
    const auto all =
        db().select("SELECT FamD, ImD, OtchD, polF FROM SPSTUD WHERE FamD IS NOT NULL ORDER BY ID");
    QStringList datives;
    for (const sql::Row& row : all)
        datives.append(row.text(u"FamD") + u' ' + row.text(u"ImD") + u' ' + row.text(u"OtchD") + u' ' +
                       QString::number(row.integer(u"polF")));
    EXPECT_EQ(datives, QStringList({"Ковальчук Анне Петровне 0", "Алиевой Лейле Гасан кызы 0",
                                    "Черных Нинели Андреевне 0", "Мельнику Олегу Рашид оглы -1",
                                    "Хмаре Петру Ильичу -1", "Ивановой-Петровой Ии Львовне 0",
                                    "Сковороде Григорию  -1", "Ковальской Зое  0"}));
}

TEST_F(RowImport, PlanRowsFindTheirLineByKindAndRefuseASecondExamination)
{
    const qint64 practice = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Учебная практика', 3)");
    ImportRows rows = rowsOf({
        {"ИС-41", "математика", "", "72", "да", "Да"},
        {"ИС-41", "Учебная практика (Практика)", "", "36", "", ""},
        {"ИС-41", "Итоговый экзамен (Экзамен)", "", "", "", ""},
        {"ИС-41", "Итоговый экзамен (Экзамен)", "", "", "", ""},
        {"ИС-41", "Физика", "", "", "", ""},
        {"Нет такой", "История", "", "", "", ""},
        {"", "История", "", "", "", ""},
    });
    // The second examination repeats the first: the check leaves it out as the import does.
    EXPECT_EQ(check(Table::StudyPlans, rows), 3);
    EXPECT_EQ(import(Table::StudyPlans, rows), 3);
    const auto lines =
        db().select("SELECT IDG, IDD, CH, kursovaya, Auto, SORT, IDN FROM SPNAGR ORDER BY IDN");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].integer(u"IDD"), maths);
    EXPECT_EQ(lines[0].text(u"CH"), u"72");
    EXPECT_EQ(lines[0].integer(u"kursovaya"), -1);
    EXPECT_EQ(lines[0].integer(u"Auto"), 1);
    EXPECT_EQ(lines[0].integer(u"SORT"), lines[0].integer(u"IDN"));
    EXPECT_EQ(lines[1].integer(u"IDD"), practice);
    EXPECT_EQ(lines[2].integer(u"IDD"), finalExam); // neither Физика nor the unknown group
}

TEST_F(RowImport, PracticeLinesNeedAKnownGroup)
{
    const ImportRows rows = rowsOf({{"ИС-41", "Учебная практика", "", ""},
                                    {"ИС-41", "Производственная практика", "монтаж", ""},
                                    {"Нет такой", "Учебная практика", "", ""}});
    EXPECT_EQ(import(Table::PlanPractices, rows), 2);
    EXPECT_EQ(db().scalar("SELECT group_concat(typePr) FROM SPNAGR_PRAK WHERE IDG = ?", {group}).toString(),
              u"1,2");
}

TEST_F(RowImport, GradesFindTheirStudentAndWriteExaminationMarksAsNumbers)
{
    const ImportRows rows = rowsOf({
        {"ИС-41", "Иванов", "Иван", "Иванович", "Математика", "", "72", "отлично", "", ""},
        {"ИС-41", "Ли", "Анна", "", "Итоговый экзамен", "", "", "4.5", "", ""},
        {"ИС-41", "Ли", "Анна", "", "История", "", "", "отлично", "", "да"},
        {"ИС-41", "Ли", "Анна", "", "История", "", "", "нет такой", "", ""},
        {"ИС-41", "Петров", "Пётр", "", "История", "", "", "отлично", "", ""},
        {"", "Иванов", "Иван", "Иванович", "История", "", "", "отлично", "", ""},
        {"ИС-41", "Иванов", "Иван", "Иванович", "Нет такой", "", "", "отлично", "", ""},
    });
    QStringList notFound;
    EXPECT_EQ(importRows(app.state(), ImportColumnsFor(toInt(Table::Grades)), toInt(Table::Grades), 2, rows,
                         &notFound),
              3);
    EXPECT_EQ(notFound, QStringList({"Строка 4: «нет такой» (графа «Итоговая оценка»)",
                                     "Строка 5: «Петров Пётр» (студент группы «ИС-41»)",
                                     "Строка 6: «» (графа «Учебная группа» не заполнена)",
                                     "Строка 7: «Нет такой» (графа «Дисциплина»)"}));
    const auto grades = db().select("SELECT * FROM EXAM ORDER BY IDE");
    ASSERT_EQ(grades.size(), 3u);
    EXPECT_EQ(grades[0].integer(u"ID"), ivanov);
    EXPECT_EQ(grades[0].integer(u"IDB"), gradeKind("5"));
    EXPECT_EQ(grades[0].integer(u"VidDokum"), 1);
    EXPECT_EQ(grades[0].integer(u"SORT"), grades[0].integer(u"IDE"));
    EXPECT_EQ(grades[0].integer(u"Auto"), 0); // written, so that the books see the row at once
    EXPECT_EQ(grades[1].integer(u"ID"), lee); // an empty patronymic matches a Null one
    EXPECT_DOUBLE_EQ(grades[1].real(u"ballE"), 4.5);
    EXPECT_TRUE(grades[1].isNull(u"IDB"));
    EXPECT_EQ(grades[2].integer(u"IDB"), gradeKind("5"));
    EXPECT_EQ(grades[2].integer(u"Auto"), 1);
}

TEST_F(RowImport, AFailingWriteLeavesNothingOfTheImport)
{
    app.expectLoggedFailures = true;
    // A code of the classifier list longer than the column: the reader never cuts a grid handed over
    // directly.
    const ImportRows rows = rowsOf({{"Первая", ""}, {QString(60, u'Ж'), ""}});
    EXPECT_THROW(import(Table::Organisations, rows), sql::Error);
    EXPECT_EQ(count("SELECT count(*) FROM SPUCH WHERE NAIM = 'Первая'"), 0);
}

TEST_F(RowImport, AnEmptyListChecksAndImportsNothing)
{
    ImportRows none;
    EXPECT_EQ(check(Table::Groups, none), 0);
    EXPECT_EQ(import(Table::Groups, none), 0);
}

} // namespace
} // namespace gv::import

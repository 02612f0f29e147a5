// The sheets colleges really keep, through the import dialog's check and import: what the check
// passes is stored, what is refused or skipped is named with its row, and a second import of the
// same sheet adds nothing.

#include "FileFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::sheetFormats;

class SheetFaults : public test::FileImportFixture
{
protected:
    QString names(const char* sql, const sql::Params& params = {})
    {
        QStringList texts;
        for (const sql::Row& row : db().select(sql, params))
            texts.append(row.value(0).toString());
        return texts.join(u'|');
    }
};

TEST_F(SheetFaults, ASecondImportOfAStudentListAddsNoStudentAndNamesEachRow)
{
    const office::Grid rows{
        {"Учебная группа", "Фамилия", "Имя", "Отчество", "Дата рождения", "СНИЛС"},
        {"ИС-41", "Орлов", "Павел", "Андреевич", QDate(2004, 5, 6), "112-233-445 95"},
        {"ИС-41", "Белова", "Ирина", "Олеговна", QDate(2003, 2, 1), QVariant()},
        {"ИС-41", "Иванов", "Иван", "Иванович", QVariant(), QVariant()}, // in the group already
        {"ИС-41", "белова", "Ирина", "Олеговна", QDate(2003, 2, 1), QVariant()},
    };
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE FAM IN ('Орлов', 'Белова')");
        app.prompts().clear();
        const QString path = write(file("студенты", format), rows);
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 2");
        sawAll({"Строка 4: «Иванов Иван Иванович» (этот студент уже есть в группе «ИС-41»)",
                "Строка 5: «белова Ирина Олеговна» (повторяет строку 3)"});
        EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 2.");
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 4);

        app.prompts().clear();
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 0");
        sawAll({"Строка 2: «Орлов Павел Андреевич» (этот студент уже есть в группе «ИС-41»)",
                "Строка 3: «Белова Ирина Олеговна» (этот студент уже есть в группе «ИС-41»)",
                "Строка 5: «белова Ирина Олеговна» (этот студент уже есть в группе «ИС-41»)"});
        EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 0.");
        // A corrected birth date does not make the same SNILS another student.
        app.prompts().clear();
        EXPECT_EQ(
            importFile(write(file("ещё раз", format),
                             {{"Учебная группа", "Фамилия", "Имя", "Отчество", "Дата рождения", "СНИЛС"},
                              {"ИС-41", "Орлов", "Павел", "Андреевич", QDate(2004, 6, 5), "11223344595"}}),
                       Table::Students, true, false),
            u"Строк: 1. Требуется проверка качества данных. Нажмите кнопку \"Проверка\".");
        EXPECT_TRUE(app.prompts().lastText().startsWith(u"Импортировано строк: 0."));
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 4);
    }
}

TEST_F(SheetFaults, ASecondImportOfGradesOrAPlanAddsNothingAndNamesEachRow)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPNAGR");
        db().execute("DELETE FROM SPNAGR_PRAK");
        db().execute("DELETE FROM EXAM");
        app.prompts().clear();
        const QString plan =
            write(file("план", format), {{"Учебная группа", "Дисциплина", "Количество часов"},
                                         {"ИС-41", "История", "36"},
                                         {"ИС-41", "Математика", 72.0}});
        EXPECT_EQ(importFile(plan, Table::StudyPlans), u"Строк к добавлению: 2");
        EXPECT_EQ(importFile(plan, Table::StudyPlans), u"Строк к добавлению: 0");
        sawAll({"Строка 2: «История» (графа «Дисциплина»: эта строка уже есть в плане группы «ИС-41»)",
                "Строка 3: «Математика» (графа «Дисциплина»: эта строка уже есть в плане группы «ИС-41»)"});
        EXPECT_EQ(count("SELECT count(*) FROM SPNAGR"), 2);

        const QString practices =
            write(file("практики", format), {{"Учебная группа", "Вид практики", "Виды деятельности"},
                                             {"ИС-41", "Учебная практика", "Монтаж сетей"},
                                             {"ИС-41", "учебная практика", "Монтаж  сетей"}});
        EXPECT_EQ(importFile(practices, Table::PlanPractices), u"Строк к добавлению: 1");
        sawAll({"Строка 3: «учебная практика» (графа «Вид практики»: повторяет строку 2)"});
        EXPECT_EQ(importFile(practices, Table::PlanPractices), u"Строк к добавлению: 0");
        sawAll({"Строка 2: «Учебная практика» (графа «Вид практики»: эта практика уже есть в плане группы "
                "«ИС-41»)"});
        EXPECT_EQ(count("SELECT count(*) FROM SPNAGR_PRAK WHERE typePr = 1"), 1);

        // Calc reads the sheet's own name columns; Excel the student named in A2.
        const bool calc = format.kind == OfficeKind::LibreOffice;
        const office::Grid finalRows =
            calc ? office::Grid{{"Учебная группа", "Фамилия", "Имя", "Отчество", "Дисциплина",
                                 "Итоговая оценка"},
                                {"ИС-41", "Иванов", "Иван", "Иванович", "История", "отлично"},
                                {"ИС-41", "Иванов", "Иван", "Иванович", "Итоговый экзамен", "4,5"}}
                 : office::Grid{{"Итоговые оценки"},
                                {"Студент: Иванов Иван Иванович"},
                                {"Дисциплина", "Итоговая оценка"},
                                {"История", "отлично"},
                                {"Итоговый экзамен", "4,5"}};
        const QString finals = write(file("итоговые", format), finalRows);
        EXPECT_EQ(importFile(finals, Table::Grades), u"Строк к добавлению: 2");
        app.prompts().clear();
        EXPECT_EQ(importFile(finals, Table::Grades), u"Строк к добавлению: 0");
        const int first = calc ? 2 : 4;
        sawAll({QStringLiteral("Строка %1: «отлично» (графа «История»: эта оценка уже есть у студента)")
                    .arg(first),
                QStringLiteral("Строка %1: «4,5» (графа «Итоговый экзамен»: эта оценка уже есть у студента)")
                    .arg(first + 1)});
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 2);

        db().execute("DELETE FROM EXAM");
        const QString statement =
            write(file("ведомость", format), {{"Ведомость"},
                                              {"Фамилия", "Имя", "Отчество", "Математика", "История"},
                                              {"Иванов", "Иван", "Иванович", 5.0, "4"}});
        const QStringList layout{"3", "3", "1", "2", "4", "5"};
        EXPECT_EQ(importStatement(statement, layout), u"Строк к добавлению: 2");
        app.prompts().clear();
        EXPECT_EQ(importStatement(statement, layout), u"Строк к добавлению: 0");
        sawAll({"Строка 3: «5» (графа «Математика»: эта оценка уже есть у студента)",
                "Строка 3: «4» (графа «История»: эта оценка уже есть у студента)"});
        EXPECT_EQ(app.prompts().lastText().section(u'\n', 0, 0), u"Импортировано строк: 0.");
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 2);
    }
}

TEST_F(SheetFaults, DatesInPlainFormsAreReadAndOthersNamed)
{
    const office::Grid rows{{"Фамилия", "Имя", "Дата рождения"}, {"Орлов", "Павел", "1.9.04"},
                            {"Белова", "Ирина", "01/09/2004"},   {"Котов", "Иван", 38231.0},
                            {"Ким", "Ян", "31.02.2004"},         {"Ли", "Ира", "весной"}};
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("даты", format), rows), Table::Students), u"Строк к добавлению: 3");
        sawAll({"Строка 5: «31.02.2004» (графа «Дата рождения»: дата не прочитана)",
                "Строка 6: «весной» (графа «Дата рождения»: дата не прочитана)"});
        EXPECT_EQ(names("SELECT FAM || ' ' || D_R FROM SPSTUD WHERE ID > ? ORDER BY ID", {lee}),
                  u"Орлов 2004-09-01|Белова 2004-09-01|Котов 2004-09-01");
    }
}

TEST_F(SheetFaults, WrappedHeadingsAreFoundAndHeadingsThatMatchNothingNamed)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("заголовки", format),
                                   {{"Фамилия", "Имя", "Дата\nрождения", "Место  рождения", "Поведение"},
                                    {"Орлов", "Павел", "06.05.2004", "г. Тверь", "5"}}),
                             Table::Students),
                  u"Строк к добавлению: 1");
        sawAll({"Графа «Поведение» (столбец E) не читается: такой графы в импорте нет."});
        EXPECT_EQ(names("SELECT D_R || ' ' || M_R FROM SPSTUD WHERE FAM = 'Орлов'"), u"2004-05-06 г. Тверь");
    }
}

TEST_F(SheetFaults, AStatementsDisciplineWithARunOfBlanksIsFoundAndAMissingOneNamed)
{
    const qint64 philosophy = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Основы философии', 0)");
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM EXAM");
        app.prompts().clear();
        const QString statement = write(file("ведомость", format),
                                        {{"Ведомость"},
                                         {"Фамилия", "Имя", "Отчество", "Основы  философии", "Нет такой"},
                                         {"Иванов", "Иван", "Иванович", "5", "4"}});
        EXPECT_EQ(importStatement(statement, {"3", "3", "1", "2", "4", "5"}), u"Строк к добавлению: 1");
        sawAll({"Строка 3: «4» (графа «Нет такой»: такой дисциплины нет в базе данных)"});
        EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ? AND IDB = ?",
                        {ivanov, philosophy, gradeKind("5")}),
                  1);
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 1);
    }
}

// (Calc reads the sheet's own name columns: the rule of A2 is the Excel family's, for a sheet
// without name columns of its own.)
TEST_F(SheetFaults, FinalGradesSayWhatA2MustHoldAndNeverCallAGroupAStudent)
{
    const QString says = QStringLiteral(
        "Строка 2: «ИС-41» (в ячейке A2 должно стоять «Студент: Фамилия Имя Отчество» студента "
        "группы «ИС-41»)");
    for (const auto& format : sheetFormats) {
        if (format.kind == OfficeKind::LibreOffice)
            continue;
        SCOPED_TRACE(format.suffix);
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("итоговые", format), {{"Итоговые оценки"},
                                                              {"ИС-41"},
                                                              {"Дисциплина", "Итоговая оценка"},
                                                              {"История", "отлично"},
                                                              {"Математика", "хорошо"}}),
                             Table::Grades),
                  u"Строк к добавлению: 0");
        sawAll({says});
        EXPECT_EQ(app.prompts().texts().join(u'\n').count(says), 1); // once, not once per row
        EXPECT_FALSE(app.prompts().texts().join(u'\n').contains(u"(студент группы"));
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 0);
    }
}

TEST_F(SheetFaults, GradesWrittenAsDigitsAreReadInEveryGradeImport)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM EXAM");
        const bool calc = format.kind == OfficeKind::LibreOffice;
        // Calc reads the sheet's own name columns; Excel the student named in A2.
        const office::Grid rows =
            calc ? office::Grid{{"Учебная группа", "Фамилия", "Имя", "Отчество", "Дисциплина",
                                 "Итоговая оценка"},
                                {"ИС-41", "Иванов", "Иван", "Иванович", "История", "4"},
                                {"ИС-41", "Иванов", "Иван", "Иванович", "Математика", 3.0}}
                 : office::Grid{{"Итоговые оценки"},
                                {"Студент: Иванов Иван Иванович"},
                                {"Дисциплина", "Итоговая оценка"},
                                {"История", "4"},
                                {"Математика", 3.0}};
        EXPECT_EQ(importFile(write(file("итоговые", format), rows), Table::Grades), u"Строк к добавлению: 2");
        EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ? AND IDB = ?",
                        {ivanov, history, gradeKind("4")}),
                  1);
        EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ? AND IDB = ?",
                        {ivanov, maths, gradeKind("3")}),
                  1);
    }
}

TEST_F(SheetFaults, TotalsRowsAreNamedAndNotImportedAsStudents)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("итоги", format), {{"Фамилия", "Имя", "Отчество"},
                                                           {"Орлов", "Павел", "Андреевич"},
                                                           {},
                                                           {"Всего:", 9.0},
                                                           {"Итого", "1"}}),
                             Table::Students),
                  u"Строк к добавлению: 1");
        sawAll({"Строка 4: «Всего: 9» (не студент: в имени цифры или двоеточие)",
                "Строка 5: «Итого 1» (не студент: в имени цифры или двоеточие)"});
        EXPECT_EQ(names("SELECT FAM FROM SPSTUD WHERE ID > ?", {lee}), u"Орлов");
    }
    // A statement's totals row adds no student either.
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    app.prompts().clear();
    EXPECT_EQ(importStatement(write("ведомость.xlsx", {{"Ведомость"},
                                                       {"Фамилия", "Имя", "Отчество", "История"},
                                                       {"Котов", "Иван", "Ильич", "5"},
                                                       {"Итого:", QVariant(), QVariant(), "1"}}),
                              {"3", "4", "1", "2", "4", "4"}, true),
              u"Строк к добавлению: 1");
    sawAll({"Строка 4: «Итого:» (не студент: в имени цифры или двоеточие)"});
    EXPECT_EQ(names("SELECT FAM FROM SPSTUD WHERE ID > ? ORDER BY ID", {lee}), u"Орлов|Котов");
}

TEST_F(SheetFaults, NamesMixingTheAlphabetsAreNamed)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("латиница", format), {{"Фамилия", "Имя", "Отчество"},
                                                              {"Cидоров", "Иван", "Петрович"}, // Latin C
                                                              {"Окoньков", "Олег", ""},        // Latin o
                                                              {"Петрова", "Aнна", "Пeтровна"},
                                                              {"Smith", "John", ""}}),
                             Table::Students),
                  u"Строк к добавлению: 1");
        sawAll({"Строка 2: «Cидоров» (графа «Фамилия»; в тексте есть латинские буквы)",
                "Строка 3: «Окoньков» (графа «Фамилия»; в тексте есть латинские буквы)",
                "Строка 4: «Aнна» (графа «Имя»; в тексте есть латинские буквы)"});
        EXPECT_EQ(names("SELECT FAM FROM SPSTUD WHERE ID > ?", {lee}), u"Smith");
    }
}

TEST_F(SheetFaults, ErrorCellsAreNamed)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("ошибки", format), {{"Фамилия", "Имя", "Год окончания"},
                                                            {"Орлов", "Павел", "=1/0"},
                                                            {"Белова", "=NA()", 2020.0},
                                                            {"Котов", "Иван", 2021.0}}),
                             Table::Students),
                  u"Строк к добавлению: 1");
        sawAll({"Строка 2: «#DIV/0!» (графа «Год окончания»: в ячейке ошибка формулы)",
                "Строка 3: «#N/A» (графа «Имя»: в ячейке ошибка формулы)"});
        EXPECT_EQ(names("SELECT FAM FROM SPSTUD WHERE ID > ?", {lee}), u"Котов");
    }
}

TEST_F(SheetFaults, ARepeatedSnilsOrAWrongControlNumberIsNamedAndTheRowImported)
{
    db().execute("UPDATE SPSTUD SET snils = '123-456-789 64' WHERE ID = ?", {lee});
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("снилс", format), {{"Фамилия", "Имя", "СНИЛС"},
                                                           {"Орлов", "Павел", "145-236-987 00"},
                                                           {"Белова", "Ирина", "112-233-445 95"},
                                                           {"Котов", "Иван", "11223344595"},
                                                           {"Ким", "Ян", "123-456-789 64"}}),
                             Table::Students),
                  u"Строк к добавлению: 4");
        sawAll({"Эти строки импортируются, но проверьте их:",
                "Строка 2: «145-236-987 00» (графа «СНИЛС»: неверное контрольное число)",
                "Строка 4: «112-233-445 95» (графа «СНИЛС»: тот же СНИЛС в строке 3)",
                "Строка 5: «123-456-789 64» (графа «СНИЛС»: этот СНИЛС уже есть у студента «Ли Анна» группы "
                "«ИС-41»)"});
        EXPECT_EQ(names("SELECT snils FROM SPSTUD WHERE ID > ? ORDER BY ID", {lee}),
                  u"145-236-987 00|112-233-445 95|112-233-445 95|123-456-789 64");
    }
}

TEST_F(SheetFaults, TheDisciplinesCheckAndImportAgreeAndTypesAreFoundCaseAside)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPPRED WHERE IDD > ?", {finalExam});
        app.prompts().clear();
        const QString path = write(file("дисциплины", format), {{"Наименование", "Тип"},
                                                                {"Физика", "экзамен"},
                                                                {"физика", "Экзамен"},
                                                                {"Химия", "Зачёт"},
                                                                {"Биология", QVariant()},
                                                                {"Практикум", "ПРАКТИКА"}});
        EXPECT_EQ(importFile(path, Table::Disciplines), u"Строк к добавлению: 3");
        sawAll({"Строка 3: «физика» (графа «Наименование»: повторяет строку 2)",
                "Строка 4: «Зачёт» (графа «Тип»: такого типа нет; типы: Дисциплина, Заголовок раздела, "
                "Экзамен, Практика)"});
        EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 3.");
        EXPECT_EQ(
            names("SELECT NAIM || ' ' || isNotPred FROM SPPRED WHERE IDD > ? ORDER BY IDD", {finalExam}),
            u"Физика 2|Биология 0|Практикум 3");
        app.prompts().clear();
        EXPECT_EQ(importFile(path, Table::Disciplines), u"Строк к добавлению: 0");
        sawAll({"Строка 2: «Физика» (графа «Наименование»: уже есть в базе данных)",
                "Строка 3: «физика» (графа «Наименование»: уже есть в базе данных)"});
    }
}

TEST_F(SheetFaults, NamesComeInOnOneLineWithSingleBlanksHyphensAndNoControlCharacters)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        EXPECT_EQ(importFile(write(file("имена", format),
                                   {{"Фамилия", "Имя", "Отчество", "Место рождения"},
                                    {"Салтыков–Щедрин", "Михаил", "Евграфович", "с. Спас\x07-Угол"},
                                    {"Ива\x01нова\x1b", "Анна  Мария", "Петровна", ""}}),
                             Table::Students),
                  u"Строк к добавлению: 2");
        EXPECT_EQ(
            names("SELECT FAM || '/' || FamD || '/' || IM || '/' || ifnull(M_R, '') FROM SPSTUD WHERE ID > "
                  "? ORDER BY ID",
                  {lee}),
            u"Салтыков-Щедрин/Салтыкову-Щедрину/Михаил/с. Спас-Угол|Иванова/Ивановой/Анна Мария/");
    }
}

TEST_F(SheetFaults, ACsvFileNamedXlsIsRefusedInPlainWords)
{
    const QString path = app.path("список.xls");
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(QStringLiteral("Фамилия;Имя\nОрлов;Павел\n").toUtf8());
    csv.close();
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    app.prompts().answerFile(path);
    runImport(app.state(), {.TableNo = toInt(Table::Students)});
    EXPECT_EQ(
        app.prompts().lastText(),
        u"Файл «список.xls» не является электронной таблицей: это текст. Если это таблица с "
        u"разделителями (CSV), дайте файлу расширение .csv и повторите импорт; иначе сохраните таблицу в "
        u"формате xlsx, xls или ods.");
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 2);
}

TEST_F(SheetFaults, TheFileDialogOffersOdsInBothFamilies)
{
    const QString path = write("группы.ods", {{"Учебная группа"}, {"ТМ-12"}});
    for (const OfficeKind kind : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice}) {
        app.state().officeKind = kind;
        importFile(path, Table::Groups, false);
        const QString filter = app.prompts().fileQueries.back().filter;
        for (const char* suffix : {"*.xlsx", "*.xls)", "*.ods"})
            EXPECT_TRUE(filter.contains(QString::fromUtf8(suffix))) << filter.toStdString();
    }
}

// The headings of the supplement's lines stand in a plan by their names alone.
TEST_F(SheetFaults, APlanLineIsFoundByItsNameAloneAndAChoiceIsNamed)
{
    const auto line = [this](const char* name) {
        return db()
            .scalar("SELECT min(IDD) FROM SPPRED WHERE NAIM = ?", {QString::fromUtf8(name)})
            .toString();
    };
    insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Практика', 3)");
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPNAGR");
        app.prompts().clear();
        EXPECT_EQ(importFile(write(file("план", format), {{"Учебная группа", "Дисциплина"},
                                                          {"ИС-41", "в том числе:"},
                                                          {"ИС-41", "Практика"},
                                                          {"ИС-41", "Государственная  итоговая аттестация"},
                                                          {"ИС-41", "История (Дисциплина)"},
                                                          {"ИС-41", "Практика (практика)"}}),
                             Table::StudyPlans),
                  u"Строк к добавлению: 5");
        sawAll(
            {"Эти строки импортируются, но проверьте их:\nСтрока 3: «Практика» (графа «Дисциплина»: в базе "
             "данных несколько строк с этим наименованием; взята «Практика (Заголовок раздела)»)"});
        EXPECT_EQ(
            names("SELECT IDD FROM SPNAGR ORDER BY IDN"),
            QStringList(
                {line("в том числе:"), line("Практика"), line("Государственная итоговая аттестация"),
                 QString::number(history),
                 db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'Практика' AND isNotPred = 3").toString()})
                .join(u'|'));
    }
}

// The manual lists, for each import, every heading it reads: a sheet made by it is read whole.
TEST(ImportManual, ListsTheHeadingsOfEachImport)
{
    QFile file(QStringLiteral(GV_RESOURCES_DIR "/manual/manual.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    QStringList rows;
    const QRegularExpression row(QStringLiteral("<tr><td>[^<]*</td><td>(.*?)</td><td>"));
    for (const auto& match : row.globalMatch(manual))
        rows.append(match.captured(1).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")));
    for (const Table table :
         {Table::Grades, Table::Specialities, Table::Disciplines, Table::Students, Table::Groups,
          Table::StudyPlans, Table::GradeKinds, Table::Organisations, Table::StudyForms, Table::Levels,
          Table::DocumentKinds, Table::MedicalSpecialities, Table::PrintingHouses, Table::PlanPractices}) {
        const ImportColumnTable columns = ImportColumnsFor(toInt(table));
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const QString& headings) {
            return std::all_of(columns.begin(), columns.end(), [&](const ImportColumn& column) {
                return headings.contains(u'«' + column.Caption.simplified() + u'»');
            });
        });
        EXPECT_TRUE(listed) << importTableName(toInt(table)).toStdString();
    }
}

} // namespace
} // namespace gv::import

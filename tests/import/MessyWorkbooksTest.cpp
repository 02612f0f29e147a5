// Workbooks as colleges keep them, one of each kind, in each format: a title merged across the
// columns, blank, hidden and totals rows, dates in several forms, names copied from other documents,
// error cells and headings the import does not know. The check names exactly the rows it leaves
// out, the import stores exactly the others, field for field, and a second import adds nothing.

#include "FileFixture.h"

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::sheetFormats;

class MessyWorkbooks : public test::FileImportFixture
{
protected:
    // The rows from A1 on, the first merged across `width` columns as a title; the rows given are
    // hidden, and a text starting with "=" is a formula.
    QString messy(const QString& name, const office::Grid& rows, int width, std::initializer_list<int> hidden)
    {
        office::Spreadsheet book = office::Spreadsheet::create(test::sharedSuite());
        book.setData(0, 0, 0, rows);
        book.merge(0, {0, 0, 0, width - 1});
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QVariant& cell = rows[r][c];
                if (cell.metaType().id() == QMetaType::QDate)
                    book.format(0, office::CellRange::cell(r, c),
                                {.numberFormat = QStringLiteral("DD.MM.YYYY")});
                if (cell.metaType().id() == QMetaType::QString && cell.toString().startsWith(u'='))
                    book.setFormula(0, r, c, cell.toString());
            }
        for (const int r : hidden)
            book.setRowHeight(0, r, 0);
        const QString path = app.path(name);
        book.save(path);
        return path;
    }
    // The dialog's check and then its import, the message of each. The check takes the rows it names
    // out of the list, so that the import names only its doubts and the sheet's headings again.
    struct Run
    {
        QString note;
        QString checked;
        QString imported;
    };
    Run run(const QString& path, Table table)
    {
        app.prompts().clear();
        Run result;
        result.note = importFile(path, table);
        const QStringList texts = app.prompts().texts();
        result.checked = texts.size() > 1 ? texts.front() : QString();
        result.imported = texts.value(texts.size() - 1);
        return result;
    }
    QStringList rowsOf(const char* sql, const sql::Params& params = {})
    {
        QStringList texts;
        for (const sql::Row& row : db().select(sql, params)) {
            QStringList fields;
            for (int c = 0; c < row.columnCount(); ++c)
                fields.append(row.value(c).toString());
            texts.append(fields.join(u'|'));
        }
        return texts;
    }
    QString file(const char* base, const test::SheetFormat& format)
    {
        app.state().officeKind = format.kind;
        return QString::fromUtf8(base) + u'.' + QLatin1StringView(format.suffix);
    }
};

TEST_F(MessyWorkbooks, Students)
{
    const office::Grid rows{
        {"Список группы ИС-41 на 01.09.2024"},
        {},
        {"№", "Фамилия", "Имя", "Отчество", "Дата\nрождения", "СНИЛС", "Учебная  группа",
         "Примечание по учёбе"},
        {1.0, "Орлов", "Павел", "Андреевич", QDate(2004, 5, 6), "112-233-445 95", "ИС-41", "староста"},
        {2.0, "Белова", "Ирина  Мария", "Олеговна", "1.9.04", QVariant(), "ИС-41"},
        {3.0, "Котов", "Иван", "Ильич", "01/09/2004", "145-236-987 00", "ИС-41"}, // hidden
        {},
        {4.0, "Салтыков–Щедрин", "Михаил", "Евграфович", 38231.0, QVariant(), "ИС-41"},
        {5.0, "Cидоров", "Иван", "Петрович", QVariant(), QVariant(), "ИС-41"},
        {6.0, "Ким", "Ян", QVariant(), "31.02.2004", QVariant(), "ИС-41"},
        {7.0, "Ли", "=NA()", QVariant(), QVariant(), QVariant(), "ИС-41"},
        {8.0, "Иванов", "Иван", "Иванович", QVariant(), QVariant(), "ИС-41"},
        {9.0, "Орлов", "Павел", "Андреевич", QDate(2004, 5, 6), "112-233-445 95", "ИС-41"},
        {10.0, "Ива\x07нова", "Анна", "Петровна", QDate(2005, 1, 2), "11223344595", "ИС-41"},
        {QVariant(), "Всего:", 9.0},
    };
    const QString skipped =
        QStringLiteral("Эти строки не импортируются:\n"
                       "Строка 9: «Cидоров» (графа «Фамилия»; в тексте есть латинские буквы)\n"
                       "Строка 10: «31.02.2004» (графа «Дата рождения»: дата не прочитана)\n"
                       "Строка 11: «#N/A» (графа «Имя»: в ячейке ошибка формулы)\n"
                       "Строка 12: «Иванов Иван Иванович» (этот студент уже есть в группе «ИС-41»)\n"
                       "Строка 13: «Орлов Павел Андреевич» (повторяет строку 4)\n"
                       "Строка 15: «Всего: 9» (не студент: в имени цифры или двоеточие)");
    const QString warned =
        QStringLiteral("Эти строки импортируются, но проверьте их:\n"
                       "Строка 6: «145-236-987 00» (графа «СНИЛС»: неверное контрольное число)\n"
                       "Строка 14: «112-233-445 95» (графа «СНИЛС»: тот же СНИЛС в строке 4)");
    const QString headings =
        QStringLiteral("Графы листа, которые не читаются:\n"
                       "Графа «№» (столбец A) не читается: такой графы в импорте нет.\n"
                       "Графа «Примечание по учёбе» (столбец H) не читается: такой графы в "
                       "импорте нет.");
    const QStringList stored{
        "Орлов|Павел|Андреевич|Орлову|Павлу|Андреевичу|2004-05-06|112-233-445 95|-1",
        "Белова|Ирина Мария|Олеговна|Беловой|Ирине Марии|Олеговне|2004-09-01||0",
        "Котов|Иван|Ильич|Котову|Ивану|Ильичу|2004-09-01|145-236-987 00|-1",
        "Салтыков-Щедрин|Михаил|Евграфович|Салтыкову-Щедрину|Михаилу|Евграфовичу|2004-09-01||-1",
        "Иванова|Анна|Петровна|Ивановой|Анне|Петровне|2005-01-02|112-233-445 95|0",
    };
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        const QString path = messy(file("группа", format), rows, 8, {5});
        const Run first = run(path, Table::Students);
        EXPECT_EQ(first.note, u"Строк к добавлению: 5");
        EXPECT_EQ(first.checked,
                  skipped + QStringLiteral("\n\n") + warned + QStringLiteral("\n\n") + headings);
        EXPECT_EQ(first.imported,
                  QStringLiteral("Импортировано строк: 5.\n\n") + warned + QStringLiteral("\n\n") + headings);
        EXPECT_EQ(
            rowsOf("SELECT FAM, IM, OTCH, FamD, ImD, OtchD, D_R, ifnull(snils, ''), polF FROM SPSTUD WHERE "
                   "ID > ? AND IDG = ? ORDER BY ID",
                   {lee, group}),
            stored);
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 7);

        const Run second = run(path, Table::Students);
        EXPECT_EQ(second.note, u"Строк к добавлению: 0");
        EXPECT_TRUE(second.imported.startsWith(u"Импортировано строк: 0.\n"))
            << second.imported.toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 7);
    }
}

TEST_F(MessyWorkbooks, GradeStatement)
{
    const qint64 philosophy = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Основы философии', 0)");
    const office::Grid rows{
        {"Сводная ведомость группы ИС-41"},
        {QVariant(), QVariant(), QVariant(), "72", "36", "48", "10"},
        {"Фамилия", "Имя", "Отчество", "Математика", "История", "Основы  философии", "Нет такой"},
        {"Иванов", "Иван", "Иванович", 5.0, "хорошо", "4", "5"},
        {"Ли", "Анна", QVariant(), "отлично", "=1/0", "12", QVariant()}, // hidden
        {},
        {"Котов", "Иван", "Ильич", "3", QVariant(), "зачтено"},
        {"Cидоров", "Иван", "Петрович", "5"},
        {"Итого:", QVariant(), QVariant(), "3"},
    };
    const QString skipped =
        QStringLiteral("Эти строки не импортируются:\n"
                       "Строка 4: «5» (графа «Нет такой»: такой дисциплины нет в базе данных)\n"
                       "Строка 5: «#DIV/0!» (графа «История»: в ячейке ошибка формулы)\n"
                       "Строка 5: «12» (оценка по дисциплине «Основы  философии»)\n"
                       "Строка 8: «Cидоров Иван Петрович» (новый студент; в тексте есть латинские буквы)\n"
                       "Строка 9: «Итого:» (не студент: в имени цифры или двоеточие)");
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM EXAM");
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        const QString path = messy(file("ведомость", format), rows, 7, {4});
        const QStringList layout{"4", "9", "1", "3", "4", "7"};
        app.prompts().clear();
        EXPECT_EQ(importStatement(path, layout, true), u"Строк к добавлению: 6");
        const QStringList texts = app.prompts().texts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[0], skipped);
        // The check's mark stands in the cell of the missing discipline, which the import passes over.
        EXPECT_EQ(texts[1],
                  QStringLiteral("Импортировано строк: 6.\n\n") +
                      QString(skipped).remove(QStringLiteral(
                          "Строка 4: «5» (графа «Нет такой»: такой дисциплины нет в базе данных)\n")));
        const qint64 kotov = db().scalar("SELECT ID FROM SPSTUD WHERE FAM = 'Котов'").toLongLong();
        const auto grade = [this](qint64 student, qint64 discipline, const char* symbol, const char* hours) {
            return QStringLiteral("%1|%2|%3|%4|0")
                .arg(student)
                .arg(discipline)
                .arg(gradeKind(symbol))
                .arg(hours);
        };
        EXPECT_EQ(rowsOf("SELECT ID, IDD, IDB, CH, VidDokum FROM EXAM ORDER BY IDE"),
                  QStringList({grade(ivanov, maths, "5", "72"), grade(ivanov, history, "4", "36"),
                               grade(ivanov, philosophy, "4", "48"), grade(lee, maths, "5", "72"),
                               grade(kotov, maths, "3", "72"), grade(kotov, philosophy, "+", "48")}));
        EXPECT_EQ(rowsOf("SELECT FAM, IM, OTCH, IDG FROM SPSTUD WHERE ID > ?", {lee}),
                  QStringList({"Котов|Иван|Ильич|" + QString::number(group)}));

        app.prompts().clear();
        EXPECT_EQ(importStatement(path, layout, true), u"Строк к добавлению: 0");
        EXPECT_TRUE(app.prompts().lastText().startsWith(u"Импортировано строк: 0.\n"));
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 6);
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 3);
    }
}

TEST_F(MessyWorkbooks, StudyPlan)
{
    const qint64 philosophy = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Основы философии', 0)");
    const qint64 among = db().scalar("SELECT min(IDD) FROM SPPRED WHERE NAIM = 'в том числе:'").toLongLong();
    const office::Grid rows{
        {"Учебный план группы ИС-41"},
        {"Учебная\nгруппа", "Дисциплина", "Количество  часов", "Курсовая работа", "Семестр"},
        {"ИС-41", "История", "36", QVariant(), "1"},
        {"ИС-41", "в том числе:"},
        {"ИС-41", "Основы  философии", 48.0},
        {},
        {"ИС-41", "Нет такой", "10"},
        {"ИС-41", "Математика", "72", "да"}, // hidden
        {"ИС-41", "История", "36"},
        {"Нет такой группы", "История"},
        {"ИС-41", "=NA()", "72"},
        {"Итого:", QVariant(), 156.0},
    };
    const QString skipped = QStringLiteral("Эти строки не импортируются:\n"
                                           "Строка 7: «Нет такой» (графа «Дисциплина»)\n"
                                           "Строка 9: «История» (графа «Дисциплина»: повторяет строку 3)\n"
                                           "Строка 10: «Нет такой группы» (графа «Учебная группа»)\n"
                                           "Строка 11: «#N/A» (графа «Дисциплина»: в ячейке ошибка формулы)\n"
                                           "Строка 12: «Итого:» (графа «Учебная группа»)");
    const QString headings =
        QStringLiteral("Графы листа, которые не читаются:\n"
                       "Графа «Семестр» (столбец E) не читается: такой графы в импорте нет.");
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPNAGR");
        const QString path = messy(file("план", format), rows, 5, {7});
        const Run first = run(path, Table::StudyPlans);
        EXPECT_EQ(first.note, u"Строк к добавлению: 4");
        EXPECT_EQ(first.checked, skipped + QStringLiteral("\n\n") + headings);
        EXPECT_EQ(first.imported, QStringLiteral("Импортировано строк: 4.\n\n") + headings);
        EXPECT_EQ(rowsOf("SELECT IDG, IDD, ifnull(CH, ''), kursovaya FROM SPNAGR ORDER BY IDN"),
                  QStringList({QStringLiteral("%1|%2|36|0").arg(group).arg(history),
                               QStringLiteral("%1|%2||0").arg(group).arg(among),
                               QStringLiteral("%1|%2|48|0").arg(group).arg(philosophy),
                               QStringLiteral("%1|%2|72|-1").arg(group).arg(maths)}));
        const Run second = run(path, Table::StudyPlans);
        EXPECT_EQ(second.note, u"Строк к добавлению: 0");
        EXPECT_EQ(count("SELECT count(*) FROM SPNAGR"), 4);
    }
}

TEST_F(MessyWorkbooks, Disciplines)
{
    insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Основы философии', 0)");
    const qint64 last = db().scalar("SELECT max(IDD) FROM SPPRED").toLongLong();
    const office::Grid rows{
        {"Перечень дисциплин"},
        {},
        {"Наименование", "Тип", "Максимальный\nбалл", "Цикл"},
        {"Физика", "экзамен", QVariant(), "ОП"},
        {"физика", "Экзамен"},
        {"Химия", "Зачёт"},
        {"Основы  философии"},
        {"Биология", QVariant(), 5.0},
        {"=NA()", "Дисциплина"},
        {"Астрономия", "ЗАГОЛОВОК РАЗДЕЛА"}, // hidden
        {},
        {"Математика  и  информатика", "Дисциплина", "=1/0"},
    };
    const QString skipped = QStringLiteral(
        "Эти строки не импортируются:\n"
        "Строка 5: «физика» (графа «Наименование»: повторяет строку 4)\n"
        "Строка 6: «Зачёт» (графа «Тип»: такого типа нет; типы: Дисциплина, Заголовок раздела, Экзамен, "
        "Практика)\n"
        "Строка 7: «Основы  философии» (графа «Наименование»: уже есть в базе данных)\n"
        "Строка 9: «#N/A» (графа «Наименование»: в ячейке ошибка формулы)\n"
        "Строка 12: «#DIV/0!» (графа «Максимальный балл»: в ячейке ошибка формулы)");
    const QString headings =
        QStringLiteral("Графы листа, которые не читаются:\n"
                       "Графа «Цикл» (столбец D) не читается: такой графы в импорте нет.");
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPPRED WHERE IDD > ?", {last});
        const QString path = messy(file("дисциплины", format), rows, 4, {9});
        const Run first = run(path, Table::Disciplines);
        EXPECT_EQ(first.note, u"Строк к добавлению: 3");
        EXPECT_EQ(first.checked, skipped + QStringLiteral("\n\n") + headings);
        EXPECT_EQ(first.imported, QStringLiteral("Импортировано строк: 3.\n\n") + headings);
        EXPECT_EQ(rowsOf("SELECT NAIM, isNotPred, ifnull(maxBall, '') FROM SPPRED WHERE IDD > ? ORDER BY IDD",
                         {last}),
                  QStringList({"Физика|2|", "Биология|0|5", "Астрономия|1|"}));
        const Run second = run(path, Table::Disciplines);
        EXPECT_EQ(second.note, u"Строк к добавлению: 0");
        EXPECT_EQ(count("SELECT count(*) FROM SPPRED WHERE IDD > ?", {last}), 3);
    }
}

} // namespace
} // namespace gv::import

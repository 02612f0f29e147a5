// Sheets shaped otherwise than the import's own captions, through the import dialog: a full name in
// one column, no group, a header of two rows, name columns in a final-grades sheet, a web table and
// a .csv, a list behind a title sheet, grades as teachers write them, non-breaking blanks. What the
// check passes is stored field by field, what it refuses is named, and a second import adds nothing.

#include "FileFixture.h"

#include "app/ProgramWindows.h"
#include "lists/ListWindow.h"

#include <QComboBox>
#include <QFile>
#include <QStringEncoder>
#include <QTableView>

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::child;
using test::click;
using test::sheetFormats;

class SheetShapes : public test::FileImportFixture
{
protected:
    QStringList rows(const char* sql, const sql::Params& params = {})
    {
        QStringList texts;
        for (const sql::Row& row : db().select(sql, params)) {
            QStringList fields;
            for (int i = 0; i < row.columnCount(); ++i)
                fields.append(row.value(i).toString());
            texts.append(fields.join(u'|'));
        }
        return texts;
    }
    // The fixture's students alone, no message yet, the format's office kind.
    void startAgain(const test::SheetFormat& format)
    {
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        app.prompts().clear();
        app.state().officeKind = format.kind;
    }
    // Every message shown, one text.
    QString shown() { return app.prompts().texts().join(u'\n'); }
    // The import with the group chosen in the calling window, as the list window hands it over.
    QString importWithGroup(const QString& path, Table table, const QString& groupName)
    {
        app.prompts().answerFile(path);
        QString note;
        test::whenModalShown([&](QWidget* dialog) {
            click(child<QPushButton>(dialog, "CheckIt"));
            note = child<QLabel>(dialog, "Label1")->text();
            click(child<QPushButton>(dialog, "OKButton"));
        });
        runImport(app.state(), {.TableNo = toInt(table),
                                .ImportGroupId = groupName.isEmpty() ? 0 : group,
                                .callerGroupName = groupName});
        QApplication::processEvents();
        return note;
    }
    void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

TEST_F(SheetShapes, AFullNameColumnIsSplitAndARowWithoutASurnameIsRefused)
{
    // Each format with one of the captions admission systems give the column.
    const char* captions[] = {"ФИО", "Ф.И.О.", "Фамилия Имя Отчество"};
    for (std::size_t f = 0; f < std::size(sheetFormats); ++f) {
        const auto& format = sheetFormats[f];
        SCOPED_TRACE(format.suffix);
        startAgain(format);
        const QString path =
            write(file("абитуриенты", format),
                  {{"Список зачисленных"},
                   {"Учебная группа", captions[f], "Дата рождения", "СНИЛС"},
                   {"ИС-41", "Абитуриентов Алексей Игоревич", QDate(2006, 3, 4), "112-233-445 95"},
                   {"ИС-41", "Петрова  Анна-Мария Сергеевна", QDate(2006, 5, 6), QVariant()},
                   {"ИС-41", QVariant(), QDate(2006, 7, 8), "145-236-987 00"}});
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 2");
        sawAll({"Строка 5: «» (не заполнена графа «Фамилия»)",
                QStringLiteral("Графа «%1» (столбец B) разделена на фамилию, имя и отчество")
                    .arg(QString::fromUtf8(captions[f]))});
        EXPECT_FALSE(shown().contains(u"не читается")) << shown().toStdString();
        EXPECT_EQ(
            rows("SELECT IDG, FAM, IM, OTCH, FamD, ImD, OtchD, D_R, snils, polF FROM SPSTUD WHERE ID > ? "
                 "ORDER BY ID",
                 {lee}),
            QStringList({QStringLiteral("%1|Абитуриентов|Алексей|Игоревич|Абитуриентову|Алексею|"
                                        "Игоревичу|2006-03-04|112-233-445 95|-1")
                             .arg(group),
                         QStringLiteral("%1|Петрова|Анна-Мария|Сергеевна|Петровой|Анне-Марии|Сергеевне|"
                                        "2006-05-06||0")
                             .arg(group)}));
        app.prompts().clear();
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 0");
        sawAll({"Строка 3: «Абитуриентов Алексей Игоревич» (этот студент уже есть в группе «ИС-41»)"});
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 4);
    }
}

// The rows a sheet gives no group take the window's, and the check says so; with none chosen they
// are kept without a group, said before OK, and the students window shows them under an item of
// their own, from which a second import adds nothing.
TEST_F(SheetShapes, StudentsWithoutAGroupGoIntoTheWindowsGroupOrAreShownUnderTheirOwnItem)
{
    const office::Grid list{
        {"Фамилия", "Имя", "Отчество"}, {"Орлов", "Павел", "Андреевич"}, {"Белова", "Ирина", "Олеговна"}};
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    EXPECT_EQ(importWithGroup(write("с группой.xlsx", list), Table::Students, QStringLiteral("ИС-41")),
              u"Строк к добавлению: 2");
    sawAll({"Учебная группа не указана в листе (строк: 2): они войдут в группу «ИС-41», выбранную в окне."});
    EXPECT_EQ(rows("SELECT IDG, FAM FROM SPSTUD WHERE ID > ? ORDER BY ID", {lee}),
              QStringList({QStringLiteral("%1|Орлов").arg(group), QStringLiteral("%1|Белова").arg(group)}));

    // A new file: no groups yet, the window's group box empty.
    db().execute("DELETE FROM SPSTUD");
    db().execute("DELETE FROM SPGRUP");
    app.state().office = &test::sharedSuite();
    std::unique_ptr<QWidget> shownWindow(
        programWindows().list(app.state(), {.TableNo = Table::Students, .DocumentKind = -1}));
    auto* window = dynamic_cast<lists::ListWindow*>(shownWindow.get());
    ASSERT_NE(window, nullptr);
    window->show();
    window->activated();
    ASSERT_EQ(window->groupCombo()->count(), 0);
    const QString path = write("без группы.xlsx", list);
    const auto importThroughWindow = [&] {
        app.prompts().clear();
        app.prompts().answerFile(path);
        QString note;
        test::whenModalShown([&](QWidget* dialog) {
            click(child<QPushButton>(dialog, "CheckIt"));
            note = child<QLabel>(dialog, "Label1")->text();
            click(child<QPushButton>(dialog, "OKButton"));
        });
        window->command(QStringLiteral("keyImp"));
        QApplication::processEvents();
        return note;
    };
    EXPECT_EQ(importThroughWindow(), u"Строк к добавлению: 2");
    sawAll({"Учебная группа не указана в листе (строк: 2) и не выбрана в окне: эти студенты войдут в пункт "
            "«(без группы)» поля «Учебная группа» окна «Студенты»."});
    EXPECT_EQ(rows("SELECT ifnull(IDG, 'нет'), FAM, FamD FROM SPSTUD ORDER BY ID"),
              QStringList({"нет|Орлов|Орлову", "нет|Белова|Беловой"}));
    EXPECT_EQ(window->groupCombo()->currentText(), u"(без группы)");
    EXPECT_EQ(window->model(lists::ListNo::Main)->rowCount(), 2);

    EXPECT_EQ(importThroughWindow(), u"Строк к добавлению: 0");
    sawAll({"Строка 2: «Орлов Павел Андреевич» (этот студент уже есть среди студентов без группы)"});
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 2);
    EXPECT_EQ(window->model(lists::ListNo::Main)->rowCount(), 2);
}

// "Документ об образовании" merged over "Серия" and "Номер", every other caption merged over both
// rows: the second row is the header's, not a student.
TEST_F(SheetShapes, CaptionsUnderAMergedCellAreTheirColumnsCaptions)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        startAgain(format);
        office::Spreadsheet book = office::Spreadsheet::create(test::sharedSuite());
        book.setData(
            0, 0, 0,
            {{"Выпуск 2024"},
             {"Учебная группа", "Фамилия", "Имя", "Документ об образовании", QVariant(), "Год окончания"},
             {QVariant(), QVariant(), QVariant(), "Серия", "Номер"},
             {"ИС-41", "Орлов", "Павел", "1234", "567890", 2020.0},
             {"ИС-41", "Белова", "Ирина", "2345", "678901", 2021.0}});
        for (const int column : {0, 1, 2, 5})
            book.merge(0, {1, column, 2, column});
        book.merge(0, {1, 3, 1, 4});
        const QString path = app.path(file("выпуск", format));
        book.save(path);
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 2");
        sawAll({"Заголовки граф прочитаны из строк 2 и 3 листа"});
        EXPECT_EQ(
            rows("SELECT FAM, IM, ifnull(IDV, 'нет'), DocS, DocN, DocYr FROM SPSTUD WHERE ID > ? ORDER BY "
                 "ID",
                 {lee}),
            QStringList({"Орлов|Павел|нет|1234|567890|2020", "Белова|Ирина|нет|2345|678901|2021"}));
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 0");
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 4);
    }
}

// A final-grades sheet with its own name columns is read by them in either family; the one
// student of A2 stays for sheets without them.
TEST_F(SheetShapes, FinalGradesAreReadByTheSheetsOwnNameColumns)
{
    const qint64 orlov =
        insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?, 'Орлов', 'Павел', 'Андреевич')", {group});
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM EXAM");
        app.prompts().clear();
        const QString path =
            write(file("итоговые", format), {{"Итоговые оценки"},
                                             {"ИС-41"},
                                             {"Фамилия", "Имя", "Отчество", "Дисциплина", "Итоговая оценка"},
                                             {"Иванов", "Иван", "Иванович", "История", "отлично"},
                                             {"Орлов", "Павел", "Андреевич", "История", "хорошо"},
                                             {"Орлов", "Павел", "Андреевич", "Математика", "3"}});
        EXPECT_EQ(importWithGroup(path, Table::Grades, QStringLiteral("ИС-41")), u"Строк к добавлению: 3");
        EXPECT_FALSE(shown().contains(u"A2")) << shown().toStdString();
        EXPECT_EQ(rows("SELECT ID, IDD, IDB FROM EXAM ORDER BY ID, IDD"),
                  QStringList({QStringLiteral("%1|%2|%3").arg(ivanov).arg(history).arg(gradeKind("5")),
                               QStringLiteral("%1|%2|%3").arg(orlov).arg(maths).arg(gradeKind("3")),
                               QStringLiteral("%1|%2|%3").arg(orlov).arg(history).arg(gradeKind("4"))}));
        EXPECT_EQ(importWithGroup(path, Table::Grades, QStringLiteral("ИС-41")), u"Строк к добавлению: 0");
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 3);
    }
    // Excel's sheet of one student, named in A2.
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    db().execute("DELETE FROM EXAM");
    EXPECT_EQ(importWithGroup(write("один.xlsx", {{"Итоговые оценки"},
                                                  {"Студент: Орлов Павел Андреевич"},
                                                  {"Дисциплина", "Итоговая оценка"},
                                                  {"История", "5"}}),
                              Table::Grades, QStringLiteral("ИС-41")),
              u"Строк к добавлению: 1");
    EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ?", {orlov, history}), 1);
}

// A web page's table saved as .xls, and a .csv in Windows-1251 with semicolons, in both families.
TEST_F(SheetShapes, AWebTableSavedAsXlsAndAWindows1251CsvAreReadAsTables)
{
    QStringEncoder cp1251("windows-1251");
    const QString html = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
        "</head><body><h1>Группа ИС-41</h1><table border=1>"
        "<tr><th>Учебная группа</th><th>Фамилия</th><th>Имя</th><th>Отчество</th><th>СНИЛС</th></tr>"
        "<tr><td>ИС-41</td><td>Орлов</td><td>Павел</td><td>Андреевич</td><td>112-233-445 95</td></tr>"
        "<tr><td>ИС-41</td><td>Белова</td><td>Ирина</td><td>Олеговна</td><td></td></tr>"
        "</table></body></html>");
    const QString csv = QStringLiteral("Учебная группа;Фамилия;Имя;Отчество;Регистрационный номер\r\n"
                                       "ИС-41;Орлов;Павел;Андреевич;0012\r\n"
                                       "ИС-41;Белова;Ирина;Олеговна;0013\r\n");
    const struct
    {
        const char* name;
        QString text;
        const char* field;
        QStringList stored;
    } cases[] = {
        {"с сайта.xls", html, "snils", {"Орлов|Павел|Андреевич|112-233-445 95", "Белова|Ирина|Олеговна|"}},
        {"выгрузка.csv", csv, "REGNOM", {"Орлов|Павел|Андреевич|0012", "Белова|Ирина|Олеговна|0013"}},
    };
    for (const OfficeKind kind : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            app.state().officeKind = kind;
            db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
            app.prompts().clear();
            const QString path = app.path(QString::fromUtf8(c.name));
            writeBytes(path, cp1251.encode(c.text));
            EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 2") << shown().toStdString();
            EXPECT_EQ(
                rows(QStringLiteral("SELECT FAM, IM, OTCH, ifnull(%1, '') FROM SPSTUD WHERE ID > ? ORDER "
                                    "BY ID")
                         .arg(QLatin1StringView(c.field))
                         .toUtf8()
                         .constData(),
                     {lee}),
                c.stored);
            EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 0");
            EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 4);
        }
}

// A workbook saved with its title sheet in front: the list is found on the sheet behind it.
TEST_F(SheetShapes, AListBehindATitleSheetIsFoundAndItsSheetNamed)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        startAgain(format);
        office::Spreadsheet book = office::Spreadsheet::create(test::sharedSuite());
        book.renameSheet(0, QStringLiteral("Титул"));
        book.setData(0, 0, 0, {{"Колледж"}, {"Контингент на 01.09.2024"}});
        book.setData(book.addSheet(QStringLiteral("Пояснения")), 0, 0, {{"Составил: секретарь"}});
        book.setData(book.addSheet(QStringLiteral("Студенты")), 0, 0,
                     {{"Учебная группа", "Фамилия", "Имя"}, {"ИС-41", "Орлов", "Павел"}});
        const QString path = app.path(file("контингент", format));
        book.save(path);
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 1");
        sawAll({"Список прочитан с листа «Студенты»: на листе «Титул», который был впереди при сохранении, "
                "заголовков граф нет."});
        EXPECT_EQ(rows("SELECT IDG, FAM, IM FROM SPSTUD WHERE ID > ?", {lee}),
                  QStringList({QStringLiteral("%1|Орлов|Павел").arg(group)}));
        EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 0");
    }
    // No sheet with the header: the sheets looked at are named.
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    office::Spreadsheet book = office::Spreadsheet::create(test::sharedSuite());
    book.renameSheet(0, QStringLiteral("Титул"));
    book.setData(0, 0, 0, {{"Колледж"}});
    book.setData(book.addSheet(QStringLiteral("Итоги")), 0, 0, {{"Всего", 25.0}});
    const QString path = app.path(QStringLiteral("без списка.xlsx"));
    book.save(path);
    app.prompts().clear();
    app.prompts().answerFile(path);
    runImport(app.state(), {.TableNo = toInt(Table::Students)});
    EXPECT_TRUE(app.prompts().lastText().endsWith(u"Просмотрены листы: «Титул», «Итоги»."))
        << shown().toStdString();
}

// "5 (отлично)", "3 (удовл.)", "зач.": the digit and the word agree, or the word is shortened;
// "н/я" and a digit that contradicts its word stay refused. In final grades and in a statement.
TEST_F(SheetShapes, GradesAsTeachersWriteThemAreRead)
{
    insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('н', 'не зачтено')"); // a college's own kind
    const qint64 physics = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Физика', 0)");
    const qint64 chemistry = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Химия', 0)");
    const qint64 biology = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Биология', 0)");
    const qint64 drawing = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Черчение', 0)");
    const QString wanted = QStringList({QStringLiteral("%1|%2").arg(maths).arg(gradeKind("4")),
                                        QStringLiteral("%1|%2").arg(history).arg(gradeKind("5")),
                                        QStringLiteral("%1|%2").arg(physics).arg(gradeKind("3")),
                                        QStringLiteral("%1|%2").arg(chemistry).arg(gradeKind("+")),
                                        QStringLiteral("%1|%2").arg(biology).arg(gradeKind("н"))})
                               .join(u',');
    const auto stored = [&] {
        return rows("SELECT IDD, IDB FROM EXAM WHERE ID = ? ORDER BY IDD", {ivanov}).join(u',');
    };
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM EXAM");
        app.prompts().clear();
        const QString path =
            write(file("оценки", format),
                  {{"Учебная группа", "Фамилия", "Имя", "Отчество", "Дисциплина", "Итоговая оценка"},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "История", "5 (отлично)"},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "Математика", "4 (хорошо)"},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "Физика", "3 (удовл.)"},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "Химия", "зач."},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "Биология", "незач."},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "Черчение", "н/я"},
                   {"ИС-41", "Иванов", "Иван", "Иванович", "Черчение", "5 (хорошо)"}});
        EXPECT_EQ(importWithGroup(path, Table::Grades, QStringLiteral("ИС-41")), u"Строк к добавлению: 5");
        sawAll({"Строка 7: «н/я» (графа «Итоговая оценка»)",
                "Строка 8: «5 (хорошо)» (графа «Итоговая оценка»)"});
        EXPECT_EQ(stored(), wanted);
        EXPECT_EQ(importWithGroup(path, Table::Grades, QStringLiteral("ИС-41")), u"Строк к добавлению: 0");

        db().execute("DELETE FROM EXAM");
        app.prompts().clear();
        const QString statement =
            write(file("ведомость", format), {{"Ведомость"},
                                              {"Фамилия", "Имя", "Отчество", "Математика", "История",
                                               "Физика", "Химия", "Биология", "Черчение"},
                                              {"Иванов", "Иван", "Иванович", "4 (хорошо)", "5 (отлично)",
                                               "3 (удовл.)", "зач.", "незач.", "н/я"}});
        const QStringList layout{"3", "3", "1", "2", "4", "9"};
        EXPECT_EQ(importStatement(statement, layout), u"Строк к добавлению: 5");
        sawAll({"Строка 3: «н/я» (оценка по дисциплине «Черчение»)"});
        EXPECT_EQ(stored(), wanted);
        EXPECT_EQ(importStatement(statement, layout), u"Строк к добавлению: 0");
    }
    EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE IDD = ?", {drawing}), 0);
}

// A non-breaking blank in a name, a group or a discipline is stored as an ordinary one.
TEST_F(SheetShapes, NonBreakingBlanksAreStoredAsOrdinaryOnes)
{
    for (const auto& format : sheetFormats) {
        SCOPED_TRACE(format.suffix);
        db().execute("DELETE FROM SPSTUD WHERE ID > ?", {lee});
        db().execute("DELETE FROM SPGRUP WHERE IDG > ?", {group});
        db().execute("DELETE FROM SPPRED WHERE IDD > ?", {finalExam});
        app.prompts().clear();
        EXPECT_EQ(
            importFile(write(file("группы", format), {{"Учебная группа"}, {"ИС\u00a013"}}), Table::Groups),
            u"Строк к добавлению: 1");
        EXPECT_EQ(importFile(write(file("дисциплины", format), {{"Наименование"}, {"Родной\u00a0язык"}}),
                             Table::Disciplines),
                  u"Строк к добавлению: 1");
        const QString students =
            write(file("студенты", format), {{"Учебная группа", "Фамилия", "Имя", "Отчество"},
                                             {"ИС 13", "Олегов", "Олег", "Олег\u00a0Олегович"}});
        EXPECT_EQ(importFile(students, Table::Students), u"Строк к добавлению: 1");
        EXPECT_EQ(rows("SELECT NAIM FROM SPGRUP WHERE IDG > ?", {group}), QStringList({"ИС 13"}));
        EXPECT_EQ(rows("SELECT NAIM FROM SPPRED WHERE IDD > ?", {finalExam}), QStringList({"Родной язык"}));
        EXPECT_EQ(rows("SELECT OTCH, OtchD FROM SPSTUD WHERE ID > ?", {lee}),
                  QStringList({"Олег Олегович|Олег Олеговичу"}));
        EXPECT_EQ(importFile(students, Table::Students), u"Строк к добавлению: 0");
    }
}

} // namespace
} // namespace gv::import

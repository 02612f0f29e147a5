#include "Fixture.h"

#include "core/AppState.h"
#include "core/SettingsCatalogue.h"
#include "core/Tables.h"
#include "import/GradeTemplate.h"
#include "import/ImportDialog.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/TextDocument.h"
#include "support/Office.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace gv::import {
namespace {

using test::child;
using test::click;

// Imports through the real dialog: the file is chosen, "Проверка" and then "OK" are pressed.
class RealFiles : public test::ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        app.state().office = &test::sharedSuite();
    }

    // A date cell of the rows is shown as a date, as a user's sheet shows it.
    QString write(const QString& name, const office::Grid& rows)
    {
        office::Spreadsheet book = office::Spreadsheet::create(test::sharedSuite());
        book.setData(0, 0, 0, rows);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (rows[r][c].metaType().id() == QMetaType::QDate)
                    book.format(0, office::CellRange::cell(r, c),
                                {.numberFormat = QStringLiteral("DD.MM.YYYY")});
        const QString path = app.path(name);
        book.save(path);
        return path;
    }

    // Runs the import of `path`; answers the check's note, or "" when no dialog was shown.
    QString importFile(const QString& path, Table table, bool press = true)
    {
        app.prompts().answerFile(path);
        QString note;
        test::whenModalShown([&](QWidget* dialog) {
            click(child<QPushButton>(dialog, "CheckIt"));
            note = child<QLabel>(dialog, "Label1")->text();
            click(child<QPushButton>(dialog, press ? "OKButton" : "CancelButton"));
        });
        runImport(app.state(), {.TableNo = toInt(table), .ImportGroupId = group});
        QApplication::processEvents();
        return note;
    }
};

TEST_F(RealFiles, StudentsFromEachFormatWithTheirDatesAndTicks)
{
    const office::Grid rows{
        {"Список группы"},
        {"Фамилия", "Имя", "Отчество", "Дата рождения", "С отличием", "Учебная группа",
         "Гражданство получателя (код)", "СНИЛС"},
        {"Орлов", "Павел", "Андреевич", QDate(2004, 5, 6), "Да", QVariant(), 398, 12345678901.0},
        {},
        {"Белова", "Ирина", "Олеговна", "01.02.2003", "нет", "ИС-41", "112", " 123 456 789-02"},
    };
    const struct
    {
        const char* file;
        OfficeKind kind;
    } formats[] = {{"студенты.xls", OfficeKind::MicrosoftOffice},
                   {"студенты.xlsx", OfficeKind::MicrosoftOffice},
                   {"СТУДЕНТЫ.XLSX", OfficeKind::MicrosoftOffice},
                   {"студенты.ods", OfficeKind::LibreOffice}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.file);
        db().execute("DELETE FROM SPSTUD WHERE FAM IN ('Орлов', 'Белова')");
        app.state().officeKind = format.kind;
        EXPECT_EQ(importFile(write(QString::fromUtf8(format.file), rows), Table::Students),
                  u"Строк к добавлению: 2");
        EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 2.");
        const auto orlov = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Орлов'");
        ASSERT_TRUE(orlov);
        EXPECT_EQ(orlov->text(u"D_R"), u"2004-05-06");
        EXPECT_EQ(orlov->integer(u"Otl"), -1);
        EXPECT_TRUE(orlov->isNull(u"IDG")); // no group in the sheet, none chosen in the calling window
        EXPECT_EQ(db().scalar("SELECT D_R FROM SPSTUD WHERE FAM = 'Белова'").toString(), u"2003-02-01");
        // A country code in a number cell is the same code as in a text cell; a code misread would
        // fall back to 643 (186).
        EXPECT_EQ(orlov->integer(u"gragd"), 114);                                                 // 398
        EXPECT_EQ(db().scalar("SELECT gragd FROM SPSTUD WHERE FAM = 'Белова'").toLongLong(), 35); // 112
        // A SNILS is stored in the card's form, whether the sheet held a number or grouped digits.
        EXPECT_EQ(orlov->text(u"snils"), u"123-456-789 01");
        EXPECT_EQ(db().scalar("SELECT snils FROM SPSTUD WHERE FAM = 'Белова'").toString(), u"123-456-789 02");
    }
}

TEST_F(RealFiles, ImportedGradesAndPlanRowsComeAfterTheirOwnersRowsAndMoveNoOtherRow)
{
    // Иванов's grade was moved below rows since deleted; Петров's key equals the next grade's key.
    insert("INSERT INTO EXAM (ID, IDD, SORT) VALUES (?, ?, 9)", {ivanov, maths});
    insert("INSERT INTO EXAM (ID, IDD, SORT) VALUES (?, ?, 1)", {lee, maths});
    insert("INSERT INTO SPSTUD (IDG, FAM, IM) VALUES (?, 'Орлов', 'Олег')", {group});
    const qint64 petrov = insert("INSERT INTO SPSTUD (IDG, FAM, IM) VALUES (?, 'Петров', 'Пётр')", {group});
    insert("INSERT INTO EXAM (ID, IDD, SORT) VALUES (?, ?, 1)", {petrov, maths});
    ASSERT_EQ(petrov, 4);
    insert("INSERT INTO SPNAGR (IDG, IDD, SORT) VALUES (?, ?, 7)", {group, maths});
    const auto orderOf = [this](const char* sql, const sql::Params& params) {
        QStringList order;
        for (const sql::Row& row : db().select(sql, params))
            order.append(row.isNull(u"SORT") ? QStringLiteral("Null")
                                             : QString::number(row.integer(u"SORT")));
        return order.join(u',');
    };

    app.state().officeKind = OfficeKind::MicrosoftOffice;
    EXPECT_EQ(importFile(write("итоговые.xls", {{"Итоговые оценки"},
                                                {"Студент: Иванов Иван Иванович"},
                                                {"Дисциплина", "Итоговая оценка"},
                                                {"История", "5"},
                                                {"Математика", "4"}}),
                         Table::Grades),
              u"Строк к добавлению: 2");
    EXPECT_EQ(orderOf("SELECT SORT FROM EXAM WHERE ID = ? ORDER BY IDE", {ivanov}), u"9,10,11");
    EXPECT_EQ(orderOf("SELECT SORT FROM EXAM WHERE ID <> ? ORDER BY IDE", {ivanov}), u"1,1");

    EXPECT_EQ(importFile(write("план.xls", {{"Учебная группа", "Дисциплина"}, {"ИС-41", "История"}}),
                         Table::StudyPlans),
              u"Строк к добавлению: 1");
    EXPECT_EQ(orderOf("SELECT SORT FROM SPNAGR WHERE IDG = ? ORDER BY IDN", {group}), u"7,8");
}

TEST_F(RealFiles, AnEmptyOrMissingListCellStoresTheValueOfAnUnlistedText)
{
    const struct
    {
        Table table;
        office::Grid rows;
        const char* stored; // the rows' values of the list field, in key order
        const char* query;
    } cases[] = {
        {Table::Disciplines,
         {{"Наименование", "Тип"}, {"Химия", QVariant()}, {"Физика", "Экзамен"}},
         "0,2",
         "SELECT ifnull(isNotPred, 'Null') FROM SPPRED WHERE NAIM IN ('Химия', 'Физика') ORDER BY IDD"},
        {Table::Disciplines,
         {{"Наименование"}, {"Биология"}},
         "0",
         "SELECT ifnull(isNotPred, 'Null') FROM SPPRED WHERE NAIM = 'Биология'"},
        {Table::StudyPlans,
         {{"Учебная группа", "Дисциплина"}, {"ИС-41", "История"}},
         "0",
         "SELECT ifnull(Auto, 'Null') FROM SPNAGR"},
        {Table::Students,
         {{"Фамилия", "Имя"}, {"Орлов", "Павел"}},
         "186",
         "SELECT ifnull(gragd, 'Null') FROM SPSTUD WHERE FAM = 'Орлов'"},
        {Table::Groups,
         {{"Учебная группа"}, {"ТМ-13"}},
         "0,0",
         "SELECT ifnull(NamOblProfDpoG, 'Null') || ',' || ifnull(UkrDopG, 'Null') FROM SPGRUP WHERE NAIM = "
         "'ТМ-13'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        importFile(write("список.ods", c.rows), c.table);
        QStringList stored;
        for (const sql::Row& row : db().select(c.query))
            stored.append(row.value(0).toString());
        EXPECT_EQ(stored.join(u','), QString::fromUtf8(c.stored));
    }
}

TEST_F(RealFiles, RowsAreReadFromTheSheetThatWasInFrontWhenSaved)
{
    // An instructions sheet first, the rows on the second sheet, which was in front.
    const QString saved = QStringLiteral(GV_RESOURCES_DIR "/../tests/import/data/data-sheet-in-front.ods");
    const struct
    {
        const char* file;
        OfficeKind kind;
    } formats[] = {{"группы.xls", OfficeKind::MicrosoftOffice},
                   {"группы.xlsx", OfficeKind::MicrosoftOffice},
                   {"группы.ods", OfficeKind::LibreOffice}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.file);
        const QString path = app.path(QString::fromUtf8(format.file));
        office::Spreadsheet::open(test::sharedSuite(), saved).save(path);
        db().execute("DELETE FROM SPGRUP WHERE NAIM = 'ТМ-21'");
        app.state().officeKind = format.kind;
        EXPECT_EQ(importFile(path, Table::Groups), u"Строк к добавлению: 1");
        EXPECT_EQ(count("SELECT count(*) FROM SPGRUP WHERE NAIM = 'ТМ-21'"), 1);
    }
}

TEST_F(RealFiles, CancelWritesNothing)
{
    const QString path = write("группы.ods", {{"Учебная группа"}, {"ТМ-11"}});
    EXPECT_EQ(importFile(path, Table::Groups, false), u"Строк к добавлению: 1");
    EXPECT_EQ(count("SELECT count(*) FROM SPGRUP WHERE NAIM = 'ТМ-11'"), 0);
}

TEST_F(RealFiles, TheFileDialogOpensOnTheFilterLastUsed)
{
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    const QString path = write("группы.xls", {{"Учебная группа"}, {"ТМ-12"}});
    app.prompts().chosenFilter = 2; // "*.xls"
    importFile(path, Table::Groups, false);
    ASSERT_EQ(app.prompts().fileQueries.size(), 1u);
    EXPECT_EQ(app.prompts().fileQueries[0].filterIndex, 1);
    EXPECT_EQ(UserSettings(app.state()).text(setting::frmImpFltr), u"2");
    app.prompts().chosenFilter = 0;
    importFile(path, Table::Groups, false);
    ASSERT_EQ(app.prompts().fileQueries.size(), 2u);
    EXPECT_EQ(app.prompts().fileQueries[1].filterIndex, 2);
}

TEST_F(RealFiles, FilesThatCannotBeReadGetAClearMessageAndNoDialog)
{
    const QString damaged = app.path("повреждён.xls");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(3000, '\x5A'));
    file.close();
    const QString empty = app.path("пустой.xlsx");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString protectedFile =
        QStringLiteral(GV_RESOURCES_DIR "/../tests/platform/office/data/protected.xls");
    const QString noHeader = write("без заголовка.ods", {{"Ведомость"}, {"Иванов", "5"}});
    const QString blankSheet = write("чистый.ods", {{QVariant()}});
    const QString text = app.path("письмо.odt");
    {
        office::TextDocument letter = office::TextDocument::create(test::sharedSuite());
        letter.setText(QStringLiteral("Фамилия Имя"));
        letter.save(text);
    }
    const struct
    {
        QString path;
        const char* says;
    } cases[] = {
        {damaged, "повреждён"},
        {empty, "пуст"},
        {protectedFile, "защищён паролем"},
        {noHeader, "заголовочная строка таблицы не найдена"},
        {blankSheet, "нет данных для импорта"},
        {text, "не является электронной таблицей"},
        {app.path("нет такого.xls"), "Файл электронной таблицы не найден: "},
    };
    for (const auto& c : cases) {
        app.prompts().answerFile(c.path);
        runImport(app.state(), {.TableNo = toInt(Table::Students)});
        EXPECT_TRUE(app.prompts().lastText().contains(QString::fromUtf8(c.says)))
            << app.prompts().lastText().toStdString();
        app.prompts().clear();
    }
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 2);
}

TEST_F(RealFiles, TheFilledTemplateImportsIntoExactlyItsStudentsAndDisciplines)
{
    insert("INSERT INTO SPNAGR (IDG, IDD, CH, SORT, kursovaya) VALUES (?, ?, '72', 1, 0)", {group, maths});
    insert("INSERT INTO SPNAGR (IDG, IDD, CH, SORT, kursovaya) VALUES (?, ?, '', 2, -1)", {group, maths});
    insert("INSERT INTO SPNAGR (IDG, IDD, CH, SORT, kursovaya) VALUES (?, ?, '36', 3, 0)", {group, history});
    const qint64 disciplines = count("SELECT count(*) FROM SPPRED");
    const QString made = writeGradeTemplate(app.state(), group);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made.endsWith(u".xls"));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1u);

    // The teacher fills in the grades: Иванов in row 5, Ли in row 6, from column 4 on.
    const QString filled = app.path("ведомость.xls");
    {
        office::Spreadsheet book = office::Spreadsheet::open(test::sharedSuite(), made);
        const office::Grid sheet = book.usedData(0);
        EXPECT_TRUE(sheet[1][0].toString().contains(u"№ первой строки с ФИО 5, № последней строки с ФИО 6"));
        EXPECT_EQ(sheet[3][3].toString(), u"Математика");
        EXPECT_EQ(sheet[3][4].toString(), u"Математика (курсовая работа)");
        EXPECT_EQ(sheet[4][0].toString(), u"Иванов");
        book.setData(0, 4, 3, {{"5", "4", "3"}, {"отлично", QVariant(), "4"}});
        book.save(filled);
    }

    app.prompts().answerFile(filled);
    QString note;
    test::whenModalShown([&](QWidget* layout) {
        EXPECT_EQ(layout->objectName(), u"frmImportOzen");
        const std::pair<const char*, const char*> fields[] = {{"nom_str_fio", "5"}, {"Text1", "6"},
                                                              {"nom_st_fio", "1"},  {"Text3", "4"},
                                                              {"Text4", "4"},       {"Text5", "6"}};
        for (const auto& [name, value] : fields)
            test::typeInto(child<QLineEdit>(layout, name), value);
        click(child<QPushButton>(layout, "Ok"));
        test::whenModalShown([&](QWidget* dialog) {
            click(child<QPushButton>(dialog, "CheckIt"));
            note = child<QLabel>(dialog, "Label1")->text();
            click(child<QPushButton>(dialog, "OKButton"));
        });
    });
    runImport(app.state(), {.TableNo = statementImportBase, .ImportGroupId = group});
    QApplication::processEvents();
    EXPECT_EQ(note, u"Строк к добавлению: 5");
    EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 5.");
    EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ? AND kursovaya = -1 AND IDB = ?",
                    {ivanov, maths, gradeKind("4")}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ? AND IDD = ? AND CH = '36' AND IDB = ?",
                    {lee, history, gradeKind("4")}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM SPPRED"), disciplines); // none added
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), 2);
}

} // namespace
} // namespace gv::import

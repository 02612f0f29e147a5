#include "FileFixture.h"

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

using RealFiles = test::FileImportFixture;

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
        // Their SNILS are no real ones: both rows come in, with a word on their control numbers.
        EXPECT_TRUE(app.prompts().lastText().startsWith(u"Импортировано строк: 2.\n"));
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
                                                {"История", "отлично"},
                                                {"Математика", "хорошо"}}),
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

// A name that the database lacks (a slip, a Latin letter among Cyrillic ones) fails its row, and the
// message names the row of the sheet and the name; nothing is stored under no group or no line.
TEST_F(RealFiles, ARowNamingWhatTheDatabaseLacksFailsAndTheMessageNamesIt)
{
    insert("INSERT INTO SPGRUP (NAIM) VALUES ('В 31')"); // Cyrillic В
    app.state().officeKind = OfficeKind::LibreOffice;
    const office::Grid students{{"Учебная группа", "Фамилия", "Имя", "Документ об образовании"},
                                {"ИС-41", "Орлов", "Павел", "Аттестат о среднем общем образовании"},
                                {"Нет такой 99", "Белова", "Ирина"},
                                {"B 31", "Котов", "Иван"}, // Latin B
                                {"В 31", "Ким", "Ян", "Справка ниоткуда"},
                                {QVariant(), "Ли", "Ира"}};
    const QStringList says{"Строка 3: «Нет такой 99» (графа «Учебная группа»)",
                           "Строка 4: «B 31» (графа «Учебная группа»; в тексте есть латинские буквы)",
                           "Строка 5: «Справка ниоткуда» (графа «Документ об образовании»)"};
    const auto sawAll = [this](const QStringList& fragments) {
        for (const QString& fragment : fragments)
            EXPECT_TRUE(app.prompts().saw(fragment)) << fragment.toStdString() << "\n"
                                                     << app.prompts().texts().join(u'\n').toStdString();
    };

    EXPECT_EQ(importFile(write("студенты.ods", students), Table::Students), u"Строк к добавлению: 2");
    sawAll(says);
    EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 2.");
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM = 'Орлов' AND IDG = ? AND IDV > 0", {group}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM = 'Ли' AND IDG IS NULL"), 1); // no group given
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM IN ('Белова', 'Котов', 'Ким')"), 0);

    // "OK" without a check skips the same rows, and its message names them.
    app.prompts().clear();
    db().execute("DELETE FROM SPSTUD WHERE FAM IN ('Орлов', 'Ли')");
    EXPECT_EQ(importFile(write("студенты.ods", students), Table::Students, true, false),
              u"Строк: 5. Требуется проверка качества данных. Нажмите кнопку \"Проверка\".");
    sawAll(says);
    EXPECT_TRUE(app.prompts().lastText().startsWith(u"Импортировано строк: 2."));
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM IN ('Белова', 'Котов', 'Ким')"), 0);

    // Study-plan rows: the group and the line.
    app.prompts().clear();
    EXPECT_EQ(importFile(write("план.ods", {{"Учебная группа", "Дисциплина"},
                                            {"Нет такой 99", "История"},
                                            {"ИС-41", "Нет такой дисциплины"},
                                            {"ИС-41", "История"}}),
                         Table::StudyPlans),
              u"Строк к добавлению: 1");
    sawAll({"Строка 2: «Нет такой 99» (графа «Учебная группа»)",
            "Строка 3: «Нет такой дисциплины» (графа «Дисциплина»)"});
    EXPECT_EQ(count("SELECT count(*) FROM SPNAGR"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM SPNAGR WHERE IDG = ? AND IDD = ?", {group, history}), 1);
}

// A number formatted to show leading zeros comes in as it shows, in both families of formats.
TEST_F(RealFiles, NumbersComeInAsTheSheetShowsThem)
{
    const office::Grid rows{
        {"Фамилия", "Имя", "Регистрационный номер", "Серия, номер бланка", "СНИЛС", "Год окончания"},
        {"Орлов", "Павел", 123.0, 12345.0, 1234567890.0, 2019.0},
    };
    const std::vector<std::pair<office::CellRange, QString>> formats{
        {office::CellRange::cell(1, 2), QStringLiteral("00000")},
        {office::CellRange::cell(1, 3), QStringLiteral("0000000")},
        {office::CellRange::cell(1, 4), QStringLiteral("000-000-000 00")},
        // No leading zero to show: the number stays a number, whatever its grouping.
        {office::CellRange::cell(1, 5), QStringLiteral("#,##0")}};
    const struct
    {
        const char* file;
        OfficeKind kind;
    } families[] = {{"номера.ods", OfficeKind::LibreOffice},
                    {"номера.xlsx", OfficeKind::MicrosoftOffice},
                    {"номера.xls", OfficeKind::MicrosoftOffice}};
    for (const auto& family : families) {
        SCOPED_TRACE(family.file);
        db().execute("DELETE FROM SPSTUD WHERE FAM = 'Орлов'");
        app.state().officeKind = family.kind;
        EXPECT_EQ(importFile(write(QString::fromUtf8(family.file), rows, formats), Table::Students),
                  u"Строк к добавлению: 1");
        const auto orlov = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Орлов'");
        ASSERT_TRUE(orlov);
        EXPECT_EQ(orlov->text(u"REGNOM"), u"00123");
        EXPECT_EQ(orlov->text(u"REGNOMF"), u"123");
        EXPECT_EQ(orlov->text(u"DIPL"), u"0012345");
        EXPECT_EQ(orlov->text(u"snils"), u"012-345-678 90");
        EXPECT_EQ(orlov->integer(u"DocYr"), 2019);
    }
}

// With the blank register kept, a blank written without the blank between its series and number
// comes in as the register writes it; a number the register lacks stays as written.
TEST_F(RealFiles, ABlankOfTheRegisterComesInInTheRegistersForm)
{
    db().execute("UPDATE INF SET reestr = -1, IDT = 1");
    const qint64 receipt = insert("INSERT INTO BLANK_DOC (idt, tipDoc, vidDoc) VALUES (1, 1, 1)");
    for (const char* number : {"123456 0000004", "123457 0000004"})
        insert("INSERT INTO BLANK (IDBD, nomser, status) VALUES (?1, ?2, 0)",
               {receipt, QString::fromUtf8(number)});
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    const office::Grid rows{
        {"Фамилия", "Имя", "Серия, номер бланка", "Серии, номера бланков приложений"},
        {"Орлов", "Павел", "1234560000004", "123457 0000004"},
        {"Белова", "Ирина", "9999990000001", ""},
    };
    EXPECT_EQ(importFile(write(QStringLiteral("бланки.xlsx"), rows), Table::Students),
              u"Строк к добавлению: 2");
    EXPECT_EQ(db().scalar("SELECT DIPL || ' + ' || PRIL FROM SPSTUD WHERE FAM = 'Орлов'").toString(),
              u"123456 0000004 + 123457 0000004");
    EXPECT_EQ(db().scalar("SELECT DIPL FROM SPSTUD WHERE FAM = 'Белова'").toString(), u"9999990000001");
}

// A cell holding only a blank, however far from the table, costs the import nothing, and neither
// does a look given to cells beyond it.
TEST_F(RealFiles, BlanksFarFromTheTableAreNotRead)
{
    app.state().officeKind = OfficeKind::MicrosoftOffice;
    const QString path = app.path("двое.xlsx");
    {
        office::Spreadsheet book = office::Spreadsheet::create(test::sharedSuite());
        book.setData(0, 0, 0, {{"Фамилия", "Имя"}, {"Орлов", "Павел"}, {"Белова", "Ирина"}});
        book.setData(0, 1'048'575, 0, {{" "}}); // A1048576
        book.setData(0, 0, 1023, {{" "}});      // the last column the suite has
        book.format(0, {1000, 0, 1'048'575, 1023}, {.bold = true});
        book.save(path);
    }
    EXPECT_EQ(importFile(path, Table::Students), u"Строк к добавлению: 2");
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM IN ('Орлов', 'Белова')"), 2);
}

// A name written over two lines of its cell, or with a tab, is one line with one blank, and so are
// its datives; a note whose card offers several lines keeps them.
TEST_F(RealFiles, LineBreaksAndTabsInANameBecomeOneBlank)
{
    // (A tab does not outlive a trip through .ods.)
    const struct
    {
        const char* file;
        OfficeKind kind;
        const char* name;
    } families[] = {{"имена.ods", OfficeKind::LibreOffice, "Анна\nМария"},
                    {"имена.xlsx", OfficeKind::MicrosoftOffice, "Анна\tМария"}};
    for (const auto& family : families) {
        SCOPED_TRACE(family.file);
        db().execute("DELETE FROM SPSTUD WHERE FAM = 'Орлова'");
        app.state().officeKind = family.kind;
        const office::Grid rows{{"Фамилия", "Имя", "Отчество", "Дополнительные сведения"},
                                {"Орлова", family.name, "Стр \nока", "Сирота\r\nс 2010"}};
        EXPECT_EQ(importFile(write(QString::fromUtf8(family.file), rows), Table::Students),
                  u"Строк к добавлению: 1");
        const auto orlova = db().first("SELECT * FROM SPSTUD WHERE FAM = 'Орлова'");
        ASSERT_TRUE(orlova);
        EXPECT_EQ(orlova->text(u"IM"), u"Анна Мария");
        EXPECT_EQ(orlova->text(u"OTCH"), u"Стр ока");
        EXPECT_FALSE(orlova->text(u"OtchD").contains(u'\n'));
        EXPECT_FALSE(orlova->text(u"ImD").contains(u'\t'));
        EXPECT_EQ(orlova->text(u"DOPOL"), u"Сирота с 2010");
    }
    // The groups' note has a card of several lines: its lines stay.
    importFile(write("группы.ods", {{"Учебная группа", "Примечание"}, {"ТМ-14", "первая\nвторая"}}),
               Table::Groups);
    EXPECT_EQ(db().scalar("SELECT MEMO FROM SPGRUP WHERE NAIM = 'ТМ-14'").toString(), u"первая\nвторая");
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

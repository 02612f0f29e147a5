#include "spreadsheets/BlankBookEntry.h"
#include "spreadsheets/ColumnChooser.h"
#include "spreadsheets/ListPrintout.h"
#include "spreadsheets/RegisterExports.h"
#include "spreadsheets/SheetWriter.h"

#include "core/Tables.h"
#include "core/TextRoutines.h"
#include "frdo/RegisterFills.h"
#include "frdo/StudentCard.h"
#include "platform/office/Spreadsheet.h"
#include "platform/sql/Database.h"
#include "recordcard/DateBox.h"
#include "studentcard/StudentEditor.h"
#include "support/ExcelFile.h"
#include "support/Office.h"
#include "support/SheetReader.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextStream>

namespace gv::test {
namespace {

using namespace gv::spreadsheets;

TEST(SheetRules, CellsAreNumbersOnlyWhenPlainAndShort)
{
    const std::pair<const char*, QVariant> cases[] = {
        {"123456", 123456.0},
        {"1234567", QStringLiteral("1234567")},
        {"012", QStringLiteral("012")},
        {"0000001", QStringLiteral("0000001")},
        {"12,5", 12.5},
        {"=1+1", QStringLiteral("=1+1")},
        {"28.06.2020", QStringLiteral("28.06.2020")},
        {"АБ-12", QStringLiteral("АБ-12")},
        {"", QString()},
        {"два\r\nслова", QStringLiteral("два слова")},
    };
    for (const auto& [text, expected] : cases) {
        const QVariant cell = sheetCell(QString::fromUtf8(text));
        EXPECT_EQ(cell.metaType(), expected.metaType()) << text;
        EXPECT_EQ(cell.toString(), expected.toString()) << text;
    }
}

TEST(SheetRules, FirstFreeNameCountsFromOne)
{
    QTemporaryDir dir;
    EXPECT_EQ(firstFreeFileName(dir.path(), QStringLiteral("Книга"), QStringLiteral("xls")),
              dir.filePath(QStringLiteral("Книга.xls")));
    for (const char* name : {"Книга.xls", "Книга (1).xls"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(firstFreeFileName(dir.path(), QStringLiteral("Книга"), QStringLiteral("xls")),
              dir.filePath(QStringLiteral("Книга (2).xls")));
    EXPECT_EQ(safeName(QStringLiteral("Книга - Фильтр по рег.номеру: 1-9")),
              QStringLiteral("Книга - Фильтр по рег.номеру 1-9"));
}

TEST(SheetRules, OfferedPositionsFollowTheBoxes)
{
    const QStringList offer = columnOffer({QStringLiteral("А"), QString(), QStringLiteral("Б")});
    EXPECT_EQ(printedPositions(offer, QStringLiteral("101")), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(printedPositions(offer, QStringLiteral("0")), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(printedPositions(offer, QStringLiteral("1111111")),
              (std::vector<bool>{true, true, false, true}));
}

class Writer : public SampleDatabaseFixture
{
protected:
    void SetUp() override
    {
        SampleDatabaseFixture::SetUp();
        app.state().office = &sharedSuite();
        QDir(app.folder()).mkpath(QStringLiteral("Документы"));
    }
};

TEST_F(Writer, ATableWiderThanTheFormatIsReportedNotCut)
{
    SheetContent content;
    content.title = content.baseName = QStringLiteral("Широкая");
    for (int c = 0; c < 300; ++c)
        content.columns.push_back({QString::number(c)});
    content.rows.push_back(QStringList(300, QStringLiteral("x")));
    EXPECT_TRUE(writeSheet(app.state(), content).isEmpty());
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Таблица не помещается на лист: 301 граф")));
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Документы"))).isEmpty());
    // The other family takes it.
    app.prompts().clear();
    app.state().officeKind = OfficeKind::LibreOffice;
    const QString path = writeSheet(app.state(), content);
    ASSERT_FALSE(path.isEmpty());
    const office::Grid cells = office::Spreadsheet::open(sharedSuite(), path).usedData(0);
    EXPECT_EQ(cells[3].size(), 301);
    EXPECT_EQ(cells[4][300].toString(), QStringLiteral("x"));
}

TEST_F(Writer, PrintoutsAreLandscapeAtFullSizeWithWrappedCaptionsInBothFamilies)
{
    SheetContent content;
    content.title = content.baseName = QStringLiteral("Книга");
    content.columns = {{QStringLiteral("Регистрационный номер"), Align::Left, 2000},
                       {QStringLiteral("Фамилия"), Align::Left, 3000}};
    content.rows = {{QStringLiteral("1"), QStringLiteral("Иванов")}};
    for (const OfficeKind kind : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice}) {
        SCOPED_TRACE(static_cast<int>(kind));
        app.state().officeKind = kind;
        const QString path = writeSheet(app.state(), content);
        ASSERT_FALSE(path.isEmpty());
        auto book = office::Spreadsheet::open(sharedSuite(), path);
        EXPECT_EQ(
            book.pageSetup(0),
            (office::PageSetup{.landscape = true, .footer = QStringLiteral("Страница {page} из {pages}")}));
        EXPECT_EQ(book.formatOf(0, 3, 1).wrap, true);
    }
}

// A printout ends with one message naming its file; one that no program opens is named with its
// path, and the suite that wrote it is not blamed.
TEST_F(Writer, AFileNoProgramOpensIsNamedWithItsPath)
{
    SheetContent content;
    content.title = content.baseName = QStringLiteral("Группы");
    content.columns = {{QStringLiteral("Группа")}};
    content.rows = {{QStringLiteral("Б 31")}};
    for (const bool opens : {true, false}) {
        app.prompts().clear();
        app.desktop().result = opens;
        const QString path = writeSheet(app.state(), content);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo(path).isFile());
        ASSERT_EQ(app.prompts().texts().size(), 1) << app.prompts().texts().join(u'|').toStdString();
        const QString text = app.prompts().lastText();
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Печатная форма справочника выполнена и сохранена в файле \"") +
                            QFileInfo(path).fileName() + QStringLiteral("\".")));
        EXPECT_EQ(text.contains(QStringLiteral("Файл сохранен: ") + path + u'\n'), !opens);
        EXPECT_EQ(text.contains(QStringLiteral("нет программы, которая открывает")), !opens);
        EXPECT_FALSE(text.contains(QStringLiteral("не может загрузиться")));
    }
}

// A students list printed in both formats and read back by another reader: every value whole,
// numbers, dates and texts as the same kinds of cell.
TEST_F(Writer, AListShowsEveryValueWholeWithTheSameCellKindsInBothFamilies)
{
    const ListPrintRequest request{
        .tableNo = toInt(Table::Students),
        .caption = QStringLiteral("Студенты"),
        .numberWidth = 4,
        .columns = {{.title = QStringLiteral("Фамилия"), .excelWidth = 14},
                    {.title = QStringLiteral("Специальность"), .excelWidth = 14},
                    {.title = QStringLiteral("СНИЛС"), .excelWidth = 8},
                    {.title = QStringLiteral("Рег. номер"), .align = Align::Right, .excelWidth = 8},
                    {.title = QStringLiteral("Дата рождения"), .align = Align::Centre, .excelWidth = 12}},
        .rows = {{QStringLiteral("Мухаметзянова-Преображенская"),
                  QStringLiteral("23.01.06 Машинист дорожных и строительных машин"),
                  QStringLiteral("111-111-111 11"), QStringLiteral("1234"), QStringLiteral("05.03.2002")},
                 {QStringLiteral("Иванов"), QStringLiteral("Бухгалтер"), QStringLiteral("222-222-222 22"),
                  QStringLiteral("0012"), QStringLiteral("17.09.2001")}},
        .selected = {false, false},
        .hasFilter = false,
        .filterText = std::nullopt,
        .parent = nullptr};
    std::map<OfficeKind, std::vector<QString>> kinds;
    for (const OfficeKind office : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice}) {
        SCOPED_TRACE(static_cast<int>(office));
        app.state().officeKind = office;
        whenModalShown(
            [](QWidget* chooser) { click(child<QPushButton>(chooser, QStringLiteral("OKButton"))); });
        const QString path = printList(app.state(), request);
        ASSERT_FALSE(path.isEmpty());
        int values = 0;
        for (const ReadCell& cell : readSheetElsewhere(path)) {
            if (cell.row < 4)
                continue;
            ++values;
            kinds[office].push_back(cell.kind);
            if (cell.text.size() * 1.4 > cell.columnWidth) {
                EXPECT_TRUE(cell.wraps) << cell.text.toStdString() << " in " << cell.columnWidth << " mm";
            }
        }
        EXPECT_EQ(values, 12);
    }
    EXPECT_EQ(kinds[OfficeKind::LibreOffice], kinds[OfficeKind::MicrosoftOffice]);
    const std::vector<QString> expected{QStringLiteral("number"), QStringLiteral("text"),
                                        QStringLiteral("text"),   QStringLiteral("text"),
                                        QStringLiteral("number"), QStringLiteral("date")};
    ASSERT_EQ(kinds[OfficeKind::MicrosoftOffice].size(), 12);
    EXPECT_EQ(std::vector<QString>(kinds[OfficeKind::MicrosoftOffice].begin(),
                                   kinds[OfficeKind::MicrosoftOffice].begin() + 6),
              expected);
    EXPECT_EQ(kinds[OfficeKind::MicrosoftOffice][9], QStringLiteral("text")) << "0012 keeps its zeros";
}

// A list printout in the Microsoft family: the saved .xls counts each column's width in the
// list's characters, and its outer frame is medium over the thin lines inside.
TEST_F(Writer, XlsWidthsAreTheListsCharactersAndTheFrameIsMedium)
{
    const ListPrintRequest request{.tableNo = toInt(Table::Groups),
                                   .caption = QStringLiteral("Учебные группы"),
                                   .numberWidth = 4,
                                   .columns = {{.title = QStringLiteral("Наименование"), .excelWidth = 30},
                                               {.title = QStringLiteral("Курс"), .excelWidth = 12.5}},
                                   .rows = {{QStringLiteral("Б 31"), QStringLiteral("3")},
                                            {QStringLiteral("Тр 1"), QStringLiteral("1")}},
                                   .selected = {false, false},
                                   .hasFilter = false,
                                   .filterText = std::nullopt,
                                   .parent = nullptr};
    whenModalShown([](QWidget* chooser) { click(child<QPushButton>(chooser, QStringLiteral("OKButton"))); });
    const QString path = printList(app.state(), request);
    ASSERT_TRUE(path.endsWith(QStringLiteral(".xls")));
    const std::map<int, double> widths = xlsColumnWidths(path);
    ASSERT_TRUE(widths.contains(2));
    EXPECT_NEAR(widths.at(0), 4, 0.1);
    EXPECT_NEAR(widths.at(1), 30, 0.1);
    EXPECT_NEAR(widths.at(2), 12.5, 0.1);

    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), path);
    for (const office::CellRange& range : {office::CellRange{3, 0, 3, 2}, office::CellRange{4, 0, 5, 2}}) {
        const office::Borders frame = book.borders(0, range);
        ASSERT_TRUE(frame.inner);
        EXPECT_GT(frame.outer, *frame.inner) << "the frame was saved as thin";
    }
}

TEST_F(Writer, ChooserKeepsTheChoiceAndPagesThroughLongOffers)
{
    QStringList captions;
    for (int i = 1; i <= 40; ++i)
        captions.append(QStringLiteral("Графа %1").arg(i));
    const QStringList offer = columnOffer(captions);
    ColumnChooser chooser(app.state(), offer, setting::listColumns(3));
    auto* back = chooser.findChild<QPushButton*>(QStringLiteral("Cmd1_0"));
    auto* forward = chooser.findChild<QPushButton*>(QStringLiteral("Cmd1_1"));
    EXPECT_FALSE(back->isEnabled()) << "the first page";
    click(forward);
    EXPECT_EQ(chooser.page(), 1) << "41 positions: pages 0 and 1";
    EXPECT_FALSE(forward->isEnabled()) << "the last page";
    EXPECT_TRUE(back->isEnabled());
    click(chooser.findChild<QPushButton*>(QStringLiteral("Отметить_0")));
    chooser.findChild<QCheckBox*>(QStringLiteral("Ch1_2"))->setChecked(true);
    click(chooser.findChild<QPushButton*>(QStringLiteral("OKButton")));
    const QString mask = UserSettings(app.state()).text(setting::listColumns(3));
    EXPECT_EQ(mask, QStringLiteral("001") + QString(38, u'0'));
    ColumnChooser again(app.state(), offer, setting::listColumns(3));
    EXPECT_EQ(again.mask(), mask);
}

class Exports : public Writer
{
protected:
    static QStringList fileLines(const QString& name)
    {
        QFile file(QStringLiteral(GV_RESOURCES_DIR "/classifiers/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            lines.append(in.readLine());
        return lines;
    }
};

TEST_F(Exports, FrdoRowsFollowTheRegisterForm)
{
    db().execute("UPDATE SPSTUD SET dateCO = '2020-01-01', nomCO = '77', dateOrig = '2020-02-02' WHERE FAM = "
                 "'Примерова'");
    const QString path = runExport(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Документы/ФРДО.xlsx")));
    EXPECT_TRUE(app.desktop().openedFiles.contains(path));
    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), path);
    EXPECT_EQ(book.sheetNames(), QStringList{QStringLiteral("Шаблон")});
    const office::Grid cells = book.usedData(0);
    const QStringList captions = fileLines(QStringLiteral("frdo-columns-spo.txt"));
    ASSERT_EQ(cells[0].size(), captions.size());
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(cells[0][c].toString(), captions[c]) << c;
    auto column = [&](const char* caption) {
        return static_cast<int>(captions.indexOf(QString::fromUtf8(caption)));
    };
    int row = -1;
    for (int r = 1; r < cells.size(); ++r)
        if (cells[r][column("Фамилия получателя")].toString() == u"Примерова")
            row = r;
    ASSERT_GT(row, 0);
    const QVariantList& line = cells[row];
    EXPECT_EQ(line[column("Наименование документа")].toString(), QStringLiteral("Диплом"));
    EXPECT_EQ(line[column("Серия документа")].toString(), QStringLiteral("123456"));
    EXPECT_EQ(line[column("Номер документа")].toString(), QStringLiteral("0000001"));
    EXPECT_EQ(line[column("Дата выдачи")].toString(), QStringLiteral("28.06.2020"));
    EXPECT_EQ(line[column("Дата рождения получателя")].toString(), QStringLiteral("14.03.2001"));
    EXPECT_EQ(line[column("Пол получателя")].toString(), QStringLiteral("Жен"));
    EXPECT_EQ(line[column("СНИЛС")].toString(), QStringLiteral("111-111-111 11"));
    EXPECT_EQ(line[column("Наличие договора о целевом обучении")].toString(), QStringLiteral("Нет"));
    EXPECT_TRUE(line.value(column("Дата заключения договора о целевом обучении")).toString().isEmpty());
    EXPECT_TRUE(line.value(column("Номер  договора о целевом обучении")).toString().isEmpty());
    EXPECT_TRUE(line.value(column("Дата выдачи (оригинала)")).toString().isEmpty());
    // The citizenship is its code, a text of digits.
    EXPECT_EQ(line[column("Гражданство получателя (код страны по ОКСМ)")].metaType().id(),
              QMetaType::QString);
}

// The series and number leave as the register tab shows them, however the blank was typed.
TEST_F(Exports, SeriesAndNumberAreSplitAsTheRegisterTabSplitsThem)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"123456 0000004", "123456", "0000004"},
        {"1234560000004", "123456", "0000004"},
        {" 123456 0000004", "123456", "0000004"},
        {"12345", "12345", ""},
    };
    for (const auto& [stored, series, number] : cases) {
        db().execute("UPDATE SPSTUD SET kodDoc = ? WHERE FAM = 'Примерова'", {QString::fromUtf8(stored)});
        const ExportRows rows =
            exportRows(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31));
        const qsizetype surname = rows.captions.indexOf(QStringLiteral("Фамилия получателя"));
        const auto line = std::find_if(rows.rows.begin(), rows.rows.end(),
                                       [&](const QStringList& l) { return l[surname] == u"Примерова"; });
        ASSERT_NE(line, rows.rows.end());
        EXPECT_EQ((*line)[rows.captions.indexOf(QStringLiteral("Серия документа"))],
                  QString::fromUtf8(series))
            << stored;
        EXPECT_EQ((*line)[rows.captions.indexOf(QStringLiteral("Номер документа"))],
                  QString::fromUtf8(number))
            << stored;
    }
}

TEST_F(Exports, AnExportNoProgramOpensIsNamedWithItsPath)
{
    app.desktop().result = false;
    const QString path = runExport(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Файл сохранен: ") + path + u'\n'));
}

// The export shows its progress and can be stopped: no file is written, and the user is told so.
TEST_F(Exports, AStoppedExportWritesNoFileAndSaysSo)
{
    app.prompts().stopAtStep = 2;
    EXPECT_TRUE(
        runExport(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31)).isEmpty());
    ASSERT_EQ(app.prompts().progressRuns.size(), 1);
    EXPECT_TRUE(app.prompts().progressRuns[0].stoppable);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Выгрузка остановлена: файл выгрузки не создан."));
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Документы"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());
}

// Many documents of the period left out of the file: the message names the first and how many more,
// so that it stays on the screen; the log names every one with the reason.
TEST_F(Exports, ManyLeftOutDocumentsKeepTheMessageShortAndTheLogNamesEach)
{
    for (int i = 1; i <= 20; ++i)
        db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) VALUES (1, 'Неучтённый', ?, ?)",
                     {QStringLiteral("Имя%1").arg(i, 2, 10, QChar(u'0')), 900 + i});
    ASSERT_FALSE(
        runExport(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31)).isEmpty());
    const QString text = app.prompts().lastText();
    const QStringList lines = text.split(QStringLiteral("выданные за период:\n")).value(1).split(u'\n');
    ASSERT_EQ(lines.size(), 9) << text.toStdString();
    EXPECT_EQ(lines[0],
              QStringLiteral("Неучтённый Имя01 (Б 31): не заполнен регистрационный номер на вкладке "
                             "\"ФРДО\""));
    EXPECT_EQ(lines[8], QStringLiteral("... и еще 12 (полный список - в журнале программы)"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(app.logText().contains(
            QStringLiteral("Неучтённый Имя%1 (Б 31): не заполнен").arg(i, 2, 10, QChar(u'0'))))
            << i;
}

TEST_F(Exports, EmptyPeriodWritesNoFileAndDigitalAddsItsColumns)
{
    EXPECT_TRUE(runExport(app.state(), RegisterExport::Po, QDate(2030, 1, 1), QDate(2030, 12, 31)).isEmpty());
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("не найдено ни одного выданного документа")));
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Документы"))).isEmpty());

    const ExportRows digital =
        exportRows(app.state(), RegisterExport::Digital, QDate(2020, 1, 1), QDate(2020, 12, 31));
    const QStringList frdo = fileLines(QStringLiteral("frdo-columns-spo.txt"));
    ASSERT_EQ(digital.captions.size(), frdo.size() + 6);
    EXPECT_EQ(digital.captions.mid(0, frdo.size()), frdo);
    EXPECT_EQ(digital.captions.mid(frdo.size(), 3),
              (QStringList{"Электронная почта получателя", "На ЕПГУ", "Основание приема"}));
    const QString name = db().scalar("SELECT NAIM FROM INF").toString();
    ASSERT_FALSE(digital.rows.empty());
    EXPECT_EQ(digital.rows[0][frdo.size() + 1], QStringLiteral("Нет"));
    EXPECT_EQ(digital.rows[0][frdo.size() + 3], name);
}

// The upload's dialog is named for its export, wide enough for its name, offers the year of the latest
// document it would take until a period has been confirmed, and stays open after a period without documents.
TEST_F(Exports, TheUploadDialogNamesItsExportOffersItsYearAndStaysForAnotherPeriod)
{
    const std::pair<RegisterExport, const char*> titles[] = {
        {RegisterExport::Frdo, "Выгрузка сведений для ФРДО"},
        {RegisterExport::Dpo, "Выгрузка сведений для ФРДО ДПО"},
        {RegisterExport::Po, "Выгрузка сведений для ФРДО ПО"},
        {RegisterExport::Digital, "Выгрузка сведений для реестра цифровых документов"}};
    for (const auto& [kind, title] : titles) {
        ExportDialog shown(app.state(), kind);
        EXPECT_EQ(shown.windowTitle(), QString::fromUtf8(title));
        // Its title bar holds the title whole.
        shown.show();
        EXPECT_GT(shown.width(), shown.fontMetrics().horizontalAdvance(shown.windowTitle())) << title;
    }

    db().execute("UPDATE SPSTUD SET datDoc = '2021-07-01' WHERE FAM = 'Примерова'");
    ExportDialog dialog(app.state(), RegisterExport::Frdo);
    EXPECT_EQ(dialog.firstDay()->date(), QDate(2021, 1, 1));
    EXPECT_EQ(dialog.lastDay()->date(), QDate(2021, 12, 31));
    dialog.show();
    typeDate(dialog.firstDay(), QStringLiteral("01.01.2030"));
    typeDate(dialog.lastDay(), QStringLiteral("31.12.2030"));
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("не найдено ни одного выданного документа")));
    EXPECT_TRUE(dialog.isVisible());
    typeDate(dialog.firstDay(), QStringLiteral("01.01.2020"));
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_FALSE(dialog.written().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    // The confirmed period is offered next time.
    ExportDialog next(app.state(), RegisterExport::Frdo);
    EXPECT_EQ(next.firstDay()->date(), QDate(2020, 1, 1));
    EXPECT_EQ(next.lastDay()->date(), QDate(2030, 12, 31));
}

TEST_F(Exports, EachExportHasItsFormsColumnsAndItsOwnStudents)
{
    struct Case
    {
        RegisterExport kind;
        const char* file;
        const char* surname; // the one sample student of 2020 whose tab this is
        const char* column;
        const char* value;
    };
    const Case cases[] = {
        {RegisterExport::Dpo, "frdo-columns-dpo.txt", "Учебнова", "Регистрационный номер", "1"},
        {RegisterExport::Po, "frdo-columns-po.txt", "Практикова", "Вид документа",
         "Свидетельство о профессии рабочего, должности служащего"},
    };
    for (const Case& c : cases) {
        const ExportRows rows = exportRows(app.state(), c.kind, QDate(2020, 1, 1), QDate(2024, 12, 31));
        const QStringList captions = fileLines(QString::fromLatin1(c.file));
        EXPECT_EQ(rows.captions, captions) << c.file;
        ASSERT_EQ(rows.rows.size(), 1u) << c.file;
        const QStringList& line = rows.rows[0];
        EXPECT_EQ(line[captions.indexOf(QStringLiteral("Фамилия получателя"))], QString::fromUtf8(c.surname));
        EXPECT_EQ(line[captions.indexOf(QString::fromUtf8(c.column))], QString::fromUtf8(c.value));
        EXPECT_EQ(line.size(), captions.size());
    }
}

TEST_F(Exports, OnlyTheGroupsMarkedForTheRegisterAreExported)
{
    struct Case
    {
        RegisterExport kind;
        const char* surname; // a sample student of 2020 whose tab this export takes
        qint64 group;
    };
    const Case cases[] = {
        {RegisterExport::Frdo, "Примерова", 1},
        {RegisterExport::Digital, "Примерова", 1},
        {RegisterExport::Dpo, "Учебнова", 5},
        {RegisterExport::Po, "Практикова", 4},
    };
    const auto surnames = [this](RegisterExport kind) {
        const ExportRows rows = exportRows(app.state(), kind, QDate(2020, 1, 1), QDate(2024, 12, 31));
        const qsizetype column = rows.captions.indexOf(QStringLiteral("Фамилия получателя"));
        QStringList names;
        for (const QStringList& line : rows.rows)
            names << line.value(column);
        return names;
    };
    for (const Case& c : cases) {
        db().execute("UPDATE SPGRUP SET frdo = -1");
        EXPECT_TRUE(surnames(c.kind).contains(QString::fromUtf8(c.surname))) << c.surname;
        db().execute("UPDATE SPGRUP SET frdo = 0 WHERE IDG = ?", {c.group});
        EXPECT_FALSE(surnames(c.kind).contains(QString::fromUtf8(c.surname))) << c.surname;
    }
    // A period whose only documents are of unmarked groups writes no file.
    db().execute("UPDATE SPGRUP SET frdo = 0");
    EXPECT_TRUE(
        runExport(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2024, 12, 31)).isEmpty());
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("не найдено ни одного выданного документа")));
}

// The card's register tabs, filled and saved as "Заполнить" and OK do, and their upload rows: a
// confirmation nobody chose goes out as the card shows it, a rank "Нет" as no rank, and a driving
// school's row is its own certificate's even where a certificate of profession's number was typed.
TEST_F(Exports, TheUploadRowsCarryWhatTheCardShows)
{
    db().execute("UPDATE SPGRUP SET frdo = -1 WHERE IDG = 6");
    db().execute("UPDATE SPSTUD SET regnomSvid = '5', seriasvid = '123456 0000001', "
                 "seriasvidauto = '654321 0000002' WHERE ID = 6");
    db().execute("UPDATE SPSTUD SET utrFRDOPO = 0, obmFRDOPO = NULL, UkrFRDOPO = 1 WHERE ID = 5");
    db().execute("UPDATE SPSTUD SET utrDPO = 0, obmDPO = 0 WHERE ID = 4");
    struct Case
    {
        qint64 student, group;
        student::TabSet tab;
        RegisterExport kind;
        std::vector<std::pair<const char*, const char*>> columns; // the card's caption, the upload's
        std::vector<std::pair<const char*, const char*>> values;  // the upload's column and value
    };
    const Case cases[] = {
        {5,
         4,
         student::TabSet::FrdoPo,
         RegisterExport::Po,
         {{"! Подтверждение утраты", "Подтверждение утраты"},
          {"! Подтверждение обмена", "Подтверждение обмена"}},
         {{"Присвоенный квалификационный разряд, класс, категория (при наличии)", ""}}},
        {4,
         5,
         student::TabSet::FrdoDpo,
         RegisterExport::Dpo,
         {{"! Подтверждение утраты", "Подтверждение утраты"},
          {"! Подтверждение обмена", "Подтверждение обмена"}},
         {}},
        {6,
         6,
         student::TabSet::FrdoPo,
         RegisterExport::Po,
         {{"! Регистрационный номер", "Регистрационный номер"},
          {"Серия документа", "Серия документа"},
          {"Номер документа", "Номер документа"}},
         {{"Регистрационный номер", "2"}, {"Серия документа", "654321"}, {"Номер документа", "0000002"}}},
    };
    for (const Case& c : cases) {
        student::StudentEditor card(
            app.state(),
            CardRequest{.TableNo = Table::Students, .CurrentRecordId = c.student, .CurrentGroupId = c.group},
            &frdo::registerFills());
        ASSERT_TRUE(card.load());
        ASSERT_TRUE(card.fillRegisterTab(c.tab, false));
        card.write(true);
        const ExportRows rows = exportRows(app.state(), c.kind, QDate(2020, 1, 1), QDate(2024, 12, 31));
        const QString surname = db().scalar("SELECT FAM FROM SPSTUD WHERE ID = ?", {c.student}).toString();
        const auto line = std::find_if(rows.rows.begin(), rows.rows.end(), [&](const QStringList& row) {
            return row.value(rows.captions.indexOf(QStringLiteral("Фамилия получателя"))) == surname;
        });
        ASSERT_NE(line, rows.rows.end()) << surname.toStdString();
        const auto at = [&](const char* caption) {
            return line->value(rows.captions.indexOf(QString::fromUtf8(caption)));
        };
        for (const auto& [field, column] : c.columns) {
            const QString shown = card.text(c.tab, card.field(c.tab, QString::fromUtf8(field)));
            EXPECT_FALSE(shown.isEmpty()) << surname.toStdString() << ": " << field;
            EXPECT_EQ(at(column), shown) << surname.toStdString() << ": " << column;
        }
        for (const auto& [column, value] : c.values)
            EXPECT_EQ(at(column), QString::fromUtf8(value)) << surname.toStdString() << ": " << column;
    }
}

// A group of vocational training filled as a group: each imported certificate takes the group's date
// as the card's button gives it and the hours of the plan's total, and is uploaded; an issued
// document the upload leaves out is named with the reason, in every upload.
TEST_F(Exports, TheGroupFillUploadsEveryCertificateAndTheUploadNamesWhatItLeavesOut)
{
    db().execute(
        "INSERT INTO SPGRUP (IDO, NAIM, IDF, Dat, frdo, IDX) VALUES (2, 'ПО 5', 1, '2026-06-26', -1, 1)");
    const qint64 group = db().lastInsertId();
    db().execute(
        "INSERT INTO SPNAGR (SORT, IDG, IDD, CH) VALUES (1, ?1, (SELECT IDD FROM SPPRED WHERE NAIM = "
        "'Итого'), '480')",
        {group});
    for (const auto& [surname, number] : {std::pair{"Токарев", "1"}, std::pair{"Слесарева", "2"}})
        db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, regnomSvid, seriasvid) VALUES (?, ?, 'Имя', ?, ?)",
                     {group, QString::fromUtf8(surname), QString::fromUtf8(number),
                      QStringLiteral("123456 000010") + QString::fromUtf8(number)});
    app.prompts().answer(Answer::Yes); // only the missing data
    frdo::fillGroupFrdo(app.state(), group, frdo::GroupTabs::All);
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Данные на вкладках")))
        << app.prompts().lastText().toStdString();
    const auto held = [this](const char* surname, const char* column) {
        return db().scalar(std::string("SELECT ") + column + " FROM SPSTUD WHERE FAM = ?",
                           {QString::fromUtf8(surname)});
    };
    EXPECT_EQ(held("Токарев", "datesvid").toDate(), QDate(2026, 6, 26));
    EXPECT_EQ(held("Токарев", "srokObFRDOPO").toString(), QStringLiteral("480"));
    EXPECT_TRUE(held("Токарев", "REGNOMfrdo").isNull());
    // Imported after the fill: issued, not described.
    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, regnomSvid) VALUES (?, 'Вальцов', 'Имя', '3')", {group});

    app.prompts().clear();
    const QString path = runExport(app.state(), RegisterExport::Po, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_FALSE(path.isEmpty()) << app.prompts().lastText().toStdString();
    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), path);
    const office::Grid cells = book.usedData(0);
    book.close();
    ASSERT_EQ(cells.size(), 3) << "the captions and both certificates";
    const qsizetype hours =
        fileLines(QStringLiteral("frdo-columns-po.txt")).indexOf(QStringLiteral("Срок обучения, часов"));
    ASSERT_GE(hours, 0);
    EXPECT_EQ(cells[1][hours].toString(), QStringLiteral("480"));
    EXPECT_TRUE(app.prompts().lastText().endsWith(
        QStringLiteral("Не выгружены документы студентов, выданные за период:\nВальцов Имя (ПО 5): не "
                       "заполнен регистрационный номер на вкладке \"ФРДО ПО\"")))
        << app.prompts().lastText().toStdString();

    // A register tab of a diploma the student holds no number of describes no diploma issued.
    db().execute("UPDATE SPSTUD SET REGNOM = NULL WHERE FAM = 'Примерова'");
    for (const QStringList& line :
         exportRows(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31)).rows)
        EXPECT_FALSE(line.contains(QStringLiteral("Примерова")));
    // A diploma of 2020 whose tab was never filled.
    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) VALUES (1, 'Неучтённый', 'Имя', '999')");
    const ExportRows diplomas =
        exportRows(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31));
    EXPECT_EQ(diplomas.leftOut, QStringList{QStringLiteral(
                                    "Неучтённый Имя (Б 31): не заполнен регистрационный номер на вкладке "
                                    "\"ФРДО\"")});
}

// List items that begin with a blank, texts typed with blanks around them or broken over lines, and a
// SNILS of bare digits all leave in the register's form, each text on one line; a control character
// pasted into a name leaves no blank in its place.
TEST_F(Exports, TextsLeaveTrimmedOnOneLineAndSnilsInTheRegistersForm)
{
    db().execute("UPDATE SPSTUD SET snils = '12345678901', kvalDoc = ' Машинист  ' || char(9) || 'крана ', "
                 "ProfProgNamDop = ' Программа ' WHERE FAM NOT IN ('Практикова', 'Студентов')");
    db().execute("UPDATE SPSTUD SET snils = ' 222 222 222-22 ', OTCH = 'Стр' || char(13, 10) || 'ока', FAM = "
                 "'Практи' || "
                 "char(7) || 'кова' || char(27) WHERE FAM = 'Практикова'");
    db().execute("UPDATE SPSTUD SET snils = '12345' WHERE FAM = 'Студентов'");
    for (RegisterExport kind :
         {RegisterExport::Frdo, RegisterExport::Digital, RegisterExport::Dpo, RegisterExport::Po}) {
        const ExportRows rows = exportRows(app.state(), kind, QDate(2020, 1, 1), QDate(2024, 12, 31));
        ASSERT_FALSE(rows.rows.empty());
        const qsizetype snils = rows.captions.indexOf(QStringLiteral("СНИЛС"));
        const qsizetype surname = rows.captions.indexOf(QStringLiteral("Фамилия получателя"));
        const qsizetype patronymic = rows.captions.indexOf(QStringLiteral("Отчество получателя"));
        for (const QStringList& line : rows.rows) {
            for (qsizetype c = 0; c < line.size(); ++c)
                EXPECT_EQ(line[c], OneLine(line[c])) << rows.captions[c].toStdString();
            const QString& who = line[surname];
            if (who == u"Практикова" && patronymic >= 0) {
                EXPECT_EQ(line[patronymic], u"Стр ока");
            }
            const QString expected = who == u"Практикова"  ? QStringLiteral("222-222-222 22")
                                     : who == u"Студентов" ? QStringLiteral("12345") // no SNILS: as it stands
                                                           : QStringLiteral("123-456-789 01");
            EXPECT_EQ(line[snils], expected) << who.toStdString();
        }
    }
    const ExportRows frdo =
        exportRows(app.state(), RegisterExport::Frdo, QDate(2020, 1, 1), QDate(2020, 12, 31));
    const qsizetype name = frdo.captions.indexOf(QStringLiteral("Наименование профессии, специальности"));
    for (const QStringList& line : frdo.rows)
        EXPECT_FALSE(line[name].isEmpty());
}

TEST(Gender, PatronymicThenSurnameFormThenFirstName)
{
    struct Case
    {
        const char* fam;
        const char* im;
        const char* otch;
        int expected;
    };
    const Case cases[] = {{"Иванова", "Мария", "", 1}, {"Иванова", "Мария", "Петрович", 0},
                          {" Петрова ", "", "  ", 1},  {"", "", "", 0},
                          {"SmithA", "", "", 0},       {"Алиева", "Лейла", "Гасан кызы", 1},
                          {"Ковальская", "", "", 1},   {"Глинка", "Михаил", "", 0}};
    for (const Case& c : cases) {
        QString fam = QString::fromUtf8(c.fam), im = QString::fromUtf8(c.im),
                otch = QString::fromUtf8(c.otch);
        EXPECT_EQ(genderOf(fam, im, otch), c.expected) << c.fam;
        EXPECT_EQ(fam, fam.trimmed());
    }
}

} // namespace
} // namespace gv::test

namespace gv::test {
namespace {

TEST(BlankBook, GroundsNameWhatTheReceiptHas)
{
    using spreadsheets::BlankBookEntry;
    const QDate day(2024, 2, 12);
    EXPECT_EQ(receiptGrounds(BlankBookEntry{.date = day, .invoiceNo = "15", .actNo = "3"}),
              QStringLiteral("Товарная накладная №15 от 12.02.2024, Акт приемки №3"));
    EXPECT_EQ(receiptGrounds(BlankBookEntry{.date = day, .actNo = "3"}), QStringLiteral("Акт приемки №3"));
    EXPECT_EQ(receiptGrounds(BlankBookEntry{.date = day}), QString());
}

TEST(BlankBook, EntriesFillTheFormAndInsertRowsFromTheSeventeenth)
{
    office::Spreadsheet book = office::Spreadsheet::create(sharedSuite());
    book.setData(0, 30, 0, {{QStringLiteral("под таблицей")}});
    const QDate day(2024, 2, 12);
    spreadsheets::BlankBookEntry receipt{.numbers = "АБ 0000123",
                                         .lastNumber = "АБ 0000140",
                                         .firstRow = 10,
                                         .date = day,
                                         .party = "Типография",
                                         .blankCount = 18,
                                         .invoiceNo = "15"};
    EXPECT_EQ(writeBlankBookEntry(book, 0, receipt), QStringLiteral("АБ 0000123 - АБ 0000140"));
    const office::Grid row = book.data(0, {10, 0, 10, 161});
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("12"));
    EXPECT_EQ(row[0][8].toString(), QStringLiteral("02"));
    EXPECT_EQ(row[0][16].toDouble(), 2024.0);
    EXPECT_EQ(row[0][74].toString(), QStringLiteral("АБ 0000123 - АБ 0000140"));
    EXPECT_EQ(row[0][91].toString(), QStringLiteral("-"));
    spreadsheets::BlankBookEntry issue{.receipt = false,
                                       .entryNo = 17,
                                       .numbers = "АБ 0000125",
                                       .firstRow = 10,
                                       .date = day,
                                       .party = "Иванов",
                                       .blankCount = 1};
    writeBlankBookEntry(book, 0, issue);
    EXPECT_EQ(book.data(0, office::CellRange::cell(31, 0)).value(0).value(0).toString(),
              QStringLiteral("под таблицей"));
    const office::Grid issued = book.data(0, {26, 0, 26, 161});
    EXPECT_EQ(issued[0][66].toString(), QStringLiteral("-"));
    EXPECT_EQ(issued[0][91].toDouble(), 1.0);
    EXPECT_EQ(issued[0][99].toString(), QStringLiteral("АБ 0000125"));
}

} // namespace
} // namespace gv::test

#include "books/BookFilter.h"
#include "books/BookPrintout.h"
#include "books/BookQuery.h"
#include "books/BookWindow.h"
#include "core/SettingsCatalogue.h"

#include "platform/office/Spreadsheet.h"
#include "support/DamagedFiles.h"
#include "support/ExcelFile.h"
#include "support/Office.h"
#include "support/RecordingStatus.h"
#include "support/SheetReader.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace gv::test {
namespace {

using namespace gv::books;

class SampleBooks : public SampleDatabaseFixture
{
protected:
    std::unique_ptr<BookWindow> open(int kind, const QString& group, bool grades)
    {
        auto window = std::make_unique<BookWindow>(app.state(), kind, 0);
        window->gradesBox()->setChecked(grades);
        choose(window->groupCombo(), group);
        window->refresh();
        return window;
    }
    static int columnOf(const BookTable& table, const QString& caption)
    {
        return static_cast<int>(table.captions().indexOf(caption));
    }
    static int rowOf(const BookTable& table, const QString& surname)
    {
        const int fam = columnOf(table, QStringLiteral("Фамилия"));
        for (int r = 0; r < static_cast<int>(table.cells.size()); ++r)
            if (table.cells[r][fam] == surname)
                return r;
        return -1;
    }
    qint64 insert(const char* statement, const sql::Params& params)
    {
        db().execute(statement, params);
        return db().lastInsertId();
    }
};

TEST_F(SampleBooks, DiplomaBookOfAllGroupsListsTheFiveHoldersByName)
{
    auto window = open(0, QStringLiteral("Все группы"), false);
    const BookTable& table = window->table();
    EXPECT_EQ(table.columns.size(), 18u);
    ASSERT_EQ(table.cells.size(), 5u);
    EXPECT_EQ(table.cells[0][columnOf(table, QStringLiteral("Фамилия"))], QStringLiteral("Отличникова"));
    EXPECT_EQ(table.cells[0][columnOf(table, QStringLiteral("С отличием"))], QStringLiteral("С отличием"));
    EXPECT_EQ(table.cells[0][columnOf(table, QStringLiteral("Дата выдачи диплома"))],
              QStringLiteral("03.04.2020"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Книга регистрации выдаваемых документов"));
}

// The book of retraining documents records what the document confers: the programme, its
// qualification and hours, whatever the group's speciality.
TEST_F(SampleBooks, RetrainingBookShowsTheProgrammeNotTheGroupsSpeciality)
{
    db().execute("UPDATE SPSTUD SET ProfProgNamDop = NULL, NamKvalDpo = 'Администратор баз данных', "
                 "srokObDpo = '250' WHERE regnomDoc IS NOT NULL");
    db().execute("UPDATE SPGRUP SET ProfProgNamDopG = 'Администрирование информационных систем и баз данных' "
                 "WHERE IDG IN (SELECT IDG FROM SPSTUD WHERE regnomDoc IS NOT NULL)");
    auto window = open(2, QStringLiteral("Все группы"), false);
    const BookTable& table = window->table();
    ASSERT_FALSE(table.cells.empty());
    const QStringList& row = table.cells[0];
    EXPECT_EQ(row[columnOf(table, QStringLiteral("Наименование программы"))],
              QStringLiteral("Администрирование информационных систем и баз данных"));
    EXPECT_EQ(row[columnOf(table, QStringLiteral("Наименование квалификации"))],
              QStringLiteral("Администратор баз данных"));
    EXPECT_EQ(row[columnOf(table, QStringLiteral("Объём программы (часов)"))], QStringLiteral("250"));
    for (const QString& cell : row)
        EXPECT_FALSE(cell.contains(QStringLiteral("Компьютерные сети"))) << cell.toStdString();
}

TEST_F(SampleBooks, GradesArePivotedOneColumnPerHeading)
{
    auto window = open(0, QStringLiteral("Б 31"), true);
    const BookTable& table = window->table();
    const int philosophy = columnOf(table, QStringLiteral("Основы философии (58)"));
    ASSERT_GE(philosophy, 18) << "grade columns follow the fixed ones";
    const int row = rowOf(table, QStringLiteral("Примерова"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(table.cells[row][philosophy], QStringLiteral(" 4"));
    EXPECT_GT(table.gradeCount, 0);
    // Tool tips name the row by its second to fourth columns; a grade adds its discipline.
    const QStringList& cells = table.cells[row];
    const QString names = cells[1] + u' ' + cells[2] + u' ' + cells[3];
    EXPECT_EQ(table.toolTip(row, philosophy), names + QStringLiteral(", Основы философии (58)"));
    EXPECT_EQ(table.toolTip(row, columnOf(table, QStringLiteral("Дата выдачи диплома"))), names);
    EXPECT_EQ(table.toolTip(row, columnOf(table, QStringLiteral("Фамилия"))), QString());
    const auto* view = window->findChild<QTableView*>(QStringLiteral("Лист"));
    ASSERT_NE(view, nullptr);
    bool shown = false;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, philosophy + 1).data().toString() == cells[philosophy] &&
            view->model()->index(r, columnOf(table, QStringLiteral("Фамилия")) + 1).data() == cells[2])
            shown = view->model()->index(r, philosophy + 1).data(Qt::ToolTipRole).toString() ==
                    names + QStringLiteral(", Основы философии (58)");
    EXPECT_TRUE(shown);
    // Unticking "Вывод дисциплин" keeps the rows and drops the grade columns.
    window->gradesBox()->setChecked(false);
    EXPECT_EQ(window->table().columns.size(), 18u);
    EXPECT_EQ(window->table().ids, table.ids);
}

TEST_F(SampleBooks, GradeCaptionShowsUnderscoresAsDots)
{
    const qint64 student = db().scalar("SELECT ID FROM SPSTUD WHERE FAM = 'Примерова'").toLongLong();
    const qint64 grade = db().scalar("SELECT IDB FROM SPBALL LIMIT 1").toLongLong();
    const qint64 line = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Физ_культура', 0)", {});
    insert("INSERT INTO EXAM (ID, IDD, IDB, CH, VidDokum) VALUES (?1, ?2, ?3, '10', 0)",
           {student, line, grade});
    auto window = open(0, QStringLiteral("Б 31"), true);
    EXPECT_GE(columnOf(window->table(), QStringLiteral("Физ.культура (10)")), 18);
}

TEST_F(SampleBooks, StudentsWithoutGradesFollowByName)
{
    const qint64 group = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'Б 31'").toLongLong();
    insert("INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) VALUES (?1, 'Абрамов', 'Яков', '777')", {group});
    auto window = open(0, QStringLiteral("Б 31"), true);
    const BookTable& table = window->table();
    ASSERT_GE(table.cells.size(), 2u);
    EXPECT_EQ(table.cells.back()[columnOf(table, QStringLiteral("Фамилия"))], QStringLiteral("Абрамов"));
    EXPECT_EQ(table.cells.back()[table.gradeFirst], QStringLiteral(" "));
    EXPECT_EQ(table.toolTip(static_cast<int>(table.cells.size()) - 1, table.gradeFirst), QString());
}

// The book of certificates and the driving school's: the grade columns follow the plan the grades
// were copied from, whatever their names, the total last; the captions name the book's document.
TEST_F(SampleBooks, CertificateBooksFollowThePlanAndNameTheirDocument)
{
    const qint64 grade = db().scalar("SELECT IDB FROM SPBALL LIMIT 1").toLongLong();
    for (const auto& [kind, surname] : {std::pair{3, "Практикова"}, std::pair{6, "Автошколин"}}) {
        const qint64 student =
            db().scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {QString::fromUtf8(surname)}).toLongLong();
        db().execute("DELETE FROM EXAM WHERE ID = ?", {student});
        // Stored in another order than the plan's, the total first.
        const std::tuple<const char*, int, const char*> plan[] = {
            {"Итого", 3, "480"}, {"Слесарное дело", 1, "300"}, {"Материаловедение", 2, "180"}};
        for (const auto& [line, sort, hours] : plan) {
            QVariant idd = db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = ?", {QString::fromUtf8(line)});
            if (idd.isNull())
                idd = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES (?, 0)", {QString::fromUtf8(line)});
            insert("INSERT INTO EXAM (ID, IDD, IDB, CH, SORT, VidDokum, Auto) VALUES (?, ?, ?, ?, ?, 2, ?)",
                   {student, idd, grade, QString::fromUtf8(hours), sort, kind == 6 ? -1 : 0});
        }
        auto window = open(kind, QStringLiteral("Все группы"), true);
        const BookTable& table = window->table();
        const QStringList captions = table.captions();
        ASSERT_EQ(table.gradeCount, 3) << kind;
        EXPECT_EQ(captions.mid(table.gradeFirst, 3),
                  (QStringList{QStringLiteral("Слесарное дело (300)"),
                               QStringLiteral("Материаловедение (180)"), QStringLiteral("Итого (480)")}))
            << kind;
        EXPECT_TRUE(captions.contains(QStringLiteral("Доверенное лицо (получатель свидетельства)"))) << kind;
        EXPECT_TRUE(
            captions.contains(QStringLiteral("Подпись руководителя службы ОУ, выдающего свидетельство")))
            << kind;
        for (const QString& caption : captions)
            EXPECT_FALSE(caption.contains(QStringLiteral("диплом"))) << kind << caption.toStdString();
    }
}

TEST_F(SampleBooks, MedicalNumbersEmptyOrZeroAreNoCertificate)
{
    const qint64 group = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'Б 31'").toLongLong();
    for (const char* number : {"", "0", "55"})
        insert("INSERT INTO SPSTUD (IDG, FAM, REGNOMMED) VALUES (?1, ?2, ?3)",
               {group, QStringLiteral("Медик ") + QString::fromLatin1(number), QString::fromLatin1(number)});
    const BookTable table = loadBook(db(), {.kind = 1}, app.prompts());
    QStringList names;
    for (const QStringList& row : table.cells)
        names.append(row[3]);
    EXPECT_TRUE(names.contains(QStringLiteral("Медик 55")));
    EXPECT_FALSE(names.contains(QStringLiteral("Медик ")));
    EXPECT_FALSE(names.contains(QStringLiteral("Медик 0")));
    for (const QStringList& row : table.cells)
        EXPECT_NE(row[1].trimmed(), QString()) << row[3].toStdString();
}

TEST(BookFilterRules, BoundsApplyByPairsAndNameTheCaption)
{
    struct Case
    {
        int kind;
        std::vector<std::pair<int, QString>> set;
        QString caption;
        int params; // besides the group
    };
    const Case cases[] = {
        {0, {{2, "10231"}, {3, "10232"}}, " - Фильтр по рег.номеру: 10231-10232", 2},
        {0, {{0, "01.01.2020"}, {1, "31.12.2020"}}, " - Фильтр по дате выдачи: 01.01.2020-31.12.2020", 2},
        {0, {{2, "5"}, {3, ""}}, "", 0},
        // Both held: the range wins.
        {1, {{4, "01.01.2020"}, {5, "02.01.2020"}, {6, "1"}, {7, "9"}}, " - Фильтр по рег.номеру: 1-9", 2},
        {2, {{8, "1"}, {9, "3"}}, " - Фильтр по рег.номеру док. переподготовки: 1-3", 2},
        {6, {{12, "4"}, {13, "8"}}, " - Фильтр по рег.номеру: 4-8", 2},
        {4, {{0, "01.01.2020"}, {1, "01.01.2021"}}, "", 0},
    };
    for (const Case& c : cases) {
        FilterBounds bounds;
        for (const auto& [slot, text] : c.set)
            bounds[slot] = text;
        EXPECT_EQ(filterCaption(c.kind, bounds), c.caption) << c.kind;
        EXPECT_EQ(bookCondition(c.kind, 0, bounds).params.size(), std::size_t(c.params)) << c.kind;
        EXPECT_EQ(bookCondition(c.kind, 7, bounds).params.size(), std::size_t(c.params + 1)) << c.kind;
    }
    FilterBounds all;
    all.fill(QStringLiteral("1"));
    clearFilter(all, 3);
    for (int slot = 10; slot <= 13; ++slot)
        EXPECT_TRUE(all[slot].isEmpty()) << slot;
    EXPECT_FALSE(all[9].isEmpty());
    all.fill(QStringLiteral("1"));
    clearFilter(all, 5); // as the diploma book
    EXPECT_TRUE(all[0].isEmpty() && all[3].isEmpty());
    EXPECT_FALSE(all[4].isEmpty());
    clearFilter(all, 4);
    EXPECT_FALSE(all[4].isEmpty());
}

TEST_F(SampleBooks, TooManyDisciplinesAsksAndDoesWhatTheAnswerSays)
{
    const qint64 group = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'Б 31'").toLongLong();
    const qint64 student = db().scalar("SELECT ID FROM SPSTUD WHERE FAM = 'Примерова'").toLongLong();
    const qint64 grade = db().scalar("SELECT IDB FROM SPBALL LIMIT 1").toLongLong();
    {
        auto tx = db().transaction();
        for (int i = 0; i < maxGradeColumns + 1; ++i) {
            const qint64 line =
                insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES (?1, 0)", {QStringLiteral("Д%1").arg(i)});
            insert("INSERT INTO EXAM (ID, IDD, IDB, CH, VidDokum) VALUES (?1, ?2, ?3, '10', 0)",
                   {student, line, grade});
        }
        tx.commit();
    }
    app.prompts().answer(Answer::No);
    EXPECT_TRUE(loadBook(db(), {.kind = 0, .groupId = group}, app.prompts()).ids.empty());
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("количество дисциплин слишком большое")));
    app.prompts().answer(Answer::Yes);
    const BookTable table = loadBook(db(), {.kind = 0, .groupId = group}, app.prompts());
    EXPECT_EQ(table.gradeCount, 0);
    EXPECT_EQ(table.columns.size(), 18u);
    const qint64 inGroup =
        db().scalar("SELECT COUNT(*) FROM SPSTUD WHERE IDG = ?1 AND REGNOM IS NOT NULL", {group})
            .toLongLong();
    EXPECT_EQ(static_cast<qint64>(table.ids.size()), inGroup) << "only the book's own students";
}

TEST_F(SampleBooks, FilterFindsWhatTheBookListsAndAsksOnlyWhenNothing)
{
    auto window = open(0, QStringLiteral("Все группы"), false);
    // A range that holds Отличникова's number: no question, one row.
    whenModalShown([](QWidget* dialog) {
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("10232"));
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Text4")), QStringLiteral("  10 232 "));
        click(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    });
    window->setBookFilter(0);
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    ASSERT_EQ(window->table().ids.size(), 1u);
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Книга регистрации выдаваемых документов - Фильтр по рег.номеру: 10232-10232"));
    // Nothing in the range: question 1; "Нет" removes the filter.
    whenModalShown([](QWidget* dialog) {
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("900000"));
        typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Text4")), QStringLiteral("900001"));
        click(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    });
    app.prompts().answer(Answer::No);
    window->setBookFilter(0);
    EXPECT_TRUE(
        app.prompts().saw(QStringLiteral("В выбранных границах номеров не найдено ни одного диплома.")));
    EXPECT_EQ(window->table().ids.size(), 5u);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Книга регистрации выдаваемых документов"));
}

TEST_F(SampleBooks, EscapeInTheFilterClearsTheBoundsAndTheCloseBoxKeepsThem)
{
    for (const bool escape : {false, true}) {
        FilterBounds bounds;
        bounds[2] = QStringLiteral("1");
        bounds[3] = QStringLiteral("9");
        FilterDialog dialog(app.state(), 0, 0, bounds);
        dialog.show();
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(bounds[2].isEmpty(), escape);
        EXPECT_EQ(bounds[3].isEmpty(), escape);
    }
}

TEST_F(SampleBooks, PrintedBookKeepsTheSelectionAndReadsBack)
{
    app.state().office = &sharedSuite();
    QDir(app.folder()).mkpath(QStringLiteral("Документы"));
    for (OfficeKind office : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice}) {
        app.state().officeKind = office;
        auto window = open(0, QStringLiteral("Все группы"), false);
        window->show();
        QItemSelectionModel* selection = window->list()->selectionModel();
        for (int row : {1, 3})
            selection->select(window->list()->model()->index(row, 1),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const auto before = selection->selectedRows();
        whenModalShown([](QWidget* chooser) {
            // Leave out "Учебная группа" (position 1).
            chooser->findChild<QCheckBox*>(QStringLiteral("Ch1_1"))->setChecked(false);
            click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton")));
        });
        const QString path = printBook(app.state(), *window);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(selection->selectedRows(), before);
        EXPECT_TRUE(path.endsWith(usesOpenDocument(office)
                                      ? QStringLiteral("/Книга регистрации выдаваемых документов.ods")
                                      : QStringLiteral("/Книга регистрации выдаваемых документов.xls")));
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), path);
        const office::Grid cells = book.usedData(0);
        ASSERT_GE(cells.size(), 6);
        EXPECT_EQ(cells[0][0].toString(), QStringLiteral("Книга регистрации выдаваемых документов"));
        EXPECT_EQ(cells[3][0].toString(), QStringLiteral("№ п.п"));
        EXPECT_EQ(cells[3][1].toString(), QStringLiteral("Регистрационный номер"));
        EXPECT_EQ(cells.size(), 6) << "the two selected rows only";
        EXPECT_EQ(cells[5][0].toDouble(), 2.0);
        EXPECT_EQ(cells[3].size(), 18) << "the running number and 17 of the 18 columns";
        // Dates are date cells.
        int dates = 0;
        for (int c = 0; c < cells[3].size(); ++c)
            if (cells[3][c].toString().startsWith(QStringLiteral("Дата")))
                for (int r = 4; r < cells.size(); ++r)
                    if (!cells[r].value(c).isNull()) {
                        EXPECT_EQ(cells[r].value(c).metaType().id(), QMetaType::QDate)
                            << cells[3][c].toString().toStdString();
                        ++dates;
                    }
        EXPECT_GT(dates, 0);
        EXPECT_TRUE(app.desktop().openedFiles.contains(path));
        // The .xls counts its widths in characters: 30 for a text column, 18 for a grade.
        if (!usesOpenDocument(office)) {
            const std::map<int, double> widths = xlsColumnWidths(path);
            for (int c = 0; c < 18; ++c) {
                ASSERT_TRUE(widths.contains(c)) << c;
                EXPECT_TRUE(std::abs(widths.at(c) - 30) < 0.1 || std::abs(widths.at(c) - 18) < 0.1)
                    << c << ": " << widths.at(c);
            }
            EXPECT_NEAR(widths.at(0), 30, 0.1);
        }
    }
}

} // namespace
} // namespace gv::test

namespace gv::test {
namespace {

// A book larger than one block of rows: stopped, it leaves no file and says so; printed whole, every
// row stands in its place, the blocks meeting without a gap or an overlap.
TEST_F(SampleBooks, ABigBookPrintsInBlocksAndCanBeStoppedBetweenThem)
{
    app.state().office = &sharedSuite();
    QDir(app.folder()).mkpath(QStringLiteral("Документы"));
    db().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100) "
        "INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) SELECT 1, 'Студент', 'Имя' || i, 10000 + i FROM n");
    auto window = open(0, QStringLiteral("Все группы"), false);
    window->show();
    const BookTable& table = window->table();
    ASSERT_GT(table.cells.size(), 2000u);
    const auto printAll = [&] {
        whenModalShown(
            [](QWidget* chooser) { click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
        return printBook(app.state(), *window);
    };

    app.prompts().stopAtStep = 3; // after the first block
    EXPECT_TRUE(printAll().isEmpty());
    ASSERT_EQ(app.prompts().progressRuns.size(), 1);
    EXPECT_TRUE(app.prompts().progressRuns[0].stoppable);
    EXPECT_EQ(
        app.prompts().progressRuns[0].steps.value(2),
        QStringLiteral("Идет заполнение печатной формы книги: строка 2001 из %1").arg(table.cells.size()));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Печать остановлена: файл печатной формы не создан."));
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Документы"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());

    app.prompts().clear();
    const QString path = printAll();
    ASSERT_FALSE(path.isEmpty()) << app.prompts().lastText().toStdString();
    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), path);
    const office::Grid cells = book.usedData(0);
    book.close();
    ASSERT_EQ(cells.size(), static_cast<qsizetype>(table.cells.size()) + 4);
    const int number = columnOf(table, QStringLiteral("Регистрационный номер"));
    for (int r = 0; r < static_cast<int>(table.cells.size()); ++r) {
        ASSERT_EQ(cells[r + 4][0].toInt(), r + 1) << r;
        ASSERT_EQ(cells[r + 4][number + 1].toString(), table.cells[r][number]) << r;
    }
}

// A printed book read back by another reader, in both formats: no value is cut at its column's edge,
// numbers and dates are cells of their kinds, and the first page begins with the title and the header.
TEST_F(SampleBooks, APrintedBookShowsEveryValueWholeWithItsKindFromThePageItBegins)
{
    app.state().office = &sharedSuite();
    QDir(app.folder()).mkpath(QStringLiteral("Документы"));
    db().execute("UPDATE SPSTUD SET FAM = 'Мухаметзянова-Преображенская' WHERE ID = 1");
    for (OfficeKind office : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice}) {
        SCOPED_TRACE(static_cast<int>(office));
        app.state().officeKind = office;
        auto window = open(0, QStringLiteral("Все группы"), false);
        window->show();
        whenModalShown(
            [](QWidget* chooser) { click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
        const QString path = printBook(app.state(), *window);
        ASSERT_FALSE(path.isEmpty());
        const std::vector<ReadCell> cells = readSheetElsewhere(path);
        QHash<int, QString> header;
        for (const ReadCell& cell : cells)
            if (cell.row == 3)
                header.insert(cell.column, cell.text);
        ASSERT_GT(header.size(), 10);
        int numbers = 0;
        int dates = 0;
        bool longName = false;
        for (const ReadCell& cell : cells) {
            if (cell.row < 4)
                continue;
            const std::string where =
                header.value(cell.column).toStdString() + ": " + cell.text.toStdString();
            longName = longName || cell.text == u"Мухаметзянова-Преображенская";
            // Even narrow letters of the sheet's 10 points take 1.4 mm each.
            if (cell.text.size() * 1.4 > cell.columnWidth) {
                EXPECT_TRUE(cell.wraps) << where << " in " << cell.columnWidth << " mm";
            }
            const QString caption = header.value(cell.column);
            if (caption == u"№ п.п" || caption == u"Регистрационный номер") {
                EXPECT_EQ(cell.kind, QStringLiteral("number")) << where;
                ++numbers;
            }
            if (caption.startsWith(QStringLiteral("Дата"))) {
                EXPECT_EQ(cell.kind, QStringLiteral("date")) << where;
                ++dates;
            }
        }
        EXPECT_TRUE(longName);
        EXPECT_GT(numbers, 8);
        EXPECT_GT(dates, 4);

        // The first printed page holds the title and the header.
        const QString pdf = app.path(QStringLiteral("книга.pdf"));
        office::Spreadsheet::open(sharedSuite(), path).exportPdf(pdf);
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                    QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString first = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        EXPECT_TRUE(first.contains(QStringLiteral("Книга регистрации выдаваемых документов")))
            << first.toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("№ п.п"))) << first.toStdString();
    }
}

TEST_F(SampleBooks, SelectionAndOrderOutliveTheRefreshAfterThePrintDialog)
{
    auto window = open(0, QStringLiteral("Все группы"), false);
    window->show();
    window->sortByColumn(3); // Фамилия, descending once chosen twice
    window->sortByColumn(3);
    QTableView* list = window->list();
    const QModelIndex second = list->model()->index(1, 3);
    list->selectionModel()->setCurrentIndex(second,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString chosen = second.data().toString();
    const QString firstName = list->model()->index(0, 3).data().toString();
    whenModalShown([](QWidget* dialog) { dialog->close(); });
    ASSERT_TRUE(window->toolbarCommand(QStringLiteral("PrintV")));
    EXPECT_EQ(list->model()->index(0, 3).data().toString(), firstName) << "the order stays";
    const QModelIndexList rows = list->selectionModel()->selectedRows(3);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].data().toString(), chosen);
    EXPECT_GT(window->currentRecordId(), 0);
}

// "Печать всей группы" from a book goes in the order the user sorted the book to.
TEST_F(SampleBooks, AGroupPrintFollowsTheOrderTheBookShows)
{
    app.state().office = &sharedSuite();
    const qint64 first = addStudentLike(QStringLiteral("Примерова"), QStringLiteral("Яковлева"));
    addStudentLike(QStringLiteral("Примерова"), QStringLiteral("Аристова"));
    auto window = open(0, QStringLiteral("Все группы"), false);
    window->show();
    QTableView* list = window->list();
    QHeaderView* header = list->horizontalHeader();
    const QPoint surname(header->sectionViewportPosition(3) + header->sectionSize(3) / 2,
                         header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, surname); // from А to Я
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, surname); // and back
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown.append(list->model()->index(row, 3).data().toString());
    ASSERT_EQ(shown.front(), QStringLiteral("Яковлева")) << shown.join(u',').toStdString();
    list->setFocus();
    list->selectRow(static_cast<int>(shown.indexOf(QStringLiteral("Примерова"))));

    whenModalShown([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
        click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
    });
    ASSERT_TRUE(window->toolbarCommand(QStringLiteral("PrintV")));

    const QString group = db().scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {first}).toString();
    QStringList expected;
    for (const QString& name : shown)
        if (db().scalar("SELECT IDG FROM SPSTUD WHERE FAM = ?", {name}).toString() == group)
            expected.append(name);
    QStringList printed;
    for (const QString& file : app.desktop().openedFiles)
        for (const QString& name : expected)
            if (QFileInfo(file).completeBaseName().contains(u' ' + name + u' '))
                printed.append(name);
    EXPECT_EQ(printed, expected) << app.prompts().texts().join(u'|').toStdString();
}

// A book that could not be read again shows none of the rows of its earlier filling as current.
TEST_F(SampleBooks, ABookThatCannotBeReadAgainKeepsNoEarlierRows)
{
    app.expectLoggedFailures = true;
    RecordingStatus status;
    app.state().status = &status;
    auto window = open(0, QStringLiteral("Все группы"), false);
    ASSERT_GT(window->list()->model()->rowCount(), 0);
    overwriteFirstPage(db().path(), db(), QStringLiteral("SPSTUD"));
    db().execute("PRAGMA shrink_memory"); // the pages are read again from the disk
    window->refresh();
    EXPECT_EQ(window->list()->model()->rowCount(), 0);
    EXPECT_EQ(status.last(), QStringLiteral("Книга регистрации не заполнена: файл базы данных поврежден."));
    app.state().status = nullptr;
}

// At the size it opens with, from the keyboard: Tab leaves the list for the group box, and a
// header click sorts without scrolling the list back to its first column.
TEST_F(SampleBooks, TabLeavesTheListAndSortingKeepsTheColumnsInView)
{
    auto window = open(0, QStringLiteral("Все группы"), true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTableView* list = window->list();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list);

    const int last = list->model()->columnCount() - 1;
    list->scrollTo(list->model()->index(0, last));
    const int sideways = list->horizontalScrollBar()->value();
    ASSERT_GT(sideways, 0);
    QHeaderView* header = list->horizontalHeader();
    const QPoint caption(header->sectionViewportPosition(last) + header->sectionSize(last) / 2,
                         header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(list->horizontalScrollBar()->value(), sideways);
    EXPECT_EQ(header->logicalIndexAt(caption), last);
}

// "Все группы", remembered as 0, opens again on all groups; a first opening takes the first group.
TEST_F(SampleBooks, TheBookOpensOnTheGroupChoiceLastStored)
{
    EXPECT_EQ(BookWindow(app.state(), 0, 0).groupCombo()->currentText(), QStringLiteral("Б 31"));
    UserSettings(app.state()).setNumber(setting::ListIndexPFM, 0);
    EXPECT_EQ(BookWindow(app.state(), 0, 0).groupCombo()->currentText(), QStringLiteral("Все группы"));
}

TEST_F(SampleBooks, LongGradeCaptionsWrapWithinTheHeader)
{
    auto window = open(0, QStringLiteral("Б 31"), true);
    window->resize(1366, 650);
    window->show();
    QApplication::processEvents();
    QTableView* list = child<QTableView>(window.get(), QStringLiteral("Лист"));
    ASSERT_GT(list->model()->columnCount(), 10);
    expectCaptionsFit(list);
}

// The arrows beside a number box step the number it holds, never below 0.
TEST_F(SampleBooks, FilterArrowsStepTheNumber)
{
    FilterBounds bounds;
    FilterDialog dialog(app.state(), 0, 0, bounds);
    dialog.show();
    const auto press = [&](const char* arrows, int button) {
        click(child<QWidget>(&dialog, QString::fromLatin1(arrows))->findChildren<QToolButton*>().at(button));
    };
    const struct
    {
        const char* typed;
        const char* arrows;
        int button; // 0 up, 1 down
        const char* shown;
    } steps[] = {{"", "UpDown1", 0, "1"},
                 {"АБ-0012", "UpDown1", 0, "13"},
                 {"0", "UpDown2", 1, "0"},
                 {"250", "UpDown2", 1, "249"}};
    for (const auto& step : steps) {
        QLineEdit* box = std::string(step.arrows) == "UpDown1" ? dialog.fromBox() : dialog.toBox();
        box->setText(QString::fromUtf8(step.typed));
        press(step.arrows, step.button);
        EXPECT_EQ(box->text(), QString::fromUtf8(step.shown)) << step.typed;
    }
}

} // namespace
} // namespace gv::test

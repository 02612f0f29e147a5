#include "import/GradeTemplate.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/office/OfficeFormats.h"
#include "core/office/SpreadsheetRoutines.h"
#include "import/GradeImport.h"
#include "platform/Prompts.h"
#include "platform/office/Error.h"
#include "platform/office/Spreadsheet.h"
#include "platform/sql/Database.h"
#include "printing/PrintRun.h"

#include <QDir>

namespace gv::import {

namespace {

constexpr int hoursRow = 3; // counted from 1, as the layout counts
constexpr int namesRow = 4;
constexpr int firstStudentRow = 5;
constexpr int firstDisciplineColumn = 4;
constexpr int sectionHeading = 1;

QString layoutNote(const StatementLayout& layout)
{
    return QStringLiteral(
               "Параметры импорта из ведомости: № первой строки с ФИО %1, № последней строки с ФИО %2, "
               "№ столбца с ФИО %3, ФИО в 3 столбца;\n№ строки с наименованием дисциплин %4, № столбца с "
               "первым наименованием дисциплины %5, № столбца с последним наименованием дисциплины %6.")
        .arg(layout.firstStudentRow, layout.lastStudentRow, layout.nameColumn, layout.disciplineRow,
             layout.firstDisciplineColumn, layout.lastDisciplineColumn);
}

} // namespace

GradeTemplate gradeTemplate(const sql::Database& db, qint64 groupId)
{
    GradeTemplate result;
    const QString group = db.scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?", {groupId}).toString();
    QVariantList hours{QStringLiteral("Часы"), QString(), QString()};
    QVariantList names{QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество")};
    for (const sql::Row& line :
         db.select("SELECT p.NAIM AS name, n.CH AS hours, ifnull(n.kursovaya, 0) AS course FROM SPNAGR n "
                   "JOIN SPPRED p "
                   "ON p.IDD = n.IDD WHERE n.IDG = ? AND ifnull(p.isNotPred, 0) <> ? ORDER BY n.SORT, n.IDN",
                   {groupId, sectionHeading})) {
        QString name = line.text(u"name").trimmed();
        if (line.flag(u"course"))
            name += u' ' + courseWorkMarker;
        names.append(name);
        hours.append(line.text(u"hours"));
        ++result.disciplineCount;
    }
    result.cells.append({QStringLiteral("Шаблон для импорта оценок. Учебная группа: ") + group});
    result.cells.append(QVariantList{});
    result.cells.append(hours);
    result.cells.append(names);
    for (const sql::Row& student :
         db.select("SELECT FAM, IM, OTCH FROM SPSTUD WHERE IDG = ? ORDER BY FAM, IM, OTCH, ID", {groupId})) {
        result.cells.append({student.text(u"FAM"), student.text(u"IM"), student.text(u"OTCH")});
        ++result.studentCount;
    }

    StatementLayout& layout = result.layout;
    layout.firstStudentRow = QString::number(firstStudentRow);
    layout.lastStudentRow = QString::number(firstStudentRow + std::max(result.studentCount, 1) - 1);
    layout.nameColumn = QStringLiteral("1");
    layout.threeNameColumns = true;
    layout.disciplineRow = QString::number(namesRow);
    layout.firstDisciplineColumn = QString::number(firstDisciplineColumn);
    layout.lastDisciplineColumn = QString::number(firstDisciplineColumn + result.disciplineCount - 1);
    layout.twoColumnsPerDiscipline = false;
    result.cells[1] = {layoutNote(layout)};
    return result;
}

QString writeGradeTemplate(AppState& app, qint64 groupId)
{
    if (groupId <= 0) {
        app.prompts.warn(
            QStringLiteral("Выберите учебную группу, для которой нужен шаблон для импорта оценок."));
        return {};
    }
    const GradeTemplate sheet = gradeTemplate(app.db(), groupId);
    if (sheet.disciplineCount == 0) {
        app.prompts.warn(
            QStringLiteral("В учебном плане группы нет дисциплин: шаблон для импорта оценок не создан."));
        return {};
    }
    if (!app.office) {
        app.prompts.warn(officeLoadErrorText(app.officeKind, QStringLiteral("Calc")));
        return {};
    }
    QString folder = app.paths.resolve(QStringLiteral("Документы"));
    if (!QDir(folder).exists())
        folder = app.paths.programFolder;
    const QString group = app.db().scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?", {groupId}).toString();
    const QString path = printing::firstFreeName(
        folder, printing::safeFileName(QStringLiteral("Шаблон для импорта оценок ") + group),
        officeFormats(app.officeKind).spreadsheet);
    try {
        office::Spreadsheet book = office::Spreadsheet::create(*app.office);
        book.renameSheet(0, QStringLiteral("Оценки"));
        book.setData(0, 0, 0, sheet.cells);
        const int lastColumn = firstDisciplineColumn + sheet.disciplineCount - 2; // from 0
        const int lastRow = static_cast<int>(sheet.cells.size()) - 1;
        book.format(0, office::CellRange::cell(0, 0), {.bold = true, .fontSize = 12});
        // The note of the layout, in lines over the first five columns: the width of a printed page.
        const office::CellRange note{1, 0, 1, 4};
        book.merge(0, note);
        book.format(0, note, {.wrap = true, .fontSize = 9});
        book.setRowHeight(0, 1, 2000);
        book.format(0, {hoursRow - 1, 0, namesRow - 1, lastColumn}, {.bold = true, .wrap = true});
        book.format(0, {hoursRow - 1, firstDisciplineColumn - 1, lastRow, lastColumn},
                    {.alignment = office::HorizontalAlignment::Center});
        setSelectionBorders(book, 0, {hoursRow - 1, 0, std::max(lastRow, namesRow - 1), lastColumn}, false);
        for (int c = 0; c < 3; ++c)
            book.setColumnWidth(0, c, 3500);
        for (int c = firstDisciplineColumn - 1; c <= lastColumn; ++c)
            book.setColumnWidth(0, c, 2800);
        book.save(path);
        book.close();
    } catch (const office::Error& error) {
        app.log.failure(QStringLiteral("Шаблон для импорта оценок: ") + error.message());
        app.prompts.warn(QStringLiteral("Шаблон для импорта оценок не создан. ") + error.message());
        return {};
    }
    openOfficeDocument(app, path);
    return path;
}

} // namespace gv::import

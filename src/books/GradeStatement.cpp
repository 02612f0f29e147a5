#include "books/GradeStatement.h"

#include "books/BookQuery.h"
#include "core/Log.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv::books {

namespace {

template <typename Make> QString printed(AppState& app, const QString& what, Make&& make)
{
    try {
        return spreadsheets::writeSheet(app, make());
    } catch (const sql::Error& error) {
        app.log.failure(what + QStringLiteral(" не создана: ") + error.message());
        app.prompts.critical(what + QStringLiteral(" не создана. ") + error.shown());
        return {};
    }
}

} // namespace

spreadsheets::SheetContent gradeStatement(const sql::Database& db, qint64 groupId, int gradeSet)
{
    const QString group = db.scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?1", {groupId}).toString();
    const GradePivot pivot = pivotGrades(db, QStringLiteral("SPGRUP.IDG = ?"), {groupId}, gradeSet);
    spreadsheets::SheetContent content;
    content.title = QStringLiteral("Ведомость с оценками");
    content.baseName = QStringLiteral("Ведомость с оценками ") + group;
    content.sheetName = spreadsheets::safeName(QStringLiteral("Ведомость ") + group);
    content.secondRow = spreadsheets::SecondRow::Text;
    content.secondRowText = QStringLiteral("Группа: ") + group;
    content.numberWidth = 1000;
    content.columns.push_back({QStringLiteral("Фамилия, имя, отчество"), spreadsheets::Align::Left, 7000});
    for (const QString& heading : pivot.headings)
        content.columns.push_back({heading, spreadsheets::Align::Centre, 1000, true});
    const std::vector<sql::Row> students = db.select(
        "SELECT ID, FAM, IM, OTCH FROM SPSTUD WHERE IDG = ?1 ORDER BY FAM, IM, OTCH, ID", {groupId});
    for (const sql::Row& student : students) {
        QStringList cells{
            (student.text(u"FAM") + u' ' + student.text(u"IM") + u' ' + student.text(u"OTCH")).simplified()};
        const auto own = pivot.grades.find(student.integer(u"ID"));
        for (int c = 0; c < pivot.headings.size(); ++c)
            cells.append(own != pivot.grades.end() ? own->second[c] : QString());
        content.rows.push_back(cells);
    }
    return content;
}

QString printGradeStatement(AppState& app, qint64 groupId, int gradeSet)
{
    if (groupId <= 0) {
        app.prompts.warn(QStringLiteral("Сначала выберите группу."));
        return {};
    }
    return printed(app, QStringLiteral("Ведомость с оценками"),
                   [&] { return gradeStatement(app.db(), groupId, gradeSet); });
}

spreadsheets::SheetContent writeOffAct(AppState& app, int part, const QDate& first, const QDate& last)
{
    std::map<int, QString> kinds;
    for (const ListItem& item : listItems(app, lcBlankKinds))
        kinds.emplace(item.value, item.text);
    const std::vector<sql::Row> blanks = app.db().select(
        "SELECT BLANK_DOC.vidDoc AS kind, BLANK.nomser AS nomser, BLANK.comment AS comment FROM BLANK "
        "INNER JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD WHERE BLANK.status = 2 AND BLANK_DOC.tipDoc = "
        "?1 "
        "AND substr(BLANK_DOC.dateDoc, 1, 10) BETWEEN ?2 AND ?3 ORDER BY BLANK_DOC.dateDoc, BLANK.idbl",
        {part, first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    const QString period = first.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                           last.toString(QStringLiteral("dd.MM.yyyy"));
    spreadsheets::SheetContent content;
    content.title = QStringLiteral("Акт о списании бланков строгой отчетности");
    content.baseName = QStringLiteral("Акт о списании бланков ") + period;
    content.sheetName = QStringLiteral("Акт о списании");
    content.secondRow = spreadsheets::SecondRow::Text;
    content.secondRowText = QStringLiteral("За период ") + period;
    content.numberWidth = 1200;
    content.columns = {{QStringLiteral("Вид бланка"), spreadsheets::Align::Left, 6000},
                       {QStringLiteral("Серия и номер бланка"), spreadsheets::Align::Left, 5000},
                       {QStringLiteral("Причина списания"), spreadsheets::Align::Left, 8000}};
    for (const sql::Row& blank : blanks) {
        const auto kind = kinds.find(static_cast<int>(blank.integer(u"kind")));
        content.rows.push_back(
            {kind != kinds.end() ? kind->second : QString(), blank.text(u"nomser"), blank.text(u"comment")});
    }
    content.footer = {QStringLiteral("Всего списано бланков: ") + QString::number(blanks.size()),
                      QString(),
                      QStringLiteral("Председатель комиссии: ____________________ / ____________________ /"),
                      QStringLiteral("Члены комиссии: ____________________ / ____________________ /"),
                      QStringLiteral("                ____________________ / ____________________ /"),
                      QStringLiteral("Дата: ____________________")};
    return content;
}

QString printWriteOffAct(AppState& app, int part, const QDate& first, const QDate& last)
{
    return printed(app, QStringLiteral("Печатная форма акта"),
                   [&] { return writeOffAct(app, part, first, last); });
}

} // namespace gv::books

#include "spreadsheets/ListPrintout.h"

#include "core/Log.h"
#include "core/office/OfficeFormats.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"
#include "printing/TemplateStore.h"
#include "spreadsheets/ColumnChooser.h"

#include <QDir>

namespace gv::spreadsheets {

namespace {

int hundredthsOf(double characters)
{
    return static_cast<int>(characters * 1000 / 5.5);
}

int legalAct(AppState& app)
{
    try {
        return static_cast<int>(sql::val(app.db().scalar("SELECT prAct FROM INF LIMIT 1").toString()));
    } catch (const sql::Error& error) {
        app.log.failure(error.message());
        return 0;
    }
}

} // namespace

std::optional<bool> askPractices(AppState& app, int tableNo, int family)
{
    const bool plans = tableNo == toInt(Table::StudyPlans);
    const bool diplomaGrades = tableNo == toInt(Table::Grades) && family == 0;
    if ((!plans && !diplomaGrades) || legalAct(app) != 2)
        return false;
    const Answer answer = app.prompts.ask(
        QStringLiteral("Вывести на печать дисциплины или практики?\n\"Да\" - дисциплины ") +
            (plans ? QStringLiteral("учебного план") : QStringLiteral("и итоговые отметки")) +
            QStringLiteral(
                ", \"Нет\" - сведения о содержании и условиях прохождения практической подготовки, "
                "\"Отмена\" - не печатать."),
        Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
        return std::nullopt;
    return answer == Answer::No;
}

std::vector<int> printedRows(const std::vector<bool>& selected)
{
    int count = 0;
    for (bool s : selected)
        count += s ? 1 : 0;
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(selected.size()); ++i)
        if (count < 2 || selected[i])
            rows.push_back(i);
    return rows;
}

QString printList(AppState& app, const ListPrintRequest& request)
{
    QStringList titles;
    for (const ListColumn& column : request.columns)
        titles.append(column.title);
    const QStringList offer = columnOffer(titles);
    const std::optional<QString> mask =
        chooseColumns(app, offer, setting::listColumns(request.tableNo), request.parent);
    if (!mask) {
        app.showStatus(QStringLiteral("Печатная форма не создана."));
        return {};
    }
    const std::vector<bool> printed = printedPositions(offer, *mask);

    QString caption = request.caption;
    caption.replace(u'/', u' ');
    SheetContent content;
    content.kind = PrintoutKind::List;
    content.title = request.caption;
    content.sheetName = request.caption;
    content.baseName = QStringLiteral("Справочник ") + caption;
    content.ownTemplate =
        QDir(printing::templatesFolderPath(app))
            .filePath(QStringLiteral("Справочник ") + caption + QStringLiteral(" (шаблон).") +
                      officeFormats(app.officeKind).spreadsheetTemplate);
    content.numbered = printed[0];
    std::vector<int> chosen;
    for (int i = 0; i < static_cast<int>(request.columns.size()); ++i)
        if (printed[i + 1]) {
            chosen.push_back(i);
            const ListColumn& column = request.columns[i];
            content.columns.push_back({.caption = column.title,
                                       .align = column.align,
                                       .width = hundredthsOf(column.excelWidth),
                                       .characters = column.excelWidth});
        }
    for (int row : printedRows(request.selected)) {
        QStringList texts;
        for (int i : chosen)
            texts.append(request.rows[row].value(i));
        content.rows.push_back(texts);
    }
    if (!request.hasFilter)
        content.secondRow = SecondRow::Hidden;
    else if (request.filterText) {
        content.secondRow = SecondRow::Text;
        content.secondRowText = *request.filterText;
    }
    content.numberWidth = content.numbered ? hundredthsOf(request.numberWidth) : 0;
    content.numberCharacters = content.numbered ? request.numberWidth : 0;
    return writeSheet(app, content);
}

} // namespace gv::spreadsheets

#include "import/SheetReading.h"

#include "core/TableRegistry.h"
#include "core/Tables.h"
#include "core/TextRoutines.h"
#include "platform/TextCuts.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace gv::import {

namespace {

// Calc's header search looks no further than this, and gives up on a row after ten empty cells.
constexpr int calcSearchLimit = 100;
constexpr int calcEmptyCellsPerRow = 9;
constexpr int calcEmptyRowsToStop = 10;

QString numberText(double number)
{
    if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', 15).replace(u'.', u',');
}

QString headingKey(const QString& text)
{
    return OneLine(text).simplified().toUpper();
}

// "A", "B", … "Z", "AA" for a column counted from 0.
QString columnLetters(int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

bool rowHasText(const QStringList& cells, const std::vector<int>& positions)
{
    for (std::size_t k = 0; k < positions.size(); ++k)
        if (positions[k] >= 0 && !cells[static_cast<int>(k)].isEmpty())
            return true;
    return false;
}

} // namespace

QString cellText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd.MM.yyyy"))
                                            : moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    default:
        return ClearSpecChars(value.toString().trimmed(), 0);
    }
}

QString cellText(const Grid& grid, int row, int column)
{
    if (row < 0 || column < 0 || row >= grid.size() || column >= grid[row].size())
        return {};
    return cellText(grid[row][column]);
}

QString lineText(const Grid& grid, int row, int column)
{
    return OneLine(cellText(grid, row, column));
}

Header findHeader(const Grid& grid, const ImportColumnTable& columns, SheetRules rules)
{
    Header header;
    header.positions.assign(columns.size(), -1);
    const bool calc = rules == SheetRules::Calc;
    const int rows = calc ? std::min<int>(grid.size(), calcSearchLimit) : static_cast<int>(grid.size());
    std::vector<QString> captions;
    captions.reserve(columns.size());
    for (const ImportColumn& column : columns)
        captions.push_back(headingKey(column.Caption));
    for (int r = 0; r < rows && !header.found(); ++r) {
        const int width =
            calc ? std::min<int>(grid[r].size(), calcSearchLimit) : static_cast<int>(grid[r].size());
        int empty = 0;
        std::vector<std::pair<int, QString>> unmatched;
        for (int c = 0; c < width; ++c) {
            const QString text = cellText(grid, r, c);
            if (text.isEmpty()) {
                if (calc && ++empty > calcEmptyCellsPerRow && !header.found())
                    break;
                continue;
            }
            const QString key = headingKey(text);
            bool matched = false;
            for (std::size_t k = 0; k < columns.size() && !matched; ++k)
                if (key == captions[k]) {
                    header.positions[k] = c;
                    header.row = r;
                    matched = true;
                }
            if (!matched)
                unmatched.emplace_back(c, OneLine(text));
        }
        if (header.found())
            header.unread = std::move(unmatched);
    }
    return header;
}

QStringList unreadHeadings(const Header& header)
{
    QStringList lines;
    for (const auto& [column, text] : header.unread)
        lines.append(QStringLiteral("Графа «%1» (столбец %2) не читается: такой графы в импорте нет.")
                         .arg(text, columnLetters(column)));
    return lines;
}

bool isErrorText(const QString& text)
{
    static const QRegularExpression error(
        QStringLiteral("^(#(DIV/0!|N/A|NAME\\?|NULL!|NUM!|REF!|VALUE!)|Err:\\d+)$"));
    return text.startsWith(u'#') || text.startsWith(u'E') ? error.match(text).hasMatch() : false;
}

QStringList splitFullName(const QString& text)
{
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    QStringList name{words.value(0), words.value(1), words.mid(2).join(u' ')};
    return name;
}

ImportRows readRows(const Grid& grid, const ImportColumnTable& columns, const Header& header,
                    const ReadContext& context)
{
    ImportRows rows;
    if (!header.found())
        return rows;
    const bool calc = context.rules == SheetRules::Calc;
    const bool gradesFromOneCell = !calc && context.tableNo == toInt(Table::Grades);
    std::vector<int> positions = header.positions;
    if (gradesFromOneCell)
        std::fill(positions.begin(), positions.begin() + std::min<std::size_t>(4, positions.size()), -1);

    // The one student of a final-grades sheet, named in its second row's first cell.
    QStringList student;
    const bool nameColumnsUnread =
        gradesFromOneCell &&
        std::any_of(header.positions.begin() + 1,
                    header.positions.begin() + std::min<std::size_t>(4, positions.size()),
                    [](int at) { return at >= 0; });
    if (gradesFromOneCell) {
        QString text = cellText(grid, 1, 0);
        const QString marker = QStringLiteral("Студент:");
        if (const qsizetype at = text.indexOf(marker); at >= 0)
            text = text.mid(at + marker.size()).trimmed();
        student = splitFullName(text);
    }

    int emptyRows = 0;
    for (int r = header.row + 1; r < grid.size(); ++r) {
        ImportRow row;
        row.sheetRow = r + 1;
        row.cells.reserve(static_cast<int>(columns.size()));
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const ImportColumn& column = columns[k];
            QString text = positions[k] < 0   ? QString()
                           : column.MultiLine ? cellText(grid, r, positions[k])
                                              : lineText(grid, r, positions[k]);
            if (column.hasTarget() && column.FieldType == database::FieldType::Text && column.FieldSize > 0)
                text = wholeCharacters(text, column.FieldSize);
            row.cells.append(text);
        }
        if (!rowHasText(row.cells, positions)) {
            if (calc && ++emptyRows >= calcEmptyRowsToStop)
                break;
            continue;
        }
        if (gradesFromOneCell) {
            row.cells[0] = context.importGroupName;
            for (int i = 0; i < 3 && i + 1 < row.cells.size(); ++i)
                row.cells[i + 1] = student.value(i);
            row.studentRow = 2;
            row.nameColumnsUnread = nameColumnsUnread;
        }
        if (context.tableNo == toInt(Table::PlanPractices) && header.positions.front() < 0)
            row.cells[0] = context.importGroupName;
        rows.push_back(std::move(row));
    }
    return rows;
}

void completeRows(ImportRows& rows, const ReadContext& context)
{
    const bool grouped = context.tableNo >= 0 && context.tableNo < tableCount &&
                         tableInfo(context.tableNo).FilterListCode > 0 && !context.callerGroupName.isEmpty();
    const bool students = context.tableNo == toInt(Table::Grades) && context.callerStudent.size() == 3;
    for (ImportRow& row : rows) {
        if (grouped && !row.cells.isEmpty() && row.cells[0].trimmed().isEmpty())
            row.cells[0] = context.callerGroupName;
        if (students && row.cells.size() > 3 && row.cells[1].trimmed().isEmpty())
            for (int i = 0; i < 3; ++i)
                row.cells[i + 1] = context.callerStudent[i];
    }
}

} // namespace gv::import

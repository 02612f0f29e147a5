#include "import/SheetReading.h"

#include "core/TableRegistry.h"
#include "core/Tables.h"
#include "core/TextRoutines.h"
#include "platform/TextCuts.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

// A full name in one cell, as admission systems and registers export it.
bool isFullNameHeading(const QString& key)
{
    return key == u"ФИО" || key == u"Ф.И.О." || key == u"Ф. И. О." || key == u"ФАМИЛИЯ ИМЯ ОТЧЕСТВО" ||
           key == u"ФАМИЛИЯ, ИМЯ, ОТЧЕСТВО";
}

// The columns of the surname, name and patronymic in a column table that has them; none otherwise.
std::optional<std::array<std::size_t, 3>> nameColumnsOf(const ImportColumnTable& columns)
{
    static const std::array<QString, 3> captions{QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                                                 QStringLiteral("Отчество")};
    std::array<std::size_t, 3> found{};
    for (std::size_t part = 0; part < 3; ++part) {
        const auto at = std::find_if(columns.begin(), columns.end(), [&](const ImportColumn& column) {
            return column.Caption == captions[part];
        });
        if (at == columns.end())
            return std::nullopt;
        found[part] = static_cast<std::size_t>(at - columns.begin());
    }
    return found;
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
    default: {
        QString text = value.toString();
        // A word processor's non-breaking blank is stored as an ordinary one, as the lookups read it.
        const auto fixedBlank = [](QChar c) { return c == u'\u00a0' || c == u'\u2007' || c == u'\u202f'; };
        if (std::any_of(std::as_const(text).begin(), std::as_const(text).end(), fixedBlank))
            std::replace_if(text.begin(), text.end(), fixedBlank, QChar(u' '));
        return ClearSpecChars(text.trimmed(), 0);
    }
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
    if (!header.found())
        return header;
    // Captions under a merged cell of the header ("Серия" and "Номер" under "Документ об
    // образовании") stand in the row below it: a row of captions alone is the header's second row.
    const int below = header.row + 1;
    std::vector<std::pair<int, std::size_t>> lower;
    bool other = false;
    for (int c = 0; c < (below < grid.size() ? grid[below].size() : 0) && !other; ++c) {
        const QString text = cellText(grid, below, c);
        if (text.isEmpty())
            continue;
        const QString key = headingKey(text);
        const auto k = std::find(captions.begin(), captions.end(), key);
        if (k == captions.end())
            other = true;
        else
            lower.emplace_back(c, static_cast<std::size_t>(k - captions.begin()));
    }
    if (!other && !lower.empty()) {
        header.secondRow = below;
        for (const auto& [c, k] : lower) {
            // The caption over them names a group of columns, not a column of its own.
            for (int& position : header.positions)
                if (position == c)
                    position = -1;
            std::erase_if(header.unread, [c](const auto& heading) { return heading.first == c; });
            header.positions[k] = c;
        }
    }
    // A full name in one column stands for the name columns the sheet lacks.
    if (const auto parts = nameColumnsOf(columns); parts && header.positions[(*parts)[0]] < 0)
        for (auto heading = header.unread.begin(); heading != header.unread.end(); ++heading)
            if (isFullNameHeading(headingKey(heading->second))) {
                header.fullName = heading->first;
                header.fullNameCaption = heading->second;
                header.unread.erase(heading);
                break;
            }
    return header;
}

QStringList headerNotes(const Header& header)
{
    QStringList notes;
    if (header.secondRow >= 0)
        notes.append(QStringLiteral("Заголовки граф прочитаны из строк %1 и %2 листа: в строке %2 — "
                                    "заголовки граф под общим заголовком строки %1.")
                         .arg(header.row + 1)
                         .arg(header.secondRow + 1));
    if (header.fullName >= 0)
        notes.append(QStringLiteral("Графа «%1» (столбец %2) разделена на фамилию, имя и отчество: первое "
                                    "слово — фамилия, второе — имя, остальные — отчество.")
                         .arg(header.fullNameCaption, columnLetters(header.fullName)));
    return notes;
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
    // Excel's final grades name their one student in A2, unless the sheet has name columns of its own.
    const bool ownNames = header.fullName >= 0 || (header.positions.size() > 1 && header.positions[1] >= 0);
    const bool gradesFromOneCell = !calc && context.tableNo == toInt(Table::Grades) && !ownNames;
    const bool gradesOwnNames = !calc && context.tableNo == toInt(Table::Grades) && ownNames;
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

    const auto nameParts = nameColumnsOf(columns);
    int emptyRows = 0;
    for (int r = header.lastRow() + 1; r < grid.size(); ++r) {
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
        if (header.fullName >= 0 && nameParts) {
            const QStringList name = splitFullName(lineText(grid, r, header.fullName));
            for (std::size_t part = 0; part < 3; ++part) {
                const std::size_t k = (*nameParts)[part];
                if (positions[k] >= 0)
                    continue;
                const ImportColumn& column = columns[k];
                const QString text = name.value(static_cast<int>(part));
                row.cells[static_cast<int>(k)] = column.hasTarget() && column.FieldSize > 0
                                                     ? wholeCharacters(text, column.FieldSize)
                                                     : text;
            }
        }
        if (!rowHasText(row.cells, positions) &&
            (header.fullName < 0 || lineText(grid, r, header.fullName).isEmpty())) {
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
        if (gradesOwnNames && row.cells[0].isEmpty())
            row.cells[0] = context.importGroupName;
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

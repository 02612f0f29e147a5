#include "import/StatementLayout.h"

#include "core/SettingsCatalogue.h"
#include "core/Tables.h"

#include <algorithm>
#include <cmath>

namespace gv::import {

namespace {

std::optional<double> typedNumber(QString text)
{
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// A box keeps its designed state when its setting is no number.
bool boxOf(const UserSettings& settings, const SettingKey& key, bool designed)
{
    const auto number = typedNumber(settings.text(key));
    return number ? *number != 0 : designed;
}

QString boxText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

int layoutNumber(const QString& text)
{
    const auto number = typedNumber(text);
    constexpr double limit = 1 << 30;
    return number ? static_cast<int>(std::nearbyint(std::clamp(*number, -limit, limit))) : 0;
}

bool acceptableLayoutNumber(const QString& text)
{
    const auto number = typedNumber(text);
    return number && std::floor(*number) != 0;
}

StatementLayout StatementLayout::load(const UserSettings& settings)
{
    namespace k = setting;
    StatementLayout layout;
    layout.sheet = settings.text(k::nom_list);
    layout.firstStudentRow = settings.text(k::nom_str_fio);
    layout.lastStudentRow = settings.text(k::nom_str2_fio);
    layout.nameColumn = settings.text(k::nom_st_fio);
    layout.threeNameColumns = boxOf(settings, k::fio3, true);
    layout.addStudents = boxOf(settings, k::dobl_stud, false);
    layout.disciplineRow = settings.text(k::nom_str_dis);
    layout.firstDisciplineColumn = settings.text(k::nom_st1_dis);
    layout.lastDisciplineColumn = settings.text(k::nom_st2_dis);
    layout.twoColumnsPerDiscipline = boxOf(settings, k::nam_dis2, true);
    layout.addDisciplines = boxOf(settings, k::dobl_dis, false);
    layout.clearGrades = boxOf(settings, k::dobl_dis2, false);
    return layout;
}

void StatementLayout::save(UserSettings& settings) const
{
    namespace k = setting;
    settings.setText(k::nom_list, sheet);
    settings.setText(k::nom_str_fio, firstStudentRow);
    settings.setText(k::nom_str2_fio, lastStudentRow);
    settings.setText(k::nom_st_fio, nameColumn);
    settings.setText(k::fio3, boxText(threeNameColumns));
    settings.setText(k::dobl_stud, boxText(addStudents));
    settings.setText(k::nom_str_dis, disciplineRow);
    settings.setText(k::nom_st1_dis, firstDisciplineColumn);
    settings.setText(k::nom_st2_dis, lastDisciplineColumn);
    settings.setText(k::nam_dis2, boxText(twoColumnsPerDiscipline));
    settings.setText(k::dobl_dis, boxText(addDisciplines));
    settings.setText(k::dobl_dis2, boxText(clearGrades));
}

Statement readStatement(const Grid& sheet, const StatementLayout& layout, const QString& groupName,
                        SheetRules rules)
{
    Statement statement{.columns = ImportColumnsFor(statementImportBase), .rows = {}};
    // Rows and columns of the layout count from 1; the grid from 0.
    const int disciplineRow = layoutNumber(layout.disciplineRow) - 1;
    // No sheet of either family has more rows or columns than these: a layout past them reads no
    // further, instead of filling the memory with empty rows.
    constexpr int sheetRows = 1'048'576;
    constexpr int sheetColumns = 16'384;
    const int first = layoutNumber(layout.firstDisciplineColumn) - 1;
    const int last = std::min(layoutNumber(layout.lastDisciplineColumn) - 1, sheetColumns - 1);
    const int step = layout.twoColumnsPerDiscipline ? 2 : 1;
    std::vector<int> gradeColumns;
    for (int c = first; c <= last; c += step) {
        gradeColumns.push_back(c);
        QString name = lineText(sheet, disciplineRow, c);
        if (name.isEmpty())
            name = noDisciplineName;
        QString hours;
        if (disciplineRow > 0) {
            hours = lineText(sheet, disciplineRow - 1, c);
            if (hours == u"Дисциплины")
                hours.clear();
        }
        statement.columns.push_back(disciplineColumn(name, hours));
    }

    const int nameColumn = layoutNumber(layout.nameColumn) - 1;
    const int lastRow = std::min(layoutNumber(layout.lastStudentRow) - 1, sheetRows - 1);
    for (int r = layoutNumber(layout.firstStudentRow) - 1; r <= lastRow; ++r) {
        ImportRow row;
        row.sheetRow = r + 1;
        row.cells = QStringList(4, QString());
        if (layout.threeNameColumns) {
            int next = 1;
            for (int i = 0; i < 3; ++i) {
                const QString text = lineText(sheet, r, nameColumn + i);
                if (text.isEmpty())
                    continue;
                row.cells[next++] = text;
                row.cells[0] = groupName;
            }
        } else {
            const QString text = cellText(sheet, r, nameColumn);
            if (text.isEmpty())
                continue;
            QStringList names = splitFullName(text);
            if (rules == SheetRules::Calc)
                names[2] = names[2].section(u' ', 0, 0);
            row.cells = QStringList{groupName, names[0], names[1], names[2]};
        }
        for (const int c : gradeColumns)
            row.cells.append(lineText(sheet, r, c));
        statement.rows.push_back(std::move(row));
    }
    return statement;
}

} // namespace gv::import

#include "lists/ListModel.h"

#include "lists/Command.h"
#include "platform/sql/Database.h"

#include <QCollator>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace gv::lists {

namespace {

// Sortable form of a cell: dates and numbers before texts, each in its own order.
struct SortKey
{
    int group = 1; // 0 for a value of the column's kind
    double number = 0;
    QString text;
};

SortKey keyOf(const QString& cell, SortKind kind)
{
    SortKey key;
    key.text = cell;
    switch (kind) {
    case SortKind::Number: {
        QString text = cell;
        key.group = 0;
        key.number = sql::val(text.replace(u',', u'.'));
        break;
    }
    case SortKind::Date: {
        // Blank cells come before the dates and other texts after them, as their keys did.
        const QDate date = QDate::fromString(cell.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (date.isValid()) {
            key.group = 0;
            key.number = static_cast<double>(date.toJulianDay());
        } else if (cell.trimmed().isEmpty()) {
            key.group = -1;
        }
        break;
    }
    case SortKind::Weekday: {
        static const QStringList days{"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
        const qsizetype day = days.indexOf(cell.trimmed());
        if (day >= 0) {
            key.group = 0;
            key.number = static_cast<double>(day);
        }
        break;
    }
    case SortKind::Text:
        break;
    }
    return key;
}

} // namespace

QString shownText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return decimalText(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    default:
        break;
    }
    QString text = value.toString();
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]00:00(:00)?)?$"));
    const QRegularExpressionMatch date = isoDate.match(text);
    if (date.hasMatch())
        return date.captured(3) + u'.' + date.captured(2) + u'.' + date.captured(1);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListModel::setColumns(ColumnList columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    lines_.clear();
    endResetModel();
}

void ListModel::fill(const std::vector<sql::Row>& rows, const QString& keyField, bool mainList,
                     const ClassifierText& classifier)
{
    beginResetModel();
    lines_.clear();
    lines_.reserve(rows.size());
    bold_ = 0;
    std::vector<int> fields(columns_.size(), -1);
    if (!rows.empty()) {
        for (std::size_t c = 1; c < columns_.size(); ++c) {
            for (int i = 0; i < rows.front().columnCount(); ++i) {
                if (rows.front().columnName(i).compare(columns_[c].ShownField, Qt::CaseInsensitive) == 0) {
                    fields[c] = i;
                    break;
                }
            }
        }
    }
    for (const sql::Row& row : rows) {
        Line line;
        line.id = row.integer(keyField);
        for (std::size_t c = 1; c < columns_.size(); ++c) {
            const QVariant value = fields[c] >= 0 ? row.value(fields[c]) : QVariant();
            QString text;
            if (columns_[c].decode != Decode::None) {
                const int position = static_cast<int>(sql::val(value.toString()));
                if (position > 0 && classifier)
                    text = classifier(columns_[c].decode, position);
            } else {
                text = shownText(value);
            }
            if (mainList && text.isEmpty())
                text = QStringLiteral(" ");
            line.cells.append(text);
        }
        lines_.push_back(std::move(line));
    }
    endResetModel();
}

void ListModel::clear()
{
    beginResetModel();
    lines_.clear();
    bold_ = 0;
    endResetModel();
}

qint64 ListModel::idAt(int row) const
{
    return row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[row].id : 0;
}

int ListModel::rowOf(qint64 id) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

QString ListModel::cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(lines_.size()))
        return {};
    return lines_[row].cells.value(column - 1);
}

void ListModel::sortBy(int column, bool descending)
{
    if (column < 1 || column >= static_cast<int>(columns_.size()))
        return;
    const SortKind kind = columns_[column].SortAs;
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each line keeps its old row, so that the selection and the scrolled-to columns stay.
    std::vector<std::pair<SortKey, std::pair<int, Line>>> keyed;
    keyed.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        SortKey key = keyOf(lines_[i].cells.value(column - 1), kind);
        keyed.emplace_back(std::move(key), std::pair{static_cast<int>(i), std::move(lines_[i])});
    }
    const auto less = [&](const SortKey& a, const SortKey& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.group == 0 && a.number != b.number)
            return a.number < b.number;
        return collator.compare(a.text, b.text) < 0;
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return descending ? less(b.first, a.first) : less(a.first, b.first);
    });
    const QModelIndexList before = persistentIndexList();
    // A list just filled has nothing to keep, and a reset costs its views less than a move.
    if (before.isEmpty()) {
        beginResetModel();
        lines_.clear();
        for (auto& entry : keyed)
            lines_.push_back(std::move(entry.second.second));
        endResetModel();
        return;
    }
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> rowOfOld(keyed.size());
    lines_.clear();
    for (auto& entry : keyed) {
        rowOfOld[static_cast<std::size_t>(entry.second.first)] = static_cast<int>(lines_.size());
        lines_.push_back(std::move(entry.second.second));
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.row() < static_cast<int>(rowOfOld.size())
                         ? createIndex(rowOfOld[static_cast<std::size_t>(index.row())], index.column())
                         : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::setBoldRow(qint64 id)
{
    if (bold_ == id)
        return;
    bold_ = id;
    if (!lines_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || columns_.empty() ? 0 : static_cast<int>(columns_.size()) - 1;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Line& line = lines_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return line.cells.value(index.column());
    case Qt::TextAlignmentRole: {
        const Align align = columns_[index.column() + 1].ColumnAlign;
        const Qt::Alignment horizontal = align == Align::Right    ? Qt::AlignRight
                                         : align == Align::Centre ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (bold_ != 0 && line.id == bold_) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section + 1 >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return columns_[section + 1].ColumnTitle;
    return {};
}

} // namespace gv::lists

#include "core/ListSorting.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>

#include <array>

namespace gv {

namespace {

constexpr int twipsPerPixel = 15;
constexpr double numberOffset = 100000000000.0;

const std::array<QStringView, 7> weekdays{u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"};

std::optional<double> readNumber(const QString& value)
{
    QString text = value.trimmed();
    if (text.isEmpty())
        return 0.0;
    text.remove(QChar(u' ')).remove(QChar(0x00A0)).replace(QChar(u','), QChar(u'.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<QDate> readDate(const QString& value)
{
    const QString text = value.trimmed();
    for (const QString& form : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
                                QStringLiteral("dd.MM.yy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, form);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace

QString SortKey(const QString& value, int kind)
{
    switch (kind) {
    case skText:
        return value;
    case skNumber:
        if (const std::optional<double> number = readNumber(value))
            return QString::asprintf("%019.3f", *number + numberOffset);
        return value;
    case skDate:
        if (value.isEmpty() || value.trimmed().startsWith(u"Нед"))
            return value;
        if (const std::optional<QDate> date = readDate(value))
            return date->toString(u"yyyyMMdd");
        return value;
    case skWeekday:
        for (std::size_t i = 0; i < weekdays.size(); ++i)
            if (value == weekdays[i])
                return QString::asprintf("%02d", static_cast<int>(i));
        return value;
    default:
        return value;
    }
}

ListSortModel::ListSortModel(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Russian))
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(false);
}

bool ListSortModel::isTotals(int sourceRow) const
{
    if (totalsColumn_ <= 0 || !sourceModel())
        return false;
    return sourceModel()->index(sourceRow, totalsColumn_).data().toString().toUpper() == u"ИТОГО:";
}

void ListSortModel::SortColumn(int column, bool descending, int kind)
{
    if (column < 1 || !sourceModel())
        return;
    const int rows = sourceModel()->rowCount();
    keys_.assign(static_cast<std::size_t>(rows), QString());
    totals_.assign(static_cast<std::size_t>(rows), false);
    for (int row = 0; row < rows; ++row) {
        totals_[static_cast<std::size_t>(row)] = isTotals(row);
        keys_[static_cast<std::size_t>(row)] =
            SortKey(sourceModel()->index(row, column).data().toString(), kind);
    }
    sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool ListSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto l = static_cast<std::size_t>(left.row());
    const auto r = static_cast<std::size_t>(right.row());
    if (l >= keys_.size() || r >= keys_.size())
        return QSortFilterProxyModel::lessThan(left, right);
    if (totals_[l] != totals_[r])
        return totals_[r];
    return collator_.compare(keys_[l], keys_[r]) < 0;
}

int columnWidth(int listWidth, double divisor, int minWidth)
{
    const int width = divisor > 0 ? static_cast<int>(listWidth / divisor) : 0;
    return width < minWidth ? minWidth : width;
}

void SizeColumns(QHeaderView* header, const std::vector<ColumnWidthRule>& columns)
{
    const int listWidth = header->width() * twipsPerPixel;
    const int count = std::min(header->count(), static_cast<int>(columns.size()));
    for (int c = 0; c < count; ++c) {
        const ColumnWidthRule& rule = columns[static_cast<std::size_t>(c)];
        const int width = columnWidth(listWidth, rule.divisor, rule.minWidth) / twipsPerPixel;
        header->setSectionHidden(c, width == 0); // the header keeps a minimum size of its own
        if (width > 0)
            header->resizeSection(c, width);
    }
}

namespace {

// A header that highlights the columns of selected rows draws their captions bold.
QFontMetrics captionMetrics(const QHeaderView* header)
{
    QFont font = header->font();
    font.setBold(header->highlightSections());
    return QFontMetrics(font);
}

} // namespace

int CaptionWordWidth(const QHeaderView* header, const QString& caption)
{
    const QFontMetrics metrics = captionMetrics(header);
    int word = 0;
    for (const QString& part : caption.split(u' ', Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return word > 0 ? word + 2 * margin + 4 : 0;
}

void WidenToCaptionWords(QHeaderView* header)
{
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const QString caption = header->model()->headerData(c, header->orientation()).toString();
        if (const int word = CaptionWordWidth(header, caption); header->sectionSize(c) < word)
            header->resizeSection(c, word);
    }
}

void WrapHeaderCaptions(QHeaderView* header)
{
    constexpr auto wrapped = Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap);
    header->setDefaultAlignment(wrapped);
    header->setTextElideMode(Qt::ElideNone);
    const QFontMetrics metrics = captionMetrics(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int text = metrics.height();
    for (int c = 0; c < header->count(); ++c) {
        const int room = header->sectionSize(c) - 2 * margin;
        if (header->isSectionHidden(c) || room <= 0)
            continue;
        const QString caption = header->model()->headerData(c, header->orientation()).toString();
        text = std::max(text, metrics.boundingRect(QRect(0, 0, room, 100000), wrapped, caption).height());
    }
    // Room for the style's frame as well, so that no line is clipped at the top or bottom.
    const int height = text + 2 * margin + 4;
    if (header->minimumHeight() != height) {
        header->setMinimumHeight(height);
        Q_EMIT header->geometriesChanged();
    }
}

int columnOfEntry(int entry, int blockIndex, int blockSize)
{
    if (blockIndex <= 0 || entry <= blockIndex)
        return entry;
    return entry + blockSize - 1;
}

} // namespace gv

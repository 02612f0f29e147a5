#include "recordcard/FieldModel.h"

#include <QDate>

namespace gv::card {

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::Text || kind == FieldKind::Memo || kind == FieldKind::EditList ||
           kind == FieldKind::File || kind == FieldKind::Password;
}

namespace {

// Null and "" both mean an empty text box; a date compares by day.
bool sameValue(FieldKind kind, const QVariant& a, const QVariant& b)
{
    if (isTextKind(kind))
        return a.toString() == b.toString();
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    switch (kind) {
    case FieldKind::Check:
        return a.toBool() == b.toBool();
    case FieldKind::Date:
    case FieldKind::DateAlt:
        return a.toDate() == b.toDate();
    case FieldKind::List:
    case FieldKind::Year:
        return a.toLongLong() == b.toLongLong();
    default:
        return a == b;
    }
}

} // namespace

FieldModel::FieldModel(CardLayout layout, QObject* parent) : QObject(parent), layout_(std::move(layout))
{
    fields_.reserve(layout_.size());
    for (const FieldDescription& description : layout_)
        fields_.push_back({.description = description});
}

int FieldModel::fieldIndexByCaption(const QString& caption, bool trimmed) const
{
    const QString wanted = (trimmed ? caption.trimmed() : caption).toUpper();
    for (int i = 0; i < count(); ++i)
        if (field(i).FieldCaption.toUpper() == wanted)
            return i;
    return 0;
}

int FieldModel::indexOfColumn(const QString& column) const
{
    for (int i = 0; i < count(); ++i)
        if (!field(i).FieldName.isEmpty() && field(i).FieldName.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void FieldModel::setValue(int index, const QVariant& value)
{
    Field& f = fields_.at(index);
    if (sameValue(f.description.KindCode, f.value, value) && f.value.isNull() == value.isNull())
        return;
    f.value = value;
    if (!loading_ && !sameValue(f.description.KindCode, value, f.loaded))
        markModified();
    Q_EMIT valueChanged(index);
}

void FieldModel::load(int index, const QVariant& value)
{
    Field& f = fields_.at(index);
    f.loaded = value;
    f.value = value;
    Q_EMIT valueChanged(index);
}

void FieldModel::setEnabled(int index, bool enabled)
{
    Field& f = fields_.at(index);
    if (f.enabled == enabled)
        return;
    f.enabled = enabled;
    Q_EMIT enabledChanged(index);
}

void FieldModel::setFieldCaption(int index, const QString& caption)
{
    Field& f = fields_.at(index);
    if (f.description.FieldCaption == caption)
        return;
    f.description.FieldCaption = caption;
    Q_EMIT fieldCaptionChanged(index);
}

void FieldModel::setLength(int index, int length)
{
    Field& f = fields_.at(index);
    if (f.description.LengthOrList == length)
        return;
    f.description.LengthOrList = length;
    Q_EMIT lengthChanged(index);
}

void FieldModel::setItems(int index, ListItems items)
{
    fields_.at(index).items = std::move(items);
    Q_EMIT itemsChanged(index);
}

QString FieldModel::itemText(int index) const
{
    const Field& f = fields_.at(index);
    if (f.value.isNull())
        return {};
    for (const ListItem& item : f.items)
        if (item.value == f.value.toLongLong())
            return item.text;
    return {};
}

void FieldModel::markModified()
{
    modified_ = true;
    if (starred_)
        return;
    starred_ = true;
    Q_EMIT captionChanged(caption());
}

QString FieldModel::caption() const
{
    return starred_ ? caption_ + QStringLiteral(" *") : caption_;
}

void FieldModel::setCaption(const QString& base)
{
    caption_ = base;
    Q_EMIT captionChanged(caption());
}

} // namespace gv::card

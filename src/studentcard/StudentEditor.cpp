// The student card's field access and state, and the plain rules of its texts.

#include "studentcard/StudentEditor.h"

#include "core/TextRoutines.h"
#include "core/lists/FillCombo.h"
#include "platform/TextCuts.h"
#include "platform/sql/Database.h"

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

namespace {

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

QString studentCaption(const QString& surname, bool isNew)
{
    QString name = isNew ? QStringLiteral("Новый") : surname;
    if (!isNew && characterCount(name) > 40)
        name = wholeCharacters(name, 40) + QStringLiteral("...");
    return QStringLiteral("Студент: ") + name;
}

std::pair<int, int> studyPeriod(const QString& period)
{
    const QStringList words = period.split(QLatin1Char(' '));
    int years = 0;
    int months = 0;
    if (!words.isEmpty() && isNumber(words[0]) &&
        (words.size() < 2 || words[1].contains(QStringLiteral("год")) ||
         words[1].contains(QStringLiteral("лет"))))
        years = words[0].toInt();
    if (words.size() >= 4 && isNumber(words[2]))
        months = words[2].toInt();
    return {years, months};
}

int entryYear(const QDate& issued, const QString& period)
{
    const auto [years, months] = studyPeriod(period);
    return issued.year() - years - (months > issued.month() ? 1 : 0);
}

QString formatSnils(const QString& text)
{
    const QString t = text.trimmed();
    const auto n = t.size();
    if (n == 4 && !t.endsWith(QLatin1Char('-')))
        return t.left(3) + QLatin1Char('-') + t.right(1);
    if (n == 8 && !t.endsWith(QLatin1Char('-')))
        return t.left(7) + QLatin1Char('-') + t.right(1);
    if (n > 11) {
        QString d = t;
        d.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
        return d.mid(0, 3) + QLatin1Char('-') + d.mid(3, 3) + QLatin1Char('-') + d.mid(6, 3) +
               QLatin1Char(' ') + d.mid(9, 2);
    }
    return text;
}

std::pair<QString, QString> splitSeriesNumber(const QString& text, int seriesLength, bool wholeOnly)
{
    if (wholeOnly && !text.contains(QLatin1Char(' ')))
        return {};
    return SplitSeriesNumber(text, seriesLength);
}

std::pair<QString, QString> splitStoredSeries(const QVariant& stored, bool issued)
{
    return SplitSeriesNumber(stored.toString(), issued ? 6 : -1);
}

StudentEditor::StudentEditor(AppState& app, const CardRequest& request, const RegisterFill* fill,
                             ListSource lists)
    : app_(app), request_(request), fill_(fill), lists_(std::move(lists))
{
    if (!lists_)
        lists_ = [this](int code) { return listItems(app_, code); };
}

StudentEditor::~StudentEditor() = default;

int StudentEditor::field(TabSet set, const QString& caption) const
{
    return static_cast<int>(upperCaptions_[slot(set)].indexOf(caption.trimmed().toUpper()));
}

int StudentEditor::fieldOfColumn(TabSet set, const QString& column) const
{
    return model(set).indexOfColumn(column);
}

QVariant StudentEditor::value(TabSet set, int index) const
{
    return index < 0 ? QVariant() : model(set).value(index);
}

QString StudentEditor::text(TabSet set, int index) const
{
    if (index < 0)
        return {};
    if (model(set).field(index).KindCode == FieldKind::List)
        return model(set).itemText(index);
    return model(set).text(index);
}

void StudentEditor::setValue(TabSet set, int index, const QVariant& value)
{
    if (index < 0)
        return;
    // A value set by a rule or a fill is no longer the load's placeholder.
    supplied_[slot(set)].erase(index);
    model(set).setValue(index, value);
}

bool StudentEditor::isChecked(TabSet set, int index) const
{
    return index >= 0 && model(set).value(index).toBool();
}

int StudentEditor::position(TabSet set, int index) const
{
    if (index < 0 || model(set).value(index).isNull())
        return -1;
    const qint64 v = model(set).value(index).toLongLong();
    const ListItems& items = model(set).items(index);
    for (int p = 0; p < static_cast<int>(items.size()); ++p)
        if (items[p].value == v)
            return p;
    return -1;
}

void StudentEditor::selectPosition(TabSet set, int index, int position)
{
    if (index < 0)
        return;
    const ListItems& items = model(set).items(index);
    if (position < 0)
        setValue(set, index, QVariant());
    else if (position < static_cast<int>(items.size()))
        setValue(set, index, static_cast<qint64>(items[position].value));
}

bool StudentEditor::selectValue(TabSet set, int index, qint64 wanted)
{
    if (index < 0)
        return false;
    for (const ListItem& item : model(set).items(index))
        if (item.value == wanted) {
            setValue(set, index, wanted);
            return true;
        }
    return false;
}

void StudentEditor::setFieldEnabled(TabSet set, int index, bool enabled)
{
    if (index < 0)
        return;
    ownEnabled_[slot(set)][index] = enabled;
    showEnabled(set, index);
}

bool StudentEditor::isFieldEnabled(TabSet set, int index) const
{
    return index >= 0 && model(set).isEnabled(index);
}

void StudentEditor::showEnabled(TabSet set, int index)
{
    model(set).setEnabled(index, ownEnabled_[slot(set)][index] && tabEnabled_[slot(set)]);
}

void StudentEditor::setTabEnabled(TabSet set, bool enabled)
{
    tabEnabled_[slot(set)] = enabled;
    for (int i = 0; i < model(set).count(); ++i)
        showEnabled(set, i);
}

bool StudentEditor::isEmpty(TabSet set, int index) const
{
    if (index < 0)
        return false;
    if (supplied_[slot(set)].contains(index))
        return true;
    const QVariant v = model(set).value(index);
    switch (model(set).field(index).KindCode) {
    case FieldKind::List:
        return v.isNull() || text(set, index).isEmpty();
    case FieldKind::Check:
        return !v.toBool();
    default:
        return v.isNull() || v.toString().isEmpty();
    }
}

void StudentEditor::markModified()
{
    if (loading_)
        return;
    if (starred_ && modified_)
        return;
    modified_ = true;
    if (!starred_) {
        starred_ = true;
        Q_EMIT captionChanged(caption());
    }
}

QString StudentEditor::caption() const
{
    return starred_ ? baseCaption_ + QStringLiteral(" *") : baseCaption_;
}

qint64 StudentEditor::chosenGroup() const
{
    return value(TabSet::Personal, 0).toLongLong();
}

qint64 StudentEditor::defaultsGroup() const
{
    return request_.CurrentGroupId > 0 ? request_.CurrentGroupId : 0;
}

QVariant StudentEditor::groupValue(qint64 groupId, const QString& column) const
{
    if (groupId <= 0)
        return {};
    const auto row = app_.db().first("SELECT * FROM SPGRUP WHERE IDG = ?", {groupId});
    if (!row || !row->has(column))
        return {};
    return row->value(column);
}

} // namespace gv::student

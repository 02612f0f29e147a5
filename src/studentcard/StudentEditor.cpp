#include "studentcard/StudentEditor.h"

#include "core/Log.h"
#include "core/Lookups.h"
#include "core/NextNumbers.h"
#include "core/TextRoutines.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "core/names/RussianNames.h"
#include "platform/Prompts.h"
#include "platform/TextCuts.h"
#include "platform/sql/Database.h"

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

namespace {

const QString documentsSeries = QStringLiteral("Серия документа");
const QString originalSeries = QStringLiteral("Серия (оригинала)");
const QString statusCaption = QStringLiteral("! Статус документа");
const QString duplicateHeading = QStringLiteral("Поля, заполняемые в случае выдачи дубликата:");
const QString certificateNumber = QStringLiteral("Регистрационный номер свидетельства");

// Lists that a new student's card leaves as its defaults chose them, not at their first item.
const QStringList keepSelectionCaptions{
    QStringLiteral("Группа"),
    QStringLiteral("! Гражданство получателя (код)"),
    QStringLiteral("Уровень образования ВО/СПО"),
    QStringLiteral("Поступил(а) в учебное заведение"),
    QStringLiteral("Завершил(а) учебное заведение"),
    QStringLiteral("! Вид документа"),
    QStringLiteral("! Форма обучения"),
    QStringLiteral("! Источник финансирования обучения"),
    QStringLiteral("Наименование области профессиональной деятельности"),
    QStringLiteral("Укрупненные группы специальностей"),
};

constexpr int russia = 186; // the item of the country code "643"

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
    const QStringList pieces = text.split(QLatin1Char(' '));
    if (pieces.size() >= 3)
        return {pieces[1], pieces[2]};
    if (pieces.size() == 2)
        return {pieces[0], pieces[1]};
    if (wholeOnly)
        return {};
    return {text.left(seriesLength), text.mid(seriesLength)};
}

std::pair<QString, QString> splitStoredSeries(const QVariant& stored, bool issued)
{
    const QString text = stored.isNull() ? QStringLiteral(" ") : stored.toString();
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() >= 3)
        return {parts[1], parts[2]};
    if (parts.size() == 2)
        return {parts[0], parts[1]};
    if (issued)
        return {parts[0].left(6), parts[0].mid(6)};
    return {parts[0], {}};
}

StudentEditor::StudentEditor(AppState& app, const CardRequest& request, const RegisterFill* fill,
                             ListSource lists)
    : app_(app), request_(request), fill_(fill), lists_(std::move(lists)), today_(QDate::currentDate())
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

bool StudentEditor::showsToday(TabSet set, int index) const
{
    return index >= 0 && (value(set, index).toDate() == today_ || value(set, index).isNull());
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
    const ListItems& groups = model(TabSet::Personal).items(0);
    const int at = request_.GroupComboIndex;
    return at >= 0 && at < static_cast<int>(groups.size()) ? groups[at].value : 0;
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

// Loading

void StudentEditor::buildModels()
{
    for (TabSet set : allSets) {
        auto model = std::make_unique<FieldModel>(layoutOf(set, retraining_, drivingPeriod_), this);
        model->setLoading(true);
        ownEnabled_[slot(set)].assign(model->count(), true);
        for (const card::FieldDescription& f : model->layout())
            upperCaptions_[slot(set)].append(f.FieldCaption.toUpper());
        connect(model.get(), &FieldModel::valueChanged, this, [this, set](int i) { valueChanged(set, i); });
        connect(model.get(), &FieldModel::captionChanged, this, [this] { markModified(); });
        models_[slot(set)] = std::move(model);
    }
}

bool StudentEditor::load(QString* why)
{
    try {
        return loadRow(why);
    } catch (const sql::Error& e) {
        app_.log.failure(QStringLiteral("Карточка студента не открыта: ") + e.message());
        if (why)
            *why = QStringLiteral("Карточка студента не открыта: ") + e.message();
        loading_ = false;
        return false;
    }
}

bool StudentEditor::loadRow(QString* why)
{
    loading_ = true;
    modified_ = isNewRow();
    sql::Database& db = app_.db();
    std::optional<sql::Row> row;
    if (request_.CurrentRecordId > 0) {
        row = db.first("SELECT * FROM SPSTUD WHERE ID = ?", {request_.CurrentRecordId});
        if (!row) {
            if (why)
                *why =
                    QStringLiteral("Не найдена ") +
                    (request_.CopyRecord ? QStringLiteral("копируемая") : QStringLiteral("редактируемая")) +
                    QStringLiteral(" запись. Обновите окно (F5), выделите другую строку.");
            loading_ = false;
            return false;
        }
    }
    for (const sql::ColumnInfo& column : db.columns(QStringLiteral("SPSTUD")))
        columns_.push_back(column.name);
    if (const auto group =
            db.first("SELECT frdo, date_S, date_Po, date_SA, date_PoA FROM SPGRUP WHERE IDG = ?",
                     {request_.CurrentGroupId})) {
        frdoGroup_ = group->flag(u"frdo");
        retraining_ = !group->isNull(u"date_S") || !group->isNull(u"date_Po");
        drivingPeriod_ = !group->isNull(u"date_SA") || !group->isNull(u"date_PoA");
    }
    buildModels();
    for (TabSet set : allSets)
        loadSet(set, row);
    for (TabSet set : registerSets)
        replayStatus(set);
    setTabEnabled(TabSet::Frdo, frdoGroup_ && !retraining_);
    setTabEnabled(TabSet::FrdoDpo, frdoGroup_ && retraining_);
    refreshPoTab();
    if (isNewStudent())
        newStudentDefaults();
    registerDefaults();
    for (const char* number : {"REGNOMMED", "regnomAuto", "regnomSvid", "regnomDoc", "regnomUd"})
        documentSection(fieldOfColumn(TabSet::Personal, QString::fromLatin1(number)));
    for (const char* name : {"FAM", "IM", "OTCH"}) {
        const int i = fieldOfColumn(TabSet::Personal, QString::fromLatin1(name));
        nameTags_[i] = text(TabSet::Personal, i);
    }
    if (row)
        markLoadDefaults(*row);
    baseCaption_ = studentCaption(text(TabSet::Personal, 2), isNewRow());
    for (auto& model : models_) {
        model->setLoading(false);
        model->setModified(false);
    }
    loading_ = false;
    return true;
}

// What a register tab shows where the row holds nothing ("Оригинал" for a Null status, "Нет" for
// Null confirmations, the group's years) is the load's, not the student's data.
void StudentEditor::markLoadDefaults(const sql::Row& row)
{
    for (TabSet set : registerSets) {
        const FieldModel& m = model(set);
        for (int i = 0; i < m.count(); ++i) {
            const card::FieldDescription& f = m.field(i);
            if (f.FieldName.isEmpty() || !row.has(f.FieldName) || text(set, i).isEmpty())
                continue;
            // A stored text of blanks is the student's own; a list's 0 selects nothing.
            const QString stored = row.text(f.FieldName);
            if (stored.isEmpty() || (f.KindCode == FieldKind::List && stored.trimmed() == u"0"))
                loadDefaults_[slot(set)].insert(i);
        }
    }
}

void StudentEditor::loadSet(TabSet set, const std::optional<sql::Row>& row)
{
    FieldModel& m = model(set);
    const bool stored = row && request_.CurrentRecordId > 0;
    std::optional<sql::Row> group;
    if (set == TabSet::Personal || set == TabSet::FrdoDpo)
        group = app_.db().first("SELECT * FROM SPGRUP WHERE IDG = ?", {request_.CurrentGroupId});
    for (int i = 0; i < m.count(); ++i) {
        const card::FieldDescription& f = m.field(i);
        const QString caption = f.FieldCaption;
        const bool hasColumn = stored && !f.FieldName.isEmpty() && row->has(f.FieldName);
        switch (f.KindCode) {
        case FieldKind::Text:
            loadText(set, i, stored ? row : std::nullopt, group);
            break;
        case FieldKind::List:
            loadList(set, i, row, group);
            break;
        case FieldKind::Check: {
            bool on = isNewStudent() && caption == u"Печатать код специальности/профессии";
            if (hasColumn)
                on = row->flag(f.FieldName);
            m.load(i, on);
            break;
        }
        case FieldKind::Date: {
            QDate date = today_;
            if (caption == u"Дата решения ГЭК" && group && !group->isNull(u"DatGAK"))
                date = group->value(u"DatGAK").toDate();
            if (hasColumn && !row->isNull(f.FieldName))
                date = row->value(f.FieldName).toDate();
            else if (hasColumn && f.FieldName == u"D_R")
                nullBirthDate_ = true;
            m.load(i, date);
            break;
        }
        case FieldKind::Year:
            if (hasColumn && !row->isNull(f.FieldName)) {
                m.load(i, static_cast<int>(row->integer(f.FieldName)));
            } else {
                m.load(i, today_.year());
                supplied_[slot(set)].insert(i);
            }
            break;
        default:
            break;
        }
    }
}

void StudentEditor::loadText(TabSet set, int i, const std::optional<sql::Row>& row,
                             const std::optional<sql::Row>& group)
{
    const card::FieldDescription& f = model(set).field(i);
    QString text;
    const auto groupText = [&group](const char16_t* column) {
        return group && group->has(column) ? group->text(column) : QString();
    };
    if (set == TabSet::Personal && f.FieldCaption == u"Протокол ГЭК")
        text = groupText(u"PRGAK");
    else if (set == TabSet::FrdoDpo &&
             f.FieldCaption == u"! Наименование дополнительной профессиональной программы")
        text = groupText(u"ProfProgNamDopG");
    else if (set == TabSet::FrdoDpo &&
             f.FieldCaption == u"! Наименование  квалификации, профессии, специальности")
        text = groupText(u"NamKvalDpoG");
    if (row && !f.FieldName.isEmpty() && row->has(f.FieldName)) {
        const QString column = f.FieldName.toLower();
        if (column == u"koddoc" || column == u"kodorig") {
            const bool issued = column == u"koddoc";
            const auto [series, number] = splitStoredSeries(row->value(f.FieldName), issued);
            text = i == field(set, issued ? documentsSeries : originalSeries) ? series : number;
        } else if (f.FieldCaption == u"Протокол ГЭК") {
            if (!row->isNull(f.FieldName))
                text = row->text(f.FieldName);
        } else {
            text = row->text(f.FieldName);
        }
    }
    model(set).load(i, text);
    if (retraining_ && (f.FieldName == u"regnomDoc" || f.FieldName == u"regnomUd") && text.isEmpty())
        setFieldEnabled(set, i, false);
}

void StudentEditor::loadList(TabSet set, int i, const std::optional<sql::Row>& row,
                             const std::optional<sql::Row>& group)
{
    FieldModel& m = model(set);
    const card::FieldDescription& f = m.field(i);
    m.setItems(i, lists_(f.LengthOrList));
    const ListItems& items = m.items(i);
    QVariant chosen;
    const auto byValue = [&items](qint64 v) -> QVariant {
        for (const ListItem& item : items)
            if (item.value == v)
                return static_cast<qint64>(item.value);
        return {};
    };
    const auto byText = [&items](const QString& t) -> QVariant {
        for (const ListItem& item : items)
            if (item.text == t)
                return static_cast<qint64>(item.value);
        return {};
    };
    const auto groupNumber = [&group](const char16_t* column) {
        return group && group->has(column) ? qRound64(numberOf(group->value(column))) : 0;
    };
    const QString& caption = f.FieldCaption;
    if (isNewRow()) {
        if (set == TabSet::Personal && i == 0)
            chosen = byValue(request_.CurrentGroupId);
        else if (caption == statusCaption && !items.empty())
            chosen = static_cast<qint64>(items.front().value);
        else if (set == TabSet::FrdoDpo && caption == u"Наименование области профессиональной деятельности") {
            if (const qint64 n = groupNumber(u"NamOblProfDpoG"); n > 0)
                chosen = byValue(n);
        } else if (set == TabSet::FrdoDpo && caption == u"Укрупненные группы специальностей") {
            if (const qint64 n = groupNumber(u"UkrDopG"); n > 0)
                chosen = byValue(n);
        } else if (set == TabSet::Personal && caption == u"! Гражданство получателя (код)")
            chosen = byValue(russia);
    }
    // The stored value selects its item; a value that selects none leaves a copy's default.
    if (row && request_.CurrentRecordId > 0 && row->has(f.FieldName)) {
        const QVariant v = row->value(f.FieldName);
        const QString column = f.FieldName.toLower();
        const bool empty = v.isNull() || v.toString().isEmpty();
        QVariant stored;
        const auto take = [&stored](const QVariant& match) {
            if (!match.isNull())
                stored = match;
        };
        if (column == u"namoblproffrdopotext") {
            take(byText(v.toString()));
        } else {
            bool ok = false;
            const qint64 n = (QStringLiteral("0") + v.toString()).toLongLong(&ok);
            if (ok && n > 0)
                take(byValue(n));
            if (column == u"utrfrdopo" || column == u"obmfrdopo")
                take(empty ? (items.empty() ? QVariant() : QVariant(qint64(items.front().value)))
                           : byValue(v.toLongLong()));
            else if (column == u"statustext" || column == u"statustextfrdopo")
                take(byText(empty ? QStringLiteral("Оригинал") : v.toString()));
            else if (column == u"polf")
                take(byValue(v.toBool() ? -1 : 0));
            else if (column == u"utrdpo" || column == u"obmdpo")
                take(empty || v.toLongLong() == 0 ? byValue(1) : byValue(v.toLongLong()));
        }
        chosen = isCopy() && stored.isNull() ? chosen : stored;
    }
    if (isNewStudent() && !request_.CopyRecord && !items.empty() && !keepSelectionCaptions.contains(caption))
        chosen = static_cast<qint64>(items.front().value);
    m.load(i, chosen);
}

// The status rules run once after loading for a tab whose status is the original.
void StudentEditor::replayStatus(TabSet set)
{
    if (position(set, field(set, statusCaption)) == 0)
        applyStatus(set, true);
}

bool StudentEditor::tabApplies(TabSet set) const
{
    switch (set) {
    case TabSet::Personal:
        return true;
    case TabSet::Frdo:
        return frdoGroup_ && !retraining_;
    case TabSet::FrdoDpo:
        return frdoGroup_ && retraining_;
    case TabSet::FrdoPo:
        // As when the tab is shown: a number of blanks opens it too, so what was typed there is written.
        return frdoGroup_ && !text(TabSet::Personal, field(TabSet::Personal, certificateNumber)).isEmpty();
    }
    return false;
}

void StudentEditor::refreshPoTab()
{
    setTabEnabled(TabSet::FrdoPo, tabApplies(TabSet::FrdoPo));
}

void StudentEditor::newStudentDefaults()
{
    const TabSet p = TabSet::Personal;
    const int year = today_.year();
    const auto setYear = [this, p](const char* caption, int value) {
        const int i = field(p, QString::fromUtf8(caption));
        supplied_[slot(p)].erase(i);
        setValue(p, i, value);
    };
    setYear("Год окончания", year - 3);
    setYear("Год поступления", year - 3);
    setYear("Год завершения обучения", year);
    setValue(p, field(p, QStringLiteral("Дата рождения")), today_.addYears(-19));
    setValue(p, field(p, QStringLiteral("Дата выдачи справки")), today_);
    const qint64 group = defaultsGroup();
    const int kind = retraining_ ? 1 : 0;
    if (group > 0)
        setValue(p, field(p, QStringLiteral("Серия, номер бланка")), NextDiplNumber(app_, kind, group, 0));
    const int number = field(p, QStringLiteral("Регистрационный номер"));
    if (retraining_)
        setValue(p, number, NextRegNumber(app_, rnRetrainingRegNumber, 0, false).toString());
    else if (group > 0)
        setValue(p, number, NextDiplNumber(app_, 0, group, 1));
}

void StudentEditor::registerDefaults()
{
    const TabSet p = TabSet::Personal;
    for (TabSet set : {TabSet::FrdoDpo, TabSet::FrdoPo}) {
        const QVariant mirrors[] = {text(p, 2), text(p, 3), text(p, 4),
                                    value(p, field(p, QStringLiteral("Дата рождения"))),
                                    text(p, field(p, QStringLiteral("! Гражданство получателя (код)")))};
        const char* captions[] = {"! Фамилия получателя", "! Имя получателя", "! Отчество получателя",
                                  "! Дата рождения", "! Гражданство получателя (код)"};
        for (int k = 0; k < 5; ++k) {
            const int i = field(set, QString::fromUtf8(captions[k]));
            setFieldEnabled(set, i, false);
            setValue(set, i, mirrors[k]);
            supplied_[slot(set)].insert(i);
        }
    }
    const TabSet f = TabSet::Frdo;
    const int begin = field(f, QStringLiteral("! Год поступления"));
    const int end = field(f, QStringLiteral("! Год окончания"));
    if (request_.CurrentRecordId > 0)
        if (const auto years = app_.db().first(
                "SELECT GR.DAT AS DATEND, GR.NORMTIME AS TTIME FROM (SPSTUD AS ST INNER JOIN SPGRUP AS GR "
                "ON ST.IDG = GR.IDG) INNER JOIN SPUR AS UR ON GR.IDX = UR.IDX WHERE ST.ID = ?",
                {request_.CurrentRecordId});
            years && !years->isNull(u"DATEND")) {
            const QDate issued = years->value(u"DATEND").toDate();
            if (isEmpty(f, end)) {
                setValue(f, end, issued.year());
                supplied_[slot(f)].erase(end);
            }
            if (isEmpty(f, begin)) {
                setValue(f, begin, entryYear(issued, years->text(u"TTIME")));
                supplied_[slot(f)].erase(begin);
            }
        }
    frdoChanged(begin);
    applyStatus(f, false);
    setTargetTraining(isChecked(f, field(f, QStringLiteral("!\u00A0Наличие договора о ЦО"))));
    if (!isNewStudent())
        return;
    for (const char* caption :
         {"! Статус документа", "! Уровень образования", "! Код профессии/специальности",
          "! Наименование профессии/специальности", "Наименование документа об образовании (оригинала)"})
        setValue(f, field(f, QString::fromUtf8(caption)), QVariant());
    for (TabSet set : registerSets)
        fillRegisterTab(set, false);
}

// Reactions

void StudentEditor::valueChanged(TabSet set, int index)
{
    if (!loading_) {
        supplied_[slot(set)].erase(index);
        loadDefaults_[slot(set)].erase(index);
    }
    switch (set) {
    case TabSet::Personal:
        personalChanged(index);
        break;
    case TabSet::Frdo:
        frdoChanged(index);
        break;
    case TabSet::FrdoDpo:
        dpoChanged(index);
        break;
    case TabSet::FrdoPo:
        if (!loading_ && index == field(set, statusCaption))
            applyStatus(set, true);
        break;
    }
}

void StudentEditor::personalChanged(int index)
{
    documentSection(index);
    if (loading_)
        return;
    if (index == field(TabSet::Personal, QStringLiteral("! Пол получателя")))
        sexChanged();
    if (index == field(TabSet::Personal, QStringLiteral("! СНИЛС"))) {
        const QString formatted = formatSnils(text(TabSet::Personal, index));
        if (formatted != text(TabSet::Personal, index))
            setValue(TabSet::Personal, index, formatted);
    }
}

void StudentEditor::setHeading(int index, const QString& caption)
{
    if (index >= 0)
        model(TabSet::Personal).setFieldCaption(index, caption);
}

void StudentEditor::setSectionEnabled(TabSet set, int first, int last, bool enabled)
{
    if (first < 0)
        return;
    for (int i = first; i <= last && i < model(set).count(); ++i)
        setFieldEnabled(set, i, enabled);
}

// A document section opens with its registration number; its heading then loses the hint.
void StudentEditor::documentSection(int i)
{
    const TabSet p = TabSet::Personal;
    if (i < 0)
        return;
    const bool filled = !text(p, i).trimmed().isEmpty();
    const QString column = model(p).field(i).FieldName;
    if (column == u"REGNOMMED") {
        setHeading(i - 1, filled ? QStringLiteral("Медицинский сертификат:")
                                 : QStringLiteral("Медицинский сертификат (нажмите кнопку Сертификат):"));
        setSectionEnabled(p, i - 1, i + 4, filled);
    } else if (column == u"regnomSvid") {
        setHeading(i - 1, filled ? QStringLiteral("Свидетельство:")
                                 : QStringLiteral("Свидетельство (нажмите кнопку Свидетельство):"));
        setSectionEnabled(p, i - 1, i + 4, filled);
    } else if (column == u"regnomAuto") {
        setHeading(i - 1, filled ? QStringLiteral("Свидетельство водителя автошколы:")
                                 : drivingHeading(drivingPeriod_));
        setSectionEnabled(p, i - 1, model(p).count() - 1, filled);
    } else if (retraining_ && (column == u"regnomDoc" || column == u"regnomUd")) {
        const int diploma = fieldOfColumn(p, QStringLiteral("regnomDoc"));
        const bool both = !text(p, diploma).trimmed().isEmpty() && !text(p, diploma + 1).trimmed().isEmpty();
        setHeading(diploma - 1,
                   both
                       ? QStringLiteral("Сведения о выдаваемом документе переподготовки:")
                       : QStringLiteral(
                             "Сведения о выдаваемом документе переподготовки (нажмите кнопку Документ ПК):"));
        setFieldEnabled(p, i, filled);
    }
}

void StudentEditor::fieldEntered(TabSet set, int index)
{
    if (set != TabSet::Personal || index < 0)
        return;
    const TabSet p = TabSet::Personal;
    // A new student's empty datives are proposed from the name; corrected ones stay.
    if (isNewStudent() && index >= 6 && index <= 8 && text(p, index).trimmed().isEmpty())
        for (int i = 6; i <= 8; ++i)
            if (text(p, i).trimmed().isEmpty())
                setValue(p, i, DeclineName(text(p, i - 4), i - 6, cardSex()));
    if (model(p).field(index).FieldName.toLower() == u"snils" && !text(p, index).isEmpty()) {
        loading_ = true;
        card::LoadingScope quiet(model(p));
        setValue(p, index, formatSnils(text(p, index)));
        loading_ = false;
    }
}

void StudentEditor::fieldLeft(TabSet set, int index)
{
    if (set == TabSet::Personal && index >= 0)
        nameLeft(index);
}

void StudentEditor::nameLeft(int i)
{
    const TabSet p = TabSet::Personal;
    const QString column = model(p).field(i).FieldName;
    const int part = column == u"FAM" ? 1 : column == u"IM" ? 2 : column == u"OTCH" ? 3 : 0;
    if (part == 0)
        return;
    QString name = text(p, i);
    if (!name.isEmpty())
        name = name.left(1).toUpper() + name.mid(1);
    setValue(p, i, name);
    const int dative = i + 4;
    if (text(p, dative).isEmpty())
        setValue(p, dative,
                 DeclineFIO(part == 1 ? name : QString(), part == 2 ? name : QString(),
                            part == 3 ? name : QString(), part, cardSex()));
    if (part == 1) {
        const int asInDocument = field(p, QStringLiteral("Фамилия, указанная в документе"));
        if (asInDocument >= 0 && text(p, asInDocument).isEmpty())
            setValue(p, asInDocument, name);
    }
    if (name == nameTags_[i])
        return;
    nameTags_[i] = name;
    const int sex = GuessSex(text(p, 2), text(p, 3), text(p, 4));
    selectValue(p, field(p, QStringLiteral("! Пол получателя")), sex - 1);
}

Sex StudentEditor::cardSex() const
{
    const QVariant sex = value(TabSet::Personal, field(TabSet::Personal, QStringLiteral("! Пол получателя")));
    return !sex.isNull() && sex.toLongLong() == 0 ? Sex::Female : Sex::Male;
}

// The datives the card proposed follow a change of sex (Ковальчуку becomes Ковальчук once the
// patronymic shows a woman); typed or corrected ones stay.
void StudentEditor::sexChanged()
{
    const TabSet p = TabSet::Personal;
    const Sex now = cardSex();
    const Sex before = now == Sex::Female ? Sex::Male : Sex::Female;
    for (int part = 0; part < 3; ++part) {
        const int dative = part + 6;
        const QString name = text(p, part + 2);
        const QString held = text(p, dative);
        const auto fio = [&](Sex sex) {
            return DeclineFIO(part == 0 ? name : QString(), part == 1 ? name : QString(),
                              part == 2 ? name : QString(), part + 1, sex);
        };
        if (held.isEmpty())
            continue;
        if (held == DeclineName(name, part, before))
            setValue(p, dative, DeclineName(name, part, now));
        else if (held == fio(before))
            setValue(p, dative, fio(now));
    }
}

void StudentEditor::frdoChanged(int index)
{
    const TabSet f = TabSet::Frdo;
    const int begin = field(f, QStringLiteral("! Год поступления"));
    const int end = field(f, QStringLiteral("! Год окончания"));
    if (index >= 0 && (index == begin || index == end)) {
        if (!isEmpty(f, begin) && !isEmpty(f, end)) {
            const int years = value(f, end).toInt() - value(f, begin).toInt();
            setValue(f, field(f, QStringLiteral("! Срок обучения, лет")),
                     QString::number(years > 0 ? years : 0));
        }
        return;
    }
    if (loading_ || index < 0)
        return;
    const int code = field(f, QStringLiteral("! Код профессии/специальности"));
    if (index == field(f, statusCaption)) {
        applyStatus(f, true);
    } else if (index == code || index == code + 1) {
        const int partner = index == code ? code + 1 : code;
        if (value(f, partner) != value(f, index))
            setValue(f, partner, value(f, index));
    } else if (index == field(f, QStringLiteral("!\u00A0Наличие договора о ЦО"))) {
        setTargetTraining(isChecked(f, index));
    }
}

void StudentEditor::dpoChanged(int index)
{
    const TabSet d = TabSet::FrdoDpo;
    if (loading_ || index < 0)
        return;
    if (index == field(d, statusCaption)) {
        applyStatus(d, true);
    } else if (index == field(d, QStringLiteral("! Вид документа"))) {
        const TabSet p = TabSet::Personal;
        const QVariant kind = value(d, index);
        const QString number = kind.isNull() || kind.toLongLong() == 1
                                   ? text(p, field(p, QStringLiteral("Регистрационный номер удостоверения")))
                                   : text(p, field(p, QStringLiteral("Регистрационный номер")));
        setValue(d, field(d, QStringLiteral("! Регистрационный номер")), number);
        selectPosition(d, field(d, QStringLiteral("Дополнительная профессиональная программа")),
                       std::max(0, position(d, index)));
    }
}

void StudentEditor::applyStatus(TabSet set, bool preset)
{
    const int status = field(set, statusCaption);
    if (status < 0)
        return;
    const bool frdo = set == TabSet::Frdo;
    const bool original = frdo ? value(set, status).toLongLong() == 0 : position(set, status) == 0;
    const int heading = field(set, duplicateHeading);
    const int last = model(set).count() - 1;
    const int loss = field(set, QStringLiteral("! Подтверждение утраты"));
    const int exchange = field(set, QStringLiteral("! Подтверждение обмена"));
    const int destruction = field(set, frdo ? QStringLiteral("! Подтверждение уничтожения")
                                            : QStringLiteral("Подтверждение уничтожения"));
    if (frdo && original) {
        for (int i = heading; i <= last; ++i) {
            const FieldKind kind = model(set).field(i).KindCode;
            if (kind == FieldKind::Text)
                setValue(set, i, QString());
            else if (kind == FieldKind::List)
                setValue(set, i, QVariant());
        }
    }
    if (frdo && preset) {
        setValue(set, exchange, !original);
        setValue(set, loss, false);
        setValue(set, destruction, false);
    }
    for (int i : {loss, exchange, destruction})
        setFieldEnabled(set, i, !original);
    setSectionEnabled(set, heading, last, !original);
}

void StudentEditor::setTargetTraining(bool on)
{
    const TabSet f = TabSet::Frdo;
    const int first = field(f, QStringLiteral("Поля, заполняемые при целевом обучении (ЦО):")) + 2;
    const int last = field(f, QStringLiteral("Субъект федерации"));
    for (int i = first; i <= last; ++i) {
        if (!on) {
            const FieldKind kind = model(f).field(i).KindCode;
            if (kind == FieldKind::Date)
                setValue(f, i, today_);
            else if (kind == FieldKind::List)
                setValue(f, i, QVariant());
            else
                setValue(f, i, QString());
        }
        setFieldEnabled(f, i, on);
    }
}

void StudentEditor::showTab(int tab)
{
    shownTab_ = tab;
    if (tab != 4)
        return;
    const bool applies = tabApplies(TabSet::FrdoPo);
    setTabEnabled(TabSet::FrdoPo, applies);
    if (applies)
        fillShownTab(TabSet::FrdoPo, false);
}

// Registers and buttons

bool StudentEditor::registerTabFilled(TabSet set) const
{
    const FieldModel& m = model(set);
    for (int i = 0; i < m.count(); ++i) {
        const FieldKind kind = m.field(i).KindCode;
        if ((kind == FieldKind::Text || kind == FieldKind::List || kind == FieldKind::Year) &&
            !supplied_[slot(set)].contains(i) && !loadDefaults_[slot(set)].contains(i) &&
            !text(set, i).isEmpty() && !(kind == FieldKind::Year && value(set, i).isNull()))
            return true;
    }
    return false;
}

bool StudentEditor::fillRegisterTab(TabSet set, bool overwrite)
{
    markModified();
    if (!fill_)
        return true;
    // A failed lookup leaves the fields it would have filled; what was filled stays.
    try {
        fill_->fill(*this, set, overwrite);
        return true;
    } catch (const sql::Error& e) {
        fillFailure_ =
            QStringLiteral("Вкладка \"%1\" заполнена не полностью: %2").arg(tabCaption(set), e.message());
        app_.log.failure(fillFailure_);
        return false;
    }
}

void StudentEditor::fillShownTab(TabSet set, bool overwrite)
{
    if (!fillRegisterTab(set, overwrite))
        app_.prompts.warn(fillFailure_);
}

std::optional<TabSet> StudentEditor::fillTarget() const
{
    if (shownTab_ == 0)
        return TabSet::Personal;
    const bool certificate = !text(TabSet::Personal, field(TabSet::Personal, certificateNumber)).isEmpty();
    if (frdoGroup_) {
        if (shownTab_ == 2 && !retraining_)
            return TabSet::Frdo;
        if (shownTab_ == 3 && retraining_)
            return TabSet::FrdoDpo;
        if (shownTab_ == 4 && certificate)
            return TabSet::FrdoPo;
    }
    return std::nullopt;
}

void StudentEditor::fillButton()
{
    const std::optional<TabSet> target = fillTarget();
    if (!target)
        return;
    if (*target == TabSet::Personal) {
        fillStudentDefaults();
        return;
    }
    const TabSet set = *target;
    if (!registerTabFilled(set)) {
        fillShownTab(set, true);
        return;
    }
    const Answer answer = app_.prompts.ask(
        QStringLiteral("Данные на вкладке \"") + tabCaption(set) +
            QStringLiteral(
                "\" уже заполнены. \"Да\" - дозаписать недостающие сведения, \"Нет\" - обновить все "
                "сведения у данного студента, \"Отмена\" - не обновлять сведения."),
        Buttons::YesNoCancel);
    if (answer == Answer::Yes || answer == Answer::No)
        fillShownTab(set, answer == Answer::No);
}

void StudentEditor::fillStudentDefaults()
{
    const TabSet p = TabSet::Personal;
    const auto empty = [this, p](int i) { return i >= 0 && text(p, i).trimmed().isEmpty(); };
    const qint64 group = defaultsGroup();
    const int kind = retraining_ ? 1 : 0;
    if (group > 0) {
        const int qualification = field(p, QStringLiteral("Квалификация (если пусто - печатается из групп)"));
        if (empty(qualification))
            setValue(p, qualification, groupValue(group, QStringLiteral("KVAL")).toString());
        const int blank = field(p, QStringLiteral("Серия, номер бланка"));
        if (empty(blank))
            setValue(p, blank, NextDiplNumber(app_, kind, group, 0));
        const int number = field(p, QStringLiteral("Регистрационный номер"));
        if (empty(number))
            setValue(p, number, NextDiplNumber(app_, kind, group, 1));
    }
    for (int i = 6; i <= 8; ++i)
        if (empty(i))
            setValue(p, i, DeclineName(text(p, i - 4), i - 6, cardSex()));
}

void StudentEditor::medicalButton()
{
    const TabSet p = TabSet::Personal;
    const auto propose = [this, p](int i, int kind) {
        if (i >= 0 && text(p, i).trimmed().isEmpty())
            setValue(p, i,
                     NextRegNumber(app_, kind, request_.CurrentRecordId, request_.CopyRecord).toString());
    };
    propose(fieldOfColumn(p, QStringLiteral("REGNOMMED")), rnMedicalRegNumber);
    propose(fieldOfColumn(p, QStringLiteral("NOMMED")), rnMedicalBlank);
}

void StudentEditor::certificateButton()
{
    const TabSet p = TabSet::Personal;
    const auto propose = [this, p](const char* column, int kind) {
        const int i = fieldOfColumn(p, QString::fromLatin1(column));
        if (i >= 0 && text(p, i).trimmed().isEmpty())
            setValue(p, i,
                     NextRegNumber(app_, kind, request_.CurrentRecordId, request_.CopyRecord).toString());
    };
    const QVariant issued = groupValue(request_.CurrentGroupId, QStringLiteral("Dat"));
    const auto issue = [this, p, &issued](const char* column) {
        if (!issued.isNull())
            setValue(p, fieldOfColumn(p, QString::fromLatin1(column)), issued.toDate());
    };
    propose("regnomSvid", rnCertificateRegNumber);
    propose("seriasvid", rnCertificateBlank);
    propose("seriaprilsvid", rnCertificateSupplementBlank);
    issue("datesvid");
    const bool driving = !groupValue(request_.CurrentGroupId, QStringLiteral("date_SA")).isNull() ||
                         !groupValue(request_.CurrentGroupId, QStringLiteral("date_PoA")).isNull();
    if (!driving)
        return;
    propose("regnomAuto", rnDrivingRegNumber);
    propose("seriasvidauto", rnDrivingBlank);
    issue("datasvidauto");
}

void StudentEditor::retrainingButton()
{
    if (!retraining_)
        return;
    const TabSet p = TabSet::Personal;
    const auto offer = [this, p](const char* column, int kind, const QString& caption,
                                 const QString& opening) {
        const int i = fieldOfColumn(p, QString::fromLatin1(column));
        if (i < 0)
            return;
        const QString next =
            NextRegNumber(app_, kind, request_.CurrentRecordId, request_.CopyRecord).toString();
        if (text(p, i).trimmed().isEmpty())
            setValue(p, i, next);
        else if (text(p, i) != next &&
                 app_.prompts.ask(opening + QLatin1Char('"') + caption +
                                      QStringLiteral("\" на следующий по порядку номер \"") + next +
                                      QStringLiteral("\"?"),
                                  Buttons::YesNo) == Answer::Yes)
            replaceNumber(i, next);
    };
    offer("regnomDoc", rnRetrainingRegNumber, QStringLiteral("Регистрационный номер"),
          QStringLiteral("Заменить регистрационный номер для диплома ПК в поле "));
    offer("regnomUd", rnUpskillingRegNumber, QStringLiteral("Регистрационный номер удостоверения"),
          QStringLiteral("Заменить регистрационный номер для удостоверения в поле "));
}

} // namespace gv::student

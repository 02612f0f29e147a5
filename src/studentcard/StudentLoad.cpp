// Loading the card: the four field sets built from their layouts and filled from the row, the
// group and the register fills.

#include "core/Log.h"
#include "core/Lookups.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "platform/sql/Database.h"
#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

namespace {

// Lists that a new student's card leaves as its defaults chose them, not at their first item.
const QStringList keepSelectionCaptions{
    QStringLiteral("Группа"),
    QStringLiteral("Вид документа"), // the previous document: none until it is chosen
    QStringLiteral("! Гражданство получателя (код)"),
    QStringLiteral("Уровень образования ВО/СПО"),
    QStringLiteral("Поступил(а) в учебное заведение"),
    QStringLiteral("Завершил(а) учебное заведение"),
    QStringLiteral("! Вид документа"),
    QStringLiteral("! Форма обучения"),
    QStringLiteral("! Источник финансирования обучения"),
    QStringLiteral("Наименование области профессиональной деятельности"),
    QStringLiteral("Укрупненные группы специальностей"),
    // A profession nobody chose is no placeholder: the register would take the classifier's first.
    QStringLiteral("! Наименование профессий рабочих, должностей служащих"),
    QStringLiteral("Программа профессионального обучения"),
};

constexpr int russia = 186; // the item of the country code "643"

} // namespace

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
    const QString notOpened = QStringLiteral("Карточка студента не открыта");
    try {
        const DamageWatch damage(app_);
        const bool loaded = loadRow(why);
        if (loaded && damage.met()) {
            app_.log.write(notOpened +
                           QStringLiteral(": списки или поля не прочитаны из поврежденного файла"));
            if (why)
                *why = DamageWatch::stopped(notOpened);
            return false;
        }
        return loaded;
    } catch (const sql::Error& e) {
        app_.log.failure(QStringLiteral("Карточка студента не открыта: ") + e.message());
        if (why)
            *why = QStringLiteral("Карточка студента не открыта: ") + e.shown();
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
        groupKind_ = groupKindOf(retraining_, drivingPeriod_);
    }
    buildModels();
    datesGroup_ = request_.CurrentGroupId;
    for (TabSet set : allSets)
        loadSet(set, row);
    for (TabSet set : registerSets)
        replayStatus(set);
    setTabEnabled(TabSet::FrdoDpo, frdoGroup_ && retraining_);
    refreshRegisterTabs();
    if (isNewStudent())
        newStudentDefaults();
    registerDefaults();
    applyDpoKind();
    for (const char* number : {"REGNOMMED", "regnomAuto", "regnomSvid", "regnomDoc", "regnomUd"})
        documentSection(fieldOfColumn(TabSet::Personal, QString::fromLatin1(number)));
    for (const char* name : {"FAM", "IM", "OTCH"}) {
        const int i = fieldOfColumn(TabSet::Personal, QString::fromLatin1(name));
        nameTags_[i] = text(TabSet::Personal, i);
    }
    if (row)
        markLoadDefaults(*row);
    rememberSources();
    if (isCopy()) {
        // The register tabs' copies of the numbers follow them.
        copyNumbers();
        followSources();
    }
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
            // A date nobody gave stays empty: the box shows it so, and it is stored so.
            QVariant date;
            if (caption == u"Дата решения ГЭК" && group && !group->isNull(u"DatGAK"))
                date = group->value(u"DatGAK").toDate();
            if (hasColumn && !row->isNull(f.FieldName))
                date = row->value(f.FieldName).toDate();
            m.load(i, date);
            break;
        }
        case FieldKind::Year:
            m.load(i, hasColumn && !row->isNull(f.FieldName)
                          ? QVariant(static_cast<int>(row->integer(f.FieldName)))
                          : QVariant());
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
            // A confirmation stored as 0 (a locked list is written so) reads as its first item, as
            // on "ФРДО ДПО": the fill gives it that item, which is then no change.
            if (column == u"utrfrdopo" || column == u"obmfrdopo")
                take(empty || v.toLongLong() == 0
                         ? (items.empty() ? QVariant() : QVariant(qint64(items.front().value)))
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
            if (isEmpty(f, end))
                setValue(f, end, issued.year());
            if (isEmpty(f, begin))
                setValue(f, begin, entryYear(issued, years->text(u"TTIME")));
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

} // namespace gv::student

// How the fields react to one another while the card is edited.

#include "core/names/RussianNames.h"
#include "platform/Prompts.h"
#include "studentcard/RegisterSources.h"
#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

#include <QScopedValueRollback>

#include <set>

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

void StudentEditor::valueChanged(TabSet set, int index)
{
    if (!loading_) {
        supplied_[slot(set)].erase(index);
        loadDefaults_[slot(set)].erase(index);
    }
    if (!loading_ && !following_)
        followSources();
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

void StudentEditor::rememberSources(std::optional<TabSet> only)
{
    const std::vector<RegisterSource>& sources = registerSources();
    sourced_.resize(sources.size());
    for (std::size_t k = 0; k < sources.size(); ++k)
        if (!only || sources[k].set == *only)
            sourced_[k] = sources[k].value(*this);
}

void StudentEditor::followSources()
{
    const std::vector<RegisterSource>& sources = registerSources();
    const QScopedValueRollback quiet(following_, true);
    for (std::size_t k = 0; k < sources.size() && k < sourced_.size(); ++k) {
        const RegisterSource& source = sources[k];
        const QVariant now = source.value(*this);
        if (sameRegisterValue(now, sourced_[k]))
            continue;
        const int i = field(source.set, QString::fromUtf8(source.target));
        const bool mirror = supplied_[slot(source.set)].contains(i);
        // A tab not yet filled is filled whole later; what the user typed over the source stays.
        if (i >= 0 && (mirror || registerTabFilled(source.set)) &&
            (isEmpty(source.set, i) || sameRegisterValue(value(source.set, i), sourced_[k]))) {
            setValue(source.set, i, now);
            if (mirror)
                supplied_[slot(source.set)].insert(i);
        }
        sourced_[k] = now;
    }
}

void StudentEditor::personalChanged(int index)
{
    documentSection(index, loading_);
    if (loading_)
        return;
    if (index == 0)
        groupMoved();
    const QString column = model(TabSet::Personal).field(index).FieldName;
    if (column == u"regnomDoc" || column == u"regnomUd")
        followDocument();
    if (const std::optional<IssuedDocument> document = duplicatedDocument(index))
        duplicateChanged(*document, index);
    else if (column == u"DUBLMED")
        medicalDuplicateChanged(index);
    if (index == field(TabSet::Personal, QStringLiteral("! Пол получателя")))
        sexChanged();
    if (index == field(TabSet::Personal, QStringLiteral("! СНИЛС"))) {
        const QString formatted = formatSnils(text(TabSet::Personal, index));
        if (formatted != text(TabSet::Personal, index))
            setValue(TabSet::Personal, index, formatted);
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
    // An emptied number leaves its section open, so that a new blank can be typed for the number
    // that replaces it; the section greys when the card is saved. Of the retraining document's two
    // numbers the one left empty opens the other.
    if (set == TabSet::Personal && index >= 0) {
        nameLeft(index);
        const QString column = model(set).field(index).FieldName;
        documentSection(index, column == u"regnomDoc" || column == u"regnomUd");
    }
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
    // A changed name gets its own dative, over the former name's (a copied card's above all); a
    // dative typed after the change stays, as the name is left unchanged after it.
    const bool renamed = name != nameTags_[i];
    const int dative = i + 4;
    if (text(p, dative).isEmpty() || renamed)
        setValue(p, dative,
                 DeclineFIO(part == 1 ? name : QString(), part == 2 ? name : QString(),
                            part == 3 ? name : QString(), part, cardSex()));
    if (part == 1) {
        const int asInDocument = field(p, QStringLiteral("Фамилия, указанная в документе"));
        if (asInDocument >= 0 &&
            (text(p, asInDocument).isEmpty() || (renamed && text(p, asInDocument) == nameTags_[i])))
            setValue(p, asInDocument, name);
    }
    if (!renamed)
        return;
    nameTags_[i] = name;
    const int sex = GuessSex(text(p, 2), text(p, 3), text(p, 4));
    selectValue(p, field(p, QStringLiteral("! Пол получателя")), sex - 1);
}

// The commission's date and protocol the card shows for a student who only repeats his group's follow
// the group he moves to; his own ones are replaced only when he takes the new group's.
namespace {

// What the register tabs and the certificates' issue dates take from the student's group.
struct GroupSourced
{
    TabSet set;
    const char* caption; // of a register field; nullptr: the personal field of `column`
    const char* column;  // of SPSTUD for a personal field
    const char* group;   // of SPGRUP; nullptr: the hours of the course
};
constexpr GroupSourced groupSourced[] = {
    {TabSet::Frdo, "! Дата выдачи", nullptr, "Dat"},
    {TabSet::Frdo, "! Наименование квалификации", nullptr, "KVAL"},
    {TabSet::FrdoDpo, "! Дата выдачи", nullptr, "Dat"},
    {TabSet::FrdoDpo, "! Дата начала обучения", nullptr, "date_S"},
    {TabSet::FrdoDpo, "! Дата окончания обучения", nullptr, "date_Po"},
    {TabSet::FrdoDpo, "! Срок обучения, (кол-во часов)", nullptr, nullptr},
    {TabSet::FrdoDpo, "! Наименование дополнительной профессиональной программы", nullptr, "ProfProgNamDopG"},
    {TabSet::FrdoDpo, "! Наименование  квалификации, профессии, специальности", nullptr, "NamKvalDpoG"},
    {TabSet::FrdoDpo, "Наименование области профессиональной деятельности", nullptr, "NamOblProfDpoG"},
    {TabSet::FrdoDpo, "Укрупненные группы специальностей", nullptr, "UkrDopG"},
    {TabSet::FrdoPo, "! Дата начала обучения", nullptr, "date_SA"},
    {TabSet::FrdoPo, "! Дата окончания обучения", nullptr, "date_PoA"},
    {TabSet::FrdoPo, "! Наименование программы профессионального обучения", nullptr, "kvalExzam"},
    {TabSet::FrdoPo, "! Срок обучения, (кол-во часов)", nullptr, nullptr},
    {TabSet::Personal, nullptr, "datesvid", "Dat"},
    {TabSet::Personal, nullptr, "datasvidauto", "Dat"},
};

} // namespace

// A student moved to another group (a copy into the next course among them): what his register
// tabs took from the former group is refilled from the new one; values typed by hand are replaced
// only when the user says so.
void StudentEditor::registerFollowsGroup(qint64 from, qint64 to)
{
    // Nothing is emptied that no fill would give again.
    if (!fill_)
        return;
    struct Found
    {
        TabSet set;
        int index;
    };
    std::vector<Found> fromGroup;
    std::vector<Found> typed;
    QStringList typedCaptions;
    for (const GroupSourced& g : groupSourced) {
        const int i = g.caption ? field(g.set, QString::fromUtf8(g.caption))
                                : fieldOfColumn(g.set, QString::fromLatin1(g.column));
        if (i < 0 || isEmpty(g.set, i) || !model(g.set).isEnabled(i))
            continue;
        // What the load showed where the row held nothing is nobody's value.
        if (isLoadDefault(g.set, i)) {
            fromGroup.push_back({g.set, i});
            continue;
        }
        const QVariant now = value(g.set, i);
        const auto same = [&](const QVariant& old) {
            if (old.isNull())
                return false;
            if (model(g.set).field(i).KindCode == card::FieldKind::Date)
                return now.toDate() == old.toDate();
            if (model(g.set).field(i).KindCode == card::FieldKind::List)
                return now.toLongLong() == qRound64(old.toDouble());
            return now.toString().trimmed() == old.toString().trimmed();
        };
        bool fromOld = false;
        if (g.group) {
            fromOld = same(groupValue(from, QString::fromLatin1(g.group)));
        } else {
            const QVariant period = groupValue(from, QStringLiteral("NormTime"));
            const std::optional<double> hours = courseHours(app_.db(), from, period.toString());
            fromOld = same(period) ||
                      (hours && same(QString::number(*hours).replace(QLatin1Char('.'), QLatin1Char(','))));
        }
        (fromOld ? fromGroup : typed).push_back({g.set, i});
        if (!fromOld)
            typedCaptions.append(QStringLiteral("\"%1\" (вкладка \"%2\")")
                                     .arg(QString(model(g.set).field(i).FieldCaption).remove(u'!').trimmed(),
                                          g.set == TabSet::Personal ? QStringLiteral("Данные о документах")
                                                                    : tabCaption(g.set)));
    }
    if (!typed.empty() &&
        app_.prompts.ask(
            QStringLiteral("Значения %1 введены вручную и не взяты из прежней группы. Заменить их "
                           "данными группы \"%2\"?")
                .arg(typedCaptions.join(QStringLiteral(", ")),
                     groupValue(to, QStringLiteral("NAIM")).toString()),
            Buttons::YesNo) == Answer::Yes)
        fromGroup.insert(fromGroup.end(), typed.begin(), typed.end());
    if (fromGroup.empty())
        return;
    std::set<TabSet> refilled;
    const QVariant issued = groupValue(to, QStringLiteral("Dat"));
    for (const Found& f : fromGroup) {
        // A certificate's issue date is the new group's; the tabs' fields are filled below.
        const bool personal = f.set == TabSet::Personal;
        setValue(f.set, f.index, personal && !issued.isNull() ? QVariant(issued.toDate()) : QVariant());
        if (!personal)
            refilled.insert(f.set);
    }
    // The emptied fields take the new group's values as the tab's own filling gives them.
    for (TabSet set : refilled)
        fill_->fill(*this, set, false);
}

void StudentEditor::groupMoved()
{
    const qint64 to = chosenGroup();
    const qint64 from = std::exchange(datesGroup_, to);
    if (to <= 0 || to == from)
        return;
    registerFollowsGroup(from, to);
    const TabSet p = TabSet::Personal;
    const int date = field(p, QStringLiteral("Дата решения ГЭК"));
    const int protocol = field(p, QStringLiteral("Протокол ГЭК"));
    if (date < 0 || model(p).field(date).FieldName.compare(u"dataGAKstud", Qt::CaseInsensitive) != 0)
        return;
    const QVariant fromDate = groupValue(from, QStringLiteral("DatGAK"));
    const QString fromProtocol = groupValue(from, QStringLiteral("PRGAK")).toString().trimmed();
    const QVariant toDate = groupValue(to, QStringLiteral("DatGAK"));
    const QString toProtocol = groupValue(to, QStringLiteral("PRGAK")).toString().trimmed();
    const bool ownDate = !value(p, date).isNull() && value(p, date).toDate() != fromDate.toDate();
    const bool ownProtocol = protocol >= 0 && !text(p, protocol).trimmed().isEmpty() &&
                             text(p, protocol).trimmed() != fromProtocol;
    if (ownDate || ownProtocol) {
        const QString shown = toDate.isNull() ? QStringLiteral("не указана")
                                              : toDate.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (app_.prompts.ask(
                QStringLiteral("У студента указаны свои дата решения и протокол ГЭК. Заменить их "
                               "датой (%1) и протоколом (%2) новой группы?")
                    .arg(shown, toProtocol.isEmpty() ? QStringLiteral("не указан") : toProtocol),
                Buttons::YesNo) != Answer::Yes)
            return;
    }
    setValue(p, date, toDate.isNull() ? QVariant() : QVariant(toDate.toDate()));
    if (protocol >= 0)
        setValue(p, protocol, toProtocol);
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
        if (!held.isEmpty() && held == DeclineName(name, part, before))
            setValue(p, dative, DeclineName(name, part, now));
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
        applyDpoKind();
    }
}

void StudentEditor::applyDpoKind()
{
    const TabSet d = TabSet::FrdoDpo;
    const int qualification =
        field(d, QStringLiteral("! Наименование  квалификации, профессии, специальности"));
    const bool upskilling = position(d, field(d, QStringLiteral("! Вид документа"))) == 0;
    if (upskilling && !text(d, qualification).isEmpty())
        setValue(d, qualification, QString());
    setFieldEnabled(d, qualification, !upskilling);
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
            if (kind == FieldKind::List || kind == FieldKind::Date)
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

// The document a duplicate box marks, none for another field or a document the group does not give.
std::optional<IssuedDocument> StudentEditor::duplicatedDocument(int index) const
{
    if (index < 0)
        return std::nullopt;
    const QString column = model(TabSet::Personal).field(index).FieldName;
    if (column == QString::fromLatin1(documentRule(vocationalDocument()).duplicate))
        return vocationalDocument();
    if (column != u"DUBL" || groupKind_ == GroupKind::Driving)
        return std::nullopt;
    return retraining_ ? issuedDocument() : IssuedDocument::Diploma;
}

TabSet StudentEditor::registerTabOf(IssuedDocument document)
{
    switch (documentRule(document).tab) {
    case RegisterTab::FrdoDpo:
        return TabSet::FrdoDpo;
    case RegisterTab::FrdoPo:
        return TabSet::FrdoPo;
    case RegisterTab::Frdo:
        break;
    }
    return TabSet::Frdo;
}

// A duplicate replaces a lost document: its register tab says so and keeps the lost one's numbers,
// and it is printed on a new blank of its kind, never on the lost one.
void StudentEditor::duplicateChanged(IssuedDocument document, int index)
{
    const TabSet p = TabSet::Personal;
    const bool duplicate = isChecked(p, index);
    const TabSet set = registerTabOf(document);
    if (tabApplies(set)) {
        if (registerTabFilled(set)) {
            const int status = field(set, statusCaption);
            const QString wanted = duplicate ? QStringLiteral("Дубликат") : QStringLiteral("Оригинал");
            const ListItems& items = model(set).items(status);
            for (int k = 0; k < static_cast<int>(items.size()); ++k)
                if (items[k].text == wanted && position(set, status) != k)
                    selectPosition(set, status, k);
            // An original has no replaced document.
            if (!duplicate && set != TabSet::Frdo)
                for (int i = field(set, duplicateHeading) + 1; i > 0 && i < model(set).count(); ++i) {
                    const FieldKind kind = model(set).field(i).KindCode;
                    if (kind == FieldKind::Text)
                        setValue(set, i, QString());
                    else if (kind == FieldKind::Date || kind == FieldKind::List)
                        setValue(set, i, QVariant());
                }
        }
        fillShownTab(set, false);
    }
    if (!duplicate)
        return;
    const DocumentRule& rule = documentRule(document);
    const bool honours = isChecked(p, field(p, QStringLiteral("С отличием")));
    const qint64 group = defaultsGroup() > 0 ? defaultsGroup() : chosenGroup();
    for (const bool supplement : {false, true}) {
        const char* column = supplement ? (rule.blankField >= 0 ? rule.supplement : nullptr) : rule.blank;
        const int i = column ? fieldOfColumn(p, QString::fromLatin1(column)) : -1;
        if (i < 0 || text(p, i).trimmed().isEmpty())
            continue;
        // Every stored blank counts as held, the student's own lost one too.
        if (const std::optional<QString> next =
                nextDocumentBlank(app_, document, supplement, honours, group, 0))
            setValue(p, i, *next);
    }
    // The tab describes the new document, the lost one's numbers being kept as the original's.
    if (!tabApplies(set))
        return;
    for (const char* caption : {"Серия документа", "Номер документа"})
        if (const RegisterSource* source = registerSource(set, QString::fromUtf8(caption)))
            setValue(set, field(set, QString::fromUtf8(caption)), source->value(*this));
    rememberSources(set);
}

// A duplicate medical certificate too is printed on a new blank of its kind, never on the lost one.
void StudentEditor::medicalDuplicateChanged(int index)
{
    const TabSet p = TabSet::Personal;
    const int blank = fieldOfColumn(p, QStringLiteral("NOMMED"));
    if (!isChecked(p, index) || blank < 0 || text(p, blank).trimmed().isEmpty())
        return;
    // Every stored blank counts as held, the student's own lost one too.
    if (const std::optional<QString> next = nextMedicalBlank(app_, 0))
        setValue(p, blank, *next);
}

// OK names a register tab whose status says otherwise than the card's duplicate box.
bool StudentEditor::askDuplicateStatus(FieldRef* focus)
{
    const TabSet p = TabSet::Personal;
    for (const char* column : {"DUBL", "dublSvid", "DUBLAuto"}) {
        const int box = fieldOfColumn(p, QString::fromLatin1(column));
        const std::optional<IssuedDocument> document = duplicatedDocument(box);
        if (!document)
            continue;
        const TabSet set = registerTabOf(*document);
        const int status = field(set, statusCaption);
        if (!tabApplies(set) || !registerTabFilled(set) || status < 0 || text(set, status).isEmpty() ||
            (text(set, status) == u"Дубликат") == isChecked(p, box))
            continue;
        const Answer answer = app_.prompts.ask(
            QStringLiteral("На вкладке \"") + tabCaption(set) + QStringLiteral("\" статус документа \"") +
                text(set, status) + QStringLiteral("\", а отметка \"") + model(p).field(box).FieldCaption +
                (isChecked(p, box) ? QStringLiteral("\" установлена") : QStringLiteral("\" не установлена")) +
                QStringLiteral(". Сохранить?"),
            Buttons::YesNo);
        if (answer != Answer::Yes) {
            if (focus)
                *focus = {set, status};
            return false;
        }
    }
    return true;
}

} // namespace gv::student

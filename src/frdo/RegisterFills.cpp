#include "frdo/RegisterFills.h"

#include "core/Lookups.h"
#include "platform/sql/Database.h"
#include "studentcard/RegisterSources.h"

#include <QRegularExpression>

namespace gv::frdo {

using student::StudentEditor;
using student::TabSet;

namespace {

constexpr TabSet personal = TabSet::Personal;

#define C(text) QStringLiteral(text)

// One register tab being filled: a field is written when it is empty or when everything is refilled.
class TabFill
{
public:
    TabFill(StudentEditor& editor, TabSet set, bool overwrite) : ed(editor), set(set), overwrite(overwrite) {}

    int at(const QString& caption) const { return ed.field(set, caption); }
    bool due(int i) const { return i >= 0 && (overwrite || ed.isEmpty(set, i)); }
    void fillText(int i, const QString& text)
    {
        if (due(i))
            ed.setValue(set, i, text);
    }
    void fillDate(int i, const QVariant& date)
    {
        if (due(i) && !date.isNull())
            ed.setValue(set, i, date.toDate());
    }
    bool selectText(int i, const QString& text)
    {
        if (i < 0)
            return false;
        const ListItems& items = ed.model(set).items(i);
        for (int p = 0; p < static_cast<int>(items.size()); ++p)
            if (items[p].text == text) {
                ed.selectPosition(set, i, p);
                return true;
            }
        return false;
    }
    QString personalText(const QString& caption) const
    {
        return ed.text(personal, ed.field(personal, caption));
    }
    bool personalChecked(const QString& caption) const
    {
        return ed.isChecked(personal, ed.field(personal, caption));
    }

    // The form of study named like the group's, else the first.
    void studyForm(qint64 group)
    {
        const int i = at(C("! Форма обучения"));
        if (!due(i))
            return;
        const QString name =
            group > 0 ? ed.app()
                            .db()
                            .scalar("SELECT SPFORM.NAIM FROM SPGRUP, SPFORM WHERE SPGRUP.IDG = ? AND "
                                    "SPGRUP.IDF = SPFORM.IDF",
                                    {group})
                            .toString()
                      : QString();
        if (!name.isEmpty()) {
            const ListItems& items = ed.model(set).items(i);
            for (int p = 0; p < static_cast<int>(items.size()); ++p)
                if (items[p].text.toUpper() == name.toUpper()) {
                    ed.selectPosition(set, i, p);
                    return;
                }
        }
        if (name.isEmpty() || ed.position(set, i) < 0)
            ed.selectPosition(set, i, 0);
    }
    void obtainingForm()
    {
        const int i = at(C("! Форма получения образования"));
        if (due(i))
            ed.selectPosition(set, i, 0);
    }
    // The group's source of funding; a group that names none leaves the student's own, or none,
    // which the card then asks for.
    void funding(qint64 group)
    {
        const int i = at(C("! Источник финансирования обучения"));
        const qint64 code = qRound64(numberOf(ed.groupValue(group, C("istFinGrup"))));
        if (due(i) && code != 0)
            ed.selectValue(set, i, code);
    }
    // The hours of the group's plan on its total line, "Итого", else the theory's total; "" without
    // either.
    QString planHours(qint64 group) const
    {
        const QVariant ch = ed.app().db().scalar(
            "SELECT SPNAGR.CH FROM SPNAGR, SPPRED WHERE SPNAGR.IDG = ? AND SPNAGR.IDD = SPPRED.IDD AND "
            "SPPRED.NAIM IN ('Итого', 'ВСЕГО часов теоретического обучения:') AND val(SPNAGR.CH) > 0 "
            "ORDER BY SPPRED.NAIM <> 'Итого', SPNAGR.SORT, SPNAGR.IDN",
            {group});
        const double total = sql::val(ch.toString());
        return total > 0 ? QString::number(total).replace(u'.', u',') : QString();
    }
    // A field the personal data feeds takes what its source gives.
    void fromSource(const char* caption)
    {
        const student::RegisterSource* source = student::registerSource(set, QString::fromUtf8(caption));
        const int i = at(QString::fromUtf8(caption));
        if (!source || i < 0)
            return;
        const QVariant value = source->value(ed);
        switch (ed.model(set).field(i).KindCode) {
        case card::FieldKind::Date:
            fillDate(i, value);
            break;
        case card::FieldKind::List:
            if (due(i) && !value.isNull())
                ed.setValue(set, i, value);
            break;
        default:
            fillText(i, value.toString());
        }
    }
    void seriesAndNumber()
    {
        fromSource("Серия документа");
        fromSource("Номер документа");
    }
    void recipient(bool disable)
    {
        for (const char* caption :
             {"! Фамилия получателя", "! Имя получателя", "! Отчество получателя", "! Дата рождения"})
            fromSource(caption);
        fillText(at(C("! Гражданство получателя (код)")), personalText(C("! Гражданство получателя (код)")));
        if (disable)
            for (const char* caption : {"! Фамилия получателя", "! Имя получателя", "! Отчество получателя",
                                        "! Дата рождения", "! Гражданство получателя (код)"})
                ed.setFieldEnabled(set, at(QString::fromUtf8(caption)), false);
    }
    // The replaced document of a duplicate takes this tab's series and number and the student's names;
    // refilling an original empties it.
    void duplicateSection(bool duplicate, const char* seriesSource, const char* numberSource)
    {
        const int series = at(C("Серия (оригинала)"));
        const int number = at(C("Номер (оригинала)"));
        const int names[] = {at(C("Фамилия получателя (оригинала)")), at(C("Имя получателя (оригинала)")),
                             at(C("Отчество получателя (оригинала)"))};
        if (duplicate) {
            fillText(series, ed.text(set, at(QString::fromUtf8(seriesSource))));
            fillText(number, ed.text(set, at(QString::fromUtf8(numberSource))));
            for (int k = 0; k < 3; ++k)
                fillText(names[k], ed.text(personal, 2 + k));
            return;
        }
        if (!overwrite)
            return;
        for (int i : {series, number, at(C("Регистрационный N (оригинала)")), names[0], names[1], names[2]})
            ed.setValue(set, i, QString());
        ed.setValue(set, at(C("Дата выдачи (оригинала)")), QVariant());
    }

    StudentEditor& ed;
    TabSet set;
    bool overwrite;
};

void fillFrdo(StudentEditor& ed, bool overwrite)
{
    TabFill t(ed, TabSet::Frdo, overwrite);
    const TabSet f = TabSet::Frdo;
    const bool honours = t.personalChecked(C("С отличием"));
    const bool duplicate = t.personalChecked(C("Дубликат"));
    t.fromSource("! Вид документа");
    const int status = t.at(C("! Статус документа"));
    if (overwrite || ed.value(f, status).isNull() || ed.isLoadDefault(f, status))
        t.selectText(status, duplicate ? C("Дубликат") : C("Оригинал"));
    if (overwrite)
        for (const char* caption :
             {"! Подтверждение утраты", "! Подтверждение обмена", "! Подтверждение уничтожения"})
            ed.setValue(f, t.at(QString::fromUtf8(caption)), false);
    const qint64 group = ed.chosenGroup();
    t.studyForm(group);
    t.obtainingForm();
    t.funding(group);
    const QString blank = t.personalText(C("Серия, номер бланка"));
    t.seriesAndNumber();
    const QString number = t.personalText(C("Регистрационный номер"));
    t.fromSource("! Регистрационный номер");
    const auto row = ed.app().db().first(
        "SELECT coalesce(NAPRAV.Name, '') AS Nname, GR.DAT AS DATEND, GR.SPEC AS GSPEC, GR.KVAL AS GKVAL, "
        "GR.PRIKAZDAT, GR.NormTime AS TTIME, SPSHABLON.CodNP AS SCODE, SPOTD.MEMO AS SNAME FROM ((SPGRUP AS "
        "GR LEFT JOIN SPUR AS UR ON GR.IDX = UR.IDX) LEFT JOIN NAPRAV ON GR.IDNAR = NAPRAV.IDNAR) LEFT JOIN "
        "SPOTD ON GR.IDO = SPOTD.IDO LEFT JOIN SPSHABLON ON SPOTD.IDSH = SPSHABLON.IDSH WHERE GR.IDG = ?",
        {group});
    std::optional<int> groupEntry;
    if (row) {
        t.fillDate(t.at(C("! Дата выдачи")), row->value(u"DATEND"));
        // The code from the group's refined name, else from the code of its speciality.
        const int codes = t.at(C("! Код профессии/специальности"));
        const auto codePosition = [&](const QString& text) {
            const QString code = text.trimmed().split(QLatin1Char(' ')).value(0);
            const ListItems& items = ed.model(f).items(codes);
            int match = -1;
            for (int p = 0; !code.isEmpty() && p < static_cast<int>(items.size()); ++p)
                if (items[p].text == code)
                    match = p;
            return match;
        };
        if (codes >= 0) {
            int match = codePosition(row->text(u"GSPEC"));
            if (match < 0)
                match = codePosition(row->text(u"SCODE"));
            if (match >= 0) {
                ed.selectPosition(f, codes, match);
                ed.selectPosition(f, codes + 1, match);
            }
        }
        const int qualification = t.at(C("! Наименование квалификации"));
        if (t.due(qualification)) {
            const QString own = t.personalText(C("Квалификация (если пусто - печатается из групп)"));
            if (!own.isEmpty())
                ed.setValue(f, qualification, own);
            else if (!row->isNull(u"GKVAL"))
                ed.setValue(f, qualification, row->text(u"GKVAL"));
        }
        // The programme: the group's orientation, else the name of its speciality without the code.
        QString programme = row->text(u"Nname");
        for (const char16_t* column : {u"SCODE", u"SNAME"}) {
            const QString named = row->text(column).trimmed();
            if (programme.isEmpty() && codePosition(named) >= 0)
                programme = named.section(QLatin1Char(' '), 1).trimmed();
        }
        if (programme.isEmpty())
            programme = row->text(u"SNAME").trimmed();
        t.fillText(t.at(C("! Образовательная программа")), programme);
        // The years: the group's order of graduation (else its date of issue); the admission the
        // previous document's year, else that graduation less the group's normative period.
        const int end = t.at(C("! Год окончания"));
        const QDate graduated =
            (row->isNull(u"PRIKAZDAT") ? row->value(u"DATEND") : row->value(u"PRIKAZDAT")).toDate();
        if (graduated.isValid() && t.due(end))
            ed.setValue(f, end, graduated.year());
        const auto [years, months] = student::studyPeriod(row->text(u"TTIME"));
        if (graduated.isValid() && (years > 0 || months > 0))
            groupEntry = student::entryYear(graduated, row->text(u"TTIME"));
    }
    const int begin = t.at(C("! Год поступления"));
    if (t.due(begin)) {
        const int docYear = ed.field(personal, C("Год окончания"));
        ed.setValue(f, begin,
                    !ed.isEmpty(personal, docYear) ? ed.value(personal, docYear)
                    : groupEntry                   ? QVariant(*groupEntry)
                                                   : QVariant());
    }
    const int end = t.at(C("! Год окончания"));
    if (!ed.isEmpty(f, begin) && !ed.isEmpty(f, end)) {
        const int years = ed.value(f, end).toInt() - ed.value(f, begin).toInt();
        ed.setValue(f, t.at(C("! Срок обучения, лет")), QString::number(std::max(years, 0)));
    }
    // "Only missing data" leaves a level the student already has.
    const int level = t.at(C("! Уровень образования"));
    if (t.due(level))
        ed.selectPosition(f, level, 0);
    if (!duplicate) {
        if (overwrite) {
            t.duplicateSection(false, nullptr, nullptr);
            ed.setValue(f, t.at(C("Наименование документа об образовании (оригинала)")), QVariant());
        }
        return;
    }
    const auto [series, num] = student::splitSeriesNumber(blank, 6, true);
    t.fillText(t.at(C("Серия (оригинала)")), series);
    t.fillText(t.at(C("Номер (оригинала)")), num);
    for (int k = 0; k < 3; ++k)
        t.fillText(t.at(C("Фамилия получателя (оригинала)")) + k, ed.text(personal, 2 + k));
    t.fillText(t.at(C("Регистрационный N (оригинала)")), number);
    const int originalKind = t.at(C("Наименование документа об образовании (оригинала)"));
    if (ed.value(f, originalKind).isNull())
        ed.selectPosition(f, originalKind, honours ? 6 : 5);
    // A duplicate's confirmations are preset only when everything is refilled.
    ed.applyStatus(f, overwrite);
    if (row)
        t.fillDate(t.at(C("Дата выдачи (оригинала)")), row->value(u"DATEND"));
}

void fillFrdoDpo(StudentEditor& ed, bool overwrite)
{
    TabFill t(ed, TabSet::FrdoDpo, overwrite);
    const TabSet d = TabSet::FrdoDpo;
    t.recipient(false);
    // The level follows the previous document; a document of no level leaves none.
    const int level = t.at(C("Уровень образования ВО/СПО"));
    const qint64 previous = ed.value(personal, ed.field(personal, C("Вид документа"))).toLongLong();
    t.fromSource("Уровень образования ВО/СПО");
    if (t.due(level) && previous != 1 && previous != 2 &&
        student::registerSource(d, C("Уровень образования ВО/СПО"))->value(ed).isNull())
        ed.selectPosition(d, level, -1);
    // Every group value comes from the group chosen in the card.
    const qint64 group = ed.chosenGroup();
    t.studyForm(group);
    t.obtainingForm();
    t.funding(group);
    const int kind = t.at(C("! Вид документа"));
    t.fromSource("! Вид документа");
    const int status = t.at(C("! Статус документа"));
    if (overwrite || ed.value(d, status).isNull() || ed.isLoadDefault(d, status))
        ed.selectPosition(d, status, t.personalChecked(C("Дубликат")) ? 1 : 0);
    if (const auto row = ed.app().db().first(
            "SELECT Dat AS DATEND, date_S, date_Po, NormTime AS SROK, ProfProgNamDopG, NamKvalDpoG, "
            "NamOblProfDpoG, UkrDopG FROM SPGRUP WHERE IDG = ?",
            {group})) {
        t.fillDate(t.at(C("! Дата выдачи")), row->value(u"DATEND"));
        t.fillDate(t.at(C("! Дата начала обучения")), row->value(u"date_S"));
        t.fillDate(t.at(C("! Дата окончания обучения")), row->value(u"date_Po"));
        // The hours: the group's study period when it is a number of hours, else its plan's total.
        static const QRegularExpression hoursOnly(QStringLiteral("^\\s*\\d+([.,]\\d+)?\\s*$"));
        const QString period = row->text(u"SROK");
        t.fillText(t.at(C("! Срок обучения, (кол-во часов)")),
                   hoursOnly.match(period).hasMatch() ? period.trimmed() : t.planHours(group));
        const std::pair<const char*, const char16_t*> texts[] = {
            {"! Наименование дополнительной профессиональной программы", u"ProfProgNamDopG"},
            {"! Наименование  квалификации, профессии, специальности", u"NamKvalDpoG"},
        };
        for (const auto& [caption, column] : texts)
            if (!row->isNull(column))
                t.fillText(t.at(QString::fromUtf8(caption)), row->text(column));
        const std::pair<const char*, const char16_t*> lists[] = {
            {"Наименование области профессиональной деятельности", u"NamOblProfDpoG"},
            {"Укрупненные группы специальностей", u"UkrDopG"},
        };
        for (const auto& [caption, column] : lists) {
            const int i = t.at(QString::fromUtf8(caption));
            const qint64 code = qRound64(numberOf(row->value(column)));
            if (t.due(i) && code > 0)
                ed.selectValue(d, i, code);
        }
    }
    t.seriesAndNumber();
    if (overwrite) {
        t.selectText(t.at(C("! Подтверждение утраты")), C("Нет"));
        t.selectText(t.at(C("! Подтверждение обмена")), C("Нет"));
        ed.setValue(d, t.at(C("Подтверждение уничтожения")), false);
    }
    ed.selectPosition(d, t.at(C("Дополнительная профессиональная программа")),
                      std::max(0, ed.position(d, kind)));
    t.fromSource("! Регистрационный номер");
    const bool duplicate = ed.text(d, status) == u"Дубликат";
    if (duplicate) {
        const int originalKind = t.at(C("Наименование документа об образовании (оригинала)"));
        if (t.due(originalKind))
            t.selectText(originalKind, ed.text(d, kind));
    } else if (overwrite) {
        ed.setValue(d, t.at(C("Наименование документа об образовании (оригинала)")), QVariant());
    }
    t.duplicateSection(duplicate, "Серия документа", "Номер документа");
    ed.applyDpoKind();
}

void fillFrdoPo(StudentEditor& ed, bool overwrite)
{
    TabFill t(ed, TabSet::FrdoPo, overwrite);
    const TabSet s = TabSet::FrdoPo;
    t.recipient(true);
    const qint64 group = ed.chosenGroup();
    t.studyForm(group);
    t.obtainingForm();
    t.funding(group);
    // The certificate the group gives: a driving school's, else the profession's.
    const bool duplicate = ed.isChecked(
        personal,
        ed.fieldOfColumn(personal, QString::fromLatin1(documentRule(ed.vocationalDocument()).duplicate)));
    const int status = t.at(C("! Статус документа"));
    if (overwrite || ed.value(s, status).isNull() || ed.isLoadDefault(s, status))
        ed.selectPosition(s, status, duplicate ? 1 : 0);
    for (const char* caption : {"! Подтверждение утраты", "! Подтверждение обмена"}) {
        const int i = t.at(QString::fromUtf8(caption));
        if (!duplicate || ed.isEmpty(s, i))
            t.selectText(i, C("Нет"));
    }
    t.seriesAndNumber();
    t.fromSource("! Дата выдачи");
    t.fromSource("! Регистрационный номер");
    // A driving school's course is the group's: its programme and its period.
    if (ed.groupKind() == GroupKind::Driving) {
        const QString programme = ed.groupValue(group, C("kvalExzam")).toString().trimmed();
        if (!programme.isEmpty())
            t.fillText(t.at(C("! Наименование программы профессионального обучения")), programme);
        t.fillDate(t.at(C("! Дата начала обучения")), ed.groupValue(group, C("date_SA")));
        t.fillDate(t.at(C("! Дата окончания обучения")), ed.groupValue(group, C("date_PoA")));
    }
    // The hours of the plan's total; none without a plan.
    const int hours = t.at(C("! Срок обучения, (кол-во часов)"));
    if (t.due(hours))
        ed.setValue(s, hours, t.planHours(group));
    t.duplicateSection(ed.text(s, status) == u"Дубликат", "Серия документа", "Номер документа");
    ed.applyStatus(s, false);
}

#undef C

} // namespace

void RegisterFills::fill(StudentEditor& editor, TabSet set, bool overwrite) const
{
    switch (set) {
    case TabSet::Frdo:
        fillFrdo(editor, overwrite);
        break;
    case TabSet::FrdoDpo:
        fillFrdoDpo(editor, overwrite);
        break;
    case TabSet::FrdoPo:
        fillFrdoPo(editor, overwrite);
        break;
    case TabSet::Personal:
        break;
    }
}

const RegisterFills& registerFills()
{
    static const RegisterFills fills;
    return fills;
}

} // namespace gv::frdo

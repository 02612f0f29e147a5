#include "studentcard/RegisterSources.h"

#include "studentcard/StudentEditor.h"

namespace gv::student {

namespace {

constexpr TabSet P = TabSet::Personal;

QString personalText(const StudentEditor& ed, const char* caption)
{
    return ed.text(P, ed.field(P, QString::fromUtf8(caption)));
}

QString columnText(const StudentEditor& ed, const char* column)
{
    return ed.text(P, ed.fieldOfColumn(P, QString::fromLatin1(column)));
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The key of a register list's item at a position.
QVariant itemAt(const StudentEditor& ed, TabSet set, const char* caption, int position)
{
    const int i = ed.field(set, QString::fromUtf8(caption));
    if (i < 0)
        return {};
    const ListItems& items = ed.model(set).items(i);
    return position < static_cast<int>(items.size()) ? QVariant(static_cast<qint64>(items[position].value))
                                                     : QVariant();
}

// "ФРДО ПО" registers the certificate the group gives: a driving school's, else the profession's.
const DocumentRule& vocational(const StudentEditor& ed)
{
    return documentRule(ed.vocationalDocument());
}

QVariant diplomaSeries(const StudentEditor& ed, int length)
{
    return textOrNull(splitSeriesNumber(personalText(ed, "Серия, номер бланка"), length).first);
}

QVariant diplomaNumber(const StudentEditor& ed, int length)
{
    return textOrNull(splitSeriesNumber(personalText(ed, "Серия, номер бланка"), length).second);
}

QVariant certificateSeries(const StudentEditor& ed)
{
    return textOrNull(splitSeriesNumber(columnText(ed, vocational(ed).blank), 6).first);
}

QVariant certificateNumber(const StudentEditor& ed)
{
    return textOrNull(splitSeriesNumber(columnText(ed, vocational(ed).blank), 6).second);
}

// The retraining document's number, or the upskilling certificate's when that is the kind registered.
QVariant dpoNumber(const StudentEditor& ed)
{
    const QString upskilling = personalText(ed, "Регистрационный номер удостоверения");
    const QString diploma = personalText(ed, "Регистрационный номер");
    const QVariant kind =
        ed.value(TabSet::FrdoDpo, ed.field(TabSet::FrdoDpo, QStringLiteral("! Вид документа")));
    return textOrNull(kind.isNull() || kind.toLongLong() == 1 || diploma.isEmpty() ? upskilling : diploma);
}

// The level "ФРДО ДПО" takes from the previous document: a higher education's diploma, a
// vocational one, a certificate of initial vocational education; none for a school certificate.
QVariant dpoLevel(const StudentEditor& ed)
{
    const qint64 previous = ed.value(P, ed.field(P, QStringLiteral("Вид документа"))).toLongLong();
    const int position = previous == 6 ? 0 : previous == 3 || previous == 4 ? 1 : previous == 5 ? 2 : -1;
    return position < 0 ? QVariant() : itemAt(ed, TabSet::FrdoDpo, "Уровень образования ВО/СПО", position);
}

// The document "ФРДО ДПО" registers: the upskilling certificate or the retraining diploma.
QVariant dpoKind(const StudentEditor& ed)
{
    const bool upskilling = ed.issuedDocument() == IssuedDocument::UpskillingCertificate;
    return itemAt(ed, TabSet::FrdoDpo, "! Вид документа", upskilling ? 0 : 1);
}

QVariant birthDate(const StudentEditor& ed)
{
    return ed.value(P, ed.field(P, QStringLiteral("Дата рождения")));
}

} // namespace

const std::vector<RegisterSource>& registerSources()
{
    static const std::vector<RegisterSource> sources{
        {TabSet::Frdo, "Серия документа", [](const StudentEditor& ed) { return diplomaSeries(ed, 6); }},
        {TabSet::Frdo, "Номер документа", [](const StudentEditor& ed) { return diplomaNumber(ed, 6); }},
        {TabSet::Frdo, "! Регистрационный номер",
         [](const StudentEditor& ed) { return textOrNull(personalText(ed, "Регистрационный номер")); }},
        {TabSet::Frdo, "! Вид документа",
         [](const StudentEditor& ed) {
             const bool honours = ed.isChecked(P, ed.field(P, QStringLiteral("С отличием")));
             return itemAt(ed, TabSet::Frdo, "! Вид документа", honours ? 6 : 5);
         }},
        {TabSet::FrdoDpo, "Серия документа", [](const StudentEditor& ed) { return diplomaSeries(ed, 4); }},
        {TabSet::FrdoDpo, "Номер документа", [](const StudentEditor& ed) { return diplomaNumber(ed, 4); }},
        {TabSet::FrdoDpo, "! Вид документа", dpoKind},
        {TabSet::FrdoDpo, "Уровень образования ВО/СПО", dpoLevel},
        {TabSet::FrdoDpo, "! Регистрационный номер", dpoNumber},
        {TabSet::FrdoPo, "Серия документа", certificateSeries},
        {TabSet::FrdoPo, "Номер документа", certificateNumber},
        {TabSet::FrdoPo, "! Регистрационный номер",
         [](const StudentEditor& ed) { return textOrNull(columnText(ed, vocational(ed).number)); }},
        {TabSet::FrdoPo, "! Дата выдачи",
         [](const StudentEditor& ed) {
             return ed.value(P, ed.fieldOfColumn(P, QString::fromLatin1(vocational(ed).issued)));
         }},
        {TabSet::FrdoDpo, "! Фамилия получателя",
         [](const StudentEditor& ed) { return QVariant(ed.text(P, 2)); }},
        {TabSet::FrdoDpo, "! Имя получателя",
         [](const StudentEditor& ed) { return QVariant(ed.text(P, 3)); }},
        {TabSet::FrdoDpo, "! Отчество получателя",
         [](const StudentEditor& ed) { return QVariant(ed.text(P, 4)); }},
        {TabSet::FrdoDpo, "! Дата рождения", birthDate},
        {TabSet::FrdoPo, "! Фамилия получателя",
         [](const StudentEditor& ed) { return QVariant(ed.text(P, 2)); }},
        {TabSet::FrdoPo, "! Имя получателя", [](const StudentEditor& ed) { return QVariant(ed.text(P, 3)); }},
        {TabSet::FrdoPo, "! Отчество получателя",
         [](const StudentEditor& ed) { return QVariant(ed.text(P, 4)); }},
        {TabSet::FrdoPo, "! Дата рождения", birthDate},
    };
    return sources;
}

const RegisterSource* registerSource(TabSet set, const QString& caption)
{
    for (const RegisterSource& source : registerSources())
        if (source.set == set && caption == QString::fromUtf8(source.target))
            return &source;
    return nullptr;
}

bool sameRegisterValue(const QVariant& a, const QVariant& b)
{
    return a.toString() == b.toString();
}

} // namespace gv::student

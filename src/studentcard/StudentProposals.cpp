// What the card proposes: a new student's defaults and the numbers of its buttons.

#include "core/NextNumbers.h"
#include "core/names/RussianNames.h"
#include "platform/Prompts.h"
#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

void StudentEditor::newStudentDefaults()
{
    const TabSet p = TabSet::Personal;
    const int year = today_.year();
    const auto setYear = [this, p](const char* caption, int value) {
        setValue(p, field(p, QString::fromUtf8(caption)), value);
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

// A copy is another person's card: each number its source holds gives way to one nobody holds, as a
// new card proposes them; the supplement's blanks are left to its print.
void StudentEditor::copyNumbers()
{
    const TabSet p = TabSet::Personal;
    const auto held = [this, p](int i) { return i >= 0 && !text(p, i).trimmed().isEmpty(); };
    const qint64 group = defaultsGroup() > 0 ? defaultsGroup() : chosenGroup();
    const int blank = field(p, QStringLiteral("Серия, номер бланка"));
    if (held(blank))
        setValue(p, blank, group > 0 ? NextDiplNumber(app_, retraining_ ? 1 : 0, group, 0) : QString());
    const int number = field(p, QStringLiteral("Регистрационный номер"));
    if (held(number))
        setValue(p, number,
                 retraining_ ? NextRegNumber(app_, rnRetrainingRegNumber, 0, false).toString()
                 : group > 0 ? NextDiplNumber(app_, 0, group, 1)
                             : QString());
    if (const int supplement = fieldOfColumn(p, QStringLiteral("PRIL")); held(supplement))
        setValue(p, supplement, QString());
    struct Numbered
    {
        const char* column;
        int kind;
    };
    static constexpr Numbered others[] = {
        {"REGNOMMED", rnMedicalRegNumber},
        {"NOMMED", rnMedicalBlank},
        {"regnomSvid", rnCertificateRegNumber},
        {"seriasvid", rnCertificateBlank},
        {"seriaprilsvid", rnCertificateSupplementBlank},
        {"regnomAuto", rnDrivingRegNumber},
        {"seriasvidauto", rnDrivingBlank},
        {"regnomUd", rnUpskillingRegNumber},
    };
    for (const Numbered& n : others)
        if (const int i = fieldOfColumn(p, QString::fromLatin1(n.column)); held(i))
            setValue(p, i, NextRegNumber(app_, n.kind, 0, false).toString());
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
            setValue(p, i, next);
    };
    offer("regnomDoc", rnRetrainingRegNumber, QStringLiteral("Регистрационный номер"),
          QStringLiteral("Заменить регистрационный номер для диплома ПК в поле "));
    offer("regnomUd", rnUpskillingRegNumber, QStringLiteral("Регистрационный номер удостоверения"),
          QStringLiteral("Заменить регистрационный номер для удостоверения в поле "));
}

std::optional<QString> StudentEditor::proposeNumber(int kind) const
{
    QString proposal;
    if (kind >= 0) {
        proposal = NextRegNumber(app_, kind, request_.CurrentRecordId, request_.CopyRecord).toString();
    } else if (retraining_ && kind == diplomaNumber) {
        proposal = NextRegNumber(app_, rnRetrainingRegNumber, request_.CurrentRecordId, request_.CopyRecord)
                       .toString();
    } else {
        const qint64 group = defaultsGroup() > 0 ? defaultsGroup() : chosenGroup();
        if (group <= 0)
            return std::nullopt;
        proposal = NextDiplNumber(app_, retraining_ ? 1 : 0, group, kind == diplomaNumber ? 1 : 0);
    }
    // Nothing read, nothing offered.
    if (proposal.isEmpty())
        return std::nullopt;
    return proposal;
}

} // namespace gv::student

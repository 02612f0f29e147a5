// What the card proposes: a new student's defaults and the numbers of its buttons.

#include "core/NextNumbers.h"
#include "core/names/RussianNames.h"
#include "platform/Prompts.h"
#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

// A new student is proposed only the numbers of his group's document: dates and years nobody
// gave (birth, the certificate of study, the previous document) stay empty and are not stored.
void StudentEditor::newStudentDefaults()
{
    // Only the numbers of the document the group gives: a driving school gives no diploma.
    if (defaultsGroup() > 0)
        proposeDocument(issuedDocument(), defaultsGroup());
}

void StudentEditor::followDocument()
{
    if (!proposedFor_ || loading_)
        return;
    const IssuedDocument now = issuedDocument();
    if (now == *proposedFor_)
        return;
    const TabSet p = TabSet::Personal;
    const char* column = documentRule(*proposedFor_).blank;
    const int blank = fieldOfColumn(p, QString::fromLatin1(column));
    const bool untouched = blank >= 0 && text(p, blank) == proposedBlank_;
    proposedFor_.reset();
    if (!untouched || qstrcmp(column, documentRule(now).blank) != 0)
        return;
    setValue(p, blank, QString());
    proposeDocument(now, defaultsGroup() > 0 ? defaultsGroup() : chosenGroup());
}

IssuedDocument StudentEditor::issuedDocument() const
{
    const TabSet p = TabSet::Personal;
    const auto holds = [this, p](const char* column) {
        return !text(p, fieldOfColumn(p, QString::fromLatin1(column))).trimmed().isEmpty();
    };
    return groupDocument(app_.db(), groupKind_, defaultsGroup() > 0 ? defaultsGroup() : chosenGroup(),
                         holds("regnomDoc"), holds("regnomUd"));
}

void StudentEditor::proposeDocument(IssuedDocument document, qint64 group)
{
    const TabSet p = TabSet::Personal;
    const DocumentRule& rule = documentRule(document);
    const qint64 own = isNewRow() ? 0 : request_.CurrentRecordId;
    const auto propose = [this, p](const char* column, const std::optional<QString>& next) {
        const int i = column ? fieldOfColumn(p, QString::fromLatin1(column)) : -1;
        if (i >= 0 && next && text(p, i).trimmed().isEmpty())
            setValue(p, i, *next);
    };
    const bool honours = isChecked(p, field(p, QStringLiteral("С отличием")));
    propose(rule.number, nextDocumentNumber(app_, document, group, own));
    const int blank = fieldOfColumn(p, QString::fromLatin1(rule.blank));
    const bool emptyBlank = blank >= 0 && text(p, blank).trimmed().isEmpty();
    propose(rule.blank, nextDocumentBlank(app_, document, false, honours, group, own));
    if (emptyBlank && !text(p, blank).isEmpty()) {
        proposedFor_ = document;
        proposedBlank_ = text(p, blank);
    }
    // A supplement only where the card always proposed one, the certificate of profession's; a
    // diploma's supplements are the print dialog's.
    if (rule.blankField >= 0)
        propose(rule.supplement, nextDocumentBlank(app_, document, true, honours, group, own));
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
    if (group > 0) {
        const int qualification = field(p, QStringLiteral("Квалификация (если пусто - печатается из групп)"));
        if (empty(qualification))
            setValue(p, qualification, groupValue(group, QStringLiteral("KVAL")).toString());
        proposeDocument(issuedDocument(), group);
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
    // The section of the certificate the group gives: a driving school's, else the profession's.
    const TabSet p = TabSet::Personal;
    const DocumentRule& rule = documentRule(vocationalDocument());
    const qint64 group = request_.CurrentGroupId;
    proposeDocument(rule.document, group);
    const QVariant issued = groupValue(group, QStringLiteral("Dat"));
    if (!issued.isNull())
        setValue(p, fieldOfColumn(p, QString::fromLatin1(rule.issued)), issued.toDate());
}

void StudentEditor::retrainingButton()
{
    if (!retraining_)
        return;
    const TabSet p = TabSet::Personal;
    // Only the number of the document the student receives: a diploma or an upskilling certificate.
    const IssuedDocument document = issuedDocument();
    const DocumentRule& rule = documentRule(document);
    const int i = fieldOfColumn(p, QString::fromLatin1(rule.number));
    if (i < 0)
        return;
    const qint64 own = isNewRow() ? 0 : request_.CurrentRecordId;
    const std::optional<QString> next = nextDocumentNumber(app_, document, chosenGroup(), own);
    if (!next)
        return;
    const bool upskilling = document == IssuedDocument::UpskillingCertificate;
    const QString caption = upskilling ? QStringLiteral("Регистрационный номер удостоверения")
                                       : QStringLiteral("Регистрационный номер");
    const QString opening = upskilling
                                ? QStringLiteral("Заменить регистрационный номер для удостоверения в поле ")
                                : QStringLiteral("Заменить регистрационный номер для диплома ПК в поле ");
    if (text(p, i).trimmed().isEmpty())
        setValue(p, i, *next);
    else if (text(p, i) != *next &&
             app_.prompts.ask(opening + QLatin1Char('"') + caption +
                                  QStringLiteral("\" на следующий по порядку номер \"") + *next +
                                  QStringLiteral("\"?"),
                              Buttons::YesNo) == Answer::Yes)
        setValue(p, i, *next);
}

std::optional<QString> StudentEditor::proposeNumber(int kind) const
{
    QString proposal;
    const qint64 group = defaultsGroup() > 0 ? defaultsGroup() : chosenGroup();
    const qint64 own = isNewRow() ? 0 : request_.CurrentRecordId;
    // A blank comes from the blanks of its own document's kind.
    const auto blankOf = [&](IssuedDocument document, bool supplement) {
        return nextDocumentBlank(
            app_, document, supplement,
            isChecked(TabSet::Personal, field(TabSet::Personal, QStringLiteral("С отличием"))), group, own);
    };
    if (kind == rnCertificateBlank || kind == rnCertificateSupplementBlank)
        return blankOf(IssuedDocument::ProfessionCertificate, kind == rnCertificateSupplementBlank);
    if (kind == rnDrivingBlank)
        return blankOf(IssuedDocument::DrivingCertificate, false);
    if (kind == diplomaBlank) {
        const IssuedDocument document = issuedDocument();
        return blankOf(
            qstrcmp(documentRule(document).blank, "DIPL") == 0 ? document : IssuedDocument::Diploma, false);
    }
    if (kind >= 0) {
        proposal = NextRegNumber(app_, kind, request_.CurrentRecordId, request_.CopyRecord).toString();
    } else if (retraining_ && kind == diplomaNumber) {
        proposal = NextRegNumber(app_, rnRetrainingRegNumber, request_.CurrentRecordId, request_.CopyRecord)
                       .toString();
    } else {
        if (group <= 0)
            return std::nullopt;
        proposal = NextDiplNumber(app_, retraining_ ? 1 : 0, group, 1);
    }
    // Nothing read, nothing offered.
    if (proposal.isEmpty())
        return std::nullopt;
    return proposal;
}

} // namespace gv::student

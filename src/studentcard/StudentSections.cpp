// The sections of the card that open with their number, and the tabs that apply to the student.

#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

bool StudentEditor::tabApplies(TabSet set) const
{
    switch (set) {
    case TabSet::Personal:
        return true;
    case TabSet::Frdo:
        // The diploma's tab: neither further education nor a driving school gives one, nor a group
        // of vocational training to a student who holds no diploma number.
        return frdoGroup_ && groupKind_ == GroupKind::Diploma &&
               (numbered(IssuedDocument::Diploma) || issuedDocument() == IssuedDocument::Diploma);
    case TabSet::FrdoDpo:
        return frdoGroup_ && retraining_;
    case TabSet::FrdoPo:
        // As when the tab is shown: a number of blanks opens it too, so what was typed there is written.
        return frdoGroup_ && numbered(vocationalDocument());
    }
    return false;
}

QString StudentEditor::documentNumber(IssuedDocument document) const
{
    const TabSet p = TabSet::Personal;
    return text(p, fieldOfColumn(p, QString::fromLatin1(documentRule(document).number)));
}

void StudentEditor::refreshRegisterTabs()
{
    setTabEnabled(TabSet::Frdo, tabApplies(TabSet::Frdo));
    setTabEnabled(TabSet::FrdoPo, tabApplies(TabSet::FrdoPo));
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
void StudentEditor::documentSection(int i, bool closing)
{
    const TabSet p = TabSet::Personal;
    if (i < 0)
        return;
    const bool filled = !text(p, i).trimmed().isEmpty();
    if (!filled && !closing)
        return;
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
        const int certificate = fieldOfColumn(p, QStringLiteral("regnomUd"));
        const bool diplomaHeld = !text(p, diploma).trimmed().isEmpty();
        const bool certificateHeld = !text(p, certificate).trimmed().isEmpty();
        setHeading(diploma - 1,
                   diplomaHeld && certificateHeld
                       ? QStringLiteral("Сведения о выдаваемом документе переподготовки:")
                       : QStringLiteral(
                             "Сведения о выдаваемом документе переподготовки (нажмите кнопку Документ ПК):"));
        // Either number is open while the student holds neither, so that either document can be his.
        setFieldEnabled(p, diploma, diplomaHeld || !certificateHeld);
        setFieldEnabled(p, certificate, certificateHeld || !diplomaHeld);
    }
}

void StudentEditor::closeEmptiedSections()
{
    for (const char* column : {"REGNOMMED", "regnomSvid", "regnomAuto"})
        if (const int i = fieldOfColumn(TabSet::Personal, QString::fromLatin1(column));
            i >= 0 && text(TabSet::Personal, i).trimmed().isEmpty())
            documentSection(i);
}

} // namespace gv::student

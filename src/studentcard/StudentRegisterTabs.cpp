// Filling the register tabs from the card: on showing, by "Заполнить" and before saving.

#include "core/Log.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"
#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

#include <QScopedValueRollback>

namespace gv::student {

using card::FieldKind;
using card::FieldModel;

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
    // The card is marked by the values the fill changes, not by the fill itself.
    if (!fill_)
        return true;
    // A failed lookup leaves the fields it would have filled; what was filled stays.
    // What the fill writes is its own; the sources are followed again from what it leaves.
    const QScopedValueRollback quiet(following_, true);
    try {
        fill_->fill(*this, set, overwrite);
        rememberSources(set);
        return true;
    } catch (const sql::Error& e) {
        rememberSources(set);
        fillFailure_ =
            QStringLiteral("Вкладка \"%1\" заполнена не полностью: %2").arg(tabCaption(set), e.shown());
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
    const bool certificate = numbered(vocationalDocument());
    if (frdoGroup_) {
        if (shownTab_ == 2 && tabApplies(TabSet::Frdo))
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

} // namespace gv::student

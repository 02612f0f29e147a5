#include "core/ComboTyping.h"

#include "platform/CaseBlind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace gv {

void ComboAutoComplete(QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    const QString typed = edit->text();
    if (typed.isEmpty())
        return;
    const qsizetype n = typed.size();
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (CaseBlind(QStringView(item).left(n)) == CaseBlind(typed)) {
            combo->setCurrentIndex(i);
            edit->setText(item);
            edit->setSelection(static_cast<int>(n), static_cast<int>(item.size() - n));
            return;
        }
    }
}

void ComboBackspace(QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit || edit->selectedText() == edit->text())
        return;
    const int selected = static_cast<int>(edit->selectedText().size());
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (start > 0)
        edit->setSelection(start - 1, selected + 1);
}

void ComboMatch(QComboBox* combo)
{
    const int found = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return;
    }
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

void UndoActive(QWidget* window)
{
    QWidget* active = window ? window->focusWidget() : nullptr;
    if (!active)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(active)) {
        if (combo->lineEdit())
            combo->lineEdit()->undo();
    } else if (auto* line = qobject_cast<QLineEdit*>(active)) {
        line->undo();
    } else if (auto* text = qobject_cast<QTextEdit*>(active)) {
        text->undo();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(active)) {
        plain->undo();
    }
}

} // namespace gv

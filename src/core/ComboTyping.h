#pragma once

class QComboBox;
class QWidget;

namespace gv {

// Type-ahead in an editable combo box, called after every edit of its text: selects the first item
// that begins with the typed text (without regard to case), shows it, and selects its untyped rest
// so that typing goes on over the proposal.
void ComboAutoComplete(QComboBox* combo);
// Called on Backspace before the key acts: widens the selection by the last typed character, so
// that the key removes the proposed rest with it.
void ComboBackspace(QComboBox* combo);
// Called when the combo loses the focus: selects the item whose text equals the typed text
// exactly (case counts), or clears the text, so that no free text stays in a list field.
void ComboMatch(QComboBox* combo);

// Undoes the last edit in the window's active control: a line edit, a text box, or the edit part
// of a combo box.
void UndoActive(QWidget* window);

} // namespace gv

#pragma once

// The card's toolbar and the commands that act on its active field: undo, paste, copy and symbols.

#include <QToolBar>

class QAction;

#include <functional>

namespace gv::card {

class FieldForm;

// Paste the clipboard's text at the caret of the active field. Line breaks reach the field; the
// clipboard keeps the text with each line break made a blank, for later pastes.
void pasteIntoActiveField(FieldForm& form);
// Copy the selected text of the active field. A password field copies nothing.
void copyFromActiveField(FieldForm& form);
// Opens the symbol picker and inserts the choice at the caret of the active field.
void insertSymbol(FieldForm& form, int& lastSymbolIndex);
// The key of "Вставить символы" in every field of a card, named in the button's tooltip: the
// toolbar's buttons take no focus.
void giveSymbolKey(QAction* action);

struct CardCommands
{
    std::function<void()> save;
    std::function<void()> help;
};

class CardToolbar : public QToolBar
{
    Q_OBJECT

public:
    CardToolbar(FieldForm& form, int& lastSymbolIndex, CardCommands commands, QWidget* parent = nullptr);
};

} // namespace gv::card

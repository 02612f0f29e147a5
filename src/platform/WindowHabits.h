#pragma once

// What every window of the program keeps, watched in one place: a dialog or message box stands
// wholly inside the screen's free area, however its owner's centre or a later growth would place
// it; a toolbar's overflow button is named; each item of a shown menu has a letter of its own.

class QApplication;
class QMenu;

namespace gv {

void keepWindowHabits(QApplication& application);

// Gives each item of `menu` that has no letter, or shares one with an item above it, the first
// free letter of its words, preferring a word's first letter.
void giveOwnLetters(QMenu& menu);

} // namespace gv

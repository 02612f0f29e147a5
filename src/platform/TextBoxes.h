#pragma once

// A text box too narrow for its value shows the value's beginning whenever the user is not in it:
// after the program fills it and after the user leaves it. Codes and kinds stand at the front.

class QApplication;
class QPlainTextEdit;

namespace gv {

// Watches every line edit of the program, those of editable combos included.
void keepTextStartsInView(QApplication& application);

// A memo field among other fields: Tab and Shift+Tab move on as in a line, Ctrl+Tab types a tab.
void tabMovesOn(QPlainTextEdit* memo);

} // namespace gv

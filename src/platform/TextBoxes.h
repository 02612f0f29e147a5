#pragma once

// A text box too narrow for its value shows the value's beginning whenever the user is not in it:
// after the program fills it and after the user leaves it. Codes and kinds stand at the front.

class QApplication;

namespace gv {

// Watches every line edit of the program, those of editable combos included.
void keepTextStartsInView(QApplication& application);

} // namespace gv

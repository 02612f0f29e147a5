#pragma once

class QString;
class QWidget;

namespace gv {

// A button that shows a picture or a sign names its command in its tooltip; a screen reader reads
// out the same words, also after the tooltip changes.
void setCommandTip(QWidget* button, const QString& command);

} // namespace gv

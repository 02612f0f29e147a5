#pragma once

#include <QString>
#include <QStringView>

namespace gv {

// Russian texts are compared without regard to case, and ё counts as е: names are written both
// ways, and a search or a lookup must not depend on which one the typist chose.

// The text in lower case with ё as е.
QString CaseBlind(QStringView text);
// Writes ё and Ё as е and Е in place; case stays.
void FoldYo(QString& text);

} // namespace gv

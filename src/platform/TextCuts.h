#pragma once

#include <QString>

class QLineEdit;

namespace gv {

// The characters of `text` as a text column counts them: a surrogate pair is one.
int characterCount(QStringView text);

// `text` cut to at most `limit` characters, never inside one as the reader sees it: a surrogate
// pair, or a letter with its combining marks, stays whole or goes whole.
QString wholeCharacters(const QString& text, int limit);

// The first character of `text` as the reader sees it, its combining marks included.
QString firstCharacter(const QString& text);

// The box holds at most `limit` characters (0: no limit); what is typed or pasted past it is cut at
// a whole character, as the box's own length limit would cut it at a code unit. Called again, it
// changes the limit.
void limitLength(QLineEdit* box, int limit);

} // namespace gv

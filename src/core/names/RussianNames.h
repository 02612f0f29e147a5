#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace gv {

// One row of an ending table: a word ending in `ending` takes `replacement` in its place.
struct EndingRule
{
    QStringView ending;
    QStringView replacement;
};
using EndingTable = std::span<const EndingRule>;

// The word in the dative by the first row that fits (the word must be longer than the ending);
// "у" is added when none does. A word in capitals stays in capitals. A word shorter than two
// characters, or of blanks only, gives "".
QString ReplaceEnding(QStringView word, EndingTable table);

// One part of a name in the dative: 0 surname, 1 first name, 2 patronymic; "" for any other part.
QString DeclineName(QStringView word, int part);

// Part 0: the whole name in the dative, its parts joined by single blanks and trimmed; 1 the
// surname, 2 the first name, 3 the patronymic alone; "" for any other part.
QString DeclineFIO(QStringView surname, QStringView firstName, QStringView patronymic, int part);

// 1 female, 0 male, by the last letter of the patronymic, else the surname, else the first name.
int GuessSex(QStringView surname, QStringView firstName, QStringView patronymic);

} // namespace gv

#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace gv {

// One row of an ending table: a word ending in `ending` takes `replacement` in its place, when at
// least `minStem` characters stand before the ending.
struct EndingRule
{
    QStringView ending;
    QStringView replacement;
    qsizetype minStem = 1;
};
using EndingTable = std::span<const EndingRule>;

// The word in the dative by the first row that fits (the word must be longer than the ending);
// "у" is added when none does. A word in capitals stays in capitals. A word shorter than two
// characters, or of blanks only, gives "".
QString ReplaceEnding(QStringView word, EndingTable table);

// The sex the card holds; a woman's surname or first name may decline differently.
enum class Sex { Male, Female };

// A name as it is stored: on one line without control characters, each run of blanks one blank, and
// a dash between two parts (Салтыков–Щедрин) a hyphen, a non-breaking blank an ordinary one.
QString NameText(QStringView text);
QString NameText(const QString& text); // the same text, not a copy, when it is stored so already

// True when one word of the text holds both Latin and Cyrillic letters ("Cидоров" with a Latin C):
// a name copied from a document that looks right and sorts, declines and uploads as another.
bool MixesAlphabets(QStringView text);

// One part of a name in the dative: 0 surname, 1 first name, 2 patronymic; "" for any other part.
// The one rule set of every path that stores or proposes a dative. A name Russian does not decline
// stays as it is (Черных, Шевченко, Гамсахурдиа, Гаянэ, Гасан кызы), and so does a woman's name
// ending in a consonant (Ковальчук, Кармен); each word of a double surname declines. The name is
// taken as NameText gives it.
QString DeclineName(QStringView word, int part, Sex sex);

// `part` 0: the whole name in the dative, its parts joined by single blanks and trimmed; 1 the
// surname, 2 the first name, 3 the patronymic alone; "" for any other part. Each part as
// DeclineName gives it.
QString DeclineFIO(QStringView surname, QStringView firstName, QStringView patronymic, int part, Sex sex);

// 1 female, 0 male. A patronymic decides by its last letter ("кызы" a woman's, "оглы" a man's);
// without one, a surname of a woman's or a man's form (Иванова, Толстая; Иванов, Горький), else
// the first name (Никита and Илья are men's), else the surname's last letter.
int GuessSex(QStringView surname, QStringView firstName, QStringView patronymic);

} // namespace gv

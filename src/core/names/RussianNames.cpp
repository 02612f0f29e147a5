#include "core/names/RussianNames.h"

#include <array>

namespace gv {

namespace {

// The surname rows "кий", "ый", "ой", "ая", "яя", "ия" and "я" and the first-name rows "вь" and "я"
// keep common names from becoming non-words (Горькию, Белыю, Ковальскаяу, Зозуляу, Любовю, Зояу).
// "ой" and "ый" need a stem of two letters: Цой takes "ю" as a noun does.
constexpr std::array<EndingRule, 11> nameSurname{{
    {u"кий", u"кому"},
    {u"ый", u"ому", 2},
    {u"ой", u"ому", 2},
    {u"й", u"ю"},
    {u"а", u"ой"},
    {u"ь", u"ю"},
    {u"о", u"о"},
    {u"ая", u"ой"},
    {u"яя", u"ей"},
    {u"ия", u"ии"},
    {u"я", u"е"},
}};
constexpr std::array<EndingRule, 8> firstName{{
    {u"ел", u"лу"},
    {u"ья", u"ье"},
    {u"ия", u"ии"},
    {u"а", u"е"},
    {u"й", u"ю"},
    {u"вь", u"ви"},
    {u"ь", u"ю"},
    {u"я", u"е"},
}};
constexpr std::array<EndingRule, 3> patronymic{{{u"а", u"е"}, {u"й", u"ю"}, {u"ь", u"ю"}}};
// A row whose replacement is its ending ("о", "их", "ых") keeps such surnames as they are.
constexpr std::array<EndingRule, 14> fioSurname{{
    {u"кий", u"кому"},
    {u"ра", u"ре"},
    {u"а", u"ой"},
    {u"ь", u"ю"},
    {u"о", u"о"},
    {u"их", u"их"},
    {u"ых", u"ых"},
    {u"ая", u"ой"},
    {u"яя", u"ей"},
    {u"ия", u"ии"},
    {u"я", u"е"},
    {u"ой", u"ому", 2},
    {u"ый", u"ому", 2},
    {u"й", u"ю"},
}};

// Endings of names that Russian does not decline, and the words that end a Turkic patronymic.
constexpr std::array<QStringView, 7> fixedEndings{u"их", u"ых", u"о", u"и", u"у", u"ю", u"е"};
constexpr std::array<QStringView, 2> patronymicWords{u"кызы", u"оглы"};
constexpr QStringView vowels = u"аеёиоуыэюя";

bool endsWith(QStringView word, QStringView ending)
{
    return word.size() > ending.size() && word.endsWith(ending, Qt::CaseInsensitive);
}

bool endsWithWord(QStringView word, QStringView last)
{
    if (!word.endsWith(last, Qt::CaseInsensitive))
        return false;
    const qsizetype before = word.size() - last.size() - 1;
    return before < 0 || word[before] == u' ' || word[before] == u'-';
}

bool undeclined(QStringView word)
{
    for (QStringView ending : fixedEndings)
        if (endsWith(word, ending))
            return true;
    for (QStringView last : patronymicWords)
        if (endsWithWord(word, last))
            return true;
    return false;
}

bool endsInConsonant(QStringView word)
{
    return !word.isEmpty() && word.back().isLetter() && !vowels.contains(word.back().toLower());
}

bool isUpper(QChar c)
{
    return c == c.toUpper();
}

} // namespace

QString ReplaceEnding(QStringView word, EndingTable table)
{
    if (word.size() < 2)
        return {};
    const QString trimmed = word.trimmed().toString();
    if (trimmed.isEmpty())
        return {};
    const bool upper = isUpper(trimmed.back());
    for (const EndingRule& rule : table) {
        if (trimmed.size() >= rule.ending.size() + rule.minStem &&
            QStringView(trimmed).right(rule.ending.size()).compare(rule.ending, Qt::CaseInsensitive) == 0) {
            const QString replacement = rule.replacement.toString();
            return trimmed.left(trimmed.size() - rule.ending.size()) +
                   (upper ? replacement.toUpper() : replacement);
        }
    }
    return trimmed + (upper ? QStringLiteral("У") : QStringLiteral("у"));
}

namespace {

enum class Part { Surname, FirstName, Patronymic };

QString dative(QStringView word, Part part, EndingTable table, Sex sex)
{
    if (word.size() < 2)
        return {};
    const QStringView trimmed = word.trimmed();
    if (undeclined(trimmed))
        return trimmed.toString();
    if (sex == Sex::Female && part != Part::Patronymic && endsInConsonant(trimmed)) {
        // Her first name in "ь" declines as Любовь does; any other consonant leaves a woman's name as it is.
        if (part == Part::FirstName && trimmed.size() > 1 && trimmed.back().toLower() == u'ь')
            return ReplaceEnding(trimmed, std::array<EndingRule, 1>{{{u"ь", u"и"}}});
        return trimmed.toString();
    }
    return ReplaceEnding(trimmed, table);
}

} // namespace

QString DeclineName(QStringView word, int part, Sex sex)
{
    switch (part) {
    case 0:
        return dative(word, Part::Surname, nameSurname, sex);
    case 1:
        return dative(word, Part::FirstName, firstName, sex);
    case 2:
        return dative(word, Part::Patronymic, patronymic, sex);
    default:
        return {};
    }
}

QString DeclineFIO(QStringView surname, QStringView firstNameText, QStringView patronymicText, int part,
                   Sex sex)
{
    switch (part) {
    case 0:
        return (dative(surname, Part::Surname, fioSurname, sex) + u' ' +
                dative(firstNameText, Part::FirstName, firstName, sex) + u' ' +
                dative(patronymicText, Part::Patronymic, patronymic, sex))
            .trimmed();
    case 1:
        return dative(surname, Part::Surname, fioSurname, sex);
    case 2:
        return dative(firstNameText, Part::FirstName, firstName, sex);
    case 3:
        return dative(patronymicText, Part::Patronymic, patronymic, sex);
    default:
        return {};
    }
}

int GuessSex(QStringView surname, QStringView firstNameText, QStringView patronymicText)
{
    QStringView taken = patronymicText.trimmed();
    if (taken.isEmpty())
        taken = surname.trimmed();
    if (taken.isEmpty())
        taken = firstNameText.trimmed();
    if (taken.isEmpty())
        return 0;
    if (endsWithWord(taken, patronymicWords[0]))
        return 1;
    return taken.back().toUpper() == QChar(u'А') ? 1 : 0;
}

} // namespace gv

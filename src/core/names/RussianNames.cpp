#include "core/names/RussianNames.h"

#include <array>

namespace gv {

namespace {

// The surname rows "кий" and "ая" and the first-name rows "вь" and "я" keep common names from
// becoming non-words (Горькию, Ковальскаяу, Любовю, Зояу).
constexpr std::array<EndingRule, 6> nameSurname{{
    {u"кий", u"кому"},
    {u"й", u"ю"},
    {u"а", u"ой"},
    {u"ь", u"ю"},
    {u"о", u"о"},
    {u"ая", u"ой"},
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
constexpr std::array<EndingRule, 10> fioSurname{{
    {u"кий", u"кому"},
    {u"ра", u"ре"},
    {u"а", u"ой"},
    {u"ь", u"ю"},
    {u"о", u"о"},
    {u"их", u"их"},
    {u"ых", u"ых"},
    {u"ая", u"ой"},
    {u"ой", u"ому"},
    {u"й", u"ю"},
}};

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
        if (trimmed.size() > rule.ending.size() &&
            QStringView(trimmed).right(rule.ending.size()).compare(rule.ending, Qt::CaseInsensitive) == 0) {
            const QString replacement = rule.replacement.toString();
            return trimmed.left(trimmed.size() - rule.ending.size()) +
                   (upper ? replacement.toUpper() : replacement);
        }
    }
    return trimmed + (upper ? QStringLiteral("У") : QStringLiteral("у"));
}

QString DeclineName(QStringView word, int part)
{
    switch (part) {
    case 0:
        return ReplaceEnding(word, nameSurname);
    case 1:
        return ReplaceEnding(word, firstName);
    case 2:
        return ReplaceEnding(word, patronymic);
    default:
        return {};
    }
}

QString DeclineFIO(QStringView surname, QStringView firstNameText, QStringView patronymicText, int part)
{
    switch (part) {
    case 0:
        return (ReplaceEnding(surname, fioSurname) + u' ' + ReplaceEnding(firstNameText, firstName) + u' ' +
                ReplaceEnding(patronymicText, patronymic))
            .trimmed();
    case 1:
        return ReplaceEnding(surname, fioSurname);
    case 2:
        return ReplaceEnding(firstNameText, firstName);
    case 3:
        return ReplaceEnding(patronymicText, patronymic);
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
    return taken.back().toUpper() == QChar(u'А') ? 1 : 0;
}

} // namespace gv

#include "core/names/RussianNames.h"

#include "core/TextRoutines.h"

#include <array>
#include <optional>

namespace gv {

QString ReplaceEnding(QStringView word, EndingTable table)
{
    if (word.size() < 2)
        return {};
    const QString trimmed = word.trimmed().toString();
    if (trimmed.isEmpty())
        return {};
    const bool upper = trimmed.back() == trimmed.back().toUpper();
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

// Names that end in these letters do not decline (Шевченко, Гаянэ, Руставели, Шойгу).
constexpr QStringView fixedLetters = u"оеёэиыую";
constexpr QStringView vowels = u"аеёиоуыэюя";
constexpr QStringView hushing = u"жшчщц";
// Stressed French "а" and "я": the letters cannot tell them from Глинка or Зозуля.
constexpr std::array<QStringView, 4> frenchSurnames{u"дюма", u"золя", u"дега", u"петипа"};
// The first part of Тер-Петросян, Бонч-Бруевич, Кара-Мурза or фон Браун stays as it is.
constexpr std::array<QStringView, 17> surnameParticles{u"тер",  u"бонч", u"грумм", u"кара", u"фон", u"ван",
                                                       u"дер",  u"де",   u"ди",    u"дю",   u"ла",  u"ле",
                                                       u"дель", u"ибн",  u"аль",   u"эль",  u"сен"};
// The words that end a Turkic patronymic: Гасан кызы, Рашид оглы, Серикулы, Бакыт уулу.
constexpr std::array<QStringView, 5> femalePatronymicWords{u"кызы", u"гызы", u"қызы", u"кизи", u"гизи"};
constexpr std::array<QStringView, 5> malePatronymicWords{u"оглы", u"оглу", u"улы", u"ұлы", u"уулу"};
// Men's names in "а" and "я" (Никита, Илья), so that they are not taken for women's.
constexpr std::array<QStringView, 20> mensNamesInA{
    u"никита", u"илья", u"фома", u"кузьма", u"лука", u"савва",   u"данила", u"гаврила", u"фока",  u"иона",
    u"шота",   u"муса", u"иса",  u"яхья",   u"зия",  u"мустафа", u"хамза",  u"мирза",   u"ерёма", u"миша"};
// A man's name or surname in "й" or "ь" takes "ю": Андрею, Юрию, Игорю, Гоголю, Цою; else "у".
constexpr std::array<EndingRule, 2> softEndings{{{u"й", u"ю"}, {u"ь", u"ю"}}};

bool isCyrillicLetter(QChar c)
{
    const QChar l = c.toLower();
    return (l >= u'а' && l <= u'я') || l == u'ё' || l == u'қ' || l == u'ұ' || l == u'ә' || l == u'ө' ||
           l == u'ү' || l == u'һ' || l == u'ң' || l == u'ғ' || l == u'і';
}

bool endsWith(const QString& lower, QStringView ending, qsizetype minStem = 1)
{
    return lower.size() >= ending.size() + minStem && lower.endsWith(ending);
}

template <std::size_t N> bool oneOf(QStringView lower, const std::array<QStringView, N>& words)
{
    for (QStringView w : words)
        if (lower == w)
            return true;
    return false;
}

// The word's last `cut` letters replaced by `ending`, in capitals when the word ends in one.
QString replaced(QStringView word, qsizetype cut, QStringView ending)
{
    const bool upper = word.back() == word.back().toUpper();
    return word.left(word.size() - cut).toString() +
           (upper ? ending.toString().toUpper() : ending.toString());
}

// The stem letters of Пётр, Лев and Павел that drop in the dative; such a surname keeps them.
QString fleetingVowel(QStringView word, const QString& lower)
{
    const bool upper = word.back() == word.back().toUpper();
    QString dative;
    if (lower == u"пётр" || lower == u"петр")
        dative = word.left(1).toString() + (upper ? QStringLiteral("ЕТРУ") : QStringLiteral("етру"));
    else if (lower == u"лев")
        dative = word.left(1).toString() + (upper ? QStringLiteral("ЬВУ") : QStringLiteral("ьву"));
    else if (lower == u"павел")
        dative = word.left(3).toString() + (upper ? QStringLiteral("ЛУ") : QStringLiteral("лу"));
    return dative;
}

QString surnameWord(QStringView word, const QString& lower, Sex sex)
{
    if (oneOf(lower, frenchSurnames) || endsWith(lower, u"их") || endsWith(lower, u"ых"))
        return word.toString();
    // Adjectival: Толстая, Ковальская, Рыжая, Заболотняя.
    if (endsWith(lower, u"ая"))
        return replaced(word, 2, hushing.contains(lower[lower.size() - 3]) ? u"ей" : u"ой");
    if (endsWith(lower, u"яя"))
        return replaced(word, 2, u"ей");
    if (endsWith(lower, u"ия"))
        return replaced(word, 1, u"и");
    // A woman's form of Иванов or Пушкин; Сова or Дина with a stem of one letter is a noun.
    for (QStringView ending : {u"ова", u"ева", u"ёва", u"ина", u"ына"})
        if (endsWith(lower, ending, 2))
            return replaced(word, 1, u"ой");
    if (lower.back() == u'а' || lower.back() == u'я')
        return replaced(word, 1, u"е");
    if (sex == Sex::Female)
        return word.toString();
    if (endsWith(lower, u"ий", 2)) {
        const QChar before = lower[lower.size() - 3];
        if (QStringView(u"гкх").contains(before))
            return replaced(word, 2, u"ому");
        if (QStringView(u"жшчщн").contains(before))
            return replaced(word, 2, u"ему");
    }
    // Цой and Хой are nouns.
    if (endsWith(lower, u"ый", 2) || endsWith(lower, u"ой", 2))
        return replaced(word, 2, u"ому");
    return ReplaceEnding(word, softEndings);
}

QString firstNameWord(QStringView word, const QString& lower, Sex sex)
{
    if (sex == Sex::Male)
        if (const QString dative = fleetingVowel(word, lower); !dative.isEmpty())
            return dative;
    if (endsWith(lower, u"ия", 0))
        return replaced(word, 1, u"и");
    if (lower.back() == u'а' || lower.back() == u'я')
        return replaced(word, 1, u"е");
    if (endsWith(lower, u"вь") || (sex == Sex::Female && lower.back() == u'ь'))
        return replaced(word, 1, u"и");
    if (sex == Sex::Female)
        return word.toString();
    return ReplaceEnding(word, softEndings);
}

QString patronymicWord(QStringView word, const QString& lower, Sex sex)
{
    if (lower.back() == u'а' || lower.back() == u'я')
        return replaced(word, 1, u"е");
    if (sex == Sex::Female)
        return word.toString();
    return ReplaceEnding(word, softEndings);
}

// One word of a name, without blanks or hyphens.
QString dativeWord(QStringView word, Part part, Sex sex)
{
    if (word.size() < 2 || !isCyrillicLetter(word.back()))
        return word.toString();
    const QString lower = word.toString().toLower();
    if (fixedLetters.contains(lower.back()))
        return word.toString();
    // Гамсахурдиа, Гулиа, Моруа, Франсуа.
    if (lower.back() == u'а' && vowels.contains(lower[lower.size() - 2]))
        return word.toString();
    switch (part) {
    case Part::Surname:
        return surnameWord(word, lower, sex);
    case Part::FirstName:
        return firstNameWord(word, lower, sex);
    case Part::Patronymic:
        return patronymicWord(word, lower, sex);
    }
    return word.toString();
}

// A hyphen or any of the dashes a name copied from another document may carry in its place.
bool isDash(QChar c)
{
    return c == u'-' || c == u'\u2010' || c == u'\u2011' || c == u'\u2012' || c == u'\u2013' ||
           c == u'\u2014' || c == u'\u2212';
}

// A blank a word processor keeps two words together with: stored as an ordinary one.
bool isFixedBlank(QChar c)
{
    return c == u'\u00a0' || c == u'\u2007' || c == u'\u202f';
}

bool isSeparator(QChar c)
{
    return c == u' ' || isDash(c);
}

// True for a name written as NameText would store it.
bool isPlainName(QStringView text)
{
    if (text.isEmpty())
        return true;
    if (text.front() == u' ' || text.back() == u' ')
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool first = i == 0;
        const bool last = i + 1 == text.size();
        const bool plain = c == u'-' ? !first && !last && text[i - 1] != u' ' && text[i + 1] != u' '
                           : c == u' '
                               ? text[i - 1] != u' '
                               : !isDash(c) && !isFixedBlank(c) && c.category() != QChar::Other_Control;
        if (!plain)
            return false;
    }
    return true;
}

// The last word of a name, after its last blank or hyphen.
QStringView lastWord(QStringView name)
{
    qsizetype start = name.size();
    while (start > 0 && !isSeparator(name[start - 1]))
        --start;
    return name.mid(start);
}

template <std::size_t N> bool endsInWord(QStringView name, const std::array<QStringView, N>& words)
{
    const QString last = lastWord(name).toString().toLower();
    for (QStringView w : words)
        if (last == w || (last.size() > w.size() + 1 && w.size() > 3 && last.endsWith(w)))
            return true;
    return false;
}

// Every word of a double surname declines (Римскому-Корсакову, Ивановой-Петровой) but a particle
// (Тер-Петросяну); of a man's hyphened first name only the last word does (Жан-Полю, Касым-Жомарту),
// of a woman's each (Анне-Марии), of two first names each (Вольфгангу Амадею).
QString dative(QStringView text, Part part, Sex sex)
{
    if (text.size() < 2)
        return {};
    QString normal;
    QStringView name = text.trimmed();
    if (!isPlainName(name)) {
        normal = NameText(text);
        name = normal;
    }
    if (part == Part::Patronymic &&
        (endsInWord(name, femalePatronymicWords) || endsInWord(name, malePatronymicWords)))
        return name.toString();
    QString result;
    qsizetype start = 0;
    while (start <= name.size()) {
        qsizetype end = start;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        const QStringView word = name.mid(start, end - start);
        const bool last = end == name.size();
        const bool declines =
            last || (part == Part::Surname && !oneOf(word.toString().toLower(), surnameParticles)) ||
            (part == Part::FirstName && (name[end] == u' ' || sex == Sex::Female));
        result += declines ? dativeWord(word, part, sex) : word.toString();
        if (last)
            break;
        result += name[end];
        start = end + 1;
    }
    return result;
}

// A woman's or a man's form of a Russian surname; nothing for Глинка, Ким or Петросян.
std::optional<int> surnameSex(QStringView surname)
{
    const QString lower = lastWord(surname).toString().toLower();
    for (QStringView ending : {u"ова", u"ева", u"ёва", u"ина", u"ына"})
        if (endsWith(lower, ending, 2))
            return 1;
    if (endsWith(lower, u"ая") || endsWith(lower, u"яя"))
        return 1;
    for (QStringView ending : {u"ов", u"ев", u"ёв", u"ин", u"ын", u"ий", u"ый"})
        if (endsWith(lower, ending, 2))
            return 0;
    if (endsWith(lower, u"ой", 2))
        return 0;
    return std::nullopt;
}

int firstNameSex(QStringView firstName)
{
    const QString lower = lastWord(firstName).toString().toLower();
    if (oneOf(lower, mensNamesInA))
        return 0;
    return lower.endsWith(u'а') || lower.endsWith(u'я') ? 1 : 0;
}

} // namespace

QString NameText(const QString& text)
{
    return isPlainName(text) ? text : NameText(QStringView(text));
}

QString NameText(QStringView text)
{
    // Most names are written right: they come back as they are.
    if (isPlainName(text))
        return text.toString();
    const QString line = OneLine(text);
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = isFixedBlank(line[i]) ? QChar(u' ') : line[i];
        if (c == u' ' && (result.isEmpty() || result.endsWith(u' ') || result.endsWith(u'-')))
            continue;
        if (isDash(c)) {
            while (result.endsWith(u' '))
                result.chop(1);
            if (!result.isEmpty() && !result.endsWith(u'-'))
                result.append(u'-');
            continue;
        }
        result.append(c);
    }
    // A dash that stood alone at the end was no join.
    while (result.endsWith(u'-') || result.endsWith(u' '))
        result.chop(1);
    return result;
}

bool MixesAlphabets(QStringView text)
{
    bool latin = false;
    bool cyrillic = false;
    for (const QChar c : text) {
        if (c == u' ' || isDash(c)) {
            latin = cyrillic = false;
            continue;
        }
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            latin = true;
        else if (c.unicode() >= 0x0400 && c.unicode() <= 0x052F)
            cyrillic = true;
        if (latin && cyrillic)
            return true;
    }
    return false;
}

QString DeclineName(QStringView word, int part, Sex sex)
{
    switch (part) {
    case 0:
        return dative(word, Part::Surname, sex);
    case 1:
        return dative(word, Part::FirstName, sex);
    case 2:
        return dative(word, Part::Patronymic, sex);
    default:
        return {};
    }
}

QString DeclineFIO(QStringView surname, QStringView firstNameText, QStringView patronymicText, int part,
                   Sex sex)
{
    switch (part) {
    case 0:
        return (DeclineName(surname, 0, sex) + u' ' + DeclineName(firstNameText, 1, sex) + u' ' +
                DeclineName(patronymicText, 2, sex))
            .trimmed();
    case 1:
    case 2:
    case 3:
        return DeclineName(part == 1 ? surname : part == 2 ? firstNameText : patronymicText, part - 1, sex);
    default:
        return {};
    }
}

int GuessSex(QStringView surname, QStringView firstNameText, QStringView patronymicText)
{
    const QStringView patronymic = patronymicText.trimmed();
    if (!patronymic.isEmpty()) {
        if (endsInWord(patronymic, femalePatronymicWords))
            return 1;
        if (endsInWord(patronymic, malePatronymicWords))
            return 0;
        return patronymic.back().toUpper() == QChar(u'А') ? 1 : 0;
    }
    const QStringView family = surname.trimmed();
    const QStringView first = firstNameText.trimmed();
    if (!family.isEmpty())
        if (const auto sex = surnameSex(family))
            return *sex;
    if (!first.isEmpty())
        return firstNameSex(first);
    if (!family.isEmpty())
        return family.back().toUpper() == QChar(u'А') ? 1 : 0;
    return 0;
}

} // namespace gv

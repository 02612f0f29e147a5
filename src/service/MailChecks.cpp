#include "service/MailChecks.h"

#include <QRegularExpression>
#include <QStringList>

namespace gv {

namespace {

// The verdict on one address, already trimmed and in lower case; "" when acceptable.
QString reasonFor(const QString& a)
{
    static const QRegularExpression foreign(QStringLiteral("[^0-9a-z@._+-]"));
    static const QRegularExpression shape(QStringLiteral("^.+@.+\\..+$"));
    if (a.size() <= 6)
        return a + QStringLiteral(": Слишком короткая!");
    if (a.contains(foreign))
        return a + QStringLiteral(": Встречаются невалидные символы!");
    const qsizetype at = a.indexOf(u'@');
    if (at < 0 || a.indexOf(u'.', at + 1) < 0)
        return a + QStringLiteral(": Отсутствуют @ или .!");
    if (a.count(u'@') >= 2)
        return a + QStringLiteral(": Очень много @!");
    if (a.endsWith(u'@') || a.endsWith(u'.') || a.startsWith(u'@') || a.startsWith(u'.') ||
        a.contains(QStringLiteral("..")) || !shape.match(a).hasMatch())
        return a + QStringLiteral(": Невалидная электронная почта!");
    const qsizetype suffix = a.size() - a.lastIndexOf(u'.') - 1;
    if (suffix > 10)
        return a + QStringLiteral(": Суффикс слишком длинный!");
    if (suffix < 2)
        return a + QStringLiteral(": Суффикс слишком короткий!");
    return {};
}

} // namespace

bool isValidEmailAddress(const QString& email, QString& reason)
{
    QString list = email;
    if (list.endsWith(u';'))
        list.chop(1);
    if (list.trimmed().isEmpty()) {
        // ";" alone names no address at all: refused, not passed.
        reason = QStringLiteral("Адрес не указан!");
        return false;
    }
    for (const QString& part : list.split(u';'))
        reason = reasonFor(part.trimmed().toLower());
    return reason.isEmpty();
}

bool isValidPhone(const QString& phone)
{
    static const QRegularExpression hyphenated(QStringLiteral("^\\d+(\\(\\d+\\)){0,1}\\d{3}-\\d{2}-\\d{2}$"),
                                               QRegularExpression::MultilineOption |
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("^\\d+(\\(\\d+\\)){0,1}\\d{3}\\d{2}\\d{2}$"),
                                          QRegularExpression::MultilineOption |
                                              QRegularExpression::CaseInsensitiveOption);
    return hyphenated.match(phone).hasMatch() || plain.match(phone).hasMatch();
}

} // namespace gv

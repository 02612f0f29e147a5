#include "core/TextRoutines.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <array>

namespace gv {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u' ';
}

} // namespace

bool EndsWithNewLine(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n');
}

QString TrimLineEnds(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isLineEnd(text[end - 1]))
        --end;
    return text.left(end).toString();
}

QString OnlyDigits(QStringView text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

QString SnilsForm(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    for (QChar c : trimmed)
        if ((c < u'0' || c > u'9') && c != u' ' && c != u'-')
            return trimmed;
    const QString d = OnlyDigits(trimmed);
    if (d.size() != 11)
        return trimmed;
    return d.mid(0, 3) + u'-' + d.mid(3, 3) + u'-' + d.mid(6, 3) + u' ' + d.mid(9, 2);
}

std::pair<QString, QString> SplitSeriesNumber(const QString& text, int seriesLength)
{
    const QStringList parts = text.split(u' ');
    if (parts.size() >= 3)
        return {parts[1], parts[2]};
    if (parts.size() == 2)
        return {parts[0], parts[1]};
    if (seriesLength < 0)
        return {text, {}};
    return {text.left(seriesLength), text.mid(seriesLength)};
}

QString RTrimStr(QStringView text, QStringView part)
{
    if (part.isEmpty())
        return text.toString();
    while (text.endsWith(part))
        text.chop(part.size());
    return text.toString();
}

QString LTrimStr(QStringView text, QStringView part)
{
    if (part.isEmpty())
        return text.toString();
    while (text.startsWith(part))
        text = text.mid(part.size());
    return text.toString();
}

QString ClearSpecChars(QStringView text, int mode)
{
    static const std::array<QString, 7> controls{
        QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\t"), QStringLiteral("\v"),
        QStringLiteral("\b"),   QStringLiteral("\n"), QStringLiteral("\f")};
    QString result = text.toString();
    if (mode != 0) {
        // Every control character, a pasted bell or escape as much as a line end.
        result.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    } else {
        for (const QString& control : controls)
            if (result.contains(control))
                result = LTrimStr(RTrimStr(result, control), control);
    }
    // Blanks only, as the line ends were dealt with above.
    qsizetype start = 0;
    qsizetype end = result.size();
    while (start < end && result[start] == u' ')
        ++start;
    while (end > start && result[end - 1] == u' ')
        --end;
    return result.mid(start, end - start);
}

QString OneLine(QStringView text)
{
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text.trimmed().toString();
    // Line ends and tabs part words; any other control character (a pasted bell or escape) is no
    // part of the text at all.
    const auto parts = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\t' || c == u'\v' || c == u'\f';
    };
    QString result;
    result.reserve(text.size());
    bool broken = false; // a line end or tab since the last character kept
    for (const QChar c : text) {
        if (parts(c)) {
            broken = true;
            while (result.endsWith(u' '))
                result.chop(1);
            continue;
        }
        if (isControl(c))
            continue;
        if (broken) {
            if (c == u' ')
                continue;
            result.append(u' ');
            broken = false;
        }
        result.append(c);
    }
    return result.trimmed();
}

bool SnilsControlWrong(QStringView text)
{
    for (const QChar c : text)
        if ((c < u'0' || c > u'9') && c != u' ' && c != u'-')
            return false;
    const QString digits = OnlyDigits(text);
    if (digits.size() != 11)
        return false;
    // Numbers up to 001-001-998 were issued without a control number.
    if (digits.left(9).toLongLong() <= 1001998)
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (digits[i].unicode() - u'0') * (9 - i);
    const int control = sum < 100 ? sum : sum <= 101 ? 0 : sum % 101 == 100 ? 0 : sum % 101;
    return digits.right(2).toInt() != control;
}

int ControlID(QStringView arrayName, int index)
{
    if (index < 0 || arrayName.isEmpty())
        return -1;
    const QChar last = arrayName.back();
    int digit = last >= u'0' && last <= u'9' ? last.unicode() - u'0' : 0;
    if (digit == 0)
        digit = 10;
    return digit * 30000 - 30000 + index;
}

bool SetCurDir(const QString& path)
{
    if (path.isEmpty())
        return true;
    return QDir::setCurrent(path);
}

QStringList FirstItems(const QStringList& items, int shown)
{
    if (shown < 0 || items.size() <= shown + 1)
        return items;
    return items.mid(0, shown)
           << QStringLiteral("... и еще %1 (полный список - в журнале программы)").arg(items.size() - shown);
}

} // namespace gv

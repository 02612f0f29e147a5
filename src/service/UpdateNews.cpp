#include "service/UpdateNews.h"

namespace gv {

namespace {

bool versionChar(QChar c)
{
    return c.isDigit() || c == u'.';
}

// The first occurrence of the version as a whole number: 7.5.2 is not found in 7.5.21 or 17.5.2.
qsizetype findVersion(const QString& text, const QString& version)
{
    for (qsizetype at = text.indexOf(version); at >= 0; at = text.indexOf(version, at + 1)) {
        const qsizetype after = at + version.size();
        const bool wholeBefore = at == 0 || !versionChar(text[at - 1]);
        const bool wholeAfter = after >= text.size() ||
                                !(text[after].isDigit() || (text[after] == u'.' && after + 1 < text.size() &&
                                                            text[after + 1].isDigit()));
        if (wholeBefore && wholeAfter)
            return at;
    }
    return -1;
}

QString stripLinks(QString text)
{
    for (qsizetype a = text.indexOf(QStringLiteral("<a")); a >= 0 && a < text.size();
         a = text.indexOf(QStringLiteral("<a"))) {
        const qsizetype open = text.indexOf(u'>', a);
        const qsizetype close = text.indexOf(QStringLiteral("</a>"), a);
        if (open < 0 || close < 0 || close < open)
            break; // an unclosed link: the rest stays as it is
        const QString label = text.mid(open + 1, close - open - 1);
        text.replace(a, close + 4 - a, label);
    }
    return text;
}

} // namespace

QString updateNewsPage(QString news, const QString& installedVersion)
{
    news.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    news.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    news.replace(QStringLiteral("&gt;"), QStringLiteral(">"));

    // p counts from 1 here, as positions in the news do: the entry ends at the last "<br" that starts
    // before the two characters in front of the version.
    const qsizetype p = findVersion(news, installedVersion) + 1;
    if (p > 0 && p - 3 >= 0) {
        const qsizetype q = news.left(p - 3).lastIndexOf(QStringLiteral("<br"));
        if (q >= 0)
            news.truncate(q);
    }

    QString page = QStringLiteral("<HTML><body>") + news + QStringLiteral("</body></HTML>");
    page = stripLinks(page);
    page.remove(QStringLiteral("Смотреть все изменения >>"));
    return page;
}

} // namespace gv

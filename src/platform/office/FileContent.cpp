#include "platform/office/FileContent.h"

#include <QFile>
#include <QStringDecoder>

#include <rtl/textenc.h>

#include <algorithm>
#include <array>

namespace gv::office {

namespace {

// Enough of a file to tell its kind and its separator; a table's header stands within it.
constexpr qint64 sniffedBytes = 64 * 1024;

QByteArray head(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(sniffedBytes);
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // A multi-byte letter cut at the end of the sample is no fault of the file.
    const QString text = decoder.decode(bytes.size() < sniffedBytes ? bytes : bytes.left(bytes.size() - 4));
    return !decoder.hasError();
}

} // namespace

FileContent contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileContent::Unreadable;
    const QByteArray bytes = file.read(sniffedBytes);
    if (bytes.startsWith("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1") || bytes.startsWith("PK\x03\x04"))
        return FileContent::Container;
    if (bytes.contains('\0'))
        return FileContent::Other;
    QByteArray start = bytes.left(1024).trimmed().toLower();
    if (start.startsWith("\xef\xbb\xbf"))
        start = start.mid(3).trimmed();
    const QByteArray lower = bytes.toLower();
    if (start.startsWith("<?xml"))
        return FileContent::Other; // an XML spreadsheet
    if (start.startsWith('<'))
        return lower.contains("<table") ? FileContent::WebTable : FileContent::Other;
    return FileContent::Text;
}

QString csvOptions(const QString& path)
{
    const QByteArray bytes = head(path);
    const QList<QByteArray> lines = bytes.split('\n').mid(0, 50);
    // The separator the first line holds most of, and the most fields a line holds with it.
    const QByteArray first = lines.isEmpty() ? QByteArray() : lines.front();
    const std::array<char, 3> separators{';', ',', '\t'};
    char separator = ';';
    qsizetype most = 0;
    for (const char candidate : separators)
        if (const qsizetype found = first.count(candidate); found > most) {
            most = found;
            separator = candidate;
        }
    qsizetype columns = 1;
    for (const QByteArray& line : lines)
        columns = std::max(columns, line.count(separator) + 1);
    QStringList formats;
    for (qsizetype c = 1; c <= columns; ++c)
        formats.append(QString::number(c) + QStringLiteral("/2")); // 2: text
    const int encoding = isUtf8(bytes) ? RTL_TEXTENCODING_UTF8 : RTL_TEXTENCODING_MS_1251;
    // Separator, text delimiter ("), encoding, first line, column formats, language (Russian).
    return QStringLiteral("%1,34,%2,1,%3,1049").arg(int(separator)).arg(encoding).arg(formats.join(u'/'));
}

} // namespace gv::office

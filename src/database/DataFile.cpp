#include "database/DataFile.h"

#include <QFile>

#include <stdexcept>

namespace gv::database {

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не удалось прочитать файл %1").arg(path).toStdString());
    return file.readAll();
}

QString unescape(const QString& value)
{
    if (!value.contains(u'\\'))
        return value;
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        const QChar next = value[++i];
        if (next == u'n')
            result.append(u'\n');
        else if (next == u'r')
            result.append(u'\r');
        else if (next == u't')
            result.append(u'\t');
        else
            result.append(next);
    }
    return result;
}

} // namespace

DataFile DataFile::read(const QString& path)
{
    DataFile file;
    const QStringList lines = QString::fromUtf8(contentOf(path)).split(u'\n');
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList values = line.split(u'\t');
        for (QString& value : values)
            value = unescape(value);
        if (file.columns.isEmpty()) {
            file.columns = values;
            continue;
        }
        if (values.size() != file.columns.size())
            throw std::runtime_error(QStringLiteral("Файл %1, строка %2: %3 значений вместо %4")
                                         .arg(path)
                                         .arg(lineNo)
                                         .arg(values.size())
                                         .arg(file.columns.size())
                                         .toStdString());
        file.rows.push_back(std::move(values));
    }
    return file;
}

DataFile DataFile::transposed() const
{
    DataFile result;
    for (const QStringList& row : rows)
        result.columns.append(row.value(0));
    for (int c = 1; c < columns.size(); ++c) {
        QStringList values;
        for (const QStringList& row : rows)
            values.append(row[c]);
        result.rows.push_back(values);
    }
    return result;
}

int DataFile::column(const QString& name) const
{
    return static_cast<int>(columns.indexOf(name));
}

QStringList readLines(const QString& path)
{
    QStringList lines = QString::fromUtf8(contentOf(path)).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace gv::database

#include "core/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>

namespace gv {

namespace {

constexpr double rotationMegabytes = 15.0;

// Two decimals, half to even, as the rotation rule counts megabytes.
double roundedMegabytes(qint64 bytes)
{
    const double hundredths = static_cast<double>(bytes) / 1048576.0 * 100.0;
    return std::nearbyint(hundredths) / 100.0;
}

// The version before wrote its log in Windows-1251. Such a file is turned into UTF-8 once, so that it
// keeps one encoding and its old entries still read.
void convertOldLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    QStringDecoder windows("windows-1251");
    if (!utf8.hasError() || !windows.isValid())
        return;
    text = windows.decode(bytes);
    QSaveFile converted(path);
    if (converted.open(QIODevice::WriteOnly) && converted.write(text.toUtf8()) >= 0)
        converted.commit();
}

} // namespace

Log::Log(QString folder) : folder_(std::move(folder)) {}

QString Log::filePath() const
{
    return QDir(folder_).filePath(QStringLiteral("logger"));
}

QString Log::backupPath() const
{
    return QDir(folder_).filePath(QStringLiteral("logger_backup"));
}

void Log::write(const QString& text)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The program speaks Russian whatever the session's locale.
    const QLocale locale(QLocale::Russian, QLocale::Russia);
    // The long time form without the time zone, which the locale's long form appends.
    const QString timeForm = locale.timeFormat(QLocale::LongFormat).remove(u't').trimmed();
    const QString entry = locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" (") +
                          locale.toString(now.time(), timeForm) + QStringLiteral("): ") + text + u'\n' +
                          QStringLiteral("\r\n");
    if (!oldLogsConverted_) {
        oldLogsConverted_ = true;
        for (const QString& path : {filePath(), backupPath()})
            convertOldLog(path);
    }

    QFile file(filePath());
    if (!file.open(QIODevice::Append))
        return;
    file.write(entry.toUtf8());
    file.close();

    if (roundedMegabytes(QFileInfo(filePath()).size()) > rotationMegabytes) {
        QFile::remove(backupPath());
        if (QFile::copy(filePath(), backupPath()))
            QFile::remove(filePath());
    }
}

void Log::failure(const QString& text)
{
    write(text);
    if (observer_)
        observer_(text);
}

} // namespace gv

#include "core/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>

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
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(entry)) : entry.toUtf8();

    QFile file(filePath());
    if (!file.open(QIODevice::Append))
        return;
    file.write(bytes);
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

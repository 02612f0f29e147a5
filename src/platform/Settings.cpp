#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace gv {

namespace {

QString userSettingsFile()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/gravelin");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + QStringLiteral("/gravelin.ini");
}

QString keyOf(const QString& section, const QString& key)
{
    return section + QChar(u'/') + key;
}

} // namespace

Settings::Settings(const QString& file)
    : store_(std::make_unique<QSettings>(file.isEmpty() ? userSettingsFile() : file, QSettings::IniFormat))
{
}

Settings::~Settings()
{
    sync();
}

QVariant Settings::value(const QString& section, const QString& key, const QVariant& fallback) const
{
    return store_->value(keyOf(section, key), fallback);
}

QString Settings::text(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key, fallback).toString();
}

void Settings::setValue(const QString& section, const QString& key, const QVariant& value)
{
    store_->setValue(keyOf(section, key), value);
    if (writeFailureNotice_ && !syncPending_) {
        syncPending_ = true;
        QTimer::singleShot(0, store_.get(), [this] {
            syncPending_ = false;
            sync();
        });
    }
}

void Settings::remove(const QString& section, const QString& key)
{
    store_->remove(keyOf(section, key));
}

bool Settings::contains(const QString& section, const QString& key) const
{
    return store_->contains(keyOf(section, key));
}

bool Settings::sync()
{
    store_->sync();
    QFile::setPermissions(store_->fileName(), QFile::ReadOwner | QFile::WriteOwner);
    const bool written = store_->status() != QSettings::AccessError;
    if (!written && writeFailureNotice_ && !failureNoticed_) {
        failureNoticed_ = true;
        writeFailureNotice_(store_->fileName());
    }
    return written;
}

void Settings::setWriteFailureNotice(std::function<void(const QString& file)> notice)
{
    writeFailureNotice_ = std::move(notice);
}

QString Settings::fileName() const
{
    return store_->fileName();
}

} // namespace gv

#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QSettings;

namespace gv {

// The per-user settings store: sections ("User", "Settings", ...) of named values.
// Kept under $XDG_CONFIG_HOME/gravelin, readable by its owner only.
class Settings
{
public:
    // `file` empty: the user's own settings file.
    explicit Settings(const QString& file = {});
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QVariant value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    QString text(const QString& section, const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QVariant& value);
    void remove(const QString& section, const QString& key);
    bool contains(const QString& section, const QString& key) const;
    // Writes the file; false when it could not be written. The store keeps its first error, so after
    // one failed write this answers false for the rest of the run.
    bool sync();
    QString fileName() const;
    // Called once, with the file's name, when the file cannot be written; a changed value is
    // written at the next turn of the event loop, so that the user learns of it at once.
    void setWriteFailureNotice(std::function<void(const QString& file)> notice);

private:
    std::unique_ptr<QSettings> store_;
    std::function<void(const QString&)> writeFailureNotice_;
    bool failureNoticed_ = false;
    bool syncPending_ = false;
};

} // namespace gv

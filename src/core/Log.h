#pragma once

#include <QString>

#include <functional>

namespace gv {

// The program log: "logger" in the program folder, in UTF-8, moved to "logger_backup" past 15 MB.
// Writing never fails towards the caller.
class Log
{
public:
    explicit Log(QString folder);

    void write(const QString& text);
    // A failure that the caller forgives (a lookup answering "" or 0): logged, and seen by the observer.
    void failure(const QString& text);

    // Tests fail on any forgiven failure unless they expect one.
    void setFailureObserver(std::function<void(const QString&)> observer) { observer_ = std::move(observer); }
    const QString& folder() const { return folder_; }
    QString filePath() const;
    QString backupPath() const;

private:
    QString folder_;
    std::function<void(const QString&)> observer_;
    bool oldLogsConverted_ = false; // the files of the version before are checked at the first entry
};

} // namespace gv

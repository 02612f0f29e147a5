#pragma once

#include <QString>

#include <memory>

namespace gv {

struct AppState;
class DatabaseFiles;
class MainWindow;
namespace sql {
class Database;
}

// The database commands of the main window. Every open or create goes through one switch that
// keeps the former database open when anything fails; every copy is made with the backup API and
// verified before it takes its name.
class DatabaseCommands
{
public:
    DatabaseCommands(MainWindow& window, AppState& state, DatabaseFiles& files);
    ~DatabaseCommands();
    DatabaseCommands(const DatabaseCommands&) = delete;
    DatabaseCommands& operator=(const DatabaseCommands&) = delete;

    void create();
    bool createAt(const QString& path, bool sample);
    void open();
    bool openAt(const QString& path);
    void saveAs();
    void copyToRemovableDisk();
    void restoreFromRemovableDisk();
    // A dated copy in "Архив"; its path, or "" when none was made.
    QString archive();
    void compact();
    void check();
    void moveToNewDatabase();
    void mail();

    // Copies the open database to `target`, replacing it only when the copy is sound.
    bool copyVerified(const QString& target, QString* error);

    // Watches the open file: when another program deleted or moved it, the first write that would
    // go into it and the exit say so and offer to save the open data under a name the user chooses.
    void watchForMove();
    void offerSaveOfMovedFile(bool exiting);

private:
    bool switchTo(std::unique_ptr<sql::Database> db);
    bool isCurrent(const QString& path) const;
    // True when the open file is known or found to be damaged.
    bool currentDamaged() const;
    // Why a copy may not take the place of `target`; "" when it may.
    QString whyNotReplaced(const QString& target) const;
    bool confirmReplace(const QString& target);
    QString chooseDrive();
    void failed(const QString& status, const QString& error = {});
    void rememberPath(const QString& path);

    MainWindow& window_;
    AppState& state_;
    DatabaseFiles& files_;
    QString drive_;
};

} // namespace gv

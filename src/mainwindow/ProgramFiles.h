#pragma once

#include "mainwindow/OtherWindows.h"

namespace gv {

struct AppState;

// The database folder's creation, check and corrections behind the main window's door.
class ProgramFiles : public DatabaseFiles
{
public:
    explicit ProgramFiles(AppState& state) : state_(state) {}

    std::unique_ptr<sql::Database> open(const QString& path, const QString& shownPath) override;
    std::unique_ptr<sql::Database> create(const QString& path, bool sample) override;
    QString verify(sql::Database& db) override;
    std::unique_ptr<sql::Database> openAtStart(const QString& dbPath) override;
    bool refuseDamagedAtStart() override;
    void correctOnOpen(bool openedAtStart) override;

private:
    AppState& state_;
};

} // namespace gv

#pragma once

#include "core/Tables.h"
#include "platform/Paths.h"

#include <QString>

#include <array>
#include <memory>

namespace gv {

class Settings;
class Prompts;
class Desktop;
class Log;
class WindowHost;
class ValueLists;
namespace sql {
class Database;
}
namespace office {
class Suite;
}

// The office family whose file formats the program writes. LibreOffice does the work for both.
enum class OfficeKind : int { MicrosoftOffice = 0, OpenOffice = 2, LibreOffice = 3 };

inline bool usesOpenDocument(OfficeKind kind)
{
    return kind == OfficeKind::OpenOffice || kind == OfficeKind::LibreOffice;
}

// The first panel of the main window's status bar. Lower folders write it through this.
class StatusLine
{
public:
    virtual ~StatusLine() = default;
    virtual void showStatus(const QString& text) = 0;
};

// The one search position of the program, shared by every list window. Rows count from 1.
struct SearchCursor
{
    int CurrentRow = 0;
    int StartRow = 0;
    int StartGroup = 0;
    bool StartGroupPending = false;
    int GroupsVisited = 0;
    bool Wrapped = false;
    int Hits = 0;
    bool SwitchingGroup = false;
    bool SawRows = false; // the current pass has met a group with rows

    // A change on the search card starts a new pass where the cursor stands.
    void startPass()
    {
        Hits = 0;
        SawRows = false;
        StartGroupPending = true;
        GroupsVisited = -1;
        Wrapped = false;
        StartRow = CurrentRow;
    }
};

// Where the search card and "Найти далее" keep their values between calls.
struct SearchState
{
    QString formCaption;
    int tableNo = -1;
    QString text;
    int fieldId = 0;
    int direction = 0;
    bool allSections = false;
    bool wholeWord = false;
    SearchCursor cursor;
};

// What lives for the whole run. app/ owns it and passes it by reference; what one window tells the
// next travels in a small struct of its own, never through here.
struct AppState
{
    AppState(Paths paths, Settings& settings, Prompts& prompts, Desktop& desktop, Log& log);
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Throws when no database is open.
    sql::Database& db() const;
    bool hasDb() const { return mainDb != nullptr; }

    Paths paths;
    Settings& settings;
    Prompts& prompts;
    Desktop& desktop;
    Log& log;

    std::unique_ptr<sql::Database> mainDb;
    std::unique_ptr<ValueLists> valueLists; // classifiers and the shared models of long lists
    office::Suite* office = nullptr;        // started at first need, owned by app/
    StatusLine* status = nullptr;           // the main window, once it is shown
    WindowHost* windows = nullptr;          // the same

    QString dbPath;
    QString templatePath;
    QString templatesFolder;
    QString examplesFolder;
    QString assistantPagePath;
    QString instructionPagePath;
    QString progName;
    OfficeKind officeKind = OfficeKind::MicrosoftOffice;
    int edition = 0;
    bool dbOpenedAtStart = false;

    SearchState search;
    int lastSymbolIndex = 0; // the symbol picker's last choice in this run
    std::array<QString, 14> bookFilterBounds;

    void showStatus(const QString& text) const;
};

} // namespace gv

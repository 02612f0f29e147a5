#pragma once

#include "core/HandOver.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace gv {

struct AppState;
namespace sql {
class Database;
}

// What the update-news window is asked to show.
struct NewsPageRequest
{
    enum class Kind { WebPage, SigningGuide } kind = Kind::WebPage;
    QUrl url;
    QString setting; // the deployment.ini key that gives the url, named when it is empty
    bool modal = false;
};

// The windows of other folders that the main window opens. app/ fills in each one; the main
// window only knows their hand-over.
struct OtherWindows
{
    // A new list window for the table (and family); it implements ListCommands.
    std::function<QWidget*(AppState&, const ListRequest&)> list;
    // A new registration-book window of the kind, its group preselected (0: none).
    std::function<QWidget*(AppState&, int bookKind, qint64 groupId)> book;
    // The record card, modal: the organisation and the printing house.
    std::function<CardResult(AppState&, const CardRequest&)> card;
    // The search card, modeless, beside the searched list window.
    std::function<void(AppState&, QWidget* searched, int searchTable)> searchCard;
    // The register export dialog in mode 0 FRDO, 1 FRDO DPO, 2 FRDO PO, 3 digital documents.
    std::function<void(AppState&, int mode, QWidget* parent)> registerExport;
    std::function<void(AppState&, QWidget* parent)> registerSettings;
    std::function<void(AppState&, QWidget* parent)> supportLetter;
    // The update-news window, shown by `showChild` as a child window of the main window.
    std::function<void(AppState&, QWidget* parent, const std::function<void(QWidget*)>& showChild)>
        updateProgram;
    // Signs a file; false when nothing was signed.
    std::function<bool(AppState&, QWidget* parent)> signFile;
    // The update-news window; answers false when nothing was shown or the user closed it without
    // acting (the window then says so in the status line).
    // A modeless one is shown by `showChild` as a child window of the main window.
    std::function<bool(AppState&, const NewsPageRequest&, QWidget* parent,
                       const std::function<void(QWidget*)>& showChild)>
        newsPage;
};

// Creating, checking and opening database files: the database folder's rules behind one door,
// so that every command shares them. Each shows its own messages and answers null on failure.
class DatabaseFiles
{
public:
    virtual ~DatabaseFiles() = default;
    // Checks, upgrades and opens an existing file for exclusive use; its messages name the file
    // as `shownPath`, when given (a copy checked before it replaces anything).
    virtual std::unique_ptr<sql::Database> open(const QString& path, const QString& shownPath) = 0;
    // Makes a new file (never over an existing one) with the reference rows or the sample college.
    virtual std::unique_ptr<sql::Database> create(const QString& path, bool sample) = 0;
    // The structure verification of an open file: empty when it matches.
    virtual QString verify(sql::Database& db) = 0;
    // The start-up's choice: opens the file of `dbPath`, or offers to create or open one when it
    // is missing or refused. Null when no usable database results.
    virtual std::unique_ptr<sql::Database> openAtStart(const QString& dbPath) = 0;
    // The end of the page check that the start's file got beside the start: a damaged file is
    // refused and the choice offered again. True when a sound database is open.
    virtual bool refuseDamagedAtStart() = 0;
    // The corrections of stored values made whenever the main window opens a database.
    virtual void correctOnOpen(bool openedAtStart) = 0;
};

} // namespace gv

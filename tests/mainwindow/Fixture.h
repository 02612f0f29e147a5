#pragma once

#include "core/ListCommands.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OtherWindows.h"
#include "support/TestApp.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace gv::test {

// A list window as the main window sees it: records what it is asked.
class RecordingList : public QWidget, public ListCommands
{
public:
    explicit RecordingList(std::optional<ListRequest> request) : request_(request) {}
    void refresh() override { calls << QStringLiteral("refresh"); }
    void print() override { calls << QStringLiteral("print"); }
    bool findNext(const SearchState& search) override
    {
        calls << QStringLiteral("findNext:") + search.text;
        return true;
    }
    bool toolbarCommand(const QString& key) override
    {
        calls << key;
        return keys.contains(key);
    }
    std::optional<ListRequest> listRequest() const override { return request_; }

    QStringList calls;
    QStringList keys{QStringLiteral("PrintV"), QStringLiteral("keyAdd"), QStringLiteral("keyEdit"),
                     QStringLiteral("keyCopy"), QStringLiteral("keyDel")};
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::optional<ListRequest> request_;
};

// Database files of the tests: real SQLite files with what the main window reads, made by the
// database folder's rules where they exist.
class TestFiles : public DatabaseFiles
{
public:
    explicit TestFiles(AppState& state) : state_(state) {}
    std::unique_ptr<sql::Database> open(const QString& path) override;
    std::unique_ptr<sql::Database> create(const QString& path, bool sample) override;
    QString verify(sql::Database& db) override;
    std::unique_ptr<sql::Database> openAtStart(const QString& dbPath) override;
    void correctOnOpen(bool openedAtStart) override { corrections << openedAtStart; }

    QList<bool> corrections;

private:
    AppState& state_;
};

// Makes a database file with the tables the main window touches.
void makeDatabase(const QString& path, bool blankRegister = true);

// A loaded main window on a database opened at start, with recording windows of other folders.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    MainWindow& window() { return *window_; }
    // Opens a recording list window through the host, as a menu command does.
    RecordingList* openList(Table table, int documentKind = 0);
    void loadWindow();

    TestApp app;
    TestFiles files{app.state()};
    std::vector<ListRequest> listsOpened;
    std::vector<CardRequest> cardsOpened;
    std::vector<int> exportsOpened;
    std::vector<std::pair<int, qint64>> booksOpened;
    int searchCards = 0;
    std::unique_ptr<MainWindow> window_;
    bool openDb = true;
};

} // namespace gv::test

#pragma once

#include "core/ListCommands.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OtherWindows.h"
#include "mainwindow/ProgramFiles.h"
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
    // A window of no table offers no row command.
    bool offersCommand(const QString&) const override
    {
        return !request_ || request_->TableNo != static_cast<Table>(19);
    }

    QStringList calls;
    QStringList keys{QStringLiteral("PrintV"), QStringLiteral("keyAdd"), QStringLiteral("keyEdit"),
                     QStringLiteral("keyCopy"), QStringLiteral("keyDel")};
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::optional<ListRequest> request_;
};

// A database file with the working reference rows at `path`; `blankRegister` switches the
// organisation's blank register.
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
    ProgramFiles files{app.state()};
    std::vector<ListRequest> listsOpened;
    std::vector<CardRequest> cardsOpened;
    std::vector<int> exportsOpened;
    std::vector<std::pair<int, qint64>> booksOpened;
    int searchCards = 0;
    std::function<void(AppState&)> cardSaves; // set: the card saves this

    std::unique_ptr<MainWindow> window_;
    bool openDb = true;
};

} // namespace gv::test

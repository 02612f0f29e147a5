#include "Fixture.h"

#include "platform/sql/Database.h"
#include "support/database/DatabaseFixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace gv::test {

void RecordingList::closeEvent(QCloseEvent* event)
{
    if (refuseClose)
        event->ignore();
    else
        event->accept();
}

void makeDatabase(const QString& path, bool blankRegister)
{
    TestApp maker;
    useDatabase(maker);
    maker.state().db().execute("UPDATE INF SET reestr = ?", {blankRegister});
    maker.state().db().backupTo(path);
    maker.state().mainDb.reset();
}

void MainWindowTest::SetUp()
{
    app.state().assistantPagePath = app.path(QStringLiteral("Помощник/index.htm"));
    app.state().dbPath = QStringLiteral("gv.mdb");
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("0"));
}

void MainWindowTest::loadWindow()
{
    if (openDb) {
        if (!QFileInfo::exists(app.path(QStringLiteral("gv.mdb")))) {
            useDatabase(app);
            app.state().db().execute("UPDATE INF SET reestr = -1");
        } else {
            app.state().mainDb = sql::Database::open(app.path(QStringLiteral("gv.mdb")));
        }
        app.state().dbOpenedAtStart = true;
    }
    OtherWindows windows;
    windows.list = [this](AppState&, const ListRequest& request) -> QWidget* {
        listsOpened.push_back(request);
        return new RecordingList(request);
    };
    windows.book = [this](AppState&, int kind, qint64 group) -> QWidget* {
        booksOpened.emplace_back(kind, group);
        return new RecordingList(std::nullopt);
    };
    windows.card = [this](AppState& state, const CardRequest& request) {
        cardsOpened.push_back(request);
        if (cardSaves)
            cardSaves(state);
        return CardResult{.DialogResult = static_cast<bool>(cardSaves)};
    };
    windows.searchCard = [this](AppState&, QWidget*, int) { ++searchCards; };
    windows.registerExport = [this](AppState&, int mode, QWidget*) { exportsOpened.push_back(mode); };
    window_ = std::make_unique<MainWindow>(app.state(), files, std::move(windows));
    window_->load();
    window_->show();
    QCoreApplication::processEvents();
}

void MainWindowTest::TearDown()
{
    if (window_) {
        window_->closeChildWindows();
        window_.reset();
    }
    app.state().mainDb.reset();
}

RecordingList* MainWindowTest::openList(Table table, int documentKind)
{
    window().showList({.TableNo = table, .DocumentKind = documentKind});
    return dynamic_cast<RecordingList*>(window().activeChild());
}

} // namespace gv::test

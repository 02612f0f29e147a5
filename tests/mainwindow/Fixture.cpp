#include "Fixture.h"

#include "platform/sql/Database.h"

#include <QCloseEvent>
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
    auto db = sql::Database::open(path, sql::Database::Mode::Create);
    db->executeScript(R"(
        CREATE TABLE INF (IDLU INTEGER PRIMARY KEY AUTOINCREMENT, prAct INTEGER, reestr INTEGER DEFAULT 0,
                          IDT INTEGER DEFAULT 0);
        CREATE TABLE SPTPGR (IDT INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255) COLLATE NOCASE);
        CREATE TABLE SPUR (IDU INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255) COLLATE NOCASE);
        CREATE TABLE EXAM (IDE INTEGER PRIMARY KEY AUTOINCREMENT, Auto INTEGER);
        CREATE TABLE SPNAGR (IDN INTEGER PRIMARY KEY AUTOINCREMENT, Auto INTEGER);
        CREATE TABLE NAMETABLE (IDNT INTEGER PRIMARY KEY AUTOINCREMENT, nomTable INTEGER, namePole TEXT(50));
        INSERT INTO NAMETABLE (nomTable, namePole) VALUES (3, 'Фамилия'), (0, 'Фамилия');
    )");
    db->execute("INSERT INTO INF (prAct, reestr) VALUES (2, ?)", {blankRegister});
}

std::unique_ptr<sql::Database> TestFiles::open(const QString& path)
{
    try {
        auto db = sql::Database::open(path);
        if (!db->tableExists(QStringLiteral("INF")))
            throw sql::Error(sql::Error::Kind::NotADatabase, QStringLiteral("Нет таблицы INF"));
        return db;
    } catch (const sql::Error& error) {
        state_.prompts.warn(QStringLiteral("Файл ") + path + QStringLiteral(" не открыт: ") +
                            error.message());
        return nullptr;
    }
}

std::unique_ptr<sql::Database> TestFiles::create(const QString& path, bool)
{
    makeDatabase(path);
    return open(path);
}

QString TestFiles::verify(sql::Database& db)
{
    return db.tableExists(QStringLiteral("INF")) ? QString() : QStringLiteral("Нет таблицы INF");
}

std::unique_ptr<sql::Database> TestFiles::openAtStart(const QString& dbPath)
{
    return QFileInfo::exists(dbPath) ? open(dbPath) : nullptr;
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
        if (!QFileInfo::exists(app.path(QStringLiteral("gv.mdb"))))
            makeDatabase(app.path(QStringLiteral("gv.mdb")));
        app.state().mainDb = files.open(app.path(QStringLiteral("gv.mdb")));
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
    windows.card = [this](AppState&, const CardRequest& request) {
        cardsOpened.push_back(request);
        return CardResult{};
    };
    windows.searchCard = [this](AppState&, QWidget*, int) { ++searchCards; };
    windows.registerExport = [this](AppState&, int mode, QWidget*) { exportsOpened.push_back(mode); };
    window_ = std::make_unique<MainWindow>(app.state(), files, std::move(windows));
    window_->load();
    window_->show();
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

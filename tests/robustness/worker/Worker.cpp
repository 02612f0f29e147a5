// Performs one writing operation on the database in a given folder, so that the robustness tests
// can kill it at any moment or starve it of disk. Prints every message it was shown, one a line.
//   robustness_worker <upgrade|import|plan-copy|restore|group-print|full-disk|read-only> <folder>
#include "core/Tables.h"
#include "database/DatabaseFile.h"
#include "import/ImportColumns.h"
#include "import/RowImport.h"
#include "lists/PlanCopy.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OtherWindows.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/office/Suite.h"
#include "platform/sql/Database.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gv::test {
namespace {

// Copies the plan into every group that has one and students, one transaction per group.
void copyEveryPlan(AppState& state)
{
    const std::vector<sql::Row> groups = state.db().select(
        "SELECT DISTINCT IDG FROM SPNAGR WHERE IDG IN (SELECT IDG FROM SPSTUD) ORDER BY IDG");
    for (const sql::Row& group : groups)
        lists::copyPlanToGroup(state, group.integer(u"IDG"), [] { return lists::CopyMode{}; });
}

// Students for the first group, in one import.
void importStudents(AppState& state, int count)
{
    const QString group = state.db().scalar("SELECT NAIM FROM SPGRUP ORDER BY IDG LIMIT 1").toString();
    import::ImportRows rows;
    for (int i = 0; i < count; ++i) {
        import::ImportRow row{.cells = QStringList(43, QString()), .mark = {}};
        row.cells[0] = group;
        row.cells[1] = QStringLiteral("Новиков") + QString::number(i);
        row.cells[2] = QStringLiteral("Иван");
        row.cells[3] = QStringLiteral("Петрович");
        rows.push_back(row);
    }
    const int table = toInt(Table::Students);
    import::importRows(state, import::ImportColumnsFor(table), table, 0, rows);
}

void restore(TestApp& app, const QString& folder)
{
    ProgramFiles files{app.state()};
    OtherWindows windows;
    windows.list = [](AppState&, const ListRequest&) -> QWidget* { return new QWidget; };
    windows.book = [](AppState&, int, qint64) -> QWidget* { return new QWidget; };
    windows.card = [](AppState&, const CardRequest&) { return CardResult{}; };
    windows.searchCard = [](AppState&, QWidget*, int) {};
    windows.registerExport = [](AppState&, int, QWidget*) {};
    app.state().dbPath = QStringLiteral("gv.mdb");
    app.state().dbOpenedAtStart = true;
    MainWindow window(app.state(), files, std::move(windows));
    window.load();
    window.show();
    QCoreApplication::processEvents();
    whenModalShown([](QWidget* dialog) {
        choose(child<QComboBox>(dialog, QStringLiteral("Drive1")), QDir::homePath());
        click(child<QPushButton>(dialog, QStringLiteral("OKButton")));
    });
    app.prompts()
        .answerFile(folder + QStringLiteral("/home/good.mdb"))
        .answer(Answer::Yes)
        .answer(Answer::No)
        .answer(Answer::No);
    window.runCommand(QStringLiteral("mnuFileOpenFrom"));
    window.closeChildWindows();
}

// The diplomas of the group of the first student, on the templates in `folder`/Шаблоны.
void printGroup(AppState& state, const QString& folder)
{
    office::Suite suite;
    state.office = &suite;
    state.templatesFolder = folder + QStringLiteral("/Шаблоны");
    const qint64 first = state.db().scalar("SELECT min(ID) FROM SPSTUD").toLongLong();
    printing::PrintRun run(
        state, {.kind = 0,
                .family = 0,
                .templateText = printing::templateNameForKind(state.db(), state.officeKind, 0, false)});
    run.printGroup(first, run.blanks().propose(first, 0, run.blanks().honours(first)));
    state.office = nullptr;
}

// Leaves the folder writable by nobody, the running user included.
void closeFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (geteuid() == 0) {
        const uid_t nobody = 65534;
        if (chown(path.constData(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            std::exit(3);
    }
    chmod(path.constData(), 0555);
}

} // namespace
} // namespace gv::test

int main(int argc, char** argv)
{
    using namespace gv;
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString operation = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString path = folder + QStringLiteral("/gv.mdb");
    test::TestApp app;
    app.expectLoggedFailures = true;
    bool done = false;
    try {
        if (operation == QStringLiteral("upgrade")) {
            done = database::openDatabase(app.state(), path) != nullptr;
        } else {
            app.state().mainDb = sql::Database::open(path);
            if (operation == QStringLiteral("plan-copy")) {
                test::copyEveryPlan(app.state());
                done = true;
            } else if (operation == QStringLiteral("import")) {
                test::importStudents(app.state(), 3000);
                done = true;
            } else if (operation == QStringLiteral("restore")) {
                test::restore(app, folder);
                done = true;
            } else if (operation == QStringLiteral("group-print")) {
                // A stored number missing from the register is replaced by the next free blank.
                app.prompts().answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
                test::printGroup(app.state(), folder);
                done = true;
            } else if (operation == QStringLiteral("full-disk")) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlim_t size = QFileInfo(path).size();
                const rlimit limit{size, size};
                setrlimit(RLIMIT_FSIZE, &limit);
                test::copyEveryPlan(app.state());
                done = true;
            } else if (operation == QStringLiteral("read-only")) {
                test::closeFolder(folder);
                test::copyEveryPlan(app.state());
                done = true;
            }
        }
    } catch (const sql::Error& error) {
        std::printf("error: %s\n", error.what());
    }
    for (const QString& text : app.prompts().texts())
        std::printf("%s\n", text.toUtf8().constData());
    return done ? 0 : 1;
}

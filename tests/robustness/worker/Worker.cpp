// Performs one writing operation on the database in a given folder, so that the robustness tests
// can kill it at any moment, starve it of disk or close the folder it writes to. Prints every
// message it was shown, one a line, and "result: " with what the operation answered.
//   robustness_worker
//   <operation>[:full-disk|:full-fs|:read-only|:read-only-file|:unreadable-file|:unreachable] <folder>
// Operations: start (the database step of start-up, left by "Выход"), create-sample, upgrade, import,
// plan-copy, restore, group-print, archive, removable-copy, list-printout, register-export, password,
// open-database (the settings remember the file opened). A fault runs as nobody when started as root,
// with the program folder and the settings file in `folder`; see faultTarget() for the folder it closes.
// "full-fs": the test made the target a file system without room; the worker only runs as nobody.
#include "content/InitialContent.h"
#include "core/Tables.h"
#include "database/DatabaseFile.h"
#include "import/ImportColumns.h"
#include "import/ImportDialog.h"
#include "lists/PlanCopy.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OtherWindows.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/Settings.h"
#include "platform/office/Suite.h"
#include "platform/sql/Database.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "spreadsheets/ListPrintout.h"
#include "spreadsheets/RegisterExports.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <thread>

namespace gv::test {
namespace {

enum class Fault { None, FullDisk, FullFileSystem, ReadOnly, ReadOnlyFile, UnreadableFile, Unreachable };

// Copies the plan into every group that has one and students, one transaction per group.
void copyEveryPlan(AppState& state)
{
    const std::vector<sql::Row> groups = state.db().select(
        "SELECT DISTINCT IDG FROM SPNAGR WHERE IDG IN (SELECT IDG FROM SPSTUD) ORDER BY IDG");
    for (const sql::Row& group : groups)
        lists::copyPlanToGroup(state, group.integer(u"IDG"), [] { return lists::CopyMode{}; });
}

// Students for the first group, in one import through the import window's "OK".
void importStudents(AppState& state, int count)
{
    const QString group = state.db().scalar("SELECT NAIM FROM SPGRUP ORDER BY IDG LIMIT 1").toString();
    import::ImportRows rows;
    for (int i = 0; i < count; ++i) {
        import::ImportRow row{.cells = QStringList(43, QString()), .mark = {}};
        row.cells[0] = group;
        // Told apart by letters: a name holding digits is no student's.
        QString suffix;
        for (int n = i + 1; n > 0; n /= 26)
            suffix.append(QChar(u'а' + n % 26));
        row.cells[1] = QStringLiteral("Новиков") + suffix;
        row.cells[2] = QStringLiteral("Иван");
        row.cells[3] = QStringLiteral("Петрович");
        rows.push_back(row);
    }
    const int table = toInt(Table::Students);
    import::ImportDialog dialog(state, {.TableNo = table}, import::ImportColumnsFor(table), std::move(rows),
                                {});
    dialog.show();
    click(child<QPushButton>(&dialog, QStringLiteral("OKButton")));
}

std::unique_ptr<MainWindow> openMainWindow(AppState& state, ProgramFiles& files)
{
    OtherWindows windows;
    windows.list = [](AppState&, const ListRequest&) -> QWidget* { return new QWidget; };
    windows.book = [](AppState&, int, qint64) -> QWidget* { return new QWidget; };
    windows.card = [](AppState&, const CardRequest&) { return CardResult{}; };
    windows.searchCard = [](AppState&, QWidget*, int) {};
    windows.registerExport = [](AppState&, int, QWidget*) {};
    state.dbPath = QStringLiteral("gv.mdb");
    state.dbOpenedAtStart = true;
    auto window = std::make_unique<MainWindow>(state, files, std::move(windows));
    window->load();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void chooseHomeDrive()
{
    whenModalShown([](QWidget* dialog) {
        choose(child<QComboBox>(dialog, QStringLiteral("Drive1")), QDir::homePath());
        click(child<QPushButton>(dialog, QStringLiteral("OKButton")));
    });
}

void restore(TestApp& app, const QString& folder)
{
    ProgramFiles files{app.state()};
    const std::unique_ptr<MainWindow> window = openMainWindow(app.state(), files);
    chooseHomeDrive();
    app.prompts()
        .answerFile(folder + QStringLiteral("/home/good.mdb"))
        .answer(Answer::Yes)
        .answer(Answer::No)
        .answer(Answer::No);
    window->runCommand(QStringLiteral("mnuFileOpenFrom"));
    window->closeChildWindows();
}

// The diplomas of the group of the first student, on the templates in `folder`/Шаблоны.
int printGroup(AppState& state, const QString& folder)
{
    const qint64 first = state.db().scalar("SELECT min(ID) FROM SPSTUD").toLongLong();
    state.templatesFolder = folder + QStringLiteral("/Шаблоны");
    printing::PrintRun run(
        state, {.kind = 0,
                .family = 0,
                .templateText = printing::templateNameForKind(state.db(), state.officeKind, 0, false)});
    const auto printed = run.printGroup(first, run.blanks().propose(first, 0, run.blanks().honours(first)));
    state.prompts.inform(printed.report()); // as the print dialog ends the run
    return static_cast<int>(printed.files.size());
}

// The groups list as its window hands it to the printout, every column chosen.
QString printGroupsList(AppState& state)
{
    spreadsheets::ListPrintRequest request{.tableNo = toInt(Table::Groups),
                                           .caption = QStringLiteral("Учебные группы"),
                                           .numberWidth = 4,
                                           .columns = {{.title = QStringLiteral("Наименование"),
                                                        .align = spreadsheets::Align::Left,
                                                        .excelWidth = 20}},
                                           .rows = {},
                                           .selected = {},
                                           .hasFilter = false,
                                           .filterText = std::nullopt,
                                           .parent = nullptr};
    for (const sql::Row& row : state.db().select("SELECT NAIM FROM SPGRUP ORDER BY NAIM")) {
        request.rows.push_back({row.text(u"NAIM")});
        request.selected.push_back(false);
    }
    whenModalShown([](QWidget* chooser) { click(child<QPushButton>(chooser, QStringLiteral("OKButton"))); });
    return spreadsheets::printList(state, request);
}

void setPassword(MainWindow& window)
{
    whenModalShown([](QWidget* dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtPassword")), QStringLiteral("Пароль1"));
        whenModalShown([](QWidget* confirmation) {
            typeInto(child<QLineEdit>(confirmation, QStringLiteral("txtPassword")),
                     QStringLiteral("Пароль1"));
            click(child<QPushButton>(confirmation, QStringLiteral("cmdOK")));
        });
        click(child<QPushButton>(dialog, QStringLiteral("cmdOK")));
        // A dialog that stays open after a failure is closed as the user would.
        if (dialog->isVisible())
            click(child<QPushButton>(dialog, QStringLiteral("cmdCancel")));
    });
    window.runCommand(QStringLiteral("mnuToolsLock"));
}

// The folder a fault starves or closes: where the operation writes its file.
QString faultTarget(const QString& operation, const QString& folder)
{
    if (operation == u"group-print" || operation == u"list-printout" || operation == u"register-export")
        return folder + QStringLiteral("/Документы");
    if (operation == u"archive")
        return folder + QStringLiteral("/Архив");
    if (operation == u"removable-copy")
        return folder + QStringLiteral("/home");
    if (operation == u"password" || operation == u"open-database")
        return folder + QStringLiteral("/config");
    return folder;
}

bool writesThroughTheSuite(const QString& operation)
{
    return operation == u"group-print" || operation == u"group-print-stopped" ||
           operation == u"list-printout" || operation == u"register-export";
}

// Runs as nobody, so that a folder without write permission refuses even a process started as
// root; the test gave the whole folder to nobody.
void dropPrivileges()
{
    if (geteuid() != 0)
        return;
    const uid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
        std::exit(3);
}

// Leaves the folder, and a settings file in it, writable by nobody.
void closeFolder(const QString& folder)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        chmod(QFile::encodeName(folder + u'/' + name).constData(), 0444);
    chmod(QFile::encodeName(folder).constData(), 0555);
}

void limitFileSize(pid_t process, rlim_t size)
{
    const rlimit limit{size, size};
    prlimit(process, RLIMIT_FSIZE, &limit, nullptr);
}

// Holds every process of the suite to files of `size` bytes, a suite started again after a failure
// too. The suite ends itself on a write past the limit, as it does on a full disk.
class SuiteStarver
{
public:
    SuiteStarver(const office::Suite& suite, rlim_t size)
        : thread_([&suite, size](const std::stop_token& stop) {
              qint64 limited = 0;
              while (!stop.stop_requested()) {
                  if (const qint64 process = suite.processId(); process != 0 && process != limited) {
                      limitFileSize(static_cast<pid_t>(process), size);
                      limited = process;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }

private:
    std::jthread thread_;
};

} // namespace
} // namespace gv::test

int main(int argc, char** argv)
{
    using namespace gv;
    if (argc != 3)
        return 2;
    const QString argument = QString::fromLocal8Bit(argv[1]);
    const QString operation = argument.section(u':', 0, 0);
    const QString faultName = argument.section(u':', 1);
    const test::Fault fault = faultName == u"full-disk"         ? test::Fault::FullDisk
                              : faultName == u"full-fs"         ? test::Fault::FullFileSystem
                              : faultName == u"read-only"       ? test::Fault::ReadOnly
                              : faultName == u"read-only-file"  ? test::Fault::ReadOnlyFile
                              : faultName == u"unreadable-file" ? test::Fault::UnreadableFile
                              : faultName == u"unreachable"     ? test::Fault::Unreachable
                                                                : test::Fault::None;
    if (fault != test::Fault::None)
        test::dropPrivileges();
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString path = folder + QStringLiteral("/gv.mdb");
    test::TestApp app;
    app.expectLoggedFailures = true;
    app.prompts().cancelUnscripted = true;
    // Faults run on the program folder and settings file in `folder`, where the test looks.
    Settings settings(folder + QStringLiteral("/config/gravelin.ini"));
    Paths paths = app.state().paths;
    paths.programFolder = folder;
    AppState faulted(paths, settings, app.prompts(), app.desktop(), app.log());
    // A new file or an archive copy is made, and the start looks for the file, where the test looks.
    const bool inFolder = operation == u"create-sample" || operation == u"start" || operation == u"archive";
    AppState& state = fault == test::Fault::None && !inFolder ? app.state() : faulted;
    const QString target = test::faultTarget(operation, folder);

    // A full disk: a file may grow no larger than it is, or than half the database for a copy.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto prepareFault = [&] {
        if (fault == test::Fault::ReadOnly)
            test::closeFolder(target);
        if (fault != test::Fault::FullDisk || test::writesThroughTheSuite(operation))
            return;
        rlim_t size = static_cast<rlim_t>(QFileInfo(path).size());
        if (operation == u"archive" || operation == u"removable-copy")
            size /= 2;
        else if (operation == u"password")
            size = static_cast<rlim_t>(QFileInfo(settings.fileName()).size());
        test::limitFileSize(0, size);
    };

    bool done = false;
    QString result;
    try {
        if (operation == QStringLiteral("start")) {
            // A write-protected folder, or file, where the start finds the database.
            if (fault == test::Fault::ReadOnly)
                chmod(QFile::encodeName(folder).constData(), 0555);
            else if (fault == test::Fault::ReadOnlyFile)
                chmod(QFile::encodeName(path).constData(), 0444);
            else if (fault == test::Fault::UnreadableFile)
                chmod(QFile::encodeName(path).constData(), 0200);
            else if (fault == test::Fault::Unreachable)
                chmod(QFile::encodeName(folder).constData(), 0600);
            app.prompts().answerChoice(3); // "Выход" when the file is refused
            // The page check runs beside the start; its refusal ends it as the start's own would.
            done = content::prepareDatabase(state) && content::refuseDamagedAtStart(state);
        } else if (operation == QStringLiteral("create-sample")) {
            app.prompts().answerChoice(1); // "Создать пример" at a start without a database
            done = content::prepareDatabase(state);
        } else if (operation == QStringLiteral("upgrade")) {
            done = database::openDatabase(state, path) != nullptr;
        } else {
            state.mainDb = sql::Database::open(path);
            if (operation == QStringLiteral("plan-copy")) {
                prepareFault();
                test::copyEveryPlan(state);
                done = true;
            } else if (operation == QStringLiteral("import")) {
                prepareFault();
                test::importStudents(state, 3000);
                done = true;
            } else if (operation == QStringLiteral("restore")) {
                test::restore(app, folder);
                done = true;
            } else if (test::writesThroughTheSuite(operation)) {
                office::Suite suite;
                suite.start();
                std::optional<test::SuiteStarver> starver;
                if (fault == test::Fault::FullDisk)
                    starver.emplace(suite, 4096);
                state.office = &suite;
                state.templatesFolder = folder + QStringLiteral("/Шаблоны");
                // A stored number missing from the register is replaced by the next free blank; a
                // list prints without a template of its own.
                app.prompts().answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
                prepareFault();
                // Stopped, the run ends after the second of the group's three documents.
                if (operation == u"group-print-stopped")
                    app.prompts().stopAtStep = 3;
                if (operation == u"group-print" || operation == u"group-print-stopped")
                    result = QString::number(test::printGroup(state, folder));
                else if (operation == u"list-printout")
                    result = test::printGroupsList(state);
                else
                    result = spreadsheets::runExport(state, spreadsheets::RegisterExport::Frdo,
                                                     QDate(2000, 1, 1), QDate(2099, 12, 31));
                state.office = nullptr;
                done = true;
            } else {
                ProgramFiles files{state};
                const std::unique_ptr<MainWindow> window = test::openMainWindow(state, files);
                prepareFault();
                if (operation == QStringLiteral("archive")) {
                    result = window->archiveDatabase();
                } else if (operation == QStringLiteral("removable-copy")) {
                    test::chooseHomeDrive();
                    window->runCommand(QStringLiteral("mnuFileSaveTo"));
                    result = window->statusText();
                } else if (operation == QStringLiteral("open-database")) {
                    // The file opened is remembered; the window's closing writes the settings again.
                    app.prompts().answerFile(folder + QStringLiteral("/other.mdb"));
                    window->runCommand(QStringLiteral("mnuFileOpen"));
                    QCoreApplication::processEvents();
                    result = settings.text(QStringLiteral("User"), QStringLiteral("DB"));
                    window->close();
                } else if (operation == QStringLiteral("password")) {
                    test::setPassword(*window);
                    result = settings.text(QStringLiteral("User"), QStringLiteral("Passw"));
                }
                window->closeChildWindows();
                done = true;
            }
        }
    } catch (const sql::Error& error) {
        std::printf("error: %s\n", error.what());
    }
    state.mainDb.reset();
    for (const QString& text : app.prompts().texts())
        std::printf("%s\n", text.toUtf8().constData());
    std::printf("result: %s\n", result.toUtf8().constData());
    return done ? 0 : 1;
}

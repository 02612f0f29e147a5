#include "BenchApp.h"
#include "College.h"

#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QApplication>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace gv;

// The small (0) or the large (1) college, each written once per run.
bench::BenchApp& collegeApp(int large)
{
    static std::map<int, std::unique_ptr<bench::BenchApp>> apps;
    auto& made = apps[large];
    if (!made) {
        made = std::make_unique<bench::BenchApp>();
        bench::writeCollege(made->state(), made->path(QStringLiteral("gv.mdb")),
                            large ? bench::largeCollege : bench::smallCollege);
        made->state().settings.setValue(QStringLiteral("User"), QStringLiteral("bMesOOo"),
                                        QStringLiteral("-1"));
    }
    return *made;
}

// Argument 0: the small college, 1: the large one. The splash is given 1 ms, so that what is
// measured is the program's own work up to a shown main window.
void startToMainWindow(benchmark::State& state)
{
    bench::BenchApp& made = collegeApp(static_cast<int>(state.range(0)));
    AppState& app = made.state();
    ProgramFiles files(app);
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = startUp(app, files, programWindows(), {.splashMs = 1});
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!window || made.prompts().shown > 0)
            state.SkipWithError(("no main window: " + made.prompts().last.toStdString()).c_str());
        window.reset();
        app.mainDb.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(startToMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same start until the result of the page check, which runs beside it, is in: until then a
// write waits. The difference to startToMainWindow is the most a write made at once can wait.
void startToCheckResult(benchmark::State& state)
{
    bench::BenchApp& made = collegeApp(static_cast<int>(state.range(0)));
    AppState& app = made.state();
    ProgramFiles files(app);
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = startUp(app, files, programWindows(), {.splashMs = 1});
        QCoreApplication::processEvents();
        if (!window || !app.hasDb() || app.db().awaitCheck() != QStringLiteral("ok"))
            state.SkipWithError("no sound database");
        state.PauseTiming();
        window.reset();
        app.mainDb.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(startToCheckResult)->Arg(1)->Unit(benchmark::kMillisecond);

// The check of every page that the start runs beside it, alone.
void quickCheckAtOpening(benchmark::State& state)
{
    const QString path = collegeApp(static_cast<int>(state.range(0))).path(QStringLiteral("gv.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = sql::Database::open(path);
        state.ResumeTiming();
        if (db->quickCheck() != QStringLiteral("ok"))
            state.SkipWithError("the college is damaged");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(quickCheckAtOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return gv::bench::runBenchmarks<QApplication>(argc, argv);
}

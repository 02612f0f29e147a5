// Start-up with the large college: the check and exclusive opening of the file, then the
// corrections the main window runs when it opens.
#include "BenchApp.h"
#include "College.h"
#include "database/Corrections.h"
#include "database/DatabaseFile.h"
#include "platform/sql/Database.h"

#include <QCoreApplication>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

namespace {

void checkAndOpen(benchmark::State& state, gv::bench::CollegeSize size)
{
    gv::bench::BenchApp app;
    const QString path = app.path(QStringLiteral("gv.mdb"));
    gv::bench::writeCollege(app.state(), path, size);
    for (auto _ : state) {
        app.state().mainDb = gv::database::openDatabase(app.state(), path);
        if (!app.state().hasDb()) {
            state.SkipWithError(app.prompts().last.toStdString().c_str());
            return;
        }
        app.state().dbOpenedAtStart = true;
        gv::database::runOpeningCorrections(app.state());
        app.state().mainDb.reset();
    }
    if (app.prompts().shown > 0)
        state.SkipWithError(app.prompts().last.toStdString().c_str());
}

void checkAndOpenLargeCollege(benchmark::State& state)
{
    checkAndOpen(state, gv::bench::largeCollege);
}
BENCHMARK(checkAndOpenLargeCollege)->Unit(benchmark::kMillisecond);

void checkAndOpenSmallCollege(benchmark::State& state)
{
    checkAndOpen(state, gv::bench::smallCollege);
}
BENCHMARK(checkAndOpenSmallCollege)->Unit(benchmark::kMillisecond);

void writeLargeCollege(benchmark::State& state)
{
    for (auto _ : state) {
        gv::bench::BenchApp app;
        gv::bench::writeCollege(app.state(), app.path(QStringLiteral("gv.mdb")), gv::bench::largeCollege);
    }
}
BENCHMARK(writeLargeCollege)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return gv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}

#include "BenchApp.h"
#include "College.h"

#include "lists/ListSearch.h"
#include "lists/ListWindow.h"
#include "lists/PlanCopy.h"
#include "platform/sql/Database.h"

#include <QApplication>
#include <QComboBox>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace gv;
using namespace gv::lists;

// Argument 0: the small college, 1: the large one. Each is written once per run.
bench::BenchApp& college(int large)
{
    static std::map<int, std::unique_ptr<bench::BenchApp>> apps;
    auto& made = apps[large];
    if (!made) {
        made = std::make_unique<bench::BenchApp>();
        bench::openCollege(made->state(), made->path(QStringLiteral("college.mdb")),
                           large ? bench::largeCollege : bench::smallCollege);
    }
    return *made;
}

void openStudentsList(benchmark::State& state)
{
    AppState& app = college(static_cast<int>(state.range(0))).state();
    for (auto _ : state) {
        ListWindow window(app, {}, Table::Students, -1);
        benchmark::DoNotOptimize(window.model(ListNo::Main)->rowCount());
    }
}
BENCHMARK(openStudentsList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void switchGroup(benchmark::State& state)
{
    AppState& app = college(static_cast<int>(state.range(0))).state();
    ListWindow window(app, {}, Table::Grades, 0);
    int group = 0;
    for (auto _ : state) {
        group = (group + 1) % window.groupCombo()->count();
        window.groupCombo()->setCurrentIndex(group);
    }
}
BENCHMARK(switchGroup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void selectStudent(benchmark::State& state)
{
    AppState& app = college(static_cast<int>(state.range(0))).state();
    ListWindow window(app, {}, Table::Grades, 0);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % window.model(ListNo::Main)->rowCount();
        window.selectRow(ListNo::Main, window.model(ListNo::Main)->idAt(row));
        benchmark::DoNotOptimize(window.model(ListNo::Detail)->rowCount());
    }
}
BENCHMARK(selectStudent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plan into every student of a group of 25, clearing their diploma grades first.
void copyPlanIntoGroup(benchmark::State& state)
{
    AppState& app = college(static_cast<int>(state.range(0))).state();
    const qint64 group =
        app.db()
            .scalar("SELECT IDG FROM SPSTUD GROUP BY IDG HAVING count(*)=25 ORDER BY IDG DESC LIMIT 1")
            .toLongLong();
    for (auto _ : state)
        copyPlanToGroup(app, group, [] { return CopyMode{.gradeSetChoice = 1}; });
}
BENCHMARK(copyPlanIntoGroup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void searchAllGroupsInVain(benchmark::State& state)
{
    AppState& app = college(static_cast<int>(state.range(0))).state();
    ListWindow window(app, {}, Table::Students, -1);
    const SearchState search{
        .text = QStringLiteral("нет такого"),
        .fieldId = static_cast<int>(
            app.db().scalar("SELECT IDNT FROM NAMETABLE WHERE nomTable=3 ORDER BY IDNT").toLongLong()),
        .allSections = true};
    for (auto _ : state) {
        app.search.cursor = {};
        app.search.cursor.CurrentRow = 1;
        app.search.cursor.startPass();
        benchmark::DoNotOptimize(window.findNext(search));
    }
}
BENCHMARK(searchAllGroupsInVain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A pattern of many stars against a text ten times longer than another: the matcher's time grows
// with the text, not with the ways the stars could share it.
void matchManyStars(benchmark::State& state)
{
    const QString text(static_cast<int>(state.range(0)), u'а');
    const QString pattern = QString(30, u'*') + u'ё';
    for (auto _ : state)
        benchmark::DoNotOptimize(matchesPattern(text, pattern));
}
BENCHMARK(matchManyStars)->Arg(32)->Arg(320)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return gv::bench::runBenchmarks<QApplication>(argc, argv);
}

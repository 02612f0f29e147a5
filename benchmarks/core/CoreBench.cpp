// Sorting a long list, filling combos with a long classifier, and proposing the next diploma
// number among many students.
#include "core/AppState.h"
#include "core/ListSorting.h"
#include "core/Log.h"
#include "core/NextNumbers.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

namespace {

struct Program
{
    QTemporaryDir dir;
    gv::Settings settings{dir.filePath(QStringLiteral("settings.ini"))};
    gv::WidgetPrompts prompts;
    gv::test::RecordingDesktop desktop;
    gv::Log log{dir.path()};
    gv::AppState state{gv::Paths{dir.path(), QStringLiteral(GV_RESOURCES_DIR)}, settings, prompts, desktop,
                       log};
};

void sortNumbers(benchmark::State& state)
{
    QStandardItemModel source;
    for (int row = 0; row < state.range(0); ++row)
        source.appendRow(
            {new QStandardItem(), new QStandardItem(QString::number((row * 7919) % 100000) + ",5")});
    gv::ListSortModel list;
    list.setSourceModel(&source);
    bool descending = false;
    for (auto _ : state) {
        list.SortColumn(1, descending, gv::skNumber);
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(sortNumbers)->Arg(20000)->Unit(benchmark::kMillisecond);

void fillProfessionCombos(benchmark::State& state)
{
    Program program;
    for (auto _ : state) {
        QComboBox combo;
        gv::FillCombo(program.state, &combo, gv::lcProfessions);
        benchmark::DoNotOptimize(combo.count());
    }
}
BENCHMARK(fillProfessionCombos)->Unit(benchmark::kMicrosecond);

void nextDiplomaNumber(benchmark::State& state)
{
    Program program;
    program.state.mainDb = gv::sql::Database::openInMemory();
    gv::sql::Database& db = *program.state.mainDb;
    db.executeScript("CREATE TABLE SPSTUD (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDG INTEGER, "
                     "REGNOM TEXT(30) COLLATE NOCASE, DIPL TEXT(30) COLLATE NOCASE)");
    auto tx = db.transaction();
    for (int i = 0; i < state.range(0); ++i)
        db.execute("INSERT INTO SPSTUD (IDG, REGNOM, DIPL) VALUES (?, ?, ?)",
                   {i / 25, QString::number(i), QStringLiteral("11 СПА %1").arg(i, 7, 10, QChar(u'0'))});
    tx.commit();
    for (auto _ : state)
        benchmark::DoNotOptimize(gv::NextDiplNumber(program.state, 0, 0, 2));
}
BENCHMARK(nextDiplomaNumber)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return gv::bench::runBenchmarks<QApplication>(argc, argv);
}

// Whole-range writing and reading against the real suite (started once, outside the timing).
#include "platform/office/Spreadsheet.h"
#include "platform/office/Suite.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

gv::office::Suite* instance = nullptr;

gv::office::Suite& suite()
{
    if (!instance) {
        instance = new gv::office::Suite;
        instance->start();
        // Registered after the bridge is loaded, so it runs before the bridge is torn down.
        std::atexit([] { delete instance; });
    }
    return *instance;
}

// 200,000 cells: 20,000 rows of ten columns, text and numbers mixed as in a list printout.
gv::office::Grid rows()
{
    gv::office::Grid grid;
    grid.reserve(20'000);
    for (int r = 0; r < 20'000; ++r) {
        QVariantList line;
        for (int c = 0; c < 10; ++c)
            line.append(c % 2 ? QVariant(double(r * c)) : QVariant(QStringLiteral("Иванов %1").arg(r)));
        grid.append(line);
    }
    return grid;
}

void WriteTwoHundredThousandCells(benchmark::State& state)
{
    const auto grid = rows();
    auto book = gv::office::Spreadsheet::create(suite());
    for (auto _ : state)
        book.setData(0, 0, 0, grid);
    state.SetItemsProcessed(state.iterations() * 200'000);
}
BENCHMARK(WriteTwoHundredThousandCells)->Unit(benchmark::kMillisecond);

void ReadTwoHundredThousandCells(benchmark::State& state)
{
    auto book = gv::office::Spreadsheet::create(suite());
    book.setData(0, 0, 0, rows());
    for (auto _ : state)
        benchmark::DoNotOptimize(book.usedData(0));
    state.SetItemsProcessed(state.iterations() * 200'000);
}
BENCHMARK(ReadTwoHundredThousandCells)->Unit(benchmark::kMillisecond);

void DocumentFromTemplate(benchmark::State& state)
{
    auto book = gv::office::Spreadsheet::create(suite());
    const QString path = QDir::temp().filePath(QStringLiteral("gravelin-bench.ots"));
    book.save(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(gv::office::Spreadsheet::fromTemplate(suite(), path));
    QFile::remove(path);
}
BENCHMARK(DocumentFromTemplate)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A fresh suite to its first empty workbook and its end: what the first printout of a run costs.
void StartFirstWorkbookAndEnd(benchmark::State& state)
{
    for (auto _ : state) {
        gv::office::Suite fresh;
        benchmark::DoNotOptimize(gv::office::Spreadsheet::create(fresh).sheetCount());
    }
}
BENCHMARK(StartFirstWorkbookAndEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

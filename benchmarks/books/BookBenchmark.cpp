#include "BenchApp.h"
#include "College.h"

#include "books/BookPrintout.h"
#include "books/BookWindow.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/Suite.h"
#include "platform/sql/Database.h"
#include "spreadsheets/RegisterExports.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace gv;

office::Suite* suite = nullptr;

bench::BenchApp& college()
{
    static std::unique_ptr<bench::BenchApp> made;
    if (!made) {
        made = std::make_unique<bench::BenchApp>();
        bench::openCollege(made->state(), made->path(QStringLiteral("college.mdb")), bench::largeCollege);
        made->state().office = suite;
        QDir().mkpath(made->path(QStringLiteral("Документы")));
    }
    return *made;
}

// The peak resident size of the whole process, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Writing and storing the same number of text cells as one bare block: the yardstick.
void storeBareBlock(int rows, int columns, const QString& path)
{
    office::Grid grid;
    for (int r = 0; r < rows; ++r) {
        QVariantList line;
        for (int c = 0; c < columns; ++c)
            line.append(QStringLiteral("т%1").arg(c));
        grid.append(line);
    }
    office::Spreadsheet book = office::Spreadsheet::create(*suite);
    book.setData(0, 0, 0, grid);
    book.save(path);
}

// Forgets the peak so far (the college's writing), so that the counter tells the book's own.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Argument 0: without grades (all groups together have far more than 255 headings), 1: with
// them, which asks the too-many question and, answered "Нет", gives an empty book.
void openBookOfAllGroups(benchmark::State& state)
{
    AppState& app = college().state();
    resetPeak();
    for (auto _ : state) {
        books::BookWindow window(app, 0, 0);
        window.gradesBox()->setChecked(state.range(0) != 0);
        window.groupCombo()->setCurrentIndex(0);
        window.refresh();
        state.counters["rows"] = static_cast<double>(window.table().ids.size());
        state.counters["columns"] = static_cast<double>(window.table().columns.size());
    }
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(openBookOfAllGroups)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void openGroupBookWithGrades(benchmark::State& state)
{
    AppState& app = college().state();
    books::BookWindow window(app, 0, 0);
    int group = 0;
    for (auto _ : state) {
        group = group % (window.groupCombo()->count() - 1) + 1;
        window.groupCombo()->setCurrentIndex(group);
        window.refresh();
        state.counters["columns"] = static_cast<double>(window.table().columns.size());
    }
}
BENCHMARK(openGroupBookWithGrades)->Unit(benchmark::kMillisecond)->Iterations(5);

// The book of all groups without grades (a .xls holds 256 columns at most).
void printBookOfAllGroups(benchmark::State& state)
{
    AppState& app = college().state();
    books::BookWindow window(app, 0, 0);
    window.gradesBox()->setChecked(false);
    window.groupCombo()->setCurrentIndex(0);
    window.refresh();
    const books::BookTable& table = window.table();
    std::vector<int> rows(table.ids.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        rows[i] = i;
    const spreadsheets::SheetContent content = books::bookSheet(table, rows, {}, window.windowTitle());
    spreadsheets::generalTemplate(app); // a user has it from the first printout on
    for (auto _ : state)
        benchmark::DoNotOptimize(spreadsheets::writeSheet(app, content));
    state.counters["cells"] = static_cast<double>(rows.size() * (table.columns.size() + 1));
}
BENCHMARK(printBookOfAllGroups)->Unit(benchmark::kMillisecond)->Iterations(2);

void bareBlockOfTheBook(benchmark::State& state)
{
    AppState& app = college().state();
    books::BookWindow window(app, 0, 0);
    window.gradesBox()->setChecked(false);
    window.groupCombo()->setCurrentIndex(0);
    window.refresh();
    const int rows = static_cast<int>(window.table().ids.size()) + 4;
    const int columns = static_cast<int>(window.table().columns.size()) + 1;
    int n = 0;
    for (auto _ : state)
        storeBareBlock(rows, columns, college().path(QStringLiteral("block%1.xls").arg(n++)));
}
BENCHMARK(bareBlockOfTheBook)->Unit(benchmark::kMillisecond)->Iterations(2);

void frdoExport(benchmark::State& state)
{
    AppState& app = college().state();
    const QDate first(1990, 1, 1);
    const QDate last(2100, 12, 31);
    const auto rows = spreadsheets::exportRows(app, spreadsheets::RegisterExport::Frdo, first, last);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            spreadsheets::runExport(app, spreadsheets::RegisterExport::Frdo, first, last));
    state.counters["cells"] = static_cast<double>((rows.rows.size() + 1) * rows.captions.size());
}
BENCHMARK(frdoExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void bareBlockOfTheExport(benchmark::State& state)
{
    AppState& app = college().state();
    const auto rows = spreadsheets::exportRows(app, spreadsheets::RegisterExport::Frdo, QDate(1990, 1, 1),
                                               QDate(2100, 12, 31));
    int n = 0;
    for (auto _ : state)
        storeBareBlock(static_cast<int>(rows.rows.size()) + 1, static_cast<int>(rows.captions.size()),
                       college().path(QStringLiteral("block%1.xlsx").arg(n++)));
}
BENCHMARK(bareBlockOfTheExport)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    office::Suite office;
    suite = &office;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    office.stop();
    return 0;
}

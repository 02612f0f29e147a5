#include "BenchApp.h"
#include "College.h"

#include "core/Tables.h"
#include "import/ImportColumns.h"
#include "import/RowImport.h"
#include "platform/sql/Database.h"

#include <QApplication>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gv;
using namespace gv::import;

bench::BenchApp& college()
{
    static std::unique_ptr<bench::BenchApp> made;
    if (!made) {
        made = std::make_unique<bench::BenchApp>();
        bench::openCollege(made->state(), made->path(QStringLiteral("college.mdb")), bench::smallCollege);
    }
    return *made;
}

// Students as a printed list gives them: group, names, birth date, registration number, ticks.
ImportRows students(const sql::Database& db, int count)
{
    const QStringList groups = [&] {
        QStringList names;
        for (const sql::Row& row : db.select("SELECT NAIM FROM SPGRUP ORDER BY IDG"))
            names.append(row.text(u"NAIM"));
        return names;
    }();
    ImportRows rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        ImportRow row{.cells = QStringList(43, QString()), .mark = {}};
        row.cells[0] = groups[i % groups.size()];
        row.cells[1] = QStringLiteral("Фамилия%1").arg(i);
        row.cells[2] = i % 2 ? QStringLiteral("Анна") : QStringLiteral("Иван");
        row.cells[3] = i % 2 ? QStringLiteral("Петровна") : QStringLiteral("Петрович");
        row.cells[4] = QStringLiteral("07.03.2005");
        row.cells[7] = QStringLiteral("643");
        row.cells[8] = QString::number(1000 + i);
        row.cells[11] = i % 7 ? QStringLiteral("нет") : QStringLiteral("да");
        row.cells[16] = QStringLiteral("Аттестат");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Checking and then importing the rows, without reading a file.
void checkAndImportStudents(benchmark::State& state)
{
    AppState& app = college().state();
    const ImportColumnTable columns = ImportColumnsFor(toInt(Table::Students));
    const ImportRows source = students(app.db(), static_cast<int>(state.range(0)));
    const qint64 last = app.db().scalar("SELECT max(ID) FROM SPSTUD").toLongLong();
    for (auto _ : state) {
        ImportRows rows = source;
        const int passed = checkRows(app, columns, toInt(Table::Students), 0, rows);
        benchmark::DoNotOptimize(importRows(app, columns, toInt(Table::Students), 0, rows) + passed);
        state.PauseTiming();
        app.db().execute("DELETE FROM SPSTUD WHERE ID > ?", {last});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(checkAndImportStudents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return gv::bench::runBenchmarks<QApplication>(argc, argv);
}

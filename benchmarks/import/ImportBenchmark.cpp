#include "BenchApp.h"
#include "College.h"

#include "core/Tables.h"
#include "import/ImportColumns.h"
#include "import/RowImport.h"
#include "import/Workbook.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/Suite.h"
#include "platform/sql/Database.h"

#include <QApplication>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <tuple>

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

// A surname's own ending for each number, in letters: a name holding digits is no student's.
QString letters(int number)
{
    const QString alphabet = QStringLiteral("абвгдежзиклмнопрстуфхцчшэюя");
    QString text;
    for (int n = number + 1; n > 0; n /= static_cast<int>(alphabet.size()))
        text.append(alphabet[n % alphabet.size()]);
    return text;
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
        row.cells[1] = QStringLiteral("Фамилия") + letters(i);
        row.cells[2] = i % 2 ? QStringLiteral("Анна") : QStringLiteral("Иван");
        row.cells[3] = i % 2 ? QStringLiteral("Петровна") : QStringLiteral("Петрович");
        row.cells[4] = QStringLiteral("07.03.2005");
        row.cells[7] = QStringLiteral("643");
        row.cells[8] = QString::number(1000 + i);
        row.cells[11] = i % 7 ? QStringLiteral("нет") : QStringLiteral("да");
        row.cells[16] = QStringLiteral("Аттестат о среднем общем образовании");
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
        const int written = importRows(app, columns, toInt(Table::Students), 0, rows);
        if (passed != state.range(0) || written != passed) {
            state.SkipWithError("rows of the benchmark failed their check");
            break;
        }
        state.PauseTiming();
        app.db().execute("DELETE FROM SPSTUD WHERE ID > ?", {last});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(checkAndImportStudents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Two students in an .xlsx, an .ods and an .xls: as typed, and with a blank in the last row and
// another in the last column the format has (the .xls's are the nearer ones its format allows).
struct SmallTables
{
    SmallTables()
    {
        college().state().office = &suite;
        for (const auto& [suffix, rows, columns] :
             {std::tuple{"xlsx", 1'048'576, 1024}, std::tuple{"ods", 1'048'576, 1024},
              std::tuple{"xls", 65'536, 256}})
            for (const bool stray : {false, true}) {
                gv::office::Spreadsheet book = gv::office::Spreadsheet::create(suite);
                book.setData(0, 0, 0, {{"Фамилия", "Имя"}, {"Орлов", "Павел"}, {"Белова", "Ирина"}});
                if (stray) {
                    book.setData(0, rows - 1, 0, {{" "}});
                    book.setData(0, 0, columns - 1, {{" "}});
                }
                paths.push_back(college().path(QStringLiteral("%1.%2").arg(
                    stray ? QStringLiteral("stray") : QStringLiteral("plain"), QLatin1StringView(suffix))));
                book.save(paths.back());
            }
    }
    gv::office::Suite suite;
    QStringList paths;
};

SmallTables& smallTables()
{
    static SmallTables tables;
    return tables;
}

// Opening the file and reading its sheet for an import, as the import dialog does.
void readSmallTable(benchmark::State& state)
{
    const SmallTables& tables = smallTables();
    AppState& app = college().state();
    const QString& path = tables.paths[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        const std::unique_ptr<Workbook> book = Workbook::open(app, path);
        const std::optional<Grid> sheet = book ? book->sheet(book->activeSheet()) : std::nullopt;
        if (!sheet || sheet->size() != 3) {
            state.SkipWithError("the small table was not read");
            break;
        }
    }
}
BENCHMARK(readSmallTable)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The reading of the sheet alone, the file opened once.
void readSmallSheet(benchmark::State& state)
{
    const SmallTables& tables = smallTables();
    const std::unique_ptr<Workbook> book =
        Workbook::open(college().state(), tables.paths[static_cast<int>(state.range(0))]);
    for (auto _ : state) {
        const std::optional<Grid> sheet = book ? book->sheet(0) : std::nullopt;
        if (!sheet || sheet->size() != 3) {
            state.SkipWithError("the small table was not read");
            break;
        }
    }
}
BENCHMARK(readSmallSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return gv::bench::runBenchmarks<QApplication>(argc, argv);
}

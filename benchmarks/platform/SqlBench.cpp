// Bulk inserts in one transaction and a lookup by an indexed link column among many rows.
#include "platform/sql/Database.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<gv::sql::Database> gradesDatabase(int rows)
{
    auto db = gv::sql::Database::openInMemory();
    db->executeScript("CREATE TABLE EXAM (IDE INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, IDD INTEGER, "
                      "BALL TEXT(10) COLLATE NOCASE); CREATE INDEX EXAM_ID ON EXAM(ID)");
    auto tx = db->transaction();
    for (int i = 0; i < rows; ++i)
        db->execute("INSERT INTO EXAM (ID, IDD, BALL) VALUES (?, ?, ?)",
                    {i / 30, i % 30, QStringLiteral("5")});
    tx.commit();
    return db;
}

void insertGrades(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gradesDatabase(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(insertGrades)->Arg(10000)->Unit(benchmark::kMillisecond);

void oneStudentsGrades(benchmark::State& state)
{
    auto db = gradesDatabase(600000);
    qint64 student = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db->select("SELECT * FROM EXAM WHERE ID = ? ORDER BY IDD", {student}));
        student = (student + 7919) % 20000;
    }
}
BENCHMARK(oneStudentsGrades)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

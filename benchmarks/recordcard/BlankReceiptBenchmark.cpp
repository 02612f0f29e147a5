#include "platform/sql/Database.h"
#include "recordcard/BlankReceipts.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Receiving 10,000 blanks in one range into a database file: checked against the register, then
// written in one transaction.
void receiveTenThousandBlanks(benchmark::State& state)
{
    QTemporaryDir folder;
    auto db =
        gv::sql::Database::open(folder.filePath(QStringLiteral("gv.mdb")), gv::sql::Database::Mode::Create);
    db->executeScript(
        "CREATE TABLE BLANK_DOC (IDBD INTEGER PRIMARY KEY AUTOINCREMENT, dateDoc TEXT, idt INTEGER, "
        "vidDoc INTEGER, tipDoc INTEGER, nom_doc TEXT(50), nom_act TEXT(50));"
        "CREATE TABLE BLANK (idbl INTEGER PRIMARY KEY AUTOINCREMENT, IDBD INTEGER, nomser TEXT(250), "
        "status INTEGER, comment TEXT, dateVid TEXT);"
        "CREATE INDEX BLANK_IDBD ON BLANK (IDBD);");
    qint64 first = 1;
    for (auto _ : state) {
        gv::card::BlankReceipt receipt{.date = QDate(2026, 6, 1), .printingHouse = 1, .kind = 0};
        receipt.ranges = {{gv::card::BlankPart::Title, QStringLiteral("123456"), QString::number(first),
                           QString::number(first + 9999)}};
        if (gv::card::checkReceipt(*db, receipt))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(gv::card::writeReceipt(*db, receipt));
        first += 10000;
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(receiveTenThousandBlanks)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

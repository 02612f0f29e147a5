// A group print of 100 diploma titles on the large college: the whole run, and the longest time the
// window goes without answering (between two documents).
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateStore.h"

#include "BenchApp.h"
#include "College.h"
#include "platform/office/Suite.h"
#include "platform/sql/Database.h"

#include <benchmark/benchmark.h>

namespace {

void printGroupOf100(benchmark::State& state)
{
    gv::bench::BenchApp app;
    gv::office::Suite suite;
    gv::AppState& s = app.state();
    gv::bench::openCollege(s, app.path(QStringLiteral("gv.mdb")), gv::bench::largeCollege);
    s.office = &suite;
    s.templatesFolder = QStringLiteral("Шаблоны");
    gv::printing::installTemplates(s);
    gv::sql::Database& db = s.db();
    const qint64 group = db.scalar("SELECT min(IDG) FROM SPSTUD").toLongLong();
    db.execute("UPDATE SPSTUD SET IDG = ?1 WHERE ID IN (SELECT ID FROM SPSTUD WHERE IDG <> ?1 ORDER BY ID "
               "LIMIT 100 - (SELECT count(*) FROM SPSTUD WHERE IDG = ?1))",
               {group});
    const qint64 first = db.scalar("SELECT min(ID) FROM SPSTUD WHERE IDG = ?", {group}).toLongLong();
    int printed = 0;
    for (auto _ : state) {
        gv::printing::PrintRun run(
            s, {.kind = 0,
                .family = 0,
                .templateText = gv::printing::templateNameForKind(db, s.officeKind, 0, false)});
        const auto result =
            run.printGroup(first, run.blanks().propose(first, 0, run.blanks().honours(first)));
        printed = static_cast<int>(result.files.size());
    }
    state.counters["printed"] = printed;
    state.counters["longestWaitMs"] = app.prompts().longestWaitMs;
}
BENCHMARK(printGroupOf100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

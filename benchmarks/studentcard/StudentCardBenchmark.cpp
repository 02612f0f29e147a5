// Opening and saving the student card, and filling the register tabs of a group of 25, on the
// large college.
#include "BenchApp.h"
#include "College.h"

#include "frdo/RegisterFills.h"
#include "frdo/StudentCard.h"
#include "platform/sql/Database.h"
#include "studentcard/StudentCardDialog.h"

#include <QApplication>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gv;

bench::BenchApp& college()
{
    static std::unique_ptr<bench::BenchApp> made;
    if (!made) {
        made = std::make_unique<bench::BenchApp>();
        bench::openCollege(made->state(), made->path(QStringLiteral("college.mdb")), bench::largeCollege);
    }
    return *made;
}

// A student in the middle of the college, with the group he is in.
CardRequest middleStudent(AppState& app)
{
    const auto row = app.db().first("SELECT ID, IDG FROM SPSTUD ORDER BY ID LIMIT 1 OFFSET 5000");
    return {.TableNo = Table::Students,
            .CurrentRecordId = row->integer(u"ID"),
            .CurrentGroupId = row->integer(u"IDG")};
}

void openStudentCard(benchmark::State& state)
{
    AppState& app = college().state();
    const CardRequest request = middleStudent(app);
    for (auto _ : state) {
        student::StudentCardDialog card(app, request, &frdo::registerFills());
        card.show();
        QApplication::processEvents();
        if (!card.loaded() || card.editor().isModified())
            state.SkipWithError("the card did not open unchanged");
        card.hide();
    }
}
BENCHMARK(openStudentCard)->Unit(benchmark::kMillisecond);

// The same without widgets: what the group fill pays per student.
void loadStudent(benchmark::State& state)
{
    AppState& app = college().state();
    const CardRequest request = middleStudent(app);
    for (auto _ : state) {
        student::StudentEditor editor(app, request, &frdo::registerFills());
        if (!editor.load())
            state.SkipWithError("no student");
    }
}
BENCHMARK(loadStudent)->Unit(benchmark::kMillisecond);

void saveStudentCard(benchmark::State& state)
{
    AppState& app = college().state();
    student::StudentEditor editor(app, middleStudent(app), &frdo::registerFills());
    if (!editor.load())
        state.SkipWithError("no student");
    const int place = editor.field(student::TabSet::Personal, QStringLiteral("Место рождения"));
    int n = 0;
    for (auto _ : state) {
        editor.setValue(student::TabSet::Personal, place, QStringLiteral("г. Озёрск, %1").arg(++n));
        benchmark::DoNotOptimize(editor.write(false));
    }
}
BENCHMARK(saveStudentCard)->Unit(benchmark::kMillisecond);

void fillGroupOf25(benchmark::State& state)
{
    AppState& app = college().state();
    const qint64 group = middleStudent(app).CurrentGroupId;
    for (auto _ : state) {
        const frdo::GroupFillResult result = frdo::fillGroup(app, group, frdo::GroupTabs::All, true);
        if (result.filled != 25 || !result.failed.isEmpty())
            state.SkipWithError("the group was not filled");
    }
}
BENCHMARK(fillGroupOf25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return gv::bench::runBenchmarks<QApplication>(argc, argv);
}

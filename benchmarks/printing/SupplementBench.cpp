// Filling supplements of 60 lines against merely loading and storing their template: the filling
// step may cost at most as much again.
#include "printing/DocumentFill.h"
#include "printing/DocumentValues.h"
#include "printing/TemplateStore.h"

#include "BenchApp.h"
#include "College.h"
#include "platform/office/Suite.h"
#include "platform/office/TextDocument.h"
#include "platform/sql/Database.h"

#include <QCoreApplication>
#include <QDir>

#include "RunBenchmarks.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int documents = 25;

struct Setup
{
    Setup()
    {
        gv::bench::openCollege(app.state(), app.path(QStringLiteral("gv.mdb")), gv::bench::smallCollege);
        app.state().office = &suite;
        app.state().templatesFolder = QStringLiteral("Шаблоны");
        gv::printing::installTemplates(app.state());
        templatePath = QDir(gv::printing::templatesFolderPath(app.state()))
                           .filePath(QStringLiteral("Приложение к диплому.dot"));
        for (const auto& row : app.state().db().select("SELECT ID FROM SPSTUD ORDER BY ID LIMIT 25"))
            students.push_back(row.integer(u"ID"));
    }
    gv::bench::BenchApp app;
    gv::office::Suite suite;
    QString templatePath;
    std::vector<qint64> students;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void loadAndStoreTemplate(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
        for (int i = 0; i < documents; ++i) {
            gv::office::TextDocument document =
                gv::office::TextDocument::fromTemplate(s.suite, s.templatePath);
            document.save(s.app.path(QStringLiteral("plain.doc")));
            document.close();
        }
}
BENCHMARK(loadAndStoreTemplate)->Unit(benchmark::kMillisecond)->Iterations(1);

void fillSupplements(benchmark::State& state)
{
    Setup& s = setup();
    size_t lines = 0;
    for (auto _ : state)
        for (int i = 0; i < documents; ++i) {
            const qint64 student = s.students[static_cast<size_t>(i) % s.students.size()];
            const auto values = gv::printing::gatherValues(s.app.state().db(), student, 1, 0);
            lines = values.rowSets[0].rows.size();
            gv::printing::fillDocument(s.suite, s.templatePath, values, false,
                                       s.app.path(QStringLiteral("filled.doc")));
        }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(fillSupplements)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return gv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}

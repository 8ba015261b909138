// The output history of one field with 10,000 revenue lines, through the same launch layer and
// report form as the Reports tab: the query and filling, the layout, and the PDF writing. Each
// benchmark reports the process's peak resident memory so far (run one at a time for a figure
// of its own).
//
//   furrowbook-bench --benchmark_filter=OutputHistory

#include "LargeDatabase.h"
#include "data/EmbeddedConnection.h"
#include "data/MainDataModule.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportForm.h"
#include "reporting/ContextResolver.h"
#include "reporting/ReportDefinition.h"
#include "reporting/ReportRegistry.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

// The generator gives the field a second crop in one season: ten crops of a thousand lines.
constexpr int SeasonsOfTheField = 9;
constexpr int LinesPerCrop = 1000;

/** One business, farm and field with ten crops of a thousand revenue lines each. */
struct FieldOfLines
{
    FieldOfLines()
    {
        fb::bench::LargeDatabaseShape shape;
        shape.businesses = 1;
        shape.farmsPerBusiness = 1;
        shape.fieldsPerFarm = 1;
        shape.seasons = SeasonsOfTheField;
        shape.revenueLinesPerCrop = LinesPerCrop;
        shape.expenseLines = 1000;
        path = dir.filePath(QStringLiteral("field.db"));
        fb::bench::generateLargeDatabase(path, shape);
        fb::data::openEmbeddedForAdministration(*dm.FurrowbookConnection, path);
        context = fb::reporting::resolveLaunchContext(dm, {QString(), QStringLiteral("Business 1"),
                                                           QStringLiteral("Farm 1-1"),
                                                           QStringLiteral("Field 1"), QString()});
        report = fb::reporting::findReport(QStringLiteral("output-history"));
        form = report->makeForm();
    }

    QTemporaryDir dir;
    QString path;
    fb::data::TMainDataModule dm;
    fb::reporting::LaunchContext context;
    const fb::reporting::ReportDefinition* report = nullptr;
    std::unique_ptr<fb::report::ReportForm> form;
};

FieldOfLines& field()
{
    static FieldOfLines instance;
    return instance;
}

void reportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_OutputHistoryFill10000(benchmark::State& state)
{
    FieldOfLines& f = field();
    for (auto _ : state)
        f.report->fill(*f.form, f.dm, f.context);
    state.counters["rows"] = f.dm.ADOOutputHistory->recordCount();
    reportPeakMemory(state);
}

void BM_OutputHistoryLayout10000(benchmark::State& state)
{
    FieldOfLines& f = field();
    f.report->fill(*f.form, f.dm, f.context);
    int pages = 0;
    for (auto _ : state) {
        const fb::report::PageModel model = f.form->layout();
        pages = model.pageCount();
        benchmark::DoNotOptimize(model.pages.data());
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = f.dm.ADOOutputHistory->recordCount();
    reportPeakMemory(state);
}

void BM_OutputHistoryPdf10000(benchmark::State& state)
{
    FieldOfLines& f = field();
    f.report->fill(*f.form, f.dm, f.context);
    const fb::report::PageModel model = f.form->layout();
    const QString pdf = f.dir.filePath(QStringLiteral("history.pdf"));
    for (auto _ : state)
        fb::report::writePdf(model, pdf);
    state.counters["pages"] = model.pageCount();
    state.counters["pdf_kb"] = double(QFileInfo(pdf).size()) / 1024.0;
    reportPeakMemory(state);
}

BENCHMARK(BM_OutputHistoryFill10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputHistoryLayout10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputHistoryPdf10000)->Unit(benchmark::kMillisecond);

} // namespace

// A change of crop in the selection bar, made through the real main window on the large file
// with one tab visible. Each change is timed, then the statements it sent are run again
// straight on SQLite (every row and column read) and timed too. Counters: raw_ms, the SQLite
// time of those statements; ratio, the window's time over it; statements, the count a change
// sent. The window is driven only through its named controls, so whatever a tab does on a crop
// change is what is measured.
//
//   furrowbook-bench --benchmark_filter='BM_Reload|BM_CropChange'

#include "BenchWindow.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"

#include <QElapsedTimer>
#include <QTabWidget>

#include <benchmark/benchmark.h>
#include <functional>
#include <sys/resource.h>

namespace {

using fb::bench::pick;
using fb::shell::TMainForm2;

/** Changes between the sample field's two crops with the tab that showTab makes visible. */
void cropChanges(benchmark::State& state, const std::function<bool(TMainForm2&)>& showTab)
{
    const QStringList names = fb::bench::sampleNames();
    if (names.size() != 6 || names[5].isEmpty()) {
        state.SkipWithError("the file has no field with two crops in one season");
        return;
    }
    fb::bench::Window window;
    TMainForm2& form = window.form();
    // A crop first: a tab that acts on the crop (the Expenses tab's categories) needs one.
    if (!fb::bench::chooseSampleField(form, names) || !pick(form.CBSelectCrop, names[4]) ||
        !showTab(form)) {
        state.SkipWithError("the sample field or the tab could not be chosen");
        return;
    }
    fb::bench::RawSqlite raw;
    qint64 windowNs = 0;
    qint64 rawNs = 0;
    qint64 statements = 0;
    int change = 1;
    for (auto _ : state) {
        window.connection().clearStatementLog();
        QElapsedTimer timer;
        timer.start();
        pick(form.CBSelectCrop, names[4 + change++ % 2]);
        const qint64 elapsed = timer.nsecsElapsed();
        state.SetIterationTime(double(elapsed) / 1e9);
        windowNs += elapsed;
        const QList<fb::db::LoggedStatement> sent = window.connection().statementLog();
        statements += sent.size();
        rawNs += raw.run(sent);
    }
    if (!window.dialogs.shown.isEmpty())
        state.SkipWithError(window.dialogs.shown.join(u'\n').toStdString().c_str());
    else if (!raw.failures.isEmpty())
        state.SkipWithError(("SQLite refused: " + raw.failures.first()).toStdString().c_str());
    const double n = double(state.iterations());
    state.counters["statements"] = double(statements) / n;
    state.counters["raw_ms"] = double(rawNs) / n / 1e6;
    state.counters["ratio"] = rawNs > 0 ? double(windowNs) / double(rawNs) : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

/** Shows a tab as a click on its caption does. */
std::function<bool(TMainForm2&)> showing(QWidget* TMainForm2::*page)
{
    return [page](TMainForm2& form) {
        form.PageControlMain->setCurrentWidget(form.*page);
        return form.PageControlMain->currentWidget() == form.*page;
    };
}

/** The Expenses tab with one category, or all of them, chosen in its list. */
std::function<bool(TMainForm2&)> expensesOf(const QString& category)
{
    return [category](TMainForm2& form) {
        return showing(&TMainForm2::TabExpenses)(form) && pick(form.ComboBoxCatE, category);
    };
}

void BM_CropChangeExpensesAllCategories(benchmark::State& state)
{
    cropChanges(state, expensesOf(QStringLiteral("All Expenses")));
}

void BM_CropChangeRevenue(benchmark::State& state)
{
    cropChanges(state, showing(&TMainForm2::TabRevenue));
}

BENCHMARK(BM_CropChangeExpensesAllCategories)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CropChangeRevenue)->UseManualTime()->Unit(benchmark::kMillisecond);

/** Every tab's reload after a crop change, by the tab's caption. */
const bool reloads = [] {
    const std::pair<const char*, std::function<bool(TMainForm2&)>> tabs[] = {
        {"Home", showing(&TMainForm2::TabHome)},
        {"Setup", showing(&TMainForm2::TabSetup)},
        {"StoredCosts", showing(&TMainForm2::TabStoredCosts)},
        {"SprayDiary", showing(&TMainForm2::TabSprayDiary)},
        {"FertilizerDiary", showing(&TMainForm2::TabFertDiary)},
        {"Revenue", showing(&TMainForm2::TabRevenue)},
        {"Expenses", expensesOf(QStringLiteral("Fertiliser"))},
        {"ExpensesAllCategories", expensesOf(QStringLiteral("All Expenses"))},
        {"Reports", showing(&TMainForm2::TabReport)},
        {"Analysis", showing(&TMainForm2::TabSheetAnalysis)},
    };
    for (const auto& [name, show] : tabs) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Reload/") + name).c_str(),
            [show = show](benchmark::State& state) { cropChanges(state, show); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

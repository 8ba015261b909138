// Every user action that talks to the database, made through the real main window with each
// request the connection sends counted and delayed as a slow link would (0 ms, and 50 ms or
// FURROWBOOK_BENCH_SLOW_MS). The time is the action's wall time. Counters: round_trips, the
// requests it sent (statements, separate fetches, metadata and login look-ups); prescribed, the
// client's own statements among them (the statement log, whose texts the feature tests hold to
// the written ones); latency_ms.
//
//   furrowbook-bench --benchmark_filter=BM_SlowLink --benchmark_counters_tabular=true

#include "BenchWindow.h"
#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "shell/MainForm2.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using fb::bench::click;
using fb::bench::pick;
using fb::bench::Window;
using fb::shell::TMainForm2;

/** One step of a scenario; a measured one is a benchmark of its own. */
struct Step
{
    // Appended to the scenario's benchmark name, except when it is empty or the scenario has a
    // single step.
    std::string name;
    // Returns false when the action did not reach its expected state; the iteration number lets a
    // step vary the names it types and the items it picks.
    std::function<bool(Window&, int iteration)> run;
    // An unmeasured step still runs in every iteration but gets no benchmark of its own, so it can
    // set up or undo state for another step.
    bool measured = true;
};

/** What the window is brought to once, and the steps each iteration runs in order. */
struct Scenario
{
    // Forms the benchmark name "BM_SlowLink/<name>".
    std::string name;
    // Runs once per benchmark, before the iteration loop; a false result skips the benchmark.
    std::function<bool(Window&)> prepare;
    // Steps run in order on every iteration and undo each other, for example a Post followed by
    // its Delete, so each iteration starts from the same data.
    std::vector<Step> steps;
    /** Messages the action itself shows (a tab that says what it needs); any other fails. */
    QStringList ownTexts = {};
};

// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so 50 ms
// applies then and for any value that is not positive.
int slowLinkMs()
{
    const int ms = qEnvironmentVariableIntValue("FURROWBOOK_BENCH_SLOW_MS");
    return ms > 0 ? ms : 50;
}

// Divides the totals by the iteration count, clamped to at least 1 so a zero count cannot divide
// by zero; latency_ms echoes the benchmark's registered argument.
void report(benchmark::State& state, qint64 trips, qint64 statements)
{
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["round_trips"] = double(trips) / n;
    state.counters["prescribed"] = double(statements) / n;
    state.counters["latency_ms"] = double(state.range(0));
}

// Every shown text that is not one of the action's own messages fails the benchmark; removeAll
// drops every copy of an own text, and the remaining texts go into the error one per line.
void failOnShownTexts(benchmark::State& state, const Window& window,
                      const QStringList& ownTexts = {})
{
    QStringList unexpected = window.dialogs.shown;
    for (const QString& own : ownTexts)
        unexpected.removeAll(own);
    if (!unexpected.isEmpty())
        state.SkipWithError(unexpected.join(u'\n').toStdString().c_str());
}

// Makes one window for the whole benchmark; measured is the index of the only step that is
// delayed, timed and counted.
void runScenario(benchmark::State& state, const Scenario& scenario, std::size_t measured)
{
    const auto delay = std::chrono::milliseconds(state.range(0));
    Window window;
    window.form().show();
    QApplication::setActiveWindow(&window.form());
    // When preparation fails, any unexpected message is reported before the benchmark is skipped.
    if (!scenario.prepare(window)) {
        failOnShownTexts(state, window);
        state.SkipWithError(("could not prepare " + scenario.name).c_str());
        return;
    }
    qint64 trips = 0;
    qint64 statements = 0;
    int iteration = 0;
    for (auto _ : state) {
        // Every step runs on each iteration, but only the measured one gets the slow-link delay;
        // the others run at 0 ms, and their requests are never added to the totals.
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const bool timed = i == measured;
            // The statement log and the link's count are cleared before each step, so the totals
            // hold only the measured step's own requests.
            window.connection().clearStatementLog();
            window.link->reset();
            window.link->setDelay(timed ? delay : std::chrono::milliseconds(0));
            QElapsedTimer timer;
            timer.start();
            const bool ok = scenario.steps[i].run(window, iteration);
            if (timed) {
                // With UseManualTime, only the measured step's wall time counts as the iteration's
                // time.
                state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
                trips += window.link->count();
                statements += window.connection().statementLog().size();
            }
            // The delay goes back to 0 after every step, so work between steps and after the loop
            // never waits.
            window.link->setDelay(std::chrono::milliseconds(0));
            if (!ok) {
                failOnShownTexts(state, window, scenario.ownTexts);
                state.SkipWithError(("step failed: " + scenario.steps[i].name).c_str());
                return;
            }
        }
        // Counts completed passes; steps use it in names such as "Bench 3" and to choose which
        // item to pick.
        ++iteration;
    }
    failOnShownTexts(state, window, scenario.ownTexts);
    report(state, trips, statements);
}

// Start-up from the window's creation to the main window, logged in.
void BM_SlowLinkStartUp(benchmark::State& state)
{
    // A fresh window per iteration, created with Start::Later, so the whole start-up falls inside
    // the timer.
    qint64 trips = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        Window window(Window::Start::Later);
        window.link->setDelay(std::chrono::milliseconds(state.range(0)));
        QElapsedTimer timer;
        timer.start();
        window.startUp();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        window.link->setDelay(std::chrono::milliseconds(0));
        trips += window.link->count();
        statements += window.connection().statementLog().size();
        // Start-up passes only if the main window is visible and no message was shown at all;
        // there are no own texts here.
        if (!window.form().isVisible() || !window.dialogs.shown.isEmpty()) {
            failOnShownTexts(state, window);
            state.SkipWithError("start-up did not reach the main window");
            return;
        }
    }
    report(state, trips, statements);
}

// --- What the scenarios are made of ----------------------------------------------------------

const QStringList& names()
{
    // Computed once on first use; the scenarios pick index 2 in the farm list and index 4 in the
    // crop list.
    static const QStringList sample = fb::bench::sampleNames();
    return sample;
}

/** The sample crop chosen, with a tab shown. */
bool onSampleCrop(Window& w, QWidget* TMainForm2::*page)
{
    // Chooses the sample field, then the crop at index 4, and only then switches to the tab given
    // by the member pointer.
    TMainForm2& f = w.form();
    if (!fb::bench::chooseSampleField(f, names()) || !pick(f.CBSelectCrop, names()[4]))
        return false;
    f.PageControlMain->setCurrentWidget(f.*page);
    return true;
}

/** Types into a grid cell; the text goes in when the cell is left or the row stored. */
bool type(fb::ui::DbGrid* grid, const char* field, const QString& text)
{
    // Returns false when the grid has no column for the field; otherwise the text is typed into
    // the selected cell.
    if (!grid->setSelectedField(QLatin1String(field)))
        return false;
    QTest::keyClicks(grid, text);
    return true;
}

/** Clicks a cell, scrolled into view first as the user would. */
bool clickCell(fb::ui::DbGrid* grid, int row, const char* field)
{
    // Fails on a missing column or a negative row, so a -1 from rowOf ends the step with false.
    const fb::ui::DbGridColumn* column = grid->column(QLatin1String(field));
    if (!column || row < 0)
        return false;
    const QModelIndex at = grid->model()->index(row, column->index());
    grid->scrollTo(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    return true;
}

// Scans the grid's displayed rows for an exact text match; returns -1 when the column is missing
// or no row matches.
int rowOf(fb::ui::DbGrid* grid, const char* field, const QString& text)
{
    const fb::ui::DbGridColumn* column = grid->column(QLatin1String(field));
    for (int row = 0; column && row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, column->index()).data().toString() == text)
            return row;
    }
    return -1;
}

/** A step that changes a list to another of its items, and back on the next iteration. */
Step alternate(fb::ui::IdComboBox* TMainForm2::*list)
{
    // Shared by every copy of the step's function, so the pair found on the first call is kept for
    // all later iterations.
    auto items = std::make_shared<QStringList>();
    // Pairs the current text with the first other item; iteration 0 picks the other item and
    // iteration 1 the original, so every two iterations the list returns to where it began.
    return {"change", [list, items](Window& w, int iteration) {
                QComboBox* box = w.form().*list;
                if (items->isEmpty()) {
                    const QString now = box->currentText();
                    for (int i = 0; i < box->count(); ++i) {
                        if (box->itemText(i) != now) {
                            *items = {now, box->itemText(i)};
                            break;
                        }
                    }
                    // A list whose items all share the current text gives no pair, and the step
                    // fails.
                    if (items->isEmpty())
                        return false;
                }
                return pick(box, items->at((iteration + 1) % 2));
            }};
}

// Gives -1 for a closed dataset, which can never equal before + 1 or before - 1, so a dataset that
// closes fails the count check.
int lines(const fb::db::Dataset* ds)
{
    return ds->isActive() ? ds->recordCount() : -1;
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> all;

    // Each level of the selection bar changed with each tab visible.
    const std::pair<const char*, fb::ui::IdComboBox * TMainForm2::*> levels[] = {
        {"Season", &TMainForm2::CBSelectSeason}, {"Business", &TMainForm2::CBSelectBus},
        {"Farm", &TMainForm2::CBSelectFarm},     {"Field", &TMainForm2::CBSelectPaddock},
        {"Crop", &TMainForm2::CBSelectCrop},
    };
    // Nine tabs; with the five levels above this gives 45 single-step scenarios, named for example
    // "SeasonChange/Home" with no step suffix.
    const std::pair<const char*, QWidget * TMainForm2::*> tabs[] = {
        {"Home", &TMainForm2::TabHome},
        {"Setup", &TMainForm2::TabSetup},
        {"StoredCosts", &TMainForm2::TabStoredCosts},
        {"SprayDiary", &TMainForm2::TabSprayDiary},
        {"FertilizerDiary", &TMainForm2::TabFertDiary},
        {"Revenue", &TMainForm2::TabRevenue},
        {"Expenses", &TMainForm2::TabExpenses},
        {"Reports", &TMainForm2::TabReport},
        {"Analysis", &TMainForm2::TabSheetAnalysis},
    };
    // Each pair gets its own scenario: prepare shows the tab, and the single measured step
    // alternates that level's list.
    for (const auto& [level, list] : levels) {
        for (const auto& [tab, page] : tabs) {
            all.push_back({std::string(level) + "Change/" + tab,
                           [page = page](Window& w) {
                               if (!onSampleCrop(w, page))
                                   return false;
                               // The Expenses tab lists one category of the crop.
                               return page != &TMainForm2::TabExpenses ||
                                      pick(w.form().ComboBoxCatE, QStringLiteral("Fertiliser"));
                           },
                           {alternate(list)},
                           // Without a field the analysis has nothing to tabulate, and says so.
                           {QStringLiteral("Select or Create a paddock")}});
        }
    }

    // SetupFarm: Post appends a farm named after the iteration, ChooseAFarm (unmeasured) moves to
    // the sample farm, and Delete removes the posted farm by name.
    all.push_back({"SetupFarm",
                   [](Window& w) {
                       if (!onSampleCrop(w, &TMainForm2::TabSetup))
                           return false;
                       w.form().PageControlSetup->setCurrentWidget(w.form().TabFarm);
                       return true;
                   },
                   {{"Post",
                     [](Window& w, int i) {
                         TMainForm2& f = w.form();
                         if (!click(f.BtnFAppend) ||
                             !type(f.DBGridFarm, "FarmName", QStringLiteral("Bench %1").arg(i)))
                             return false;
                         // Return stores the row; the cancel that follows discards the new empty
                         // row that Return opens.
                         QTest::keyClick(f.DBGridFarm, Qt::Key_Return);
                         // Return opens the next new row: leave it as the user would.
                         w.dataModule().ADODataSetFarm->cancel();
                         return true;
                     }},
                    {"ChooseAFarm",
                     [](Window& w, int) { return pick(w.form().CBSelectFarm, names()[2]); }, false},
                    {"Delete", [](Window& w, int i) {
                         TMainForm2& f = w.form();
                         if (!w.dataModule().ADODataSetFarm->locate(
                                 QStringLiteral("FarmName"), QStringLiteral("Bench %1").arg(i)))
                             return false;
                         // Two yes answers are queued, and the step counts as done only when both
                         // have been used.
                         w.dialogs.yesAnswers = 2;
                         return click(f.BtnFDel) && w.dialogs.yesAnswers == 0;
                     }}}});

    // StoredCost: Insert adds a seed cost named after the iteration, Update changes its unit cost,
    // and Delete (unmeasured) removes it, so each iteration starts with no cost of that name.
    all.push_back({"StoredCost",
                   [](Window& w) {
                       return onSampleCrop(w, &TMainForm2::TabStoredCosts) &&
                              pick(w.form().ComboBoxExpCat, QStringLiteral("Seed"));
                   },
                   {{"Insert",
                     [](Window& w, int i) {
                         TMainForm2& f = w.form();
                         f.LabeledEditName->clear();
                         QTest::keyClicks(f.LabeledEditName,
                                          QStringLiteral("Bench seed %1").arg(i));
                         f.NumEditUnitCost->setFocus();
                         // Ctrl+A selects the edit's current text, so the typed amount replaces it
                         // instead of being added to it.
                         QTest::keyClick(f.NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(f.NumEditUnitCost, QStringLiteral("12.50"));
                         // One yes answer is queued for the submit's question; the step fails if
                         // it is not used.
                         w.dialogs.yesAnswers = 1;
                         return click(f.BtnSubmit) && w.dialogs.yesAnswers == 0;
                     }},
                    {"Update",
                     [](Window& w, int i) {
                         TMainForm2& f = w.form();
                         const QString name = QStringLiteral("Bench seed %1").arg(i);
                         if (!clickCell(f.DBGridStoredCosts,
                                        rowOf(f.DBGridStoredCosts, "ExpName", name), "ExpName"))
                             return false;
                         f.NumEditUnitCost->setFocus();
                         QTest::keyClick(f.NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(f.NumEditUnitCost, QStringLiteral("13.25"));
                         w.dialogs.yesAnswers = 1;
                         return click(f.BtnSubmit) && w.dialogs.yesAnswers == 0;
                     }},
                    {"Delete",
                     [](Window& w, int i) {
                         TMainForm2& f = w.form();
                         const QString name = QStringLiteral("Bench seed %1").arg(i);
                         if (!clickCell(f.DBGridStoredCosts,
                                        rowOf(f.DBGridStoredCosts, "ExpName", name), "ExpName"))
                             return false;
                         w.dialogs.yesAnswers = 1;
                         return click(f.BtnSCDel) && w.dialogs.yesAnswers == 0;
                     },
                     false}}});

    // ExpenseLine: on the Fertiliser category, Post adds a line and Delete removes it; each step
    // checks that the dataset's count moved by exactly one.
    all.push_back({"ExpenseLine",
                   [](Window& w) {
                       return onSampleCrop(w, &TMainForm2::TabExpenses) &&
                              pick(w.form().ComboBoxCatE, QStringLiteral("Fertiliser"));
                   },
                   {{"Post",
                     [](Window& w, int) {
                         TMainForm2& f = w.form();
                         fb::db::Dataset* ds = w.dataModule().ADODataSetCDExp;
                         // Taken before the click, so the step passes only if the dataset grows by
                         // exactly one line.
                         const int before = lines(ds);
                         return click(f.BtnNewExp) &&
                                type(f.DBGridExp, "ExpName", QStringLiteral("Bench urea")) &&
                                type(f.DBGridExp, "UnitCost", QStringLiteral("2")) &&
                                type(f.DBGridExp, "ExpQuantity", QStringLiteral("1")) &&
                                type(f.DBGridExp, "ExpPadSize", QStringLiteral("1")) &&
                                click(f.BtnESubmit) && lines(ds) == before + 1;
                     }},
                    {"Delete", [](Window& w, int) {
                         fb::db::Dataset* ds = w.dataModule().ADODataSetCDExp;
                         const int before = lines(ds);
                         if (!ds->locate(QStringLiteral("ExpName"), QStringLiteral("Bench urea")))
                             return false;
                         w.dialogs.yesAnswers = 1;
                         return click(w.form().BtnEDel) && lines(ds) == before - 1;
                     }}}});

    // RevenueLine: Post types only a yield and a unit cost, so the new line is named after the
    // crop, which is how Delete finds it.
    all.push_back({"RevenueLine",
                   [](Window& w) { return onSampleCrop(w, &TMainForm2::TabRevenue); },
                   {{"Post",
                     [](Window& w, int) {
                         TMainForm2& f = w.form();
                         fb::db::Dataset* ds = w.dataModule().ADODataSetRev;
                         const int before = lines(ds);
                         return click(f.BtnNewRev) &&
                                type(f.DBGridRev, "RevYield", QStringLiteral("3.2")) &&
                                type(f.DBGridRev, "UnitCost", QStringLiteral("305.50")) &&
                                click(f.BtnRSubmit) && lines(ds) == before + 1;
                     }},
                    {"Delete", [](Window& w, int) {
                         fb::db::Dataset* ds = w.dataModule().ADODataSetRev;
                         const int before = lines(ds);
                         // A new line is named after the crop; the file's are not.
                         if (!ds->locate(QStringLiteral("RevName"), names()[4]))
                             return false;
                         w.dialogs.yesAnswers = 1;
                         return click(w.form().BtnRDel) && lines(ds) == before - 1;
                     }}}});

    // FertilizerDiaryRow: the measured step posts a diary row, and the unmeasured Delete removes
    // it by name.
    all.push_back({"FertilizerDiaryRow",
                   [](Window& w) { return onSampleCrop(w, &TMainForm2::TabFertDiary); },
                   {{"PostWithItsExpenseLine",
                     [](Window& w, int) {
                         TMainForm2& f = w.form();
                         fb::db::Dataset* ds = w.dataModule().ADODataSetFert;
                         const int before = lines(ds);
                         return click(f.BtnFertEntry) &&
                                type(f.DBGridFert, "FertName", QStringLiteral("Bench MAP")) &&
                                type(f.DBGridFert, "FertRate", QStringLiteral("3")) &&
                                type(f.DBGridFert, "UnitCost", QStringLiteral("2.5")) &&
                                click(f.BtnFEnter) && lines(ds) == before + 1;
                     }},
                    {"Delete",
                     [](Window& w, int) {
                         fb::db::Dataset* ds = w.dataModule().ADODataSetFert;
                         const int before = lines(ds);
                         if (!ds->locate(QStringLiteral("FertName"), QStringLiteral("Bench MAP")))
                             return false;
                         w.dialogs.yesAnswers = 1;
                         return click(w.form().BtnFertDel) && lines(ds) == before - 1;
                     },
                     false}}});

    // The nine report launches, each from where its button is.
    const auto launch = [&all](const char* name, QWidget* TMainForm2::*page,
                               QPushButton* TMainForm2::*button, QComboBox* TMainForm2::*sort,
                               const char* sortText) {
        // Each launch becomes a one-step scenario; captures are by value except all, which the
        // lambda only appends to while scenarios() runs.
        all.push_back({std::string("ReportLaunch/") + name,
                       [page, sort, sortText](Window& w) {
                           if (!onSampleCrop(w, page))
                               return false;
                           // A null sort pointer means the launch has no sort box to set.
                           if (sort)
                               (w.form().*sort)->setEditText(QLatin1String(sortText));
                           return true;
                       },
                       {{"launch", [button](Window& w, int) {
                             // A launch passes only if the click succeeds and no message at all
                             // was shown.
                             return click(w.form().*button) && w.dialogs.shown.isEmpty();
                         }}}});
    };
    launch("FarmSummary", &TMainForm2::TabReport, &TMainForm2::BtnFarmReport, nullptr, "");
    launch("FieldHistory", &TMainForm2::TabReport, &TMainForm2::BtnFieldReport, nullptr, "");
    launch("OutputHistory", &TMainForm2::TabReport, &TMainForm2::BtnOutputReport, nullptr, "");
    launch("CropSummary", &TMainForm2::TabReport, &TMainForm2::BtnCropSummary, nullptr, "");
    launch("BusinessSummary", &TMainForm2::TabReport, &TMainForm2::BtnBusinessSummary, nullptr, "");
    launch("GrossMargin", &TMainForm2::TabReport, &TMainForm2::BitBtnReport, nullptr, "");
    // SprayDiary and SprayRecord use the same button; only the sort text sets them apart.
    launch("SprayDiary", &TMainForm2::TabSprayDiary, &TMainForm2::BtnSprayDiary,
           &TMainForm2::CBSort, "Date Sprayed");
    launch("SprayRecord", &TMainForm2::TabSprayDiary, &TMainForm2::BtnSprayDiary,
           &TMainForm2::CBSort, "Displayed Crop");
    launch("FertilizerDiary", &TMainForm2::TabFertDiary, &TMainForm2::BtnFertDiary,
           &TMainForm2::CBSortF, "Date Applied");

    // RefreshData and Reconnect each have one unnamed step, so their benchmark names carry no step
    // suffix.
    all.push_back({"RefreshData",
                   [](Window& w) {
                       return onSampleCrop(w, &TMainForm2::TabExpenses) &&
                              pick(w.form().ComboBoxCatE, QStringLiteral("Fertiliser"));
                   },
                   {{"", [](Window& w, int) {
                         w.form().RefreshDB->trigger();
                         return true;
                     }}}});
    all.push_back({"Reconnect",
                   [](Window& w) {
                       return onSampleCrop(w, &TMainForm2::TabExpenses) &&
                              pick(w.form().ComboBoxCatE, QStringLiteral("Fertiliser"));
                   },
                   {{"", [](Window& w, int) {
                         w.form().Reconnect1->trigger();
                         // Reconnect passes only if the connection is open again after the action.
                         return w.connection().isOpen();
                     }}}});
    return all;
}

// Runs during static initialisation, so every benchmark is registered before the benchmark library
// reads its filters.
const bool registered = [] {
    const int slow = slowLinkMs();
    // Each benchmark is registered twice, at 0 ms and at the slow delay, with 2 iterations when
    // delayed and 5 otherwise.
    for (int latency : {0, slow}) {
        benchmark::RegisterBenchmark("BM_SlowLink/StartUp", BM_SlowLinkStartUp)
            ->Arg(latency)
            ->ArgName("latency_ms")
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(latency > 0 ? 2 : 5);
    }
    // Static so the scenarios outlive registration: the registered lambdas hold references into
    // this vector.
    static const std::vector<Scenario> all = scenarios();
    for (const Scenario& scenario : all) {
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            if (!step.measured)
                continue;
            // For example "BM_SlowLink/StoredCost/Insert", or "BM_SlowLink/RefreshData" for a
            // scenario with a single step.
            const std::string name =
                "BM_SlowLink/" + scenario.name +
                (step.name.empty() || scenario.steps.size() == 1 ? std::string() : "/" + step.name);
            // The index i, not the step, is captured, so runScenario times that step while running
            // all the others around it.
            for (int latency : {0, slow}) {
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [&scenario, i](benchmark::State& state) { runScenario(state, scenario, i); })
                    ->Arg(latency)
                    ->ArgName("latency_ms")
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(latency > 0 ? 2 : 5);
            }
        }
    }
    // The value itself is unused; it only forces the lambda to run.
    return true;
}();

} // namespace

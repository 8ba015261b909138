// A grid bound to 100,000 expense lines, opened and scrolled from top to bottom in two hundred
// stops. Counter round_trips: the requests the connection sent for it (one: the rows are the
// dataset's, read once, never a query per row); peak_rss_mb, the process's peak so far.
//
//   furrowbook-bench --benchmark_filter=Grid

#include "LargeDatabase.h"
#include "data/EmbeddedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SlowLink.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int Rows = 100000;

void BM_Grid100000RowsOpenAndScroll(benchmark::State& state)
{
    fb::db::Connection connection;
    fb::data::openEmbedded(connection, fb::bench::benchFile().path, QStringLiteral("bench"),
                           QStringLiteral("bench"));
    auto link = std::make_shared<fb::db::SlowLink>();
    connection.setRoundTripObserver(link);
    fb::db::Dataset lines(&connection, QStringLiteral("ADOLines"));
    lines.setCommandText(
        QStringLiteral("select * from agr.Expenses order by ExpenseID limit %1").arg(Rows));
    fb::ui::DbGrid grid;
    grid.resize(900, 600);
    for (const char* field : {"ExpName", "ExpDate", "ExpQuantity", "UnitCost", "Expenses"})
        grid.addColumn(QLatin1String(field), QLatin1String(field), 120);
    grid.show();
    long trips = 0;
    int rows = 0;
    for (auto _ : state) {
        link->reset();
        lines.close();
        grid.setDataset(&lines);
        lines.open();
        QApplication::processEvents();
        QScrollBar* bar = grid.verticalScrollBar();
        // Two hundred stops from top to bottom, each painted as the user would see it.
        const int step = std::max(1, bar->maximum() / 200);
        for (int at = 0; at <= bar->maximum(); at += step) {
            bar->setValue(at);
            grid.viewport()->repaint();
        }
        trips += link->count();
        rows = grid.model()->rowCount();
    }
    if (rows == 0)
        state.SkipWithError("the grid shows no rows");
    state.counters["rows"] = rows;
    state.counters["round_trips"] = double(trips) / double(state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_Grid100000RowsOpenAndScroll)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

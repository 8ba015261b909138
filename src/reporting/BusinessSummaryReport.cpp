/*
 * Defines the business summary report: year, revenue, expenses and gross profit columns under a
 * line chart, plus its launch definition. The chart is not built in the constructor. The
 * beforeLayout hook builds it from the report's current dataset, so it shows the rows the dataset
 * holds when layout begins.
 */
#include "reporting/BusinessSummaryReport.h"

#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/ChartElement.h"
#include "platform/rtl/DisplayFormat.h"
#include "reporting/DatasetReport.h"

namespace fb::reporting {

namespace {

/** Pixels at 96 dpi. */
constexpr double ChartHeight = 250;

} // namespace

TBusinessSummary::TBusinessSummary(QObject* parent)
    : StandardReport(
          QStringLiteral("BusinessSummary"),
          {QStringLiteral("Business Summary Report"), QColor(0, 128, 128), QColor(128, 128, 0)},
          parent)
{
    addTextColumn(QStringLiteral("Year"), QStringLiteral("HarvestYear"), 6, 150);
    addNumberColumn(QStringLiteral("Revenue"), QStringLiteral("Total Revenue"), 230);
    addNumberColumn(QStringLiteral("Expenses"), QStringLiteral("Total Expenses"), 370);
    addNumberColumn(QStringLiteral("Gross Profit"), QStringLiteral("Gross Profit"), 520);
    // ChartHeight is in pixels at 96 dpi. The element is kept in QRChart so the hook below can
    // hand it a chart.
    QRChart = addTitleChart(ChartHeight);
    // Deferring to beforeLayout lets seasonsChart read a dataset attached after construction.
    beforeLayout = [this] { QRChart->setChart(seasonsChart()); };
}

report::Chart TBusinessSummary::seasonsChart() const
{
    report::Chart chart;
    chart.kind = report::Chart::Kind::Lines;
    chart.yTitle = QStringLiteral("$");
    // Tick labels use whole dollars with thousands separators, so 12345.6 is labelled $12,346.
    chart.yTickText = [](double value) { return formatFloat(u"$#,##0", value); };
    // The series order must match figures below, because each value is appended to chart.series[i]
    // by position.
    chart.series = {report::chartSeries(QStringLiteral("Revenue"), QColor(46, 125, 50)),
                    report::chartSeries(QStringLiteral("Expenses"), QColor(198, 40, 40)),
                    report::chartSeries(QStringLiteral("Gross profit"), QColor(21, 101, 192))};
    db::Dataset* seasons = dataset();
    // With no dataset, or a closed one, the chart keeps its three series but has no categories or
    // points.
    if (!seasons || !seasons->isActive())
        return chart;
    const std::array<const char*, 3> figures{"Total Revenue", "Total Expenses", "Gross Profit"};
    // Each row adds one category, its harvest year, and one point to each series. The loop moves
    // the dataset's cursor from the first row to eof.
    for (seasons->first(); !seasons->eof(); seasons->next()) {
        chart.categories << seasons->fieldByName(QStringLiteral("HarvestYear"))->asString();
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const db::Field* field = seasons->fieldByName(QLatin1String(figures[i]));
            // A null figure becomes an empty optional, a gap in that line rather than a zero.
            chart.series[i].values.push_back(
                field->isNull() ? std::nullopt
                                : std::optional<double>(field->asMoney().toDouble()));
        }
    }
    return chart;
}

ReportDefinition businessSummaryReport()
{
    // Needs a business, then a season, with that message when either is missing. Both dataset
    // parameters take the business id, and the context label shows only the business text.
    return datasetReport({QStringLiteral("business-summary"),
                          QStringLiteral("TBusinessSummary"),
                          [] { return std::make_unique<TBusinessSummary>(); },
                          {Level::Business, Level::Season},
                          QStringLiteral("Please select a Year and a Business"),
                          &data::TMainDataModule::ADOBusinessSummary,
                          {Level::Business, Level::Business},
                          {Level::Business}});
}

} // namespace fb::reporting

/*
 * Turns a sensitivity table into a line chart and picks each table cell's shade. Chart x positions
 * and labels come from the yields, and each price column becomes one series. A break-even marker
 * is added only for a non-zero price.
 */
#include "finance/SensitivityChart.h"

#include "platform/rtl/DisplayFormat.h"

#include <algorithm>

namespace fb::finance {

namespace {

// From two steps down to two steps up; the recorded price in the middle, drawn heavier.
const std::array<QColor, 5> PriceColours{QColor(106, 27, 154), QColor(21, 101, 192),
                                         QColor(46, 125, 50), QColor(239, 108, 0),
                                         QColor(198, 40, 40)};
const QColor Loss(229, 57, 53);
const QColor Profit(67, 160, 71);
/** The most a shade moves from white towards its colour. */
constexpr double Deepest = 0.55;

} // namespace

report::Chart sensitivityChart(const SensitivityTable& table, Money price, Money expensesPerHectare)
{
    report::Chart chart;
    chart.kind = report::Chart::Kind::Lines;
    chart.yTitle = QStringLiteral("Gross margin $/ha");
    chart.xTitle = QStringLiteral("Yield (t/ha)");
    chart.yTickText = [](double value) { return formatFloat(u"$#,##0", value); };
    for (std::size_t j = 0; j < table.yields.size(); ++j) {
        chart.xs.push_back(table.yields[j]);
        chart.categories << table.yieldTexts[j];
    }
    for (std::size_t i = 0; i < table.prices.size(); ++i) {
        // Index 2 is the unscaled recorded price, so its line is drawn heavier than the other
        // four.
        report::ChartSeries series = report::chartSeries(sensitivityPriceCaption(table.prices[i]),
                                                         PriceColours[i], i == 2 ? 0.7 : 0.4);
        for (std::size_t j = 0; j < table.yields.size(); ++j)
            series.values.push_back(double(table.body[j][i]));
        chart.series.push_back(std::move(series));
    }
    // A zero price gives no break-even yield to divide out, so the chart gets no marker.
    if (price != Money()) {
        try {
            const double breakEven = breakEvenYield(expensesPerHectare, price);
            chart.markers.push_back({breakEven, QStringLiteral("Break-even %1 t/ha at %2")
                                                    .arg(formatFloat(u"0.00", breakEven),
                                                         sensitivityPriceCaption(price))});
        } catch (const MoneyOverflow&) {
            // No yield a chart could show pays for them; the table says as much.
        }
    }
    return chart;
}

QColor sensitivityShade(std::int64_t margin, std::int64_t furthest)
{
    if (margin == 0 || furthest == 0)
        return Qt::white;
    // For example, a margin of -50 with furthest 200 gives 0.55 × 0.25 = 0.1375 towards the loss
    // colour; the depth stops at 0.55 once the margin's size reaches furthest.
    const double depth =
        Deepest * std::min(1.0, double(margin < 0 ? -margin : margin) / double(furthest));
    const QColor& towards = margin < 0 ? Loss : Profit;
    // Each channel moves from 255 towards the target and is rounded; red 229 at depth 0.1375 gives
    // 255 − 3.575, which becomes 251.
    const auto blend = [depth](int to) { return int(255 + (to - 255) * depth + 0.5); };
    return QColor(blend(towards.red()), blend(towards.green()), blend(towards.blue()));
}

} // namespace fb::finance

// The chart geometry: what a chart puts on a page, as the preview, the printer and the PDF
// paint it.

#include "platform/report/Chart.h"

#include "platform/report/PageModel.h"
#include "platform/report/TextMeasure.h"

#include <QGuiApplication>

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace fb::report;

// The three series colours are distinct, so that barsOf can pick out each series' bars from all
// the page fills by exact colour.
const QColor Revenue(46, 125, 50);
const QColor Expenses(198, 40, 40);
const QColor Margin(21, 101, 192);

/** The bars of one colour, in the order drawn; legend swatches (2.5 mm squares) left out. */
std::vector<QRectF> barsOf(const Page& page, const QColor& colour)
{
    std::vector<QRectF> bars;
    for (const FillItem& fill : page.fills) {
        // Any fill that is exactly 2.5 by 2.5 is taken for a legend swatch, so a bar of exactly
        // that size would be dropped as well.
        const bool swatch =
            std::abs(fill.rect.width() - 2.5) < 1e-9 && std::abs(fill.rect.height() - 2.5) < 1e-9;
        if (fill.color == colour && !swatch)
            bars.push_back(fill.rect);
    }
    return bars;
}

// Builds a bar chart of three series over the given number of groups: revenue 600 + 10g, expenses
// 200 + 5g, and their difference. For g = 1 these are 610, 205 and 405.
Chart barChart(int groups)
{
    Chart chart;
    chart.kind = Chart::Kind::Bars;
    chart.series = {chartSeries(QStringLiteral("Revenue/ha"), Revenue),
                    chartSeries(QStringLiteral("Expenses/ha"), Expenses),
                    chartSeries(QStringLiteral("Gross margin/ha"), Margin)};
    for (int g = 0; g < groups; ++g) {
        // Each label has two lines, and the test below expects each line as a separate text on the
        // page.
        chart.categories << QStringLiteral("Field %1\nWheat").arg(g + 1);
        const double revenue = 600 + 10 * g;
        const double expenses = 200 + 5 * g;
        chart.series[0].values.push_back(revenue);
        chart.series[1].values.push_back(expenses);
        chart.series[2].values.push_back(revenue - expenses);
        for (ChartSeries& series : chart.series)
            series.valueTexts << QString::number(*series.values.back());
    }
    return chart;
}

TEST(ChartTest, BarsStandOnZeroAsTallAsTheirFiguresAndAGapWhereOneIsLeftOut)
{
    // Before the changes below the second group holds 610, 205 and 405.
    Chart chart = barChart(2);
    // The second group: a loss, and no expenses bar.
    chart.series[1].values[1] = std::nullopt;
    chart.series[1].valueTexts[1].clear();
    chart.series[2].values[1] = -100.0;
    chart.series[2].valueTexts[1] = QStringLiteral("-100");

    Page page;
    TextMeasure measure;
    const std::vector<ChartFrame> frames =
        drawChart(chart, QRectF(20, 30, 170, 80), page, measure, QStringLiteral("Title"));
    ASSERT_EQ(frames.size(), 1u);
    const ChartFrame& frame = frames[0];
    EXPECT_TRUE(QRectF(20, 30, 170, 80).contains(frame.plot));
    // Any x will do here, because only the height of the zero line is wanted.
    const double zero = frame.at(0, 0).y();

    const std::vector<QRectF> revenue = barsOf(page, Revenue);
    const std::vector<QRectF> expenses = barsOf(page, Expenses);
    const std::vector<QRectF> margin = barsOf(page, Margin);
    ASSERT_EQ(revenue.size(), 2u);
    ASSERT_EQ(expenses.size(), 1u);
    ASSERT_EQ(margin.size(), 2u);
    // Millimetres per dollar, the same for every bar.
    const double scale = revenue[0].height() / 600;
    EXPECT_GT(scale, 0);
    EXPECT_NEAR(revenue[1].height(), 610 * scale, 1e-9);
    EXPECT_NEAR(expenses[0].height(), 200 * scale, 1e-9);
    EXPECT_NEAR(margin[0].height(), 400 * scale, 1e-9);
    EXPECT_NEAR(margin[1].height(), 100 * scale, 1e-9);
    for (const QRectF& bar : {revenue[0], revenue[1], expenses[0], margin[0]})
        EXPECT_NEAR(bar.bottom(), zero, 1e-9);
    EXPECT_NEAR(margin[1].top(), zero, 1e-9); // the loss hangs below the line
    // Each group's bars side by side over its label, the first group left of the second.
    EXPECT_LT(revenue[0].right(), expenses[0].left() + 1e-9);
    EXPECT_LT(expenses[0].right(), margin[0].left() + 1e-9);
    // There is no tolerance here, because a real gap must separate the groups.
    EXPECT_LT(margin[0].right(), revenue[1].left());

    QStringList texts = page.textStrings();
    // Category labels appear split at the newline, as "Field 1" and "Wheat".
    for (const char* shown : {"600", "200", "400", "610", "-100", "Field 1", "Wheat", "Field 2",
                              "Revenue/ha", "Expenses/ha", "Gross margin/ha"})
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown;
    for (const TextItem& text : page.texts)
        EXPECT_EQ(text.band, QStringLiteral("Title"));
    // The line at zero runs across the plot.
    bool zeroLine = false;
    // The line must run exactly from the left edge to the right edge of the plot at the zero
    // height.
    for (const LineItem& line : page.lines)
        zeroLine |= std::abs(line.from.y() - zero) < 1e-9 && std::abs(line.to.y() - zero) < 1e-9 &&
                    std::abs(line.from.x() - frame.plot.left()) < 1e-9 &&
                    std::abs(line.to.x() - frame.plot.right()) < 1e-9;
    EXPECT_TRUE(zeroLine);
}

TEST(ChartTest, ManyGroupsMakeRowsOnOneScale)
{
    Chart chart = barChart(20);
    // Twenty groups at seven per row give rows of 7, 7 and 6, so three rows.
    chart.groupsPerRow = 7;
    EXPECT_EQ(chartRows(chart), 3);
    Page page;
    TextMeasure measure;
    const std::vector<ChartFrame> frames =
        drawChart(chart, QRectF(10, 10, 270, 150), page, measure);
    ASSERT_EQ(frames.size(), 3u);
    // Rows are stacked downwards without overlapping.
    EXPECT_LT(frames[0].plot.bottom(), frames[1].plot.top());
    EXPECT_LT(frames[1].plot.bottom(), frames[2].plot.top());
    const std::vector<QRectF> revenue = barsOf(page, Revenue);
    ASSERT_EQ(revenue.size(), 20u);
    EXPECT_EQ(barsOf(page, Expenses).size(), 20u);
    EXPECT_EQ(barsOf(page, Margin).size(), 20u);
    // The same dollars are the same height on every row: 600 + 10 g.
    const double scale = revenue[0].height() / 600;
    for (int g = 0; g < 20; ++g) {
        EXPECT_NEAR(revenue[std::size_t(g)].height(), (600 + 10 * g) * scale, 1e-9) << g;
        // With seven groups per row, group 13 falls in frame 13 / 7 = 1, the second row.
        const ChartFrame& frame = frames[std::size_t(g / 7)];
        // The bars are allowed a 1e-9 tolerance against rounding at the plot edges.
        EXPECT_TRUE(frame.plot.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(revenue[std::size_t(g)]))
            << g;
    }
}

TEST(ChartTest, LinesRunThroughTheirPointsAndAMarkCrossesThePlot)
{
    Chart chart;
    chart.kind = Chart::Kind::Lines;
    // The horizontal axis uses these numbers, and the category texts are only labels for them.
    chart.xs = {2.56, 3.2, 4, 4.8, 5.76};
    chart.categories = {"2.56", "3.20", "4.00", "4.80", "5.76"};
    chart.series = {chartSeries(QStringLiteral("$270.75"), Revenue),
                    chartSeries(QStringLiteral("$300.00"), Margin, 0.7)};
    chart.series[0].values = {93.0, 266.0, 483.0, 700.0, 960.0};
    chart.series[1].values = {168.0, 360.0, 600.0, 840.0, 1128.0};
    chart.markers = {{2.0, QStringLiteral("Break-even 2.00 t/ha")},
                     {3.5, QStringLiteral("Within")}};

    Page page;
    TextMeasure measure;
    const std::vector<ChartFrame> frames = drawChart(chart, QRectF(0, 0, 160, 90), page, measure);
    ASSERT_EQ(frames.size(), 1u);
    const ChartFrame& frame = frames[0];
    // The x range runs exactly from the first to the last x, 2.56 to 5.76, so the end points sit
    // on the plot edges.
    EXPECT_EQ(frame.xFrom, 2.56);
    EXPECT_EQ(frame.xTo, 5.76);
    // The y range reaches down to 0 and up to the highest value, 1128.
    EXPECT_LE(frame.yFrom, 0);
    EXPECT_GE(frame.yTo, 1128);
    ASSERT_EQ(page.polylines.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        ASSERT_EQ(page.polylines[s].points.size(), 5u);
        EXPECT_EQ(page.polylines[s].color, chart.series[s].color);
        for (std::size_t i = 0; i < 5; ++i) {
            // Every point must land where the frame maps its x and value.
            const QPointF expected = frame.at(chart.xs[i], *chart.series[s].values[i]);
            EXPECT_NEAR(page.polylines[s].points[i].x(), expected.x(), 1e-9);
            EXPECT_NEAR(page.polylines[s].points[i].y(), expected.y(), 1e-9);
        }
    }
    EXPECT_EQ(page.polylines[1].width, 0.7);
    EXPECT_NEAR(page.polylines[0].points.front().x(), frame.plot.left(), 1e-9);
    EXPECT_NEAR(page.polylines[0].points.back().x(), frame.plot.right(), 1e-9);

    // The mark within the range is a line from the top of the plot to its foot; the one beyond
    // it is said in words only.
    const double x = frame.at(3.5, 0).x();
    int marks = 0;
    for (const LineItem& line : page.lines)
        marks += std::abs(line.from.x() - x) < 1e-9 && std::abs(line.to.x() - x) < 1e-9 &&
                 std::abs(line.from.y() - frame.plot.top()) < 1e-9 &&
                 std::abs(line.to.y() - frame.plot.bottom()) < 1e-9;
    EXPECT_EQ(marks, 1);
    const QStringList texts = page.textStrings();
    EXPECT_TRUE(texts.contains(QStringLiteral("Break-even 2.00 t/ha")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Within")));
    // Category texts label the x positions of a line chart too.
    EXPECT_TRUE(texts.contains(QStringLiteral("4.80")));
}

TEST(ChartTest, FiguresThatAreNoNumbersDrawNothingWrong)
{
    Chart chart = barChart(1);
    // The revenue becomes NaN and the expenses become infinite. The margin keeps the 400 that
    // barChart computed earlier, so it is the only series left with a drawable figure.
    chart.series[0].values[0] = std::nan("");
    chart.series[1].values[0] = HUGE_VAL;
    Page page;
    TextMeasure measure;
    const std::vector<ChartFrame> frames = drawChart(chart, QRectF(0, 0, 100, 60), page, measure);
    ASSERT_EQ(frames.size(), 1u);
    // Values that are not finite must not stretch the axis, so only the finite 400 sets its range.
    EXPECT_TRUE(std::isfinite(frames[0].yTo));
    EXPECT_TRUE(barsOf(page, Revenue).empty());
    EXPECT_TRUE(barsOf(page, Expenses).empty());
    EXPECT_EQ(barsOf(page, Margin).size(), 1u);
    // No fill may carry a coordinate that is not finite, not even a legend swatch.
    for (const FillItem& fill : page.fills) {
        EXPECT_TRUE(std::isfinite(fill.rect.top()) && std::isfinite(fill.rect.height()));
    }
}

} // namespace

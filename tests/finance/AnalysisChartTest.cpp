// The sensitivity table's shades and the chart beside it, as a grower sees them.

#include "AnalysisFixture.h"
#include "platform/preview/ChartView.h"

namespace fb::test {
namespace {

class AnalysisChartTest : public AnalysisFixture
{
protected:
    QColor shadeOf(int row, int column) const
    {
        return f().StringGridSens->item(row, column)->background().color();
    }
};

TEST_F(AnalysisChartTest, CellsAreShadedByMarginAndTheChartsLinesRunThroughThem)
{
    // Price 300.00, yield 4.0, 600.00 of expenses per hectare: margins from 93 to 1305.
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    storeExpenses(Wheat, "7500");
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    EXPECT_FALSE(f().ChartSens->hasChart());
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(gridText(1, 1), QStringLiteral("93"));
    ASSERT_EQ(gridText(5, 5), QStringLiteral("1305"));

    // All profits: greens, the deepest at the largest margin, the text dark on every shade.
    const QColor small = shadeOf(1, 1);
    const QColor large = shadeOf(5, 5);
    EXPECT_GT(small.green(), small.red());
    EXPECT_GT(large.green(), large.red());
    EXPECT_LT(large.lightness(), small.lightness());
    EXPECT_GT(large.lightness(), 140);
    EXPECT_EQ(f().StringGridSens->item(5, 5)->foreground().color(), QColor(Qt::black));
    // The headers keep their own look.
    EXPECT_EQ(f().StringGridSens->item(0, 1)->background(),
              f().StringGridSens->item(0, 0)->background());

    // Five lines, named by the price headers, each through its column's five cells.
    f().ChartSens->resize(640, 320);
    std::vector<report::ChartFrame> frames;
    const report::Page page = f().ChartSens->chartPage(&frames);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(page.polylines.size(), 5u);
    const QStringList texts = page.textStrings();
    for (int column = 1; column <= 5; ++column) {
        EXPECT_TRUE(texts.contains(gridText(0, column))) << column;
        const report::PolylineItem& line = page.polylines[std::size_t(column - 1)];
        ASSERT_EQ(line.points.size(), 5u);
        for (int row = 1; row <= 5; ++row) {
            const QPointF cell =
                frames[0].at(gridText(row, 0).toDouble(), gridText(row, column).toDouble());
            EXPECT_NEAR(line.points[std::size_t(row - 1)].x(), cell.x(), 1e-9);
            EXPECT_NEAR(line.points[std::size_t(row - 1)].y(), cell.y(), 1e-9);
        }
    }
    // The yields' range across, the break-even yield at the recorded price marked.
    EXPECT_EQ(frames[0].xFrom, 2.56);
    EXPECT_EQ(frames[0].xTo, 5.76);
    EXPECT_TRUE(texts.contains(QStringLiteral("Break-even 2.00 t/ha at $300.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Yield (t/ha)")));

    // A table that cannot be built empties the chart with the same reason.
    typeInto(f().CBPercentYield, QStringLiteral("."));
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_FALSE(f().ChartSens->hasChart());
    EXPECT_FALSE(f().LabelSensStatus->text().isEmpty());
    EXPECT_EQ(f().ChartSens->reason(), f().LabelSensStatus->text());
    EXPECT_EQ(f().StringGridSens->item(5, 5)->background(), QBrush());
}

TEST_F(AnalysisChartTest, LossesAreRedAndBreakEvenIsWhite)
{
    // Price 100.00, yield 2.0, 200.00 per hectare of expenses: the centre breaks even.
    storeRevenue(Wheat, QStringLiteral("Grain"), "2.0", "100");
    storeExpenses(Wheat, "2500");
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    ASSERT_EQ(gridText(3, 3), QStringLiteral("0"));
    EXPECT_EQ(shadeOf(3, 3), QColor(Qt::white));
    const int loss = gridText(1, 1).toInt();
    ASSERT_LT(loss, 0);
    const QColor red = shadeOf(1, 1);
    EXPECT_GT(red.red(), red.green());
    const QColor milder = shadeOf(2, 2);
    ASSERT_LT(gridText(2, 2).toInt(), 0);
    EXPECT_GT(milder.lightness(), red.lightness());
    EXPECT_GT(shadeOf(5, 5).green(), shadeOf(5, 5).red());
    EXPECT_TRUE(f().ChartSens->chartPage().textStrings().contains(
        QStringLiteral("Break-even 2.00 t/ha at $100.00")));
}

} // namespace
} // namespace fb::test

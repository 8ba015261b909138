// The Season Overview and the Business Summary's chart, launched from the Reports tab.

#include "ReportsFixture.h"
#include "platform/rtl/Money.h"

#include <cmath>

namespace fb::test {
namespace {

// Chart fill colours; barsOf matches fills by exact colour equality.
const QColor RevenueBars(46, 125, 50);
const QColor ExpenseBars(198, 40, 40);
const QColor MarginBars(21, 101, 192);

// The Season Overview's expected column captions, in order; the three per-hectare columns come
// last.
const QStringList Header{"Field",        "Crop",       "Area",        "Revenue",        "Expenses",
                         "Gross Margin", "Revenue/Ha", "Expenses/Ha", "Gross Margin/Ha"};

// Fixture that seeds extra farms before the program starts. It launches the Season Overview for a
// season and farm and picks chart bars out of a page's fills by colour.
class SeasonOverviewTest : public ReportsFixture
{
protected:
    /** Three farms of the demonstration business in 2007-08 beside the demonstration's own. */
    void beforeStart() override
    {
        // One crop.
        rawExec(QStringLiteral(
            "INSERT INTO Farm (FarmId, FarmName, BusId) VALUES (50, 'Solo Block', 1)"));
        // Gives 500, 200 and 300 dollars per hectare for revenue, expenses and margin.
        addCrop(50, 500, QStringLiteral("Only Field"), QStringLiteral("Wheat"), 10, 5000, 2000);
        // A crop of 0 ha beside one that has an area.
        rawExec(QStringLiteral(
            "INSERT INTO Farm (FarmId, FarmName, BusId) VALUES (51, 'Odd Block', 1)"));
        // A 0 ha crop has no per-hectare figures, so it should get blank cells and no bars.
        addCrop(51, 510, QStringLiteral("Dry Corner"), QStringLiteral("Lupins"), 0, 300, 100);
        addCrop(51, 511, QStringLiteral("Creek"), QStringLiteral("Oats"), 20, 4000, 1000);
        // Twenty crops.
        rawExec(QStringLiteral(
            "INSERT INTO Farm (FarmId, FarmName, BusId) VALUES (52, 'Big Block', 1)"));
        // Fields are named Field 01 to Field 20 with areas 6 to 25 ha, 310 ha in all. Revenue is
        // 1000 i and expenses 400 i, so the totals are 210000 and 84000.
        for (int i = 1; i <= 20; ++i)
            addCrop(52, 520 + i, QStringLiteral("Field %1").arg(i, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Barley"), 5 + i, 1000 * i, 400 * i);
    }

    /** A field with one crop of the area given in 2007-08, one revenue and one expense line. */
    void addCrop(int farm, int id, const QString& field, const QString& crop, double area,
                 int revenue, int expenses)
    {
        // Names go inside single quotes in the SQL text, so they must not contain a quote
        // character.
        rawExec(QStringLiteral("INSERT INTO Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                               "VALUES (%1, '%2', %3, %4)")
                    .arg(id)
                    .arg(field)
                    .arg(area)
                    .arg(farm));
        // The crop reuses the id as both CropId and PaddockId, so each field holds one crop. Year
        // 8 is the year these tests treat as 2007-08.
        rawExec(QStringLiteral("INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                               "VALUES (%1, '%2', 8, %1, %3)")
                    .arg(id)
                    .arg(crop)
                    .arg(area));
        rawExec(QStringLiteral("INSERT INTO Revenue (RevName, Revenue, PaddockId, YearId, CropId) "
                               "VALUES ('Grain', %1, %2, 8, %2)")
                    .arg(revenue)
                    .arg(id));
        // arg fills the lowest-numbered placeholder first, so the expenses go into %1 and the id
        // into both %2 places.
        rawExec(QStringLiteral("INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, Expenses, "
                               "YearId, CropId) VALUES (1, %2, 'Seed', %1, 8, %2)")
                    .arg(expenses)
                    .arg(id));
    }

    // choose also picks the demonstration business if none is selected. The launch is expected to
    // show no dialog and exactly one preview, and the last preview is returned.
    report::PageModel overviewOf(const QString& farm)
    {
        choose(QStringLiteral("2007-08"), farm);
        click(f().BtnSeasonOverview);
        EXPECT_EQ(dialogs.shown().size(), 0);
        EXPECT_EQ(preview.count(), 1);
        return preview.last();
    }

    /** The bars of one colour on a page, legend swatches (2.5 mm squares) left out. */
    static std::vector<QRectF> barsOf(const report::Page& page, const QColor& colour)
    {
        // Any fill of exactly 2.5 by 2.5 (within 1e-9) counts as a legend swatch, so a bar of that
        // exact size would be dropped as well.
        std::vector<QRectF> bars;
        for (const report::FillItem& fill : page.fills) {
            const bool swatch = std::abs(fill.rect.width() - 2.5) < 1e-9 &&
                                std::abs(fill.rect.height() - 2.5) < 1e-9;
            if (fill.color == colour && !swatch)
                bars.push_back(fill.rect);
        }
        return bars;
    }

    static Money money(const QString& plain)
    {
        // A figure that does not parse records a failure and yields a default Money, so the
        // comparisons that follow still run.
        const std::optional<Money> value = Money::parse(plain);
        EXPECT_TRUE(value) << plain.toStdString();
        return value.value_or(Money());
    }
};

TEST_F(SeasonOverviewTest, TheFiguresAreTheFarmSummarysAndTheCropsLineTotals)
{
    choose(QStringLiteral("2007-08"), QStringLiteral("Home Block"));
    click(f().BtnFarmReport);
    // The Farm Report for the same selection is the reference for field, crop, area and
    // per-hectare figures.
    const report::PageModel summary = preview.last();
    // Clears the Farm Report's preview so that overviewOf's count of one refers to the overview
    // alone.
    forget();
    const report::PageModel overview = overviewOf(QStringLiteral("Home Block"));

    EXPECT_EQ(overview.rows.captions, Header);
    EXPECT_TRUE(firstPage("TitleBand1").contains(QStringLiteral("Season Overview")));
    EXPECT_TRUE(firstPage("TitleBand1").contains(QStringLiteral("Home Block 2007-08")));
    // Home Block has three crops; the overview adds a total row after them.
    ASSERT_EQ(summary.rows.rows.size(), 3);
    ASSERT_EQ(overview.rows.rows.size(), 4);
    Money revenue, expenses;
    double area = 0;
    for (int i = 0; i < 3; ++i) {
        const QStringList& farm = summary.rows.rows[i];
        const QStringList& row = overview.rows.rows[i];
        SCOPED_TRACE(row.join(u',').toStdString());
        EXPECT_EQ(row.mid(0, 3), farm.mid(0, 3)); // field, crop, area
        // The dollars are the sums of the crop's stored lines.
        const QString of = QStringLiteral(" join Crop c on c.CropId = l.CropId and c.PaddockId = "
                                          "l.PaddockId and c.YearId = l.YearId join Paddock p on "
                                          "p.PaddockId = c.PaddockId where c.YearId = 8 and "
                                          "p.PaddockName = '%1' and c.CropName = '%2'")
                               .arg(row[0], row[1]);
        // The crop's lines are matched on crop, field and year together, then filtered by field
        // and crop name in year 8.
        const Money stored =
            Money::fromDouble(rawQuery(QStringLiteral("select sum(Revenue) from Revenue l") + of)
                                  .value(0)
                                  .toDouble());
        const Money spent =
            Money::fromDouble(rawQuery(QStringLiteral("select sum(Expenses) from Expenses l") + of)
                                  .value(0)
                                  .toDouble());
        EXPECT_EQ(money(row[3]), stored);
        EXPECT_EQ(money(row[4]), spent);
        EXPECT_EQ(money(row[5]), stored - spent);
        // Per hectare of the crop's own area: the farm summary's figures, which it rounds to the
        // cent (its margin being the difference of the two rounded figures).
        for (int column = 0; column < 3; ++column) {
            // The per-hectare figures may differ from the Farm Report's rounded ones by 50 raw
            // units. The margin may differ by twice that, because the summary's margin combines
            // two rounded figures.
            const qint64 apart = money(row[6 + column]).raw() - money(farm[3 + column]).raw();
            EXPECT_LE(std::abs(apart), column == 2 ? 100 : 50) << column;
        }
        revenue += stored;
        expenses += spent;
        area += row[2].toDouble();
    }
    const QStringList& total = overview.rows.rows[3];
    EXPECT_EQ(total[0], QStringLiteral("Total"));
    EXPECT_EQ(total[1], QString());
    EXPECT_DOUBLE_EQ(total[2].toDouble(), area);
    EXPECT_EQ(money(total[3]), revenue);
    EXPECT_EQ(money(total[4]), expenses);
    // The total per-hectare figures divide the summed dollars by the summed area; they are not
    // sums of the rows' per-hectare figures.
    EXPECT_EQ(money(total[6]), revenue.dividedByExact(area));
    EXPECT_EQ(money(total[8]), (revenue - expenses).dividedByExact(area));

    // Three crops fit across a portrait page, the chart above the table on the first page.
    EXPECT_LT(overview.paperSize.width(), overview.paperSize.height());
    const report::Page& first = overview.pages.front();
    // One bar of each colour per crop on the first page.
    EXPECT_EQ(barsOf(first, RevenueBars).size(), 3u);
    EXPECT_EQ(barsOf(first, ExpenseBars).size(), 3u);
    EXPECT_EQ(barsOf(first, MarginBars).size(), 3u);
    EXPECT_TRUE(first.bandNames().contains(QStringLiteral("DetailBand1")));
}

TEST_F(SeasonOverviewTest, OneCropACropOfNoAreaAndTwentyCrops)
{
    {
        SCOPED_TRACE("one crop");
        const report::PageModel model = overviewOf(QStringLiteral("Solo Block"));
        EXPECT_EQ(model.rows.rows,
                  (QList<QStringList>{
                      {"Only Field", "Wheat", "10", "5000", "2000", "3000", "500", "200", "300"},
                      {"Total", "", "10", "5000", "2000", "3000", "500", "200", "300"}}));
        const report::Page& page = model.pages.front();
        const std::vector<QRectF> revenue = barsOf(page, RevenueBars);
        const std::vector<QRectF> spent = barsOf(page, ExpenseBars);
        const std::vector<QRectF> margin = barsOf(page, MarginBars);
        ASSERT_EQ(revenue.size(), 1u);
        ASSERT_EQ(spent.size(), 1u);
        ASSERT_EQ(margin.size(), 1u);
        // 500 : 200 : 300 dollars per hectare, standing on one line.
        EXPECT_NEAR(spent[0].height() / revenue[0].height(), 0.4, 1e-9);
        EXPECT_NEAR(margin[0].height() / revenue[0].height(), 0.6, 1e-9);
        EXPECT_NEAR(spent[0].bottom(), revenue[0].bottom(), 1e-9);
        for (const char* figure : {"$500", "$200", "$300", "Only Field", "Wheat"})
            EXPECT_TRUE(
                page.textsOfBand(QStringLiteral("TitleBand1")).contains(QLatin1String(figure)))
                << figure;
    }
    {
        SCOPED_TRACE("a crop of 0 ha");
        forget();
        const report::PageModel model = overviewOf(QStringLiteral("Odd Block"));
        // The 0 ha crop still adds to the dollar totals but not to the area, so the total row
        // gives 4300 / 20 = 215, 1100 / 20 = 55 and 3200 / 20 = 160.
        EXPECT_EQ(
            model.rows.rows,
            (QList<QStringList>{{"Creek", "Oats", "20", "4000", "1000", "3000", "200", "50", "150"},
                                {"Dry Corner", "Lupins", "0", "300", "100", "200", "", "", ""},
                                {"Total", "", "20", "4300", "1100", "3200", "215", "55", "160"}}));
        const report::Page& page = model.pages.front();
        // Only the crop with an area has bars.
        ASSERT_EQ(barsOf(page, RevenueBars).size(), 1u);
        EXPECT_EQ(barsOf(page, ExpenseBars).size(), 1u);
        EXPECT_EQ(barsOf(page, MarginBars).size(), 1u);
        // For Creek, 1000 / 4000 = 0.25 of the revenue bar.
        EXPECT_NEAR(barsOf(page, ExpenseBars)[0].height() / barsOf(page, RevenueBars)[0].height(),
                    0.25, 1e-9);
        // The detail band prints n/a for the crop without an area.
        EXPECT_TRUE(
            page.textsOfBand(QStringLiteral("DetailBand1")).contains(QStringLiteral("n/a")));
        EXPECT_TRUE(
            page.textsOfBand(QStringLiteral("TitleBand1")).contains(QStringLiteral("Lupins")));
    }
    {
        SCOPED_TRACE("twenty crops");
        forget();
        const report::PageModel model = overviewOf(QStringLiteral("Big Block"));
        ASSERT_EQ(model.rows.rows.size(), 21);
        // Field 01 has 6 ha: 1000 / 6 = 166.6667, 400 / 6 = 66.6667 and 600 / 6 = 100, shown to
        // four decimals with trailing zeros dropped.
        EXPECT_EQ(model.rows.rows[0], (QStringList{"Field 01", "Barley", "6", "1000", "400", "600",
                                                   "166.6667", "66.6667", "100"}));
        // 310 ha in all: the crops' areas, not the fields' sizes.
        EXPECT_EQ(model.rows.rows[20], (QStringList{"Total", "", "310", "210000", "84000", "126000",
                                                    "677.4194", "270.9677", "406.4516"}));
        // Twenty groups of bars do not fit across a portrait page.
        EXPECT_GT(model.paperSize.width(), model.paperSize.height());
        const report::Page& page = model.pages.front();
        const std::vector<QRectF> revenue = barsOf(page, RevenueBars);
        ASSERT_EQ(revenue.size(), 20u);
        EXPECT_EQ(barsOf(page, ExpenseBars).size(), 20u);
        EXPECT_EQ(barsOf(page, MarginBars).size(), 20u);
        // Revenue per hectare 1000 i / (5 + i): the heights keep the figures' ratios.
        const double scale = revenue[0].height() / (1000.0 / 6);
        for (int i = 1; i <= 20; ++i)
            EXPECT_NEAR(revenue[std::size_t(i - 1)].height(), scale * 1000.0 * i / (5 + i), 1e-3)
                << i;
        // Everything stays on the page.
        for (const report::Page& p : model.pages) {
            // No text may reach into the bottom 12.7 mm of any page.
            for (const report::TextItem& text : p.texts)
                EXPECT_LE(text.rect.bottom(), model.paperSize.height() - 12.7 + 1e-6)
                    << text.text.toStdString();
        }
        // The total row is printed on the last page after the rows run over.
        EXPECT_TRUE(model.pages.back()
                        .textsOfBand(QStringLiteral("DetailBand1"))
                        .contains(QStringLiteral("Total")));
    }
    // Error dialogs are counted across all three launches.
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(SeasonOverviewTest, MissingSelectionsRefuseAsTheOtherReportsDo)
{
    // Nothing has been chosen since the program started, so the launcher must refuse with one
    // message.
    click(f().BtnSeasonOverview);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
              QStringLiteral("Please select a year, a business and a farm"));
    EXPECT_EQ(preview.count(), 0);
}

TEST_F(SeasonOverviewTest, TheBusinessSummaryDrawsItsSeasonsAboveItsTable)
{
    // Only the season is picked; choose also selects the business if none is selected, which the
    // Business Summary needs.
    choose(QStringLiteral("2007-08"));
    click(f().BtnBusinessSummary);
    const report::PageModel model = preview.last();
    ASSERT_EQ(model.pageCount(), 1);
    const report::Page& page = model.pages.front();
    // Revenue, expenses and gross profit, each through its two seasons.
    ASSERT_EQ(page.polylines.size(), 3u);
    for (const report::PolylineItem& line : page.polylines)
        ASSERT_EQ(line.points.size(), 2u);
    // The first polyline is the revenue line, drawn in the revenue bars' green.
    EXPECT_EQ(page.polylines[0].color, RevenueBars);
    // From one season to the next, each line moves as far as its figure in the table.
    ASSERT_EQ(model.rows.rows.size(), 2);
    const auto change = [&model](int column) {
        return (money(model.rows.rows[1][column]) - money(model.rows.rows[0][column])).toDouble();
    };
    // Page y grows downward, so the first point's y minus the second's is how far the line rises
    // from the first season to the second.
    const double revenueRise = page.polylines[0].points[0].y() - page.polylines[0].points[1].y();
    const double expenseRise = page.polylines[1].points[0].y() - page.polylines[1].points[1].y();
    const double profitRise = page.polylines[2].points[0].y() - page.polylines[2].points[1].y();
    // Each line's rise is compared as a ratio to the expense line's rise, so this needs the
    // expense line to move.
    EXPECT_NEAR(revenueRise / expenseRise, change(1) / change(2), 1e-6);
    EXPECT_NEAR(profitRise / expenseRise, change(3) / change(2), 1e-6);
    // The first season is drawn to the left of the second.
    EXPECT_LT(page.polylines[0].points[0].x(), page.polylines[0].points[1].x());
    const QStringList title = page.textsOfBand(QStringLiteral("TitleBand1"));
    for (const char* text : {"2007-08", "2008-09", "Revenue", "Expenses", "Gross profit"})
        EXPECT_TRUE(title.contains(QLatin1String(text))) << text;
    // The table still follows, below the chart.
    double chartBottom = 0;
    for (const report::PolylineItem& line : page.polylines)
        for (const QPointF& p : line.points)
            chartBottom = std::max(chartBottom, p.y());
    // Every detail band must start below the lowest point of any chart line.
    for (const report::PlacedBand& band : page.bands) {
        if (band.kind == report::BandKind::Detail) {
            EXPECT_GT(band.rect.top(), chartBottom);
        }
    }
}

} // namespace
} // namespace fb::test

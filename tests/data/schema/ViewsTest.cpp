/*
 * Checks the file's report views against hand-computed figures from a small farm that SetUp
 * inserts into a fresh, demonstration-free file attached as agr. The revenue and expense helpers
 * copy field, season and crop from a Crop row, so each line belongs to the crop's own field and
 * season unless a test inserts a stray one directly. Queries are mostly the report texts, with
 * their \r\n breaks, bound by position; byKey turns a result into a map keyed by one column so
 * assertions do not depend on row order. Every expected figure follows from the inserted numbers,
 * usually a sum divided by the crop's size.
 */
#include "data/schema/SchemaFixture.h"

#include <map>

namespace {

using fb::test::AttachedFile;
using fb::test::StoreFile;

// YearIds of the seeded seasons: id n is season (1999 + n) to (2000 + n), so 8 is 2007-08 and 9 is
// 2008-09.
constexpr int S0708 = 8;
constexpr int S0809 = 9;

/**
 * A small farm of known figures, queried through the file attached as agr:
 * business 1, farm 1 "North" with fields Alpha (50 ha) and Beta (20 ha); business 2 with
 * field Gamma. In 2007-08: Wheat on Alpha (40 ha; 2 revenue lines, 3 expense lines), Barley
 * on Beta (3 ha; revenue only), Oats on Beta (0 ha), Peas on Beta (10 ha; no lines), Lupins
 * on Gamma. In 2008-09 only Canola on Alpha (50 ha), with expenses only.
 */
class ViewsTest : public ::testing::Test
{
protected:
    // Declared in this order so the file exists before it is attached and outlives the connection.
    StoreFile file{false};
    AttachedFile db{file.path()};

    // Ids are given explicitly so tests can name them. Farm 2 has no fields, giving an empty
    // report, and field Gamma sits on farm 3 of business 2.
    void SetUp() override
    {
        db.exec(QStringLiteral(
            "INSERT INTO agr.Business (BusId, BusName) VALUES (1, 'Own'), (2, 'Other')"));
        db.exec(QStringLiteral("INSERT INTO agr.Farm (FarmId, FarmName, BusId) VALUES "
                               "(1, 'North', 1), (2, 'South', 1), (3, 'Elsewhere', 2)"));
        db.exec(
            QStringLiteral("INSERT INTO agr.Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                           "VALUES (1, 'Alpha', 50, 1), (2, 'Beta', 20, 1), (3, 'Gamma', 10, 3)"));
        db.exec(
            QStringLiteral("INSERT INTO agr.Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                           "VALUES (1, 'Wheat', 8, 1, 40), (2, 'Barley', 8, 2, 3), "
                           "(3, 'Oats', 8, 2, 0), (4, 'Peas', 8, 2, 10), (5, 'Canola', 9, 1, 50), "
                           "(6, 'Lupins', 8, 3, 10)"));
        // Arguments are crop, name, area, yield, price, total. The two wheat lines differ only in
        // case and total 18000 + 5000 = 23000 with quantities 30 x 3 + 10 x 2 = 110.
        revenue(1, QStringLiteral("Wheat APW"), 30, 3, 200, 18000);
        revenue(1, QStringLiteral("wheat apw"), 10, 2, 250, 5000);
        revenue(2, QStringLiteral("Barley"), 1, 2, 50, 100);
        revenue(3, QStringLiteral("Oats"), 0, 0, 0, 50);
        revenue(6, QStringLiteral("Lupins"), 10, 1, 999, 999);
        // Wheat's expenses are 1000 + 2000.5 + 3000.3 = 6000.8; Oats gets 20 and Canola (season 9)
        // 1234.5.
        expense(1, 1000);
        expense(1, 2000.5);
        expense(1, 3000.3);
        expense(3, 20);
        expense(5, 1234.5);
    }

    // INSERT ... SELECT takes PaddockId and YearId from the crop row, so an unknown crop id
    // inserts nothing rather than failing. RevQuantity is area x yield and RevCost price x yield;
    // Revenue holds the total given.
    void revenue(int crop, const QString& name, double area, double yield, double price,
                 double total)
    {
        db.exec(
            QStringLiteral(
                "INSERT INTO agr.Revenue (RevName, RevPadSize, RevYield, RevQuantity, UnitCost, "
                "Revenue, RevCost, PaddockId, YearId, CropId) SELECT ?, ?, ?, ?, ?, ?, ?, "
                "PaddockId, YearId, CropId FROM agr.Crop WHERE CropId = ?"),
            {name, area, yield, area * yield, price, total, price * yield, crop});
    }

    // Every line has category 1 and the same name; only the amount differs.
    void expense(int crop, double total)
    {
        db.exec(QStringLiteral("INSERT INTO agr.Expenses (ExpCatID, ExpName, Expenses, PaddockId, "
                               "YearId, CropId) SELECT 1, 'Line', ?, PaddockId, YearId, CropId "
                               "FROM agr.Crop WHERE CropId = ?"),
                {total, crop});
    }

    /** The rows of a view query, keyed by the value of one column. */
    std::map<int, QVariantMap> byKey(const QString& sql, const QVariantList& params,
                                     const QString& key)
    {
        // A later row with the same key replaces an earlier one, so duplicate rows per key
        // collapse to one entry.
        std::map<int, QVariantMap> out;
        for (const QVariantMap& r : db.records(sql, params))
            out[r.value(key).toInt()] = r;
        return out;
    }
};

// The report's own query text, as the client sends it.
const QString FarmReport = QStringLiteral(
    "select * from agr.[Farm Summary]\r\nwhere YearId = ?\r\nand FarmId = ? order by PaddockName");

TEST_F(ViewsTest, FarmSummaryDividesEachCropsTotalsByItsOwnArea)
{
    // Season 2007-08, farm 1, keyed by CropId; Canola belongs to season 9 and Lupins to farm 3.
    const auto rows = byKey(FarmReport, {S0708, 1}, QStringLiteral("CropId"));
    ASSERT_EQ(rows.size(), 4u); // Wheat, Barley, Oats, Peas; not Canola (other season)

    // Two revenue and three expense lines, each summed once: 23000 / 40 and 6000.8 / 40.
    const QVariantMap& wheat = rows.at(1);
    EXPECT_EQ(wheat.value(QStringLiteral("CropName")).toString(), QStringLiteral("Wheat"));
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("CropSize")).toDouble(), 40.0);
    EXPECT_EQ(wheat.value(QStringLiteral("PaddockName")).toString(), QStringLiteral("Alpha"));
    // The field is 50 ha but the figures use the crop's 40 ha; dividing by the field would give
    // 23000 / 50 = 460, not 575.
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("PaddockSize")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("SumOfRevCost")).toDouble(), 575.0);
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("SumOfExpCost")).toDouble(), 150.02);
    // 575 - 150.02 = 424.98.
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("Gross Margin")).toDouble(), 424.98);
    EXPECT_EQ(wheat.value(QStringLiteral("YearId")).toInt(), S0708);
    EXPECT_EQ(wheat.value(QStringLiteral("FarmId")).toInt(), 1);

    // Revenue without expenses; 100 / 3 to the cent, as the report prints it.
    const QVariantMap& barley = rows.at(2);
    EXPECT_DOUBLE_EQ(barley.value(QStringLiteral("SumOfRevCost")).toDouble(), 33.33);
    EXPECT_DOUBLE_EQ(barley.value(QStringLiteral("SumOfExpCost")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(barley.value(QStringLiteral("Gross Margin")).toDouble(), 33.33);

    // A crop of size 0: no per-hectare figures, and no division error.
    const QVariantMap& oats = rows.at(3);
    // Oats has a 50 revenue line and a 20 expense line, yet all three figures are null because its
    // size is 0.
    EXPECT_TRUE(oats.value(QStringLiteral("SumOfRevCost")).isNull());
    EXPECT_TRUE(oats.value(QStringLiteral("SumOfExpCost")).isNull());
    EXPECT_TRUE(oats.value(QStringLiteral("Gross Margin")).isNull());

    // A crop without lines is listed with zeros.
    const QVariantMap& peas = rows.at(4);
    EXPECT_DOUBLE_EQ(peas.value(QStringLiteral("SumOfRevCost")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(peas.value(QStringLiteral("SumOfExpCost")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(peas.value(QStringLiteral("Gross Margin")).toDouble(), 0.0);
    // Zero, not null: a crop with no lines still gets a computed margin.
    EXPECT_FALSE(peas.value(QStringLiteral("Gross Margin")).isNull());
}

TEST_F(ViewsTest, FarmSummaryListsFieldsInNameOrderAndOnlyTheFarmsCrops)
{
    // Ordered by PaddockName: Alpha, then the three Beta crops, whose order among themselves is
    // not fixed, so only the name is checked.
    const auto rows = db.records(FarmReport, {S0708, 1});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value(QStringLiteral("PaddockName")).toString(), QStringLiteral("Alpha"));
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value(QStringLiteral("PaddockName")).toString(), QStringLiteral("Beta"));
    EXPECT_TRUE(db.records(FarmReport, {S0708, 2}).isEmpty());
}

TEST_F(ViewsTest, LinesCountOnlyForTheCropFieldAndSeasonTheyCarry)
{
    // Booked against crop 1 but another season: the Expenses tab would not show it either.
    db.exec(QStringLiteral("INSERT INTO agr.Expenses (Expenses, PaddockId, YearId, CropId) VALUES "
                           "(777, 1, 9, 1)"));
    const auto rows = byKey(FarmReport, {S0708, 1}, QStringLiteral("CropId"));
    // Wheat's sum stays 6000.8 / 40, so the stray line is not taken into season 8.
    EXPECT_DOUBLE_EQ(rows.at(1).value(QStringLiteral("SumOfExpCost")).toDouble(), 150.02);
    const auto seasons =
        db.records(QStringLiteral("select * from agr.[Business Summary] where ExpBusId = 1 and "
                                  "RevBusId = 1 order by HarvestYear"));
    ASSERT_EQ(seasons.size(), 2);
    // Season 2008-09 stays at Canola's 1234.5, so the stray line, whose crop is in season 8, is
    // not added there either.
    EXPECT_DOUBLE_EQ(seasons[1].value(QStringLiteral("Total Expenses")).toDouble(), 1234.5);
}

TEST_F(ViewsTest, FieldHistoryGivesTheSameFiguresForEverySeasonOfTheField)
{
    const QString sql = QStringLiteral("select * from agr.[Field History]\r\nwhere FarmId = "
                                       "?\r\nand PaddockId = ?\r\norder by YearId");
    // Alpha has one crop per season, so one row each, ordered by YearId.
    const auto alpha = db.records(sql, {1, 1});
    ASSERT_EQ(alpha.size(), 2);
    EXPECT_EQ(alpha[0].value(QStringLiteral("HarvestYear")).toString(), QStringLiteral("2007-08"));
    EXPECT_EQ(alpha[0].value(QStringLiteral("CropName")).toString(), QStringLiteral("Wheat"));
    EXPECT_DOUBLE_EQ(alpha[0].value(QStringLiteral("SumOfRevCost")).toDouble(), 575.0);
    EXPECT_DOUBLE_EQ(alpha[0].value(QStringLiteral("SumOfExpCost")).toDouble(), 150.02);
    EXPECT_DOUBLE_EQ(alpha[0].value(QStringLiteral("Gross Margin")).toDouble(), 424.98);
    EXPECT_EQ(alpha[1].value(QStringLiteral("HarvestYear")).toString(), QStringLiteral("2008-09"));
    EXPECT_EQ(alpha[1].value(QStringLiteral("CropName")).toString(), QStringLiteral("Canola"));
    EXPECT_DOUBLE_EQ(alpha[1].value(QStringLiteral("SumOfRevCost")).toDouble(), 0.0);
    // Canola: 1234.5 / 50 ha = 24.69, with no revenue, so the margin is -24.69.
    EXPECT_DOUBLE_EQ(alpha[1].value(QStringLiteral("SumOfExpCost")).toDouble(), 24.69);
    EXPECT_DOUBLE_EQ(alpha[1].value(QStringLiteral("Gross Margin")).toDouble(), -24.69);
    EXPECT_DOUBLE_EQ(alpha[1].value(QStringLiteral("PaddockSize")).toDouble(), 50.0);

    const auto beta = db.records(sql, {1, 2});
    // Beta has three crops in one season, so the view gives one row per crop, not per season.
    ASSERT_EQ(beta.size(), 3);
    for (const QVariantMap& r : beta) {
        if (r.value(QStringLiteral("CropName")).toString() == QLatin1String("Oats")) {
            EXPECT_TRUE(r.value(QStringLiteral("SumOfRevCost")).isNull());
        }
    }
    // The filter is on the row's FarmId, and Alpha lies on farm 1.
    EXPECT_TRUE(db.records(sql, {2, 1}).isEmpty()); // Alpha does not lie on farm 2
}

TEST_F(ViewsTest, OutputFieldHistoryHasOneRowPerRevenueLine)
{
    const auto rows =
        db.records(QStringLiteral("select * from agr.[Output Field History]\r\nwhere "
                                  "FarmId = ?\r\nand PaddockId = ?\r\norder by YearId"),
                   {1, 1});
    // Only the two wheat lines; Canola has no revenue, so 2008-09 gives no row.
    ASSERT_EQ(rows.size(), 2);
    double area = 0;
    double quantity = 0;
    for (const QVariantMap& r : rows) {
        EXPECT_EQ(r.value(QStringLiteral("HarvestYear")).toString(), QStringLiteral("2007-08"));
        EXPECT_EQ(r.value(QStringLiteral("YearId")).toInt(), S0708);
        EXPECT_EQ(r.value(QStringLiteral("PaddockName")).toString(), QStringLiteral("Alpha"));
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("CropSize")).toDouble(), 40.0);
        EXPECT_EQ(r.value(QStringLiteral("CropId")).toInt(), 1);
        area += r.value(QStringLiteral("RevPadSize")).toDouble();
        quantity += r.value(QStringLiteral("RevQuantity")).toDouble();
    }
    // 30 + 10 ha of revenue area and 90 + 20 of quantity.
    EXPECT_DOUBLE_EQ(area, 40.0);
    EXPECT_DOUBLE_EQ(quantity, 110.0);
    const auto yields = db.rows(QStringLiteral("SELECT RevYield FROM agr.[Output Field History] "
                                               "WHERE PaddockId = 1 ORDER BY RevYield"));
    ASSERT_EQ(yields.size(), 2);
    EXPECT_DOUBLE_EQ(yields[0][0].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(yields[1][0].toDouble(), 3.0);
}

TEST_F(ViewsTest, CropSummaryTotalsEachProductOfTheBusinessInTheSeason)
{
    const auto rows = db.records(
        QStringLiteral("Select * from agr.[Crop Summary] \r\nwhere YearId = ?\r\nand BusId = ?"),
        {S0708, 1});
    std::map<QString, QVariantMap> byName;
    for (const QVariantMap& r : rows)
        byName[r.value(QStringLiteral("RevName")).toString().toLower()] = r;
    // Keys are lowercased, so the two wheat spellings land on one key; the row count below then
    // rules out the view having returned them as two rows.
    ASSERT_EQ(byName.size(), 3u); // "Wheat APW" and "wheat apw" are one product
    ASSERT_EQ(rows.size(), 3);

    const QVariantMap& wheat = byName.at(QStringLiteral("wheat apw"));
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("TotalCropArea")).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("TotalQuantity")).toDouble(), 110.0);
    // 110 / 40 = 2.75; the average price 23000 / 110 is not a round number, hence the tolerance.
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("CropYield")).toDouble(), 2.75);
    EXPECT_NEAR(wheat.value(QStringLiteral("AveRevPerQuantity")).toDouble(), 23000.0 / 110.0, 1e-9);
    EXPECT_DOUBLE_EQ(wheat.value(QStringLiteral("TotalRevenue")).toDouble(), 23000.0);
    EXPECT_EQ(wheat.value(QStringLiteral("BusId")).toInt(), 1);
    EXPECT_EQ(wheat.value(QStringLiteral("HarvestYear")).toString(), QStringLiteral("2007-08"));
    EXPECT_EQ(wheat.value(QStringLiteral("YearId")).toInt(), S0708);

    // No area and no quantity: the ratios are empty rather than an error.
    const QVariantMap& oats = byName.at(QStringLiteral("oats"));
    EXPECT_TRUE(oats.value(QStringLiteral("CropYield")).isNull());
    EXPECT_TRUE(oats.value(QStringLiteral("AveRevPerQuantity")).isNull());
    EXPECT_DOUBLE_EQ(oats.value(QStringLiteral("TotalRevenue")).toDouble(), 50.0);

    EXPECT_EQ(byName.count(QStringLiteral("lupins")), 0u); // another business
    // Season 9 has only Canola's expense and no revenue, so no product rows.
    EXPECT_TRUE(db.records(QStringLiteral("Select * from agr.[Crop Summary] where YearId = ? and "
                                          "BusId = ?"),
                           {S0809, 1})
                    .isEmpty());
}

TEST_F(ViewsTest, BusinessSummaryListsEverySeasonEvenWithOnlyExpenses)
{
    // Mixed-case names such as ExpbusID still match because SQLite identifiers ignore case.
    const QString sql = QStringLiteral(
        "select * from agr.[Business Summary]\r\nwhere agr.[Business Summary].ExpbusID = "
        "?\r\nand agr.[Business Summary].RevbusID = ?\r\norder by agr.[Business "
        "Summary].HarvestYear");
    const auto rows = db.records(sql, {1, 1});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("HarvestYear")).toString(), QStringLiteral("2007-08"));
    EXPECT_EQ(rows[0].value(QStringLiteral("RevBusId")).toInt(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("ExpBusId")).toInt(), 1);
    // Each table summed once: 18000 + 5000 + 100 + 50 against 1000 + 2000.5 + 3000.3 + 20.
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("Total Revenue")).toDouble(), 23150.0);
    // 17129.2 = 23150 - 6020.8; Lupins' 999 belongs to business 2 and is counted only there.
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("Total Expenses")).toDouble(), 6020.8);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("Gross Profit")).toDouble(), 17129.2);

    EXPECT_EQ(rows[1].value(QStringLiteral("HarvestYear")).toString(), QStringLiteral("2008-09"));
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("Total Revenue")).toDouble(), 0.0);
    // Zero, not null, for a season with expenses but no revenue.
    EXPECT_FALSE(rows[1].value(QStringLiteral("Total Revenue")).isNull());
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("Total Expenses")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(rows[1].value(QStringLiteral("Gross Profit")).toDouble(), -1234.5);

    const auto other = db.records(sql, {2, 2});
    ASSERT_EQ(other.size(), 1);
    EXPECT_DOUBLE_EQ(other[0].value(QStringLiteral("Total Revenue")).toDouble(), 999.0);
    EXPECT_DOUBLE_EQ(other[0].value(QStringLiteral("Total Expenses")).toDouble(), 0.0);
}

TEST_F(ViewsTest, BusinessSummaryListsASeasonWithOnlyRevenue)
{
    db.exec(QStringLiteral("DELETE FROM agr.Expenses"));
    const auto rows = db.records(QStringLiteral("select * from agr.[Business Summary] where "
                                                "ExpBusId = 1 and RevBusId = 1"));
    // Both seasons are expected even though, after the delete, 2008-09 has no lines at all.
    ASSERT_EQ(rows.size(), 2);
    for (const QVariantMap& r : rows) {
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Total Expenses")).toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Gross Profit")).toDouble(),
                         r.value(QStringLiteral("Total Revenue")).toDouble());
    }
}

TEST_F(ViewsTest, MoneySumsAreRoundedToFourDecimals)
{
    // Ten lines of 0.1 sum to 0.9999999999999999 in binary floating point.
    for (int i = 0; i < 10; ++i)
        expense(4, 0.1);
    const auto rows = byKey(FarmReport, {S0708, 1}, QStringLiteral("CropId"));
    // Peas is 10 ha: the ten lines sum to 1 before rounding, and 1 / 10 must be exactly the double
    // 0.1, hence EXPECT_EQ, not DOUBLE_EQ.
    EXPECT_EQ(rows.at(4).value(QStringLiteral("SumOfExpCost")).toDouble(), 0.1); // 1 / 10 ha
    const auto seasons = db.records(QStringLiteral(
        "select * from agr.[Business Summary] where ExpBusId = 1 order by HarvestYear"));
    // 6020.8 + 1 = 6021.8, compared exactly, so the season total is rounded too.
    EXPECT_EQ(seasons[0].value(QStringLiteral("Total Expenses")).toDouble(), 6021.8);
}

} // namespace

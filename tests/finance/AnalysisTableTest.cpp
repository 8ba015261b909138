// The sensitivity table as a grower reads it.

#include "AnalysisFixture.h"

namespace fb::test {
namespace {

// No members of its own; every helper comes from AnalysisFixture.
class AnalysisTableTest : public AnalysisFixture
{};

TEST_F(AnalysisTableTest, WorkedFiguresFillTheTableRowByRow)
{
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    storeExpenses(Wheat, "7500"); // 600.00 per hectare of 12.5 ha
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();

    EXPECT_EQ(itemsOf(f().ComboBoxRevName), QStringList{QStringLiteral("Grain")});
    // Until a name is picked the combo shows its prompt, so no table is built.
    EXPECT_EQ(f().ComboBoxRevName->currentText(), QStringLiteral("Select a Revenue Name..."));
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_EQ(f().CBPercentUC->currentText(), QStringLiteral("5"));
    EXPECT_EQ(f().CBPercentYield->currentText(), QStringLiteral("20"));
    EXPECT_EQ(f().CBPercentUC->count(), 10);
    EXPECT_EQ(f().CBPercentYield->itemText(9), QStringLiteral("50"));

    forget();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(gridText(0, 0), QString());
    // With the 5% step the prices are 300 x 0.95^2 = 270.75, 300 x 0.95, 300, 300 x 1.05 and 300 x
    // 1.05^2 = 330.75.
    EXPECT_EQ(priceHeaders(), (QStringList{"$270.75", "$285.00", "$300.00", "$315.00", "$330.75"}));
    // With the 20% step the yields are 4 x 0.8^2 = 2.56, 4 x 0.8, 4, 4 x 1.2 and 4 x 1.2^2 = 5.76.
    EXPECT_EQ(yieldHeaders(), (QStringList{"2.56", "3.20", "4.00", "4.80", "5.76"}));
    // Each cell is yield x price less 600 to the dollar: top left 2.56 x 270.75 = 693.12, less
    // 600, is 93; bottom right 5.76 x 330.75 = 1905.12, less 600, is 1305.
    EXPECT_EQ(bodyRows(),
              (QStringList{"93,130,168,206,247", "266,312,360,408,458", "483,540,600,660,723",
                           "700,768,840,912,988", "960,1042,1128,1214,1305"}));
    EXPECT_TRUE(f().LabelSensStatus->text().isEmpty());
    EXPECT_EQ(f().LabelSensMargin->text(),
              QStringLiteral("Gross margin /ha at the recorded price and yield: $600.00"));
    EXPECT_EQ(f().LabelSensBreakEvenYield->text(),
              QStringLiteral("Break-even yield at the recorded price: 2.00 t/ha"));
    // Break-evens: 600 / 300 = 2.00 t/ha, and 600 / 4.00 = $150.00.
    EXPECT_EQ(f().LabelSensBreakEvenPrice->text(),
              QStringLiteral("Break-even price at the recorded yield: $150.00"));
    const QString log = sent().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("select distinct UnitCost from agr.Revenue")));
    EXPECT_TRUE(log.contains(QStringLiteral("and YearId = ")));

    // A new price step rebuilds with the same recorded figures.
    userPicks(f().CBPercentUC, QStringLiteral("10"));
    // A 10% step gives 300 x 0.9^2 = 243 up to 300 x 1.1^2 = 363.
    EXPECT_EQ(priceHeaders(), (QStringList{"$243.00", "$270.00", "$300.00", "$330.00", "$363.00"}));
    // The centre cell depends only on the recorded figures, so it stays 4 x 300 - 600 = 600.
    EXPECT_EQ(gridText(3, 3), QStringLiteral("600"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(AnalysisTableTest, PriceAndYieldComeFromTheSelectedSeasonOnly)
{
    // The later season's line is stored first, so a lookup by field and name alone finds it.
    storeRevenue(LaterWheat, QStringLiteral("Grain"), "2.0", "500", LaterSeason);
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    storeExpenses(Wheat, "7500");
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_EQ(gridText(0, 3), QStringLiteral("$300.00"));
    EXPECT_EQ(gridText(3, 0), QStringLiteral("4.00"));
    EXPECT_EQ(gridText(3, 3), QStringLiteral("600"));

    // The other season: its own figures, and no expenses there.
    pickCrop(QStringLiteral("Wheat"), QStringLiteral("2008-09"));
    openAnalysis();
    EXPECT_TRUE(gridIsEmpty()); // the change of season cleared the old crop's table
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_EQ(gridText(0, 3), QStringLiteral("$500.00"));
    EXPECT_EQ(gridText(3, 0), QStringLiteral("2.00"));
    // 2.00 x 500 = 1000, with nothing to take off.
    EXPECT_EQ(gridText(3, 3), QStringLiteral("1000"));
}

TEST_F(AnalysisTableTest, WithoutExpensesTheBodyIsTheRevenueFromTheShownYields)
{
    // No expenses are stored, so every cell is the whole revenue.
    storeRevenue(Wheat, QStringLiteral("Oats"), "3.336", "300");
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Oats"));
    // The yield headers scale the recorded 3.336 and are then rounded: 3.336 x 1.2 = 4.0032 shows
    // 4.00 and 3.336 x 1.44 = 4.80384 shows 4.80.
    EXPECT_EQ(gridText(3, 0), QStringLiteral("3.34"));
    // 3.34 x 300, not 3.336 x 300 (1000.8)
    EXPECT_EQ(gridText(3, 3), QStringLiteral("1002"));
    // 2.14 x 270.75 = 579.405 and 5.19 x 330.75 = 1716.5925
    EXPECT_EQ(yieldHeaders(), (QStringList{"2.14", "2.67", "3.34", "4.00", "4.80"}));
    EXPECT_EQ(gridText(1, 1), QStringLiteral("579"));
    // 4.80 x 330.75 = 1587.6, which shows as 1588.
    EXPECT_EQ(gridText(5, 5), QStringLiteral("1588"));
}

} // namespace
} // namespace fb::test

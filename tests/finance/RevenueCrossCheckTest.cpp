#include "finance/RevenueFixture.h"
#include "platform/rtl/DisplayFormat.h"

using fb::test::RevenueFixture;

class RevenueCrossCheckTest : public RevenueFixture
{};

/**
 * Every crop of the demonstration business, chosen in the selection bar: the tab's lines and
 * total are what the database holds for the crop, and its revenue per hectare is the farm
 * summary's figure for the crop (the view rounds a floating quotient to four decimals, so the
 * two may part in the fourth decimal of an exact half, never in what is shown).
 */
TEST_F(RevenueCrossCheckTest, TotalsAgreeWithTheDatabaseAndTheFarmSummaryForEveryCrop)
{
    const QStringList crops = rawQuery(QStringLiteral(
        "select y.HarvestYear || '|' || f.FarmName || '|' || p.PaddockName || '|' || c.CropName "
        "|| '|' || c.CropId || '|' || c.PaddockId || '|' || c.YearId from Crop c join Paddock p "
        "on p.PaddockId = c.PaddockId join Farm f on f.FarmId = p.FarmId join Year y on "
        "y.YearId = c.YearId where f.BusId = 1 order by c.CropId"));
    ASSERT_GE(crops.size(), 12);
    int withLines = 0;
    for (const QString& row : crops) {
        const QStringList c = row.split(u'|');
        SCOPED_TRACE(row.toStdString());
        userPicks(f().CBSelectSeason, c[0]);
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, c[1]);
        userPicks(f().CBSelectPaddock, c[2]);
        userPicks(f().CBSelectCrop, c[3]);
        ASSERT_TRUE(lines().isActive());
        const QString where =
            QStringLiteral(" from Revenue where CropId = %1 and PaddockId = %2 and YearId = %3")
                .arg(c[4], c[5], c[6]);
        EXPECT_EQ(lines().recordCount(),
                  rawQuery(QStringLiteral("select count(*)") + where).value(0).toInt());
        withLines += lines().isEmpty() ? 0 : 1;
        const fb::Money stored = fb::Money::fromDouble(
            rawQuery(QStringLiteral("select coalesce(sum(Revenue), 0)") + where)
                .value(0)
                .toDouble());
        EXPECT_EQ(f().NumEditRevSubTotal->value(), stored);

        const QString summary =
            rawQuery(QStringLiteral("select SumOfRevCost from \"Farm Summary\" where CropId = ") +
                     c[4])
                .value(0);
        if (lines().isEmpty()) {
            EXPECT_EQ(f().NumEditRevPerHa->text(), QStringLiteral("$0.00"));
            continue;
        }
        if (summary.isEmpty()) {
            // A crop of no area: the view has no figure, and neither has the tab.
            EXPECT_FALSE(f().NumEditRevPerHa->hasValue());
            continue;
        }
        const fb::Money perHectare = fb::Money::fromDouble(summary.toDouble());
        EXPECT_EQ(f().NumEditRevPerHa->text(), fb::formatMoney(u"$#,##0.00", perHectare));
        // The view keeps the figure to the cent, the tab to four decimals.
        const qint64 apart = f().NumEditRevPerHa->value().raw() - perHectare.raw();
        EXPECT_LE(std::abs(apart), 50)
            << f().NumEditRevPerHa->value().toGeneralString().toStdString();
    }
    EXPECT_GE(withLines, 1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

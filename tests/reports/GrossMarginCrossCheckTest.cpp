/*
 * Cross-checks the gross margin report against the database and the crop tabs for every
 * demonstration crop. Each crop is picked through the pickers and the report is launched. The
 * printed rows are compared with the stored Revenue and Expenses lines, both by count and by sum.
 * The totals bands are compared with the tabs' subtotal and per-hectare fields. The printed gross
 * margin per hectare is compared with the "Farm Summary" view.
 */
#include "platform/db/Dataset.h"
#include "platform/rtl/DisplayFormat.h"
#include "platform/ui/MoneyEdit.h"
#include "reports/GrossMarginFixture.h"

using fb::Money;
using fb::test::GrossMarginFixture;

// Adds a parser for printed money on top of the fixture's crop picking and report capture.
class GrossMarginCrossCheckTest : public GrossMarginFixture
{
protected:
    /** A printed amount ("-$1,234.56") as money. */
    static Money amount(QString text)
    {
        // Strips the currency sign and thousands separators, so "-$1,234.56" reaches Money::parse
        // as "-1234.56".
        text.remove(u'$').remove(u',');
        const std::optional<Money> value = Money::parse(text);
        EXPECT_TRUE(value) << text.toStdString();
        // An unparseable amount fails the current test and counts as zero, so later comparisons
        // still run.
        return value.value_or(Money());
    }
};

/**
 * Every crop of the demonstration business: the report prints each stored line once, its totals
 * are the Revenue and Expenses tabs' totals (and figures per hectare) for the crop, and its gross
 * margin per hectare is the farm summary's for the crop. The farm summary's is the difference of
 * the two figures per hectare as printed, so the two may part by a cent.
 */
TEST_F(GrossMarginCrossCheckTest, TotalsAgreeWithTheTabsAndTheFarmSummaryForEveryCrop)
{
    // Packs season, farm, field, crop name and crop id into one string per row. CropId < 900
    // leaves out the fixture's own crops 901 and 902.
    const QStringList crops = rawQuery(QStringLiteral(
        "select y.HarvestYear || '|' || f.FarmName || '|' || p.PaddockName || '|' || c.CropName "
        "|| '|' || c.CropId from Crop c join Paddock p on p.PaddockId = c.PaddockId join Farm f "
        "on f.FarmId = p.FarmId join Year y on y.YearId = c.YearId where f.BusId = 1 and "
        "c.CropId < 900 order by c.CropId"));
    ASSERT_EQ(crops.size(), 12);
    for (const QString& row : crops) {
        const QStringList c = row.split(u'|');
        SCOPED_TRACE(row.toStdString());
        // pickCrop takes its arguments as crop, farm, field, season, hence the reordered indexes.
        pickCrop(c[3], c[1], c[2], c[0]);
        BitBtnReportClick();
        const fb::report::PageModel model = preview.last();
        const QStringList printed = body(model);

        const QString where = QStringLiteral(" where CropId = ") + c[4];
        const int revenueLines =
            rawQuery(QStringLiteral("select count(*) from Revenue") + where).value(0).toInt();
        const int expenseLines =
            rawQuery(QStringLiteral("select count(*) from Expenses") + where).value(0).toInt();
        // Each printed row is one stored line, so revenue plus expense counts must match exactly.
        EXPECT_EQ(model.rows.rows.size(), revenueLines + expenseLines);
        Money lineTotals;
        for (const QStringList& line : model.rows.rows)
            lineTotals += Money::parse(line.value(6)).value_or(Money());
        // coalesce makes a crop with no lines of one kind add 0 instead of NULL.
        const Money stored = Money::fromDouble(
            rawQuery(QStringLiteral("select coalesce(sum(Revenue), 0) from Revenue") + where)
                .value(0)
                .toDouble() +
            rawQuery(QStringLiteral("select coalesce(sum(Expenses), 0) from Expenses") + where)
                .value(0)
                .toDouble());
        EXPECT_EQ(lineTotals, stored);

        const QString revenueTotal = f().NumEditRevSubTotal->text() + QStringLiteral(" | ") +
                                     f().NumEditRevPerHa->text() + QStringLiteral(" | /ha");
        EXPECT_TRUE(printed.contains(QStringLiteral("Total Revenue | ") + revenueTotal));
        const QString expenseTotal = f().NumEditExpSubTotal->text() + QStringLiteral(" | ") +
                                     f().NumEditCostPerHa->text() + QStringLiteral(" | /ha");
        EXPECT_TRUE(printed.contains(QStringLiteral("Total Expenses | ") + expenseTotal))
            << printed.join(u'\n').toStdString();

        const double summary =
            rawQuery(QStringLiteral("select \"Gross Margin\" from \"Farm Summary\"") + where)
                .value(0)
                .toDouble();
        // The view's figure must equal, exactly, the difference of the two per-hectare figures as
        // the tabs display them.
        EXPECT_EQ(Money::fromDouble(summary),
                  amount(f().NumEditRevPerHa->text()) - amount(f().NumEditCostPerHa->text()));
        // The last band reads like "Gross Margin | $480.00 | /ha", so section 1 is the amount.
        const QString gross = printed.last().section(QStringLiteral(" | "), 1, 1);
        const qint64 apart = amount(gross).raw() - Money::fromDouble(summary).raw();
        EXPECT_LE(std::abs(apart), 100) << gross.toStdString() << " against " << summary;
    }
    // No crop's launch may have raised an error dialog.
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

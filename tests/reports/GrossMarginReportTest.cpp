#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewSession.h"
#include "reports/GrossMarginFixture.h"
#include "support/TempDir.h"

#include <QPdfWriter>

using fb::report::PageModel;
using fb::test::GrossMarginFixture;

class GrossMarginReportTest : public GrossMarginFixture
{};

/**
 * A crop without lines still prints both major categories, the first expense category's heading
 * and zero totals, on the report's own page with the chosen crop in its title.
 */
TEST_F(GrossMarginReportTest, ACropWithoutLinesPrintsHeadingsAndZeroTotals)
{
    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();

    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.captures().front().report, QStringLiteral("MyFurrowbook"));
    const PageModel model = preview.last();
    EXPECT_EQ(model.title, QStringLiteral("Furrowbook"));
    EXPECT_EQ(model.margins, QMarginsF(10, 10, 10, 10));
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(body(model),
              (QStringList{"Revenue", "Total Revenue | $0.00 | $0.00 | /ha", "Expenses", "Seed",
                           "Total Expenses | $0.00 | $0.00 | /ha", "Gross Margin | $0.00 | /ha"}));
    EXPECT_EQ(bandTexts(model, "TitleBand1"),
              (QStringList{"Furrowbook", "Season:", "2007-08", "Farm/Paddock/Crop:",
                           "Test Farm/Test Field/Wheat", "Hectares:", "12.5"}));
    EXPECT_EQ(bandTexts(model, "ColumnHeaderBand1"),
              (QStringList{"Name", "Date", "Unit/Ha", "Ha", "Unit Cost", "Total", "Cost/Ha"}));
    EXPECT_EQ(bandTexts(model, "PageFooterBand1"),
              (QStringList{"14/03/2009 10:30:00", "Page", "1"}));
    EXPECT_EQ(model.rows.captions, (QStringList{"Category", "Name", "Date", "Unit/Ha", "Ha",
                                                "Unit Cost", "Total", "Cost/Ha"}));
    EXPECT_TRUE(model.rows.rows.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList());
}

/**
 * Revenue 10,000.00 and expenses 4,000.00 on 12.5 ha: every line once, expenses under their
 * categories by date (the first category's heading though it has none, nothing for the empty
 * categories after it), totals and figures per hectare; printing from the preview prints the
 * same pages; the lines come from the tabs' statements and keep the report's order afterwards.
 */
TEST_F(GrossMarginReportTest, LinesPrintUnderTheirCategoriesWithTotalsPerHectare)
{
    storeRevenue(Wheat, QStringLiteral("Wheat APW"), QStringLiteral("2007-12-10"), "12.5", "4",
                 "200", "10000");
    storeExpense(Wheat, 5, QStringLiteral("Harvesting"), QStringLiteral("2007-11-30"), "12.5", "1",
                 "80", "1000");
    storeExpense(Wheat, 2, QStringLiteral("Sowing"), QStringLiteral("2007-05-04"), "12.5", "1",
                 "120", "1500");
    storeExpense(Wheat, 5, QStringLiteral("Windrowing"), QStringLiteral("2007-11-10"), "12.5", "1",
                 "120", "1500");
    pickCrop(QStringLiteral("Wheat"));

    fb::test::TempDir dir;
    PageModel printed;
    preview.whileOpen = [&](fb::report::PreviewSession& session) {
        QPdfWriter writer(dir.path() + QStringLiteral("/printed.pdf"));
        printed = session.print(writer);
    };
    BitBtnReportClick();

    const PageModel shown = preview.last();
    const QStringList expected{
        "Revenue",
        "Wheat APW | 10/12/2007 | 4.00 | 12.50 | $200.00 | $10,000.00 | $800.00",
        "Total Revenue | $10,000.00 | $800.00 | /ha",
        "Expenses",
        "Seed",
        "Cultivation",
        "Sowing | 04/05/2007 | 1.00 | 12.50 | $120.00 | $1,500.00 | $120.00",
        "Harvest",
        "Windrowing | 10/11/2007 | 1.00 | 12.50 | $120.00 | $1,500.00 | $120.00",
        "Harvesting | 30/11/2007 | 1.00 | 12.50 | $80.00 | $1,000.00 | $80.00",
        "Total Expenses | $4,000.00 | $320.00 | /ha",
        "Gross Margin | $480.00 | /ha"};
    EXPECT_EQ(body(shown), expected);
    EXPECT_EQ(body(printed), expected);
    EXPECT_EQ(printed.pages, shown.pages);
    ASSERT_EQ(shown.rows.rows.size(), 4);
    EXPECT_EQ(shown.rows.rows[0], (QStringList{"Revenue", "Wheat APW", "2007-12-10", "4", "12.5",
                                               "200", "10000", "800"}));
    EXPECT_EQ(shown.rows.rows[1].mid(0, 3), (QStringList{"Cultivation", "Sowing", "2007-05-04"}));
    EXPECT_EQ(shown.rows.rows[3].mid(0, 2), (QStringList{"Harvest", "Harvesting"}));

    const QStringList statements = sent();
    EXPECT_TRUE(statements.contains(QStringLiteral("select * from agr.ExpCategory")));
    EXPECT_EQ(dm().ADODataSetCDExp->sort(), QStringLiteral("ExpCatId ASC, ExpDate ASC"));
    EXPECT_EQ(dm().ADODataSetRev->currentIndex(), dm().ADODataSetRev->recordCount() - 1);
    EXPECT_EQ(f().ComboBoxCatE->currentText(), QStringLiteral("All Expenses"));

    // Dates follow the process-wide short date format as it stands.
    fb::ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    preview.whileOpen = {};
    BitBtnReportClick();
    EXPECT_EQ(body(preview.last()).value(1),
              QStringLiteral("Wheat APW | 12/10/2007 | 4.00 | 12.50 | $200.00 | $10,000.00 | "
                             "$800.00"));
    EXPECT_EQ(body(preview.last()).last(), QStringLiteral("Gross Margin | $480.00 | /ha"));
}

/**
 * Lines saved with values missing (a price and no quantity, no date, no total) print those
 * values as empty cells, an empty total adds nothing, and the report prints.
 */
TEST_F(GrossMarginReportTest, EmptyValuesPrintAsEmptyCells)
{
    storeRevenue(Wheat, QStringLiteral("Hay"), QString(), "NULL", "NULL", "50", "NULL");
    storeRevenue(Wheat, QStringLiteral("Wheat APW"), QStringLiteral("2007-12-10"), "12.5", "0.4",
                 "200", "1000");
    storeExpense(Wheat, 2, QStringLiteral("Spray hire"), QStringLiteral("2007-05-04"), "12.5",
                 "NULL", "30", "NULL");
    storeExpense(Wheat, 2, QStringLiteral("Sowing"), QStringLiteral("2007-05-05"), "12.5", "1",
                 "20", "250");
    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();

    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(
        body(preview.last()),
        (QStringList{"Revenue", "Hay | $50.00",
                     "Wheat APW | 10/12/2007 | 0.40 | 12.50 | $200.00 | $1,000.00 | $80.00",
                     "Total Revenue | $1,000.00 | $80.00 | /ha", "Expenses", "Seed", "Cultivation",
                     "Spray hire | 04/05/2007 | 12.50 | $30.00",
                     "Sowing | 05/05/2007 | 1.00 | 12.50 | $20.00 | $250.00 | $20.00",
                     "Total Expenses | $250.00 | $20.00 | /ha", "Gross Margin | $60.00 | /ha"}));
    EXPECT_EQ(preview.last().rows.rows[0],
              (QStringList{"Revenue", "Hay", "", "", "", "50", "", ""}));
}

/**
 * Categories whose ids have a gap, and lines of categories the list lacks: every line prints
 * once, under its own category's heading or "Other", and the total is the sum of what is
 * stored.
 */
TEST_F(GrossMarginReportTest, CategoriesWithAGapStillPrintEveryLineOnceUnderItsHeading)
{
    rawExec(QStringLiteral("DELETE FROM ExpCategory WHERE ExpCatID = 3"));
    storeExpense(Wheat, 5, QStringLiteral("Harvesting"), QStringLiteral("2007-11-30"), "12.5", "1",
                 "80", "1000");
    storeExpense(Wheat, 42, QStringLiteral("Mystery"), QStringLiteral("2007-06-01"), "12.5", "1",
                 "24", "300");
    storeExpense(Wheat, 4, QStringLiteral("Glyphosate"), QStringLiteral("2007-05-06"), "12.5",
                 "1.2", "6.5", "97.5");
    storeExpense(Wheat, 3, QStringLiteral("MAP"), QStringLiteral("2007-05-18"), "12.5", "80",
                 "0.78", "780");
    storeExpense(Wheat, 1, QStringLiteral("Wheat seed"), QStringLiteral("2007-05-04"), "12.5", "70",
                 "0.42", "367.5");
    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();

    const PageModel model = preview.last();
    const QStringList printed = body(model);
    EXPECT_EQ(printed.mid(2),
              (QStringList{
                  "Expenses", "Seed",
                  "Wheat seed | 04/05/2007 | 70.00 | 12.50 | $0.42 | $367.50 | $29.40",
                  "Weed, Pest and Disease",
                  "Glyphosate | 06/05/2007 | 1.20 | 12.50 | $6.50 | $97.50 | $7.80", "Harvest",
                  "Harvesting | 30/11/2007 | 1.00 | 12.50 | $80.00 | $1,000.00 | $80.00", "Other",
                  "MAP | 18/05/2007 | 80.00 | 12.50 | $0.78 | $780.00 | $62.40",
                  "Mystery | 01/06/2007 | 1.00 | 12.50 | $24.00 | $300.00 | $24.00",
                  "Total Expenses | $2,545.00 | $203.60 | /ha", "Gross Margin | -$203.60 | /ha"}));
    EXPECT_EQ(rawQuery(QStringLiteral("select sum(Expenses) from Expenses where CropId = 901"))
                  .value(0)
                  .toDouble(),
              2545.0);
    QStringList categories;
    for (const QStringList& row : model.rows.rows)
        categories << row.value(0);
    EXPECT_EQ(categories,
              (QStringList{"Seed", "Weed, Pest and Disease", "Harvest", "Other", "Other"}));
}

/** A crop of no area: the totals print, every figure per hectare says "n/a". */
TEST_F(GrossMarginReportTest, ACropOfNoAreaPrintsTotalsWithoutFiguresPerHectare)
{
    storeRevenue(Barley, QStringLiteral("Barley Feed"), QStringLiteral("2007-12-01"), "0", "3",
                 "200", "1000");
    storeExpense(Barley, 1, QStringLiteral("Barley"), QStringLiteral("2007-05-04"), "0", "80",
                 "0.5", "400");
    pickCrop(QStringLiteral("Barley"));
    BitBtnReportClick();

    const PageModel model = preview.last();
    EXPECT_EQ(bandTexts(model, "TitleBand1").last(), QStringLiteral("0"));
    const QStringList printed = body(model);
    EXPECT_EQ(printed.value(2), QStringLiteral("Total Revenue | $1,000.00 | n/a"));
    EXPECT_EQ(printed.value(printed.size() - 2), QStringLiteral("Total Expenses | $400.00 | n/a"));
    EXPECT_EQ(printed.last(), QStringLiteral("Gross Margin | n/a"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

/**
 * Without a season the report says so and loads nothing; without a crop the Expenses tab's
 * action says so and no report opens.
 */
TEST_F(GrossMarginReportTest, WithoutSeasonOrCropNoReportOpens)
{
    pickCrop(QStringLiteral("Wheat"));
    f().CBSelectSeason->setTextSilently(QStringLiteral("YEAR"));
    BitBtnReportClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please select a year")});
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(preview.count(), 0);

    pickCrop(QStringLiteral("Wheat"));
    f().CBSelectCrop->setTextSilently(QStringLiteral("CROP"));
    BitBtnReportClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please select a crop")});
    EXPECT_EQ(preview.count(), 0);
}

/**
 * A database error while the lists are built, or an error while the preview is open, ends the
 * launch; the lists go with it (the sanitizer build would report a leak) and the next launch
 * prints the same report.
 */
TEST_F(GrossMarginReportTest, AnErrorEndsTheLaunchAndTheNextOnePrints)
{
    storeRevenue(Wheat, QStringLiteral("Wheat APW"), QStringLiteral("2007-12-10"), "12.5", "4",
                 "200", "10000");
    storeExpense(Wheat, 2, QStringLiteral("Sowing"), QStringLiteral("2007-05-04"), "12.5", "1",
                 "120", "1500");
    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();
    const QStringList expected = body(preview.last());
    const int statements = int(sent().size());
    ASSERT_EQ(sent().last(), QStringLiteral("select * from agr.ExpCategory"));

    forget();
    fb::test::failAtCommand(*dm().FurrowbookConnection, statements);
    EXPECT_THROW(BitBtnReportClick(), fb::db::DatabaseError);
    EXPECT_EQ(preview.count(), 1);

    preview.whileOpen = [](fb::report::PreviewSession&) {
        throw std::runtime_error("the printer went away");
    };
    EXPECT_THROW(BitBtnReportClick(), std::runtime_error);
    EXPECT_FALSE(report().isPreviewing());

    preview.whileOpen = {};
    BitBtnReportClick();
    EXPECT_EQ(body(preview.last()), expected);
}

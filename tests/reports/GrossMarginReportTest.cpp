#include "platform/db/Dataset.h"
#include "platform/preview/PreviewWindow.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/report/PreviewSession.h"
#include "platform/report/TextMeasure.h"
#include "reports/GrossMarginFixture.h"
#include "support/TempDir.h"

#include <QAction>
#include <QFileInfo>
#include <QPdfWriter>

#include <optional>

using fb::report::PageModel;
using fb::test::GrossMarginFixture;

class GrossMarginReportTest : public GrossMarginFixture
{};

/**
 * No season: the report says so and sends nothing; no crop: the Expenses tab's action says so.
 * A crop without lines prints both major categories, the first category's heading and zeros.
 */
TEST_F(GrossMarginReportTest, RefusalsAndACropWithoutLines)
{
    pickCrop(QStringLiteral("Wheat"));
    f().CBSelectSeason->setTextSilently(QStringLiteral("YEAR"));
    BitBtnReportClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please select a year")});
    EXPECT_EQ(sent(), QStringList());
    pickCrop(QStringLiteral("Wheat"));
    f().CBSelectCrop->setTextSilently(QStringLiteral("CROP"));
    BitBtnReportClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please select a crop")});
    EXPECT_EQ(preview.count(), 0);

    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();
    ASSERT_EQ(preview.count(), 1);
    const PageModel model = preview.last();
    EXPECT_EQ(model.margins, QMarginsF(10, 10, 10, 10));
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(body(model),
              (QStringList{"Revenue", "Total Revenue | $0.00 | $0.00 | /ha", "Expenses", "Seed",
                           "Total Expenses | $0.00 | $0.00 | /ha", "Gross Margin | $0.00 | /ha"}));
    const fb::report::Page& page = model.pages.front();
    EXPECT_EQ(page.textsOfBand(QStringLiteral("TitleBand1")),
              (QStringList{"Furrowbook", "Season:", "2007-08", "Farm/Paddock/Crop:",
                           "Test Farm/Test Field/Wheat", "Hectares:", "12.5"}));
    EXPECT_EQ(page.textsOfBand(QStringLiteral("PageFooterBand1")),
              (QStringList{"30/06/2009 10:15:00", "Page", "1"}));
    EXPECT_EQ(model.rows.captions, (QStringList{"Category", "Name", "Date", "Unit/Ha", "Ha",
                                                "Unit Cost", "Total", "Cost/Ha"}));
    EXPECT_TRUE(model.rows.rows.isEmpty());
}

/**
 * Revenue 10,000.00 and expenses 4,000.00 (categories 2 and 5 only) on 12.5 ha: every line once,
 * expenses by category then date, headings for categories 1, 2 and 5 only, totals and figures
 * per hectare. Printing from the preview prints the same pages, also after a second click while
 * the preview is open; afterwards the expense lines keep the report's order and the revenue lines
 * stand on their last row.
 */
TEST_F(GrossMarginReportTest, LinesUnderTheirCategoriesWithTotalsPerHectare)
{
    store(Wheat, {}, QStringLiteral("Wheat APW"), QStringLiteral("2007-12-10"), "12.5", "4", "200",
          "10000");
    store(Wheat, 5, QStringLiteral("Harvesting"), QStringLiteral("2007-11-30"), "12.5", "1", "80",
          "1000");
    store(Wheat, 2, QStringLiteral("Sowing"), QStringLiteral("2007-05-04"), "12.5", "1", "120",
          "1500");
    store(Wheat, 5, QStringLiteral("Windrowing"), QStringLiteral("2007-11-10"), "12.5", "1", "120",
          "1500");
    pickCrop(QStringLiteral("Wheat"));
    fb::test::TempDir dir;
    PageModel printed;
    preview.whileOpen = [&](fb::report::PreviewSession& session) {
        BitBtnReportClick(); // the report on show is not launched again
        QPdfWriter writer(dir.path() + QStringLiteral("/printed.pdf"));
        printed = session.print(writer);
    };
    BitBtnReportClick();

    const PageModel shown = preview.last();
    EXPECT_EQ(
        body(shown),
        (QStringList{
            "Revenue", "Wheat APW | 10/12/2007 | 4.00 | 12.50 | $200.00 | $10,000.00 | $800.00",
            "Total Revenue | $10,000.00 | $800.00 | /ha", "Expenses", "Seed", "Cultivation",
            "Sowing | 04/05/2007 | 1.00 | 12.50 | $120.00 | $1,500.00 | $120.00", "Harvest",
            "Windrowing | 10/11/2007 | 1.00 | 12.50 | $120.00 | $1,500.00 | $120.00",
            "Harvesting | 30/11/2007 | 1.00 | 12.50 | $80.00 | $1,000.00 | $80.00",
            "Total Expenses | $4,000.00 | $320.00 | /ha", "Gross Margin | $480.00 | /ha"}));
    EXPECT_EQ(preview.count(), 1);
    EXPECT_EQ(printed.pages, shown.pages);
    ASSERT_EQ(shown.rows.rows.size(), 4);
    EXPECT_EQ(shown.rows.rows[0], (QStringList{"Revenue", "Wheat APW", "2007-12-10", "4", "12.5",
                                               "200", "10000", "800"}));
    EXPECT_EQ(shown.rows.rows[3].mid(0, 2), (QStringList{"Harvest", "Harvesting"}));
    EXPECT_EQ(sent().last(), QStringLiteral("select * from agr.ExpCategory"));
    EXPECT_EQ(dm().ADODataSetCDExp->sort(), QStringLiteral("ExpCatId ASC, ExpDate ASC"));
    EXPECT_EQ(dm().ADODataSetRev->currentIndex(), dm().ADODataSetRev->recordCount() - 1);

    // Dates follow the process-wide short date format as it stands.
    fb::ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    preview.whileOpen = {};
    BitBtnReportClick();
    EXPECT_TRUE(body(preview.last()).value(1).startsWith(QStringLiteral("Wheat APW | 12/10/2007")));
}

/**
 * Lines saved with values missing print them as empty cells and an empty total adds nothing; on
 * a crop of no area the totals print and every figure per hectare says "n/a".
 */
TEST_F(GrossMarginReportTest, EmptyValuesAndACropOfNoArea)
{
    store(Barley, {}, QStringLiteral("Hay"), QString(), "NULL", "NULL", "50", "NULL");
    store(Barley, {}, QStringLiteral("Barley Feed"), QStringLiteral("2007-12-01"), "0", "3", "200",
          "1000");
    store(Barley, 2, QStringLiteral("Spray hire"), QStringLiteral("2007-05-04"), "12.5", "NULL",
          "30", "NULL");
    store(Barley, 2, QStringLiteral("Sowing"), QStringLiteral("2007-05-05"), "12.5", "1", "20",
          "250");
    pickCrop(QStringLiteral("Barley"));
    BitBtnReportClick();

    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(body(preview.last()),
              (QStringList{"Revenue", "Hay | $50.00",
                           "Barley Feed | 01/12/2007 | 3.00 | 0.00 | $200.00 | $1,000.00 | $600.00",
                           "Total Revenue | $1,000.00 | n/a", "Expenses", "Seed", "Cultivation",
                           "Spray hire | 04/05/2007 | 12.50 | $30.00",
                           "Sowing | 05/05/2007 | 1.00 | 12.50 | $20.00 | $250.00 | $20.00",
                           "Total Expenses | $250.00 | n/a", "Gross Margin | n/a"}));
    EXPECT_EQ(preview.last().rows.rows[0],
              (QStringList{"Revenue", "Hay", "", "", "", "50", "", ""}));
}

/** Figures per hectare divide by the crop's area as it is, not rounded to four decimals. */
TEST_F(GrossMarginReportTest, FiguresPerHectareDivideByTheAreaItself)
{
    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0.12345 WHERE CropId = 902"));
    store(Barley, 2, QStringLiteral("Hail cover"), QStringLiteral("2007-05-05"), "0.12345", "1",
          "8100.4455", "1000");
    pickCrop(QStringLiteral("Barley"));
    BitBtnReportClick();

    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    // $1,000 on 0.12345 ha is $8,100.45; on 0.1234 ha it would print $8,103.73.
    const QStringList lines = body(preview.last());
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Expenses | $1,000.00 | $8,100.45 | /ha")))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("Gross Margin | -$8,100.45 | /ha"));
}

/**
 * Category ids with a gap, and lines of categories the list lacks: every line prints once, under
 * its own category's heading, a category the list lacks under one that names its id and cannot
 * be taken for the listed "Other"; the total is the sum of what is stored.
 */
TEST_F(GrossMarginReportTest, ACategoryGapStillPrintsEveryLineOnceUnderItsHeading)
{
    rawExec(QStringLiteral("DELETE FROM ExpCategory WHERE ExpCatID = 3"));
    store(Wheat, 5, QStringLiteral("Harvesting"), QStringLiteral("2007-11-30"), "12.5", "1", "80",
          "1000");
    store(Wheat, 42, QStringLiteral("Mystery"), QStringLiteral("2007-06-01"), "12.5", "1", "24",
          "300");
    store(Wheat, 4, QStringLiteral("Glyphosate"), QStringLiteral("2007-05-06"), "12.5", "1.2",
          "6.5", "97.5");
    store(Wheat, 3, QStringLiteral("MAP"), QStringLiteral("2007-05-18"), "12.5", "80", "0.78",
          "780");
    store(Wheat, 1, QStringLiteral("Wheat seed"), QStringLiteral("2007-05-04"), "12.5", "70",
          "0.42", "367.5");
    store(Wheat, 9, QStringLiteral("Agronomy"), QStringLiteral("2007-08-01"), "12.5", "1", "8",
          "100");
    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();

    EXPECT_EQ(
        body(preview.last()).mid(2),
        (QStringList{
            "Expenses", "Seed",
            "Wheat seed | 04/05/2007 | 70.00 | 12.50 | $0.42 | $367.50 | $29.40",
            "Weed, Pest and Disease",
            "Glyphosate | 06/05/2007 | 1.20 | 12.50 | $6.50 | $97.50 | $7.80", "Harvest",
            "Harvesting | 30/11/2007 | 1.00 | 12.50 | $80.00 | $1,000.00 | $80.00", "Other",
            "Agronomy | 01/08/2007 | 1.00 | 12.50 | $8.00 | $100.00 | $8.00", "Unlisted category 3",
            "MAP | 18/05/2007 | 80.00 | 12.50 | $0.78 | $780.00 | $62.40", "Unlisted category 42",
            "Mystery | 01/06/2007 | 1.00 | 12.50 | $24.00 | $300.00 | $24.00",
            "Total Expenses | $2,645.00 | $211.60 | /ha", "Gross Margin | -$211.60 | /ha"}));
    const QList<QStringList> rows = preview.last().rows.rows;
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[3].mid(0, 2), (QStringList{"Other", "Agronomy"}));
    EXPECT_EQ(rows[4].mid(0, 2), (QStringList{"Unlisted category 3", "MAP"}));
    EXPECT_EQ(rows[5].mid(0, 2), (QStringList{"Unlisted category 42", "Mystery"}));
}

/**
 * A long line name is cut with "..." before the date column; long farm, field and crop names
 * get a smaller font and stay on the paper. Save Report offers the crop and season as the name.
 */
TEST_F(GrossMarginReportTest, LongNamesStayInTheirBoxesAndNameTheSavedFile)
{
    const QString longName = QStringLiteral("Glyphosate 450 knockdown before sowing, pass two");
    rawExec(QStringLiteral("UPDATE Farm SET FarmName = 'Riverbend Home Block and the Old Dairy "
                           "Flats' WHERE FarmId = 901"));
    rawExec(QStringLiteral("UPDATE Paddock SET PaddockName = 'River Flat by the old pump shed "
                           "and the willows' WHERE PaddockId = 901"));
    store(Wheat, 4, longName, QStringLiteral("2007-05-06"), "12.5", "1.2", "6.5", "97.5");
    pickCrop(QStringLiteral("Wheat"),
             QStringLiteral("Riverbend Home Block and the Old Dairy Flats"),
             QStringLiteral("River Flat by the old pump shed and the willows"));
    QString proposed;
    preview.whileOpen = [&](fb::report::PreviewSession& session) {
        fb::report::PreviewWindow window{fb::report::PreviewSession(*session.report())};
        fb::report::ReportFileDialog::setNextFileName(QString());
        window.action(QStringLiteral("Save Report"))->trigger();
        proposed = QFileInfo(fb::report::ReportFileDialog::lastOffered()).fileName();
    };
    BitBtnReportClick();
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(proposed, QStringLiteral("Gross Margin - Riverbend Home Block and the Old Dairy "
                                       "Flats, River Flat by the old pump shed and the willows, "
                                       "Wheat 2007-08.pdf"));

    const PageModel model = preview.last();
    const fb::report::Page& page = model.pages.front();
    fb::report::TextMeasure measure;
    const auto right = [&](const fb::report::TextItem& t) {
        return t.rect.left() + measure.widthMm(t.font, t.text);
    };
    std::optional<fb::report::TextItem> name, date, padName;
    for (const fb::report::TextItem& t : page.texts) {
        if (t.element == QLatin1String("QRLabelName") && !name)
            name = t;
        if (t.element == QLatin1String("QRLabelDate") && !date && !t.text.isEmpty())
            date = t;
        if (t.element == QLatin1String("QRPadName"))
            padName = t;
    }
    ASSERT_TRUE(name && date && padName);
    EXPECT_TRUE(name->text.startsWith(QStringLiteral("Glyphosate 450")));
    EXPECT_TRUE(name->text.endsWith(QStringLiteral("..."))) << name->text.toStdString();
    EXPECT_LT(right(*name), date->rect.left());
    EXPECT_LT(padName->font.pointSize, 12);
    EXPECT_LE(right(*padName), 210 - 10);
    EXPECT_EQ(preview.last().rows.rows.value(0).value(1), longName);
}

/**
 * A database error while the lists are built, or an error while the preview is open, ends the
 * launch and is shown; the lists go with it (the sanitizer build reports a leak) and the next
 * launch prints.
 */
TEST_F(GrossMarginReportTest, AnErrorEndsTheLaunchAndTheNextOnePrints)
{
    store(Wheat, 2, QStringLiteral("Sowing"), QStringLiteral("2007-05-04"), "12.5", "1", "120",
          "1500");
    pickCrop(QStringLiteral("Wheat"));
    BitBtnReportClick();
    const QStringList expected = body(preview.last());
    fb::test::failAtCommand(*dm().FurrowbookConnection, int(sent().size()));
    BitBtnReportClick();
    EXPECT_EQ(dialogs.count(Kind::Error), 1);
    EXPECT_EQ(preview.count(), 1);

    preview.whileOpen = [](fb::report::PreviewSession&) { throw std::runtime_error("no printer"); };
    BitBtnReportClick();
    EXPECT_EQ(dialogs.count(Kind::Error), 2);
    EXPECT_FALSE(report().isPreviewing());
    preview.whileOpen = {};
    BitBtnReportClick();
    EXPECT_EQ(body(preview.last()), expected);
}

// The launch layer on its own, with a report of the test's own: how checks, filling and the
// preview follow each other, and the book of forms.

#include "data/MainDataModule.h"
#include "platform/report/CapturingPreview.h"
#include "platform/report/ReportForm.h"
#include "reporting/ReportBook.h"
#include "reporting/ReportDefinition.h"
#include "reporting/ReportLauncher.h"
#include "reporting/ReportRegistry.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace fb::reporting;

namespace {

// Bundles what survives from one launch to the next: a data module that is never opened, a form
// named "Trial", a capturing preview and a counter of fill calls. A test can then tell a refused
// launch from a shown one.
struct Trial
{
    fb::data::TMainDataModule dm; // never connected
    fb::report::ReportForm form{QStringLiteral("Trial")};
    fb::report::CapturingPreview preview;
    // Only the definition's fill raises this counter, so it stays 0 for every launch that a check
    // refuses.
    int fills = 0;

    // Each call builds a new definition from the given checks, so one Trial can try different
    // check lists against the same form, preview and counter.
    LaunchResult launch(const std::vector<LaunchCheck>& checks, const LaunchContext& context)
    {
        ReportDefinition definition;
        definition.name = QStringLiteral("trial");
        definition.checks = checks;
        definition.options = {QStringLiteral("sort")};
        // The fill ignores its arguments and only counts. What the preview shows is the unfilled
        // form, one page as asserted below.
        definition.fill = [this](fb::report::ReportForm&, fb::data::TMainDataModule&,
                                 const LaunchContext&) { ++fills; };
        return launchReport(definition, form, dm, context);
    }
};

} // namespace

TEST(LaunchLayerTest, ChecksRunInTheirOrderAndTheFirstRefusalOpensNothing)
{
    Trial t;
    // The order of the list is the order the checks run: selection, then connection, then the
    // "sort" option.
    const std::vector<LaunchCheck> checks{
        needsSelection({Level::Season, Level::Farm}, QStringLiteral("Please select a farm")),
        needsConnection(),
        needsOneOf(QStringLiteral("sort"), {QStringLiteral("Field")},
                   QStringLiteral("Please select an item from the drop down box"))};

    LaunchContext context;
    // Only the season is set, so the selection check refuses first and with its own message,
    // before the connection is looked at.
    context.set(Level::Season, QStringLiteral("2007-08"), 8);
    LaunchResult result = t.launch(checks, context);
    EXPECT_EQ(result.refusedBy, QStringLiteral("selection"));
    EXPECT_EQ(result.message, QStringLiteral("Please select a farm"));

    // A typed text that matches no farm is no choice either.
    context.set(Level::Farm, QStringLiteral("Nowhere"), std::nullopt);
    EXPECT_EQ(t.launch(checks, context).refusedBy, QStringLiteral("selection"));

    // With a farm id the selection passes. The data module is not connected, so the launch stops
    // at the connection check, and neither fill nor preview has run.
    context.set(Level::Farm, QStringLiteral("North"), 1);
    result = t.launch(checks, context);
    EXPECT_EQ(result.refusedBy, QStringLiteral("connection"));
    EXPECT_EQ(result.message, QStringLiteral("You are not connected to the database."));
    EXPECT_EQ(t.fills, 0);
    EXPECT_EQ(t.preview.count(), 0);

    // Without the connection check, the option decides; then the form is filled and shown.
    const std::vector<LaunchCheck> optionOnly{checks[0], checks[2]};
    context.setOption(QStringLiteral("sort"), QStringLiteral("Sort By..."));
    result = t.launch(optionOnly, context);
    EXPECT_EQ(result.refusedBy, QStringLiteral("sort"));
    EXPECT_EQ(result.message, QStringLiteral("Please select an item from the drop down box"));
    // "Field" is allowed, so every check passes. The fill runs once and the preview captures one
    // page of the form named "Trial".
    context.setOption(QStringLiteral("sort"), QStringLiteral("Field"));
    result = t.launch(optionOnly, context);
    EXPECT_TRUE(result.shown);
    EXPECT_EQ(t.fills, 1);
    ASSERT_EQ(t.preview.count(), 1);
    EXPECT_EQ(t.preview.captures().first().report, QStringLiteral("Trial"));
    EXPECT_EQ(t.preview.last().pageCount(), 1);
}

TEST(LaunchLayerTest, TheBookMakesOneFormPerRegisteredReportInRegistryOrder)
{
    ReportBook book;
    // The form classes follow the same order as reportNames() below, one per registered name.
    EXPECT_EQ(book.formClasses(),
              (QStringList{"TMyFurrowbook", "TFarmReport", "TFieldHistory", "TOutputHistory",
                           "TCropSummary", "TBusinessSummary", "TSprayReport", "TSprayDiary",
                           "TFertDiary", "TSeasonOverview", "TSprayLegalRecord"}));
    EXPECT_EQ(reportNames(),
              (QStringList{"gross-margin", "farm-summary", "field-history", "output-history",
                           "crop-summary", "business-summary", "spray-record", "spray-diary",
                           "fert-diary", "season-overview", "spray-legal"}));
    QStringList forms;
    for (const QString& name : reportNames())
        forms << book.form(name)->objectName();
    EXPECT_EQ(forms, (QStringList{"MyFurrowbook", "FarmReport", "FieldHistory", "OutputHistory",
                                  "CropSummary", "BusinessSummary", "SprayReport", "SprayDiary",
                                  "FertDiary", "SeasonOverview", "SprayLegalRecord"}));
    // An unknown name gives a null form, but launching it throws logic_error instead of returning
    // a refusal.
    EXPECT_EQ(book.form(QStringLiteral("no-such-report")), nullptr);
    // The book constructed in this test is the one current() returns.
    EXPECT_EQ(ReportBook::current(), &book);
    fb::data::TMainDataModule dm;
    EXPECT_THROW(book.launch(QStringLiteral("no-such-report"), dm, LaunchContext()),
                 std::logic_error);
}

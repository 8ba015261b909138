/*
 * Defines the crop summary report and its launch definition, which datasetReport builds. The
 * report is a StandardReport printing one row per product: crop, total area, yield, quantity,
 * average revenue per quantity and revenue.
 */
#include "reporting/CropSummaryReport.h"

#include "data/MainDataModule.h"
#include "reporting/DatasetReport.h"

namespace fb::reporting {

TCropSummary::TCropSummary(QObject* parent)
    : StandardReport(
          QStringLiteral("CropSummary"),
          {QStringLiteral("Crop Summary Report"), QColor(0, 128, 0), QColor(192, 192, 192)}, parent)
{
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("RevName"), 6, 150);
    addNumberColumn(QStringLiteral("Total Area"), QStringLiteral("TotalCropArea"), 170);
    addNumberColumn(QStringLiteral("Yield"), QStringLiteral("CropYield"), 285);
    addNumberColumn(QStringLiteral("Quantity"), QStringLiteral("TotalQuantity"), 355);
    addNumberColumn(QStringLiteral("$/Quantity"), QStringLiteral("AveRevPerQuantity"), 455);
    addNumberColumn(QStringLiteral("Revenue"), QStringLiteral("TotalRevenue"), 575);
}

ReportDefinition cropSummaryReport()
{
    // Needs a business, then a season. The dataset's parameters take the season id, then the
    // business id. The context label reads the business text, then the season text.
    return datasetReport({QStringLiteral("crop-summary"),
                          QStringLiteral("TCropSummary"),
                          [] { return std::make_unique<TCropSummary>(); },
                          {Level::Business, Level::Season},
                          QStringLiteral("Please select a Year and a Business"),
                          &data::TMainDataModule::ADOCropSummary,
                          {Level::Season, Level::Business},
                          {Level::Business, Level::Season}});
}

} // namespace fb::reporting

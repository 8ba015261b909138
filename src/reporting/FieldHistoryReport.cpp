/*
 * Defines the field history form as six columns over ADOFieldHistory, with the season in place of
 * the field name. It registers the form as "field-history" through datasetReport with the farm and
 * field levels and a refusal naming both.
 */
#include "reporting/FieldHistoryReport.h"

#include "data/MainDataModule.h"
#include "reporting/DatasetReport.h"

namespace fb::reporting {

TFieldHistory::TFieldHistory(QObject* parent)
    : StandardReport(
          QStringLiteral("FieldHistory"),
          {QStringLiteral("Field History Report"), activeBorderColour(), tooltipBackgroundColour()},
          parent)
{
    // Season reads HarvestYear as text and spans 6 to 156, the same box as the farm summary's
    // Field Name. The five columns after it use that report's positions and fields.
    addTextColumn(QStringLiteral("Season"), QStringLiteral("HarvestYear"), 6, 150);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 165, 140);
    addNumberColumn(QStringLiteral("Crop Area"), QStringLiteral("CropSize"), 310);
    addNumberColumn(QStringLiteral("Revenue/Ha"), QStringLiteral("SumOfRevCost"), 405);
    addNumberColumn(QStringLiteral("Expense/Ha"), QStringLiteral("SumOfExpCost"), 512);
    addNumberColumn(QStringLiteral("Profit/Ha"), QStringLiteral("Gross Margin"), 618);
}

ReportDefinition fieldHistoryReport()
{
    return datasetReport({QStringLiteral("field-history"),
                          QStringLiteral("TFieldHistory"),
                          [] { return std::make_unique<TFieldHistory>(); },
                          {Level::Farm, Level::Field},
                          QStringLiteral("Please select a farm and paddock"),
                          &data::TMainDataModule::ADOFieldHistory,
                          {Level::Farm, Level::Field},
                          {Level::Farm, Level::Field}});
}

} // namespace fb::reporting

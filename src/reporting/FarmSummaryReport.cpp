/*
 * Defines the farm summary form as six columns over the data module's ADOFarmReport dataset, and
 * registers it as "farm-summary" through datasetReport with the season and farm levels and a
 * refusal text naming both.
 */
#include "reporting/FarmSummaryReport.h"

#include "data/MainDataModule.h"
#include "reporting/DatasetReport.h"

namespace fb::reporting {

TFarmReport::TFarmReport(QObject* parent)
    : StandardReport(
          QStringLiteral("FarmReport"),
          {QStringLiteral("Farm Summary Report"), QColor(166, 202, 240), QColor(192, 220, 192)},
          parent)
{
    // Each text column ends before the next begins: Field Name spans 6 to 156 and Crop 165 to 305,
    // ahead of Crop Area at 310.
    addTextColumn(QStringLiteral("Field Name"), QStringLiteral("PaddockName"), 6, 150);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 165, 140);
    addNumberColumn(QStringLiteral("Crop Area"), QStringLiteral("CropSize"), 310);
    addNumberColumn(QStringLiteral("Revenue/Ha"), QStringLiteral("SumOfRevCost"), 405);
    addNumberColumn(QStringLiteral("Expense/Ha"), QStringLiteral("SumOfExpCost"), 512);
    // The profit figure is read from the field named "Gross Margin", space included, under the
    // caption Profit/Ha.
    addNumberColumn(QStringLiteral("Profit/Ha"), QStringLiteral("Gross Margin"), 618);
}

ReportDefinition farmSummaryReport()
{
    return datasetReport({QStringLiteral("farm-summary"),
                          QStringLiteral("TFarmReport"),
                          [] { return std::make_unique<TFarmReport>(); },
                          {Level::Season, Level::Farm},
                          QStringLiteral("Please select a year and a farm"),
                          &data::TMainDataModule::ADOFarmReport,
                          {Level::Season, Level::Farm},
                          {Level::Farm, Level::Season}});
}

} // namespace fb::reporting

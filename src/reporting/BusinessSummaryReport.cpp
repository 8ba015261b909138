#include "reporting/BusinessSummaryReport.h"

#include "data/MainDataModule.h"
#include "reporting/DatasetReport.h"

namespace fb::reporting {

TBusinessSummary::TBusinessSummary(QObject* parent)
    : StandardReport(
          QStringLiteral("BusinessSummary"),
          {QStringLiteral("Business Summary Report"), QColor(0, 128, 128), QColor(128, 128, 0)},
          parent)
{
    addTextColumn(QStringLiteral("Year"), QStringLiteral("HarvestYear"), 6, 150);
    addNumberColumn(QStringLiteral("Revenue"), QStringLiteral("Total Revenue"), 230);
    addNumberColumn(QStringLiteral("Expenses"), QStringLiteral("Total Expenses"), 370);
    addNumberColumn(QStringLiteral("Gross Profit"), QStringLiteral("Gross Profit"), 520);
}

ReportDefinition businessSummaryReport()
{
    return datasetReport({QStringLiteral("business-summary"),
                          QStringLiteral("TBusinessSummary"),
                          [] { return std::make_unique<TBusinessSummary>(); },
                          {Level::Business, Level::Season},
                          QStringLiteral("Please select a Year and a Business"),
                          &data::TMainDataModule::ADOBusinessSummary,
                          {Level::Business, Level::Business},
                          {Level::Business}});
}

} // namespace fb::reporting

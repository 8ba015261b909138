#include "reporting/BusinessSummaryReport.h"

#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/ReportLauncher.h"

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
    ReportDefinition report;
    report.name = QStringLiteral("business-summary");
    report.formClass = QStringLiteral("TBusinessSummary");
    report.makeForm = [] { return std::make_unique<TBusinessSummary>(); };
    report.checks = {needsSelection({Level::Business, Level::Season},
                                    QStringLiteral("Please select a Year and a Business")),
                     needsConnection()};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        db::Dataset& rows = *dm.ADOBusinessSummary;
        reopenWithIds(rows, {*context.id(Level::Business), *context.id(Level::Business)});
        form.setDataset(&rows);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Business));
    };
    return report;
}

} // namespace fb::reporting

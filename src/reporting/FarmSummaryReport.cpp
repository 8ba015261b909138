#include "reporting/FarmSummaryReport.h"

#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/ReportLauncher.h"

namespace fb::reporting {

TFarmReport::TFarmReport(QObject* parent)
    : StandardReport(
          QStringLiteral("FarmReport"),
          {QStringLiteral("Farm Summary Report"), QColor(166, 202, 240), QColor(192, 220, 192)},
          parent)
{
    addTextColumn(QStringLiteral("Field Name"), QStringLiteral("PaddockName"), 6, 150);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 165, 140);
    addNumberColumn(QStringLiteral("Crop Area"), QStringLiteral("CropSize"), 310);
    addNumberColumn(QStringLiteral("Revenue/Ha"), QStringLiteral("SumOfRevCost"), 405);
    addNumberColumn(QStringLiteral("Expense/Ha"), QStringLiteral("SumOfExpCost"), 512);
    addNumberColumn(QStringLiteral("Profit/Ha"), QStringLiteral("Gross Margin"), 618);
}

ReportDefinition farmSummaryReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("farm-summary");
    report.formClass = QStringLiteral("TFarmReport");
    report.makeForm = [] { return std::make_unique<TFarmReport>(); };
    report.checks = {needsSelection({Level::Season, Level::Farm},
                                    QStringLiteral("Please select a year and a farm")),
                     needsConnection()};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        db::Dataset& rows = *dm.ADOFarmReport;
        reopenWithIds(rows, {*context.id(Level::Season), *context.id(Level::Farm)});
        form.setDataset(&rows);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Farm) + u' ' +
                                                                context.text(Level::Season));
    };
    return report;
}

} // namespace fb::reporting

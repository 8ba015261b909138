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
    addColumn(QStringLiteral("Field Name"), QStringLiteral("PaddockName"), 0, 160, Qt::AlignLeft);
    addColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 165, 130, Qt::AlignLeft);
    addColumn(QStringLiteral("Crop Area"), QStringLiteral("CropSize"), 300, 95, Qt::AlignRight);
    addColumn(QStringLiteral("Revenue/Ha"), QStringLiteral("SumOfRevCost"), 400, 100,
              Qt::AlignRight);
    addColumn(QStringLiteral("Expense/Ha"), QStringLiteral("SumOfExpCost"), 505, 95,
              Qt::AlignRight);
    addColumn(QStringLiteral("Profit/Ha"), QStringLiteral("Gross Margin"), 605, 92, Qt::AlignRight);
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

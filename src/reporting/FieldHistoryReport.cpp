#include "reporting/FieldHistoryReport.h"

#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/ReportLauncher.h"

namespace fb::reporting {

TFieldHistory::TFieldHistory(QObject* parent)
    : StandardReport(
          QStringLiteral("FieldHistory"),
          {QStringLiteral("Field History Report"), activeBorderColour(), tooltipBackgroundColour()},
          parent)
{
    addTextColumn(QStringLiteral("Season"), QStringLiteral("HarvestYear"), 6, 150);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 165, 140);
    addNumberColumn(QStringLiteral("Crop Area"), QStringLiteral("CropSize"), 310);
    addNumberColumn(QStringLiteral("Revenue/Ha"), QStringLiteral("SumOfRevCost"), 405);
    addNumberColumn(QStringLiteral("Expense/Ha"), QStringLiteral("SumOfExpCost"), 512);
    addNumberColumn(QStringLiteral("Profit/Ha"), QStringLiteral("Gross Margin"), 618);
}

ReportDefinition fieldHistoryReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("field-history");
    report.formClass = QStringLiteral("TFieldHistory");
    report.makeForm = [] { return std::make_unique<TFieldHistory>(); };
    report.checks = {needsSelection({Level::Farm, Level::Field},
                                    QStringLiteral("Please select a farm and paddock")),
                     needsConnection()};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        db::Dataset& rows = *dm.ADOFieldHistory;
        reopenWithIds(rows, {*context.id(Level::Farm), *context.id(Level::Field)});
        form.setDataset(&rows);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Farm) + u' ' +
                                                                context.text(Level::Field));
    };
    return report;
}

} // namespace fb::reporting

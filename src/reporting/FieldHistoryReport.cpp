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
    addColumn(QStringLiteral("Season"), QStringLiteral("HarvestYear"), 0, 160, Qt::AlignLeft);
    addColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 165, 130, Qt::AlignLeft);
    addColumn(QStringLiteral("Crop Area"), QStringLiteral("CropSize"), 300, 95, Qt::AlignRight);
    addColumn(QStringLiteral("Revenue/Ha"), QStringLiteral("SumOfRevCost"), 400, 100,
              Qt::AlignRight);
    addColumn(QStringLiteral("Expense/Ha"), QStringLiteral("SumOfExpCost"), 505, 95,
              Qt::AlignRight);
    addColumn(QStringLiteral("Profit/Ha"), QStringLiteral("Gross Margin"), 605, 92, Qt::AlignRight);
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

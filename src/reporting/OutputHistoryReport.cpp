#include "reporting/OutputHistoryReport.h"

#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/ReportLauncher.h"

namespace fb::reporting {

TOutputHistory::TOutputHistory(QObject* parent)
    : StandardReport(QStringLiteral("OutputHistory"),
                     {QStringLiteral("Output Field History Report"), QColor(0, 0, 255),
                      QColor(255, 0, 0), Qt::white, Qt::white},
                     parent)
{
    addTextColumn(QStringLiteral("Season"), QStringLiteral("HarvestYear"), 6, 150);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("RevName"), 165, 200);
    addNumberColumn(QStringLiteral("Crop Area"), QStringLiteral("RevPadSize"), 380);
    addNumberColumn(QStringLiteral("Yield"), QStringLiteral("RevYield"), 500);
    addNumberColumn(QStringLiteral("Quantity"), QStringLiteral("RevQuantity"), 580);
}

ReportDefinition outputHistoryReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("output-history");
    report.formClass = QStringLiteral("TOutputHistory");
    report.makeForm = [] { return std::make_unique<TOutputHistory>(); };
    report.checks = {needsSelection({Level::Farm, Level::Field},
                                    QStringLiteral("Please select a farm and paddock")),
                     needsConnection()};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        db::Dataset& rows = *dm.ADOOutputHistory;
        reopenWithIds(rows, {*context.id(Level::Farm), *context.id(Level::Field)});
        form.setDataset(&rows);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Farm) + u' ' +
                                                                context.text(Level::Field));
    };
    return report;
}

} // namespace fb::reporting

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
    addColumn(QStringLiteral("Season"), QStringLiteral("HarvestYear"), 0, 150, Qt::AlignLeft);
    addColumn(QStringLiteral("Crop"), QStringLiteral("RevName"), 160, 200, Qt::AlignLeft);
    addColumn(QStringLiteral("Crop Area"), QStringLiteral("RevPadSize"), 370, 100, Qt::AlignRight);
    addColumn(QStringLiteral("Yield"), QStringLiteral("RevYield"), 480, 95, Qt::AlignRight);
    addColumn(QStringLiteral("Quantity"), QStringLiteral("RevQuantity"), 585, 112, Qt::AlignRight);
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

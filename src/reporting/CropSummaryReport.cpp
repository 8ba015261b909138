#include "reporting/CropSummaryReport.h"

#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/ReportLauncher.h"

namespace fb::reporting {

TCropSummary::TCropSummary(QObject* parent)
    : StandardReport(
          QStringLiteral("CropSummary"),
          {QStringLiteral("Crop Summary Report"), QColor(0, 128, 0), QColor(192, 192, 192)}, parent)
{
    addColumn(QStringLiteral("Crop"), QStringLiteral("RevName"), 0, 165, Qt::AlignLeft);
    addColumn(QStringLiteral("Total Area"), QStringLiteral("TotalCropArea"), 170, 100,
              Qt::AlignRight);
    addColumn(QStringLiteral("Yield"), QStringLiteral("CropYield"), 280, 80, Qt::AlignRight);
    addColumn(QStringLiteral("Quantity"), QStringLiteral("TotalQuantity"), 370, 95, Qt::AlignRight);
    addColumn(QStringLiteral("$/Quantity"), QStringLiteral("AveRevPerQuantity"), 475, 100,
              Qt::AlignRight);
    addColumn(QStringLiteral("Revenue"), QStringLiteral("TotalRevenue"), 585, 112, Qt::AlignRight);
}

ReportDefinition cropSummaryReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("crop-summary");
    report.formClass = QStringLiteral("TCropSummary");
    report.makeForm = [] { return std::make_unique<TCropSummary>(); };
    report.checks = {needsSelection({Level::Business, Level::Season},
                                    QStringLiteral("Please select a Year and a Business")),
                     needsConnection()};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        db::Dataset& rows = *dm.ADOCropSummary;
        reopenWithIds(rows, {*context.id(Level::Season), *context.id(Level::Business)});
        form.setDataset(&rows);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Business) +
                                                                u' ' + context.text(Level::Season));
    };
    return report;
}

} // namespace fb::reporting

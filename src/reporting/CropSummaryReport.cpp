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
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("RevName"), 6, 150);
    addNumberColumn(QStringLiteral("Total Area"), QStringLiteral("TotalCropArea"), 170);
    addNumberColumn(QStringLiteral("Yield"), QStringLiteral("CropYield"), 285);
    addNumberColumn(QStringLiteral("Quantity"), QStringLiteral("TotalQuantity"), 355);
    addNumberColumn(QStringLiteral("$/Quantity"), QStringLiteral("AveRevPerQuantity"), 455);
    addNumberColumn(QStringLiteral("Revenue"), QStringLiteral("TotalRevenue"), 575);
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

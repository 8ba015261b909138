/*
 * Defines the spray report of one crop: six columns at fixed pixel positions, and a definition
 * whose fill reopens the data module's shared spray dataset for the chosen season, field and crop.
 * The fill then labels the title with the farm, field, crop and crop area.
 */
#include "reporting/SprayRecordReport.h"

#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/FarmDiaryReport.h"
#include "reporting/ReportLauncher.h"

namespace fb::reporting {

// Positional Look: title, title band colour, column header colour; the rest keep their defaults,
// so captions are 12 point, fields 10 point, and the page is portrait.
TSprayReport::TSprayReport(QObject* parent)
    : StandardReport(QStringLiteral("SprayReport"),
                     {QStringLiteral("Spray Report"), QColor(0, 128, 128), QColor(192, 220, 192)},
                     parent)
{
    addTextColumn(QStringLiteral("Spray Date"), QStringLiteral("SpraySprayedDate"), 6, 100);
    // A number column's width is its caption's measured width, so changing the caption or the
    // caption size moves where its figures end, while the next column's left stays fixed.
    addNumberColumn(QStringLiteral("Spray Area (Ha)"), QStringLiteral("SprayArea"), 104);
    addTextColumn(QStringLiteral("Chemical"), QStringLiteral("SprayName"), 246, 120);
    addNumberColumn(QStringLiteral("Chemical Rate"), QStringLiteral("SprayRate"), 372);
    addNumberColumn(QStringLiteral("Water Rate"), QStringLiteral("SprayWaterRate"), 502);
    // The row's total expense, not its cost per hectare.
    addNumberColumn(QStringLiteral("Cost"), QStringLiteral("SprayExpense"), 650);
}

ReportDefinition sprayRecordReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("spray-record");
    report.formClass = QStringLiteral("TSprayReport");
    report.makeForm = [] { return std::make_unique<TSprayReport>(); };
    // The Spray Diary button checks the farm and the season before it turns to the record.
    report.checks = {needsFarm(), needsSeason(),
                     needsSelection({Level::Field, Level::Crop},
                                    QStringLiteral("Please select a field and crop")),
                     needsConnection()};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        // The dataset belongs to the data module, not to the form, and is reopened with the
        // season, field and crop ids in that order on each fill.
        db::Dataset& rows = *dm.ADOSprayReport;
        reopenWithIds(rows, {*context.id(Level::Season), *context.id(Level::Field),
                             *context.id(Level::Crop)});
        form.setDataset(&rows);
        // Reads as "farm, field, crop (area)", with the area text taken from the launch context.
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(
            context.text(Level::Farm) + QStringLiteral(", ") + context.text(Level::Field) +
            QStringLiteral(", ") + context.text(Level::Crop) + QStringLiteral(" (") +
            context.cropAreaText() + u')');
    };
    return report;
}

} // namespace fb::reporting

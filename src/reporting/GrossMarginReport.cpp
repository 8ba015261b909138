/*
 * Registers "gross-margin" with the TMyFurrowbook form, a check that field and crop are chosen,
 * and a launch that runs GrossMarginLauncher with the data module's loaders.
 */
#include "reporting/GrossMarginReport.h"

#include "reporting/GrossMarginLauncher.h"
#include "reporting/MyFurrowbookReport.h"
#include "reporting/ReportLauncher.h"

namespace fb::reporting {

ReportDefinition grossMarginReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("gross-margin");
    report.formClass = QStringLiteral("TMyFurrowbook");
    report.makeForm = [] { return std::make_unique<TMyFurrowbook>(); };
    // What the Expenses tab's action says without a crop, which a window would have shown.
    report.checks = {
        needsSelection({Level::Field, Level::Crop}, QStringLiteral("Please select a crop"))};
    report.launch = [](report::ReportForm& form, data::TMainDataModule&,
                       const LaunchContext& context) {
        GrossMarginLauncher launcher(GrossMarginLauncher::dataModuleLoaders());
        // The launcher's context and message hooks stay empty, since launch uses only the two
        // loaders. The reference cast throws std::bad_cast if the form is of another class.
        return launcher.launch(dynamic_cast<TMyFurrowbook&>(form), context);
    };
    return report;
}

} // namespace fb::reporting

/*
 * Turns a DatasetReport description into a ReportDefinition. Its fill reopens the data module's
 * dataset with the chosen ids, in parameter order, and labels the form with the chosen texts.
 */
#include "reporting/DatasetReport.h"

#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/report/Label.h"
#include "reporting/ReportLauncher.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

ReportDefinition datasetReport(DatasetReport report)
{
    ReportDefinition definition;
    definition.name = report.name;
    definition.formClass = report.formClass;
    // The maker is wrapped so that the StandardReport it builds is handed out as a ReportForm.
    definition.makeForm = [make = report.makeForm]() -> std::unique_ptr<report::ReportForm> {
        return make();
    };
    definition.checks = {needsSelection(report.needs, report.missingMessage), needsConnection()};
    definition.fill = [report](report::ReportForm& form, data::TMainDataModule& dm,
                               const LaunchContext& context) {
        // The member pointer picks which of the module's dataset pointers to use, on the dm passed
        // in at fill time.
        db::Dataset& rows = *(dm.*report.dataset);
        std::vector<int> ids;
        for (Level level : report.parameters)
            ids.push_back(*context.id(level));
        reopenWithIds(rows, ids);
        form.setDataset(&rows);
        QStringList texts;
        for (Level level : report.context)
            texts << context.text(level);
        // The form must be a StandardReport; on a reference, dynamic_cast throws std::bad_cast
        // otherwise.
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(texts.join(u' '));
    };
    return definition;
}

} // namespace fb::reporting

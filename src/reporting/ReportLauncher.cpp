/*
 * Runs a report's launch: the checks first, then either the report's own launch or its fill
 * followed by the preview. It also reopens a positionally parameterised dataset with new integer
 * ids.
 */
#include "reporting/ReportLauncher.h"

#include "platform/db/Dataset.h"
#include "platform/report/ReportForm.h"
#include "reporting/ReportDefinition.h"

namespace fb::reporting {

LaunchResult launchReport(const ReportDefinition& definition, report::ReportForm& form,
                          data::TMainDataModule& dm, const LaunchContext& context)
{
    for (const LaunchCheck& check : definition.checks) {
        // The first check that returns a message ends the launch, before anything is filled or
        // opened.
        if (const std::optional<QString> refusal = check.refusal(context, dm))
            return LaunchResult{false, check.name, *refusal};
    }
    // A report with its own launch skips fill and the preview entirely.
    if (definition.launch)
        return definition.launch(form, dm, context);
    definition.fill(form, dm, context);
    form.preview();
    return LaunchResult{true, QString(), QString()};
}

void reopenWithIds(db::Dataset& dataset, const std::vector<int>& ids)
{
    dataset.close();
    // Ids fill parameters from position 0 upward. For example, {12, 7} sets parameters 0 and 1 and
    // leaves any later ones as they were.
    int position = 0;
    for (int id : ids)
        dataset.parameters()[position++].value = id;
    try {
        dataset.open();
    } catch (...) {
        // The dataset is closed before the error is rethrown to the caller.
        dataset.close();
        throw;
    }
}

} // namespace fb::reporting

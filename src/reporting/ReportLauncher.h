#pragma once

#include <QString>

#include <vector>

namespace fb::data {
class TMainDataModule;
}
namespace fb::db {
class Dataset;
}
namespace fb::report {
class ReportForm;
}

namespace fb::reporting {

class LaunchContext;
struct ReportDefinition;

/** How a launch ended: shown (the preview has been closed again) or refused by a check. */
struct LaunchResult
{
    bool shown = false;
    /** The check that refused it ("selection", "connection", ...), empty when shown. */
    QString refusedBy;
    /** The refusal's message, for the caller to show; empty when shown. */
    QString message;
};

/**
 * The launch every report shares: its checks in order (the first refusal ends it, with nothing
 * opened), then its data opened and its labels set for the context, then the preview, which
 * returns when it is closed. The refusal's message is the caller's to show (a message box, or a
 * line on the console). A database error while filling reaches the caller; the preview is not
 * shown then.
 */
LaunchResult launchReport(const ReportDefinition& definition, report::ReportForm& form,
                          data::TMainDataModule& dm, const LaunchContext& context);

/**
 * Closes the dataset, sets its parameters by position to ids (integers) and opens it. A
 * failure leaves it closed, so nothing stays half-open.
 */
void reopenWithIds(db::Dataset& dataset, const std::vector<int>& ids);

} // namespace fb::reporting

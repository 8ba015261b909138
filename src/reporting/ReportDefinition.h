#pragma once

#include "reporting/LaunchContext.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb::data {
class TMainDataModule;
}
namespace fb::report {
class ReportForm;
}

namespace fb::reporting {

struct LaunchResult;

/**
 * One check before a report is filled: the message that refuses the launch, or none. Checks run
 * in the order the report lists them and the first refusal ends the launch.
 */
struct LaunchCheck
{
    /** "selection", "connection", or a report's own name for it ("sort"). */
    QString name;
    std::function<std::optional<QString>(const LaunchContext&, data::TMainDataModule&)> refusal;
};

/** Refuses with message when any of the levels shows its placeholder or no record's text. */
LaunchCheck needsSelection(std::vector<Level> levels, const QString& message);
/** Refuses with "You are not connected to the database." when the connection is closed. */
LaunchCheck needsConnection();
/** Refuses with message when the option's value is not one of choices (letter case counts). */
LaunchCheck needsOneOf(const QString& option, const QStringList& choices, const QString& message);

/**
 * A printable report as a launcher sees it. A new report is its form, one of these (what it
 * needs, how it fills its form) and one line in the registry; the Reports tab, the diary tabs and
 * the admin tool's export all launch it the same way.
 */
struct ReportDefinition
{
    /** The name the admin tool exports it by ("farm-summary"). */
    QString name;
    /** The form's class, as start-up records the objects it creates ("TFarmReport"). */
    QString formClass;
    /** Makes the report's one form; start-up calls it once. */
    std::function<std::unique_ptr<report::ReportForm>()> makeForm;
    /** Run in order before anything is opened. */
    std::vector<LaunchCheck> checks;
    /** The options it reads from the context (the admin tool accepts them as --NAME TEXT). */
    QStringList options;
    /** Opens the report's data for the context and sets its labels. A database error goes to
     * the caller, and the preview is not shown. */
    std::function<void(report::ReportForm& form, data::TMainDataModule& dm,
                       const LaunchContext& context)>
        fill;
    /**
     * The registered report launched in this one's place for the context, or an empty name
     * for none: the farm spray diary sorted by "Displayed Crop" is the crop's spray record.
     */
    std::function<QString(const LaunchContext&)> handOver;
    /**
     * For a report that loads and previews by itself (what it builds must outlive the preview):
     * run after the checks in place of fill and the preview.
     */
    std::function<LaunchResult(report::ReportForm& form, data::TMainDataModule& dm,
                               const LaunchContext& context)>
        launch;
};

} // namespace fb::reporting

/*
 * Holds the fixed list of report definitions and lookups over it by exported name. The list is
 * built once and shared by the report book, launches and name listings.
 */
#include "reporting/ReportRegistry.h"

#include "reporting/BusinessSummaryReport.h"
#include "reporting/CropSummaryReport.h"
#include "reporting/FarmSprayDiaryReport.h"
#include "reporting/FarmSummaryReport.h"
#include "reporting/FertDiaryReport.h"
#include "reporting/FieldHistoryReport.h"
#include "reporting/GrossMarginReport.h"
#include "reporting/OutputHistoryReport.h"
#include "reporting/SeasonOverviewReport.h"
#include "reporting/SprayLegalReport.h"
#include "reporting/SprayRecordReport.h"

namespace fb::reporting {

const std::vector<ReportDefinition>& registeredReports()
{
    // One line per report.
    static const std::vector<ReportDefinition> reports{
        grossMarginReport(), farmSummaryReport(),     fieldHistoryReport(), outputHistoryReport(),
        cropSummaryReport(), businessSummaryReport(), sprayRecordReport(),  farmSprayDiaryReport(),
        fertDiaryReport(),   seasonOverviewReport(),  sprayLegalReport(),
    };
    return reports;
}

const ReportDefinition* findReport(const QString& name)
{
    for (const ReportDefinition& report : registeredReports()) {
        // The first definition with the name is returned, so a later duplicate could never be
        // found.
        if (report.name == name)
            return &report;
    }
    return nullptr;
}

QStringList reportNames()
{
    // The names come out in registry order.
    QStringList names;
    for (const ReportDefinition& report : registeredReports())
        names << report.name;
    return names;
}

} // namespace fb::reporting

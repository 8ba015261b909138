#pragma once

#include "platform/report/Chart.h"
#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::report {
class ChartElement;
}

namespace fb::reporting {

/** The business summary: revenue, expenses and gross profit of one business in every season. */
class TBusinessSummary : public StandardReport
{
    Q_OBJECT

public:
    explicit TBusinessSummary(QObject* parent = nullptr);

    /** Revenue, expenses and gross profit over the seasons, above the table. */
    report::ChartElement* QRChart;

private:
    /** The chart of the seasons the report's dataset holds now. */
    report::Chart seasonsChart() const;
};

/** "business-summary": its checks and how it fills its form. */
ReportDefinition businessSummaryReport();

} // namespace fb::reporting

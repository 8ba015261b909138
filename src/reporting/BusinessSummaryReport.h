#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The business summary: revenue, expenses and gross profit of one business in every season. */
class TBusinessSummary : public StandardReport
{
    Q_OBJECT

public:
    explicit TBusinessSummary(QObject* parent = nullptr);
};

/** "business-summary": its checks and how it fills its form. */
ReportDefinition businessSummaryReport();

} // namespace fb::reporting

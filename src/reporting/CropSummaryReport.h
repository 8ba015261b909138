#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The crop summary: each product of one business in one season, in the order the database gives.
 */
class TCropSummary : public StandardReport
{
    Q_OBJECT

public:
    explicit TCropSummary(QObject* parent = nullptr);
};

/** "crop-summary": its checks and how it fills its form. */
ReportDefinition cropSummaryReport();

} // namespace fb::reporting

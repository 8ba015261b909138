#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The farm summary: every crop of one farm in one season, per hectare, in field-name order. */
class TFarmReport : public StandardReport
{
    Q_OBJECT

public:
    explicit TFarmReport(QObject* parent = nullptr);
};

/** "farm-summary": its checks and how it fills its form. */
ReportDefinition farmSummaryReport();

} // namespace fb::reporting

#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The spray record of one crop: its sprays that were applied, earliest first. */
class TSprayReport : public StandardReport
{
    Q_OBJECT

public:
    explicit TSprayReport(QObject* parent = nullptr);
};

/** "spray-record": its checks and how it fills its form. */
ReportDefinition sprayRecordReport();

} // namespace fb::reporting

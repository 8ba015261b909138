#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The output and yield history of a field: every revenue line booked on it, in season order. */
class TOutputHistory : public StandardReport
{
    Q_OBJECT

public:
    explicit TOutputHistory(QObject* parent = nullptr);
};

/** "output-history": its checks and how it fills its form. */
ReportDefinition outputHistoryReport();

} // namespace fb::reporting

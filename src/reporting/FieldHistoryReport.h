#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The financial history of a field: every crop it carried, per hectare, in season order. */
class TFieldHistory : public StandardReport
{
    Q_OBJECT

public:
    explicit TFieldHistory(QObject* parent = nullptr);
};

/** "field-history": its checks and how it fills its form. */
ReportDefinition fieldHistoryReport();

} // namespace fb::reporting

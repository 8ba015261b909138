#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The farm spray diary: one season's sprays on every field of a farm. */
class TSprayDiary : public StandardReport
{
    Q_OBJECT

public:
    explicit TSprayDiary(QObject* parent = nullptr);
};

/** "spray-diary": its checks (the sort and first date among them) and how it fills its form. */
ReportDefinition farmSprayDiaryReport();

} // namespace fb::reporting

#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

/** The farm fertiliser diary: one season's applications on every field of a farm. */
class TFertDiary : public StandardReport
{
    Q_OBJECT

public:
    explicit TFertDiary(QObject* parent = nullptr);
};

/** "fert-diary": its checks (the sort and first date among them) and how it fills its form. */
ReportDefinition fertDiaryReport();

} // namespace fb::reporting

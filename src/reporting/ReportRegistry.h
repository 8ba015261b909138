#pragma once

#include "reporting/ReportDefinition.h"

#include <vector>

namespace fb::reporting {

/** Every report the launch layer knows, in the order start-up creates their forms. */
const std::vector<ReportDefinition>& registeredReports();
/** The report exported by this name; nullptr when there is none. */
const ReportDefinition* findReport(const QString& name);
/** The names, in order, for messages. */
QStringList reportNames();

} // namespace fb::reporting

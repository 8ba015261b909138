#pragma once

#include "reporting/ReportDefinition.h"

namespace fb::reporting {

/**
 * "gross-margin": the crop gross-margin report launched without windows, its lines loaded by
 * the data module's own loaders. The Reports tab launches the same form through a launcher whose
 * loaders are the Revenue and Expenses tabs' (see GrossMarginLauncher).
 */
ReportDefinition grossMarginReport();

} // namespace fb::reporting

#pragma once

#include "reports/GrossMarginLauncher.h"

namespace fb::selection {
class Selection;
}

namespace fb::reports {

/** The crop the selection bar has chosen, for a gross-margin report. */
GrossMarginChoice grossMarginChoiceOf(const selection::Selection& selection);

} // namespace fb::reports

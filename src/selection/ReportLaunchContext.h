#pragma once

#include "reporting/LaunchContext.h"

namespace fb::selection {

class Selection;

/** The selection bar as a report launch reads it: texts, chosen ids, the crop-area text. */
reporting::LaunchContext reportLaunchContext(const Selection& selection);

} // namespace fb::selection

/*
 * Copies each level's text and id, plus the crop-area text, from the selection into a new
 * reporting LaunchContext.
 */
#include "selection/ReportLaunchContext.h"

#include "selection/Selection.h"

namespace fb::selection {

reporting::LaunchContext reportLaunchContext(const Selection& selection)
{
    reporting::LaunchContext context;
    for (reporting::Level level : reporting::AllLevels)
        context.set(level, selection.text(level), selection.id(level));
    context.setCropAreaText(selection.cropAreaText());
    return context;
}

} // namespace fb::selection

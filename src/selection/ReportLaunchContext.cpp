#include "selection/ReportLaunchContext.h"

#include "selection/Selection.h"

namespace fb::selection {

reporting::LaunchContext reportLaunchContext(const Selection& selection)
{
    using Level = Selection::Level;
    reporting::LaunchContext context;
    const auto copy = [&](Level from, reporting::Level to) {
        context.set(to, selection.text(from), selection.id(from));
    };
    copy(Level::Season, reporting::Level::Season);
    copy(Level::Business, reporting::Level::Business);
    copy(Level::Farm, reporting::Level::Farm);
    copy(Level::Field, reporting::Level::Field);
    copy(Level::Crop, reporting::Level::Crop);
    context.setCropAreaText(selection.cropAreaText());
    return context;
}

} // namespace fb::selection

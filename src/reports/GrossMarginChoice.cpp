/*
 * Copies the selection bar's five chosen ids and four of its texts into a GrossMarginChoice, with
 * the crop-area text cut down to its number.
 */
#include "reports/GrossMarginChoice.h"

#include "selection/Selection.h"

#include <algorithm>

namespace fb::reports {

GrossMarginChoice grossMarginChoiceOf(const selection::Selection& selection)
{
    using Level = selection::Selection::Level;
    GrossMarginChoice chosen;
    // An id is empty while its list shows its placeholder or a text matching no item, and the
    // launcher checks these ids before loading anything.
    chosen.yearId = selection.id(Level::Season);
    chosen.busId = selection.id(Level::Business);
    chosen.farmId = selection.id(Level::Farm);
    chosen.padId = selection.id(Level::Field);
    chosen.cropId = selection.id(Level::Crop);
    chosen.season = selection.text(Level::Season);
    chosen.farm = selection.text(Level::Farm);
    chosen.field = selection.text(Level::Field);
    chosen.crop = selection.text(Level::Crop);
    // The crop-area label's text less its last three characters (" HA").
    const QString area = selection.cropAreaText();
    // A text of "12.5 HA" (7 characters) gives left(4), which is "12.5". std::max keeps the count
    // at 0 for texts under three characters, because QString::left returns the whole string for a
    // negative count.
    chosen.cropSize = area.left(std::max<qsizetype>(0, area.size() - 3));
    return chosen;
}

} // namespace fb::reports

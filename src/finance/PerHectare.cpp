/*
 * Fills the per-hectare box from a crop total and an optional area. A missing area, a 0 ha area,
 * or a figure that lines::perHectare cannot give leaves the box with no value and a reason,
 * checked in that order.
 */
#include "finance/PerHectare.h"

#include "data/LineRules.h"
#include "platform/ui/MoneyEdit.h"

namespace fb::finance {

void showPerHectare(ui::MoneyEdit& box, Money total, std::optional<double> cropArea)
{
    if (!cropArea) {
        box.setNoValue(QStringLiteral("No crop is selected."));
        return;
    }
    if (*cropArea == 0.0) {
        box.setNoValue(QStringLiteral("The crop's area is 0 ha."));
        return;
    }
    if (const std::optional<Money> figure = lines::perHectare(total, *cropArea))
        box.setValue(*figure);
    else
        box.setNoValue(QStringLiteral("The figure per hectare is too large to show."));
}

} // namespace fb::finance

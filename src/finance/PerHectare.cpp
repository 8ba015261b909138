#include "finance/PerHectare.h"

#include "platform/ui/MoneyEdit.h"

namespace fb::finance {

void showPerHectare(ui::MoneyEdit& box, Money total, std::optional<double> cropArea)
{
    if (!cropArea) {
        box.setNoValue(QStringLiteral("No crop is selected."));
        return;
    }
    // Money divides by the area rounded to four decimals, so a smaller area is 0 ha too.
    if (roundToFourDecimals(*cropArea) == 0.0) {
        box.setNoValue(QStringLiteral("The crop's area is 0 ha."));
        return;
    }
    try {
        box.setValue(total / *cropArea);
    } catch (const MoneyOverflow&) {
        box.setNoValue(QStringLiteral("The figure per hectare is too large to show."));
    }
}

} // namespace fb::finance

#include "finance/PerHectare.h"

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
    try {
        // By the area itself: rounded to four decimals first, 0.12345 ha would count as 0.1234.
        box.setValue(total.dividedByExact(*cropArea));
    } catch (const MoneyOverflow&) {
        box.setNoValue(QStringLiteral("The figure per hectare is too large to show."));
    }
}

} // namespace fb::finance

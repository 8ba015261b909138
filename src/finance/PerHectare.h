#pragma once

#include "platform/rtl/Money.h"

#include <optional>

namespace fb::ui {
class MoneyEdit;
}

namespace fb::finance {

/**
 * Shows a crop's total per hectare of its own area in a total box. Without an area to divide
 * by (none known, or 0 ha) or with a figure beyond what money holds, the box shows no figure
 * and its tooltip says why; it never shows a quotient of nothing.
 */
void showPerHectare(ui::MoneyEdit& box, Money total, std::optional<double> cropArea);

} // namespace fb::finance

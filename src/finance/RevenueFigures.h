#pragma once

#include "platform/rtl/Money.h"

#include <optional>

namespace fb::finance {

/**
 * What a revenue line's unit price, yield and area make: its quantity, its revenue and its
 * revenue per hectare. An amount beyond the range of money is none, never a wrapped value.
 */
struct RevenueFigures
{
    double quantity = 0;
    std::optional<Money> revenue;
    std::optional<Money> perHectare;
};

/**
 * Quantity = area x yield in floating point; revenue = unit price x quantity, rounded once to
 * four decimals; per hectare = unit price x the yield rounded to four decimals.
 */
RevenueFigures revenueFigures(Money unitPrice, double yield, double area);

} // namespace fb::finance

#pragma once

#include "platform/rtl/Money.h"

#include <optional>

namespace fb::lines {

/** Amount per hectare of an expense or diary line: unit cost x quantity (or rate) per hectare. */
Money costPerHectare(Money unitCost, double quantityPerHectare);
/** Line total of an expense or diary line: amount per hectare x area. */
Money lineTotal(Money costPerHectare, double area);
/** Quantity of a revenue line: area x yield, in floating point (not rounded). */
double quantity(double area, double yield);
/**
 * Revenue of a line: unit price x quantity, the quantity with all its digits (only the product
 * is rounded, unlike the other rules, whose factors enter rounded to four decimals).
 */
Money revenue(Money unitPrice, double quantity);
/** Revenue per hectare: unit price x yield. */
Money revenuePerHectare(Money unitPrice, double yield);
/**
 * A crop's total per hectare of its own area: divided by the area itself (not rounded to four
 * decimals first, so 0.12345 ha never counts as 0.1234). None for 0 ha or a figure beyond money.
 */
std::optional<Money> perHectare(Money total, double area);

} // namespace fb::lines

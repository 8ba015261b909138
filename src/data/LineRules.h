#pragma once

#include "platform/rtl/Money.h"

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

} // namespace fb::lines

#include "data/LineRules.h"

namespace fb::lines {

// Money::operator*(double) rounds the factor to four decimals before the exact product;
// Money::timesExact rounds only the product.

Money costPerHectare(Money unitCost, double quantityPerHectare)
{
    return unitCost * quantityPerHectare;
}

Money lineTotal(Money costPerHectare, double area)
{
    return costPerHectare * area;
}

double quantity(double area, double yield)
{
    return area * yield;
}

Money revenue(Money unitPrice, double quantity)
{
    return unitPrice.timesExact(quantity);
}

Money revenuePerHectare(Money unitPrice, double yield)
{
    return unitPrice * yield;
}

std::optional<Money> perHectare(Money total, double area)
{
    if (area == 0.0)
        return std::nullopt;
    try {
        return total.dividedByExact(area);
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    } catch (const MoneyDivisionByZero&) {
        return std::nullopt;
    }
}

} // namespace fb::lines

/*
 * Works out a revenue line's quantity, revenue and revenue per hectare. The two money products
 * come back as none when they overflow, while the quantity stays a plain double that may be
 * non-finite.
 */
#include "finance/RevenueFigures.h"

#include "data/LineRules.h"

namespace fb::finance {

namespace {

// Runs the product and turns a MoneyOverflow into std::nullopt, so one figure overflowing does not
// stop the others being worked out.
template <typename F> std::optional<Money> unlessOverflow(F&& product)
{
    try {
        return product();
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

} // namespace

RevenueFigures revenueFigures(Money unitPrice, double yield, double area)
{
    RevenueFigures figures;
    figures.quantity = lines::quantity(area, yield);
    figures.revenue = unlessOverflow([&] { return lines::revenue(unitPrice, figures.quantity); });
    figures.perHectare = unlessOverflow([&] { return lines::revenuePerHectare(unitPrice, yield); });
    return figures;
}

} // namespace fb::finance

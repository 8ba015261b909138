#pragma once

#include "platform/rtl/Money.h"

#include <QString>

#include <array>
#include <cstdint>

namespace fb::finance {

/**
 * The five prices, five yields and twenty-five gross margins per hectare of the sensitivity
 * table. The header numbers are kept with the two decimals their texts show, so the body is
 * computed from exactly what the user reads, whatever the locale.
 */
struct SensitivityTable
{
    std::array<Money, 5> prices;       ///< two steps down, recorded, two steps up
    std::array<QString, 5> priceTexts; ///< fixed notation, two decimals ("270.75")
    std::array<double, 5> yields;
    std::array<QString, 5> yieldTexts;
    /** body[row][column]: the yield of row, the price of column, whole dollars. */
    std::array<std::array<std::int64_t, 5>, 5> body{};
};

/**
 * Builds the table from the recorded price and yield, the steps as fractions (0.05 for 5 %)
 * and the expenses per hectare. Price steps compound in money and each product rounds once;
 * yield steps compound in floating point. Raises MoneyOverflow for figures beyond money.
 */
SensitivityTable buildSensitivityTable(Money price, double yield, Money priceStep, double yieldStep,
                                       Money expensesPerHectare);

/**
 * The three lines below the table: the gross margin per hectare at the recorded price and
 * yield, the break-even yield at the recorded price and the break-even price at the recorded
 * yield, each rounded once to the figure shown; "n/a" where a divisor is 0. Raises
 * MoneyOverflow for figures beyond what money or the shown yield can hold.
 */
std::array<QString, 3> sensitivityNotes(Money price, double yield, Money expensesPerHectare);

/**
 * How many tonnes per hectare at a price (not 0) pay for the expenses, to the hundredth shown.
 * Raises MoneyOverflow for a figure a double cannot hold to the hundredth.
 */
double breakEvenYield(Money expensesPerHectare, Money price);

/** A price header in the regional currency form ("$285.00"). */
QString sensitivityPriceCaption(Money price);

} // namespace fb::finance

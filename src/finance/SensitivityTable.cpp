#include "finance/SensitivityTable.h"

#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/NumberText.h"

namespace fb::finance {

namespace {

const QString TwoDecimals = QStringLiteral("0.00");

/** A money value to the nearest whole number, an exact half to the even neighbour. */
std::int64_t roundToWhole(Money value)
{
    const std::int64_t raw = value.raw();
    std::int64_t whole = raw / Money::Scale;
    const std::int64_t rest = raw % Money::Scale;
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    const int direction = raw < 0 ? -1 : 1;
    if (twice > Money::Scale || (twice == Money::Scale && whole % 2 != 0))
        whole += direction;
    return whole;
}

} // namespace

// From the money's own digits, an exact half away from zero as the yields show.
double breakEvenYield(Money expensesPerHectare, Money price)
{
    __extension__ using Int128 = __int128;
    const Int128 numerator = Int128(expensesPerHectare.raw()) * 100;
    const Int128 denominator = price.raw();
    Int128 hundredths = numerator / denominator;
    const Int128 rest = numerator % denominator;
    if (2 * (rest < 0 ? -rest : rest) >= (denominator < 0 ? -denominator : denominator))
        hundredths += (numerator < 0) == (denominator < 0) ? 1 : -1;
    // Beyond 2^53 hundredths a double no longer holds the figure to the hundredth.
    constexpr Int128 Exact = Int128(1) << 53;
    if (hundredths > Exact || hundredths < -Exact)
        throw MoneyOverflow("division");
    return double(hundredths) / 100.0;
}

SensitivityTable buildSensitivityTable(Money price, double yield, Money priceStep, double yieldStep,
                                       Money expensesPerHectare)
{
    SensitivityTable table;
    const Money one = Money::fromInt(1);
    const double down = (one - priceStep).toDouble();
    const double up = (one + priceStep).toDouble();
    // Both factors have at most four decimals, so their products are exact in 15 digits and
    // each price is rounded once.
    const std::array<double, 5> priceFactors{down * down, down, 1.0, up, up * up};
    for (std::size_t i = 0; i < 5; ++i) {
        const Money stepped = price.timesExact(priceFactors[i]);
        table.priceTexts[i] = formatMoney(TwoDecimals, stepped);
        table.prices[i] = *Money::parse(table.priceTexts[i]);
    }

    const double yieldDown = 1.0 - yieldStep;
    const double yieldUp = 1.0 + yieldStep;
    const std::array<double, 5> yieldValues{yield * yieldDown * yieldDown, yield * yieldDown, yield,
                                            yield * yieldUp, yield * yieldUp * yieldUp};
    for (std::size_t j = 0; j < 5; ++j) {
        table.yieldTexts[j] = formatFloat(TwoDecimals, yieldValues[j]);
        table.yields[j] = strToFloat(table.yieldTexts[j]).value_or(0.0);
    }

    for (std::size_t j = 0; j < 5; ++j) {
        for (std::size_t i = 0; i < 5; ++i)
            table.body[j][i] = roundToWhole(table.prices[i] * table.yields[j] - expensesPerHectare);
    }
    return table;
}

std::array<QString, 3> sensitivityNotes(Money price, double yield, Money expensesPerHectare)
{
    const QString none = QStringLiteral("n/a");
    const QString margin = sensitivityPriceCaption(price * yield - expensesPerHectare);
    const QString yieldNeeded =
        price.isZero() ? none
                       : formatFloat(TwoDecimals, breakEvenYield(expensesPerHectare, price)) +
                             QStringLiteral(" t/ha");
    // Rounded once, to the cent shown, by the yield's every digit.
    const QString priceNeeded =
        yield == 0.0 ? none : sensitivityPriceCaption(expensesPerHectare.dividedByExact(yield, 2));
    return {QStringLiteral("Gross margin /ha at the recorded price and yield: ") + margin,
            QStringLiteral("Break-even yield at the recorded price: ") + yieldNeeded,
            QStringLiteral("Break-even price at the recorded yield: ") + priceNeeded};
}

QString sensitivityPriceCaption(Money price)
{
    return formatMoney(u"$#,##0.00", price);
}

} // namespace fb::finance

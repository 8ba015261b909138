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
    const QString breakEvenYield =
        price.isZero()
            ? none
            : formatFloat(TwoDecimals, expensesPerHectare.toDouble() / price.toDouble()) +
                  QStringLiteral(" t/ha");
    // Money divides by the yield rounded to four decimals, so a smaller yield is 0 too.
    const QString breakEvenPrice = roundToFourDecimals(yield) == 0.0
                                       ? none
                                       : sensitivityPriceCaption(expensesPerHectare / yield);
    return {QStringLiteral("Gross margin /ha at the recorded price and yield: ") + margin,
            QStringLiteral("Break-even yield at the recorded price: ") + breakEvenYield,
            QStringLiteral("Break-even price at the recorded yield: ") + breakEvenPrice};
}

QString sensitivityPriceCaption(Money price)
{
    return formatMoney(u"$#,##0.00", price);
}

} // namespace fb::finance

// Properties of the sensitivity table over random prices, yields, steps and expenses.

#include "finance/SensitivityTable.h"
#include "support/MonkeySeeds.h"

#include <QString>

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace fb::test {
namespace {

/** n / d to the nearest integer, an exact half to the even one (d > 0). */
std::int64_t halfEven(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return q;
}

class AnalysisPropertyTest : public ::testing::TestWithParam<unsigned>
{};

TEST_P(AnalysisPropertyTest, CentreIsShownYieldTimesShownPriceLessExpensesAndAxesAreMonotonic)
{
    std::mt19937 random(GetParam());
    for (int round = 0; round < 500; ++round) {
        const auto priceCents = std::uniform_int_distribution<std::int64_t>(1, 100000)(random);
        const auto yieldThousandths = std::uniform_int_distribution<int>(1, 20000)(random);
        const auto priceStepHalves = std::uniform_int_distribution<int>(0, 40)(random);
        const auto yieldStepPercent = std::uniform_int_distribution<int>(0, 60)(random);
        const auto expenseCents = std::uniform_int_distribution<std::int64_t>(0, 500000)(random);

        const Money price = Money::fromRaw(priceCents * 100);
        const double yield = yieldThousandths / 1000.0;
        const Money priceStep = Money::fromRaw(priceStepHalves * 50); // 0 to 0.2 by 0.005
        const double yieldStep = yieldStepPercent / 100.0;
        const Money expenses = Money::fromRaw(expenseCents * 100);
        const finance::SensitivityTable table =
            finance::buildSensitivityTable(price, yield, priceStep, yieldStep, expenses);
        SCOPED_TRACE(QStringLiteral("P %1 Y %2 p %3 y %4 E %5")
                         .arg(price.toGeneralString())
                         .arg(yield)
                         .arg(priceStep.toGeneralString())
                         .arg(yieldStep)
                         .arg(expenses.toGeneralString())
                         .toStdString());

        // The headers are what their texts say, to the cent and hundredth.
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(*Money::parse(table.priceTexts[k]), table.prices[k]);
            EXPECT_EQ(table.prices[k].raw() % 100, 0);
            EXPECT_EQ(table.yieldTexts[k].toDouble(), table.yields[k]);
        }
        EXPECT_EQ(table.prices[2], price);

        // Centre: exact integer arithmetic on the shown figures, in ten-thousandths.
        const std::int64_t shownPriceCents = table.prices[2].raw() / 100;
        const std::int64_t shownYieldHundredths = std::llround(table.yields[2] * 100);
        const std::int64_t centre = shownPriceCents * shownYieldHundredths - expenses.raw();
        EXPECT_EQ(table.body[2][2], halfEven(centre, 10000));

        for (std::size_t a = 0; a < 5; ++a) {
            for (std::size_t b = 0; b + 1 < 5; ++b) {
                EXPECT_LE(table.body[a][b], table.body[a][b + 1]); // dearer to the right
                EXPECT_LE(table.body[b][a], table.body[b + 1][a]); // more yield downwards
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnalysisPropertyTest, ::testing::ValuesIn(monkeySeeds()));

} // namespace
} // namespace fb::test

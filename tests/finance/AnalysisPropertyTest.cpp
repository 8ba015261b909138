// Properties of the sensitivity table over random prices, yields, steps and expenses, checked
// against exact integer arithmetic on the figures the table shows.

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

/** n / d to the nearest integer, an exact half away from zero (n >= 0, d > 0). */
std::int64_t halfUp(std::int64_t n, std::int64_t d)
{
    return (2 * n + d) / (2 * d);
}

/** "$1,234.56" or "1234.56 t/ha" as a count of hundredths. */
std::int64_t hundredthsOf(QString text)
{
    text.remove(u'$').remove(u',').remove(QStringLiteral(" t/ha"));
    bool ok = false;
    const double value = text.toDouble(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return std::llround(value * 100);
}

QString after(const QString& note, const char* label)
{
    EXPECT_TRUE(note.startsWith(QLatin1String(label))) << note.toStdString();
    return note.mid(int(qstrlen(label)));
}

class AnalysisPropertyTest : public ::testing::TestWithParam<unsigned>
{};

TEST_P(AnalysisPropertyTest, EveryCellAndBothBreakEvensAgreeWithExactArithmetic)
{
    std::mt19937 random(GetParam());
    for (int round = 0; round < 500; ++round) {
        const auto priceCents = std::uniform_int_distribution<std::int64_t>(1, 100000)(random);
        const auto yieldThousandths = std::uniform_int_distribution<std::int64_t>(1, 20000)(random);
        const auto priceStepHalves = std::uniform_int_distribution<int>(0, 40)(random);
        const auto yieldStepPercent = std::uniform_int_distribution<int>(0, 60)(random);
        const auto expenseCents = std::uniform_int_distribution<std::int64_t>(0, 500000)(random);

        const Money price = Money::fromRaw(priceCents * 100);
        const double yield = double(yieldThousandths) / 1000.0;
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

        // Price headers: P x (1 - p)^2 ... P x (1 + p)^2, each rounded once to four decimals
        // (to even), then shown to the cent; the body uses the shown figure.
        const std::int64_t down = 10000 - priceStepHalves * 50;
        const std::int64_t up = 10000 + priceStepHalves * 50;
        const std::int64_t factors[5] = {down * down, down * 10000, 100000000, up * 10000, up * up};
        std::int64_t shownCents[5];
        for (std::size_t i = 0; i < 5; ++i) {
            const std::int64_t raw = halfEven(priceCents * 100 * factors[i], 100000000);
            shownCents[i] = halfUp(raw, 100);
            EXPECT_EQ(table.prices[i], Money::fromRaw(shownCents[i] * 100)) << i;
            EXPECT_EQ(hundredthsOf(table.priceTexts[i]), shownCents[i]) << i;
        }
        EXPECT_EQ(shownCents[2], priceCents);
        // Yield headers are the yields as shown, to the hundredth.
        std::int64_t shownYields[5];
        for (std::size_t j = 0; j < 5; ++j) {
            shownYields[j] = hundredthsOf(table.yieldTexts[j]);
            EXPECT_EQ(std::llround(table.yields[j] * 100), shownYields[j]) << j;
        }
        EXPECT_EQ(shownYields[2], halfUp(yieldThousandths, 10));

        // Every cell: shown yield x shown price less E, in ten-thousandths, to the whole dollar.
        for (std::size_t j = 0; j < 5; ++j) {
            for (std::size_t i = 0; i < 5; ++i) {
                const std::int64_t margin = shownCents[i] * shownYields[j] - expenses.raw();
                EXPECT_EQ(table.body[j][i], halfEven(margin, 10000)) << j << ',' << i;
            }
        }

        // The break-even yield at the recorded price and the break-even price at the recorded
        // yield are the figures nearest to a zero margin that their two decimals can show.
        const std::array<QString, 3> notes = finance::sensitivityNotes(price, yield, expenses);
        const std::int64_t yieldNeeded =
            hundredthsOf(after(notes[1], "Break-even yield at the recorded price: "));
        // |P x Yb - E| in ten-thousandths: at most the price of half a hundredth of a tonne.
        const auto yieldMiss = [&](std::int64_t hundredths) {
            return std::llabs(priceCents * hundredths - expenseCents * 100);
        };
        EXPECT_LE(2 * yieldMiss(yieldNeeded), priceCents);
        EXPECT_LE(yieldMiss(yieldNeeded), yieldMiss(yieldNeeded + 1));
        EXPECT_LE(yieldMiss(yieldNeeded), yieldMiss(yieldNeeded - 1));
        const std::int64_t priceNeeded =
            hundredthsOf(after(notes[2], "Break-even price at the recorded yield: "));
        // |Pb x Y - E| in hundred-thousandths: at most half a cent on every tonne.
        const auto priceMiss = [&](std::int64_t cents) {
            return std::llabs(cents * yieldThousandths - expenseCents * 1000);
        };
        EXPECT_LE(2 * priceMiss(priceNeeded), yieldThousandths);
        EXPECT_LE(priceMiss(priceNeeded), priceMiss(priceNeeded + 1));
        EXPECT_LE(priceMiss(priceNeeded), priceMiss(priceNeeded - 1));

        // Expenses that the recorded figures just pay: a zero margin in the centre, and both
        // break-even figures are the recorded ones.
        const std::int64_t yieldHundredths = halfUp(yieldThousandths, 10);
        if (yieldHundredths > 0) {
            const double shownYield = double(yieldHundredths) / 100.0;
            const Money paid = Money::fromRaw(priceCents * yieldHundredths);
            const finance::SensitivityTable even =
                finance::buildSensitivityTable(price, shownYield, priceStep, yieldStep, paid);
            EXPECT_EQ(even.body[2][2], 0);
            const std::array<QString, 3> zero = finance::sensitivityNotes(price, shownYield, paid);
            EXPECT_EQ(zero[0], QStringLiteral("Gross margin /ha at the recorded price and yield: "
                                              "$0.00"));
            EXPECT_EQ(hundredthsOf(after(zero[1], "Break-even yield at the recorded price: ")),
                      yieldHundredths);
            EXPECT_EQ(hundredthsOf(after(zero[2], "Break-even price at the recorded yield: ")),
                      priceCents);
        }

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

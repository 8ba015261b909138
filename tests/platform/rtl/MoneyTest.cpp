/*
 * Tests Money, a fixed-point amount whose raw() value is a signed 64-bit count of ten-thousandths,
 * so 12.5 is 125000. Values come in from doubles rounded to four decimals half to even, from text
 * by exact decimal parsing, or from raw and whole-unit integers. Arithmetic with doubles or other
 * Money rounds half to even, and the exact variants keep all of the double's digits until the
 * final rounding. Results beyond the 64-bit range, NaN and infinity raise MoneyOverflow naming the
 * operation, and zero divisors raise MoneyDivisionByZero.
 */
#include "platform/rtl/Money.h"

#include "RtlTestSupport.h"
#include "support/QtPrinters.h"

#include <QVariant>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using fb::Money;
using fb::MoneyDivisionByZero;
using fb::MoneyOverflow;
using fb::test::money;

namespace {

// As amounts these are 922337203685477.5807 and -922337203685477.5808.
constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinRaw = std::numeric_limits<std::int64_t>::min();

TEST(MoneyFromDouble, RoundsToFourDecimalsHalfToEven)
{
    EXPECT_EQ(Money::fromDouble(12.5).raw(), 125000);
    // 0.12344 rounds down and 0.12346 rounds up, with the same result for the negative.
    EXPECT_EQ(Money::fromDouble(0.12344).raw(), 1234);
    EXPECT_EQ(Money::fromDouble(0.12346).raw(), 1235);
    EXPECT_EQ(Money::fromDouble(-0.12346).raw(), -1235);
    // Typed halves count as halves even where the double lies a hair to one side.
    EXPECT_EQ(Money::fromDouble(0.16665).raw(), 1666);
    // 0.16665 goes down to the even 1666 and 0.16675 up to the even 1668, while 0.00015 and
    // 0.00025 both land on 2.
    EXPECT_EQ(Money::fromDouble(0.16675).raw(), 1668);
    EXPECT_EQ(Money::fromDouble(0.00015).raw(), 2);
    EXPECT_EQ(Money::fromDouble(0.00025).raw(), 2);
    // 1.00005 goes to the even 10000, and -1.00015 goes to -10002.
    EXPECT_EQ(Money::fromDouble(1.00005).raw(), 10000);
    EXPECT_EQ(Money::fromDouble(-1.00015).raw(), -10002);
    // Just under a half rounds down to zero.
    EXPECT_EQ(Money::fromDouble(0.00004999).raw(), 0);
}

TEST(MoneyFromDouble, AbsorbsNoiseOfComputedValues)
{
    // The double sum 0.1 + 0.2 lies slightly above 0.3, yet it still gives exactly 3000.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
    // Exact halves whose double products fall just below them (7.386749999999999,
    // 0.8641499999999999) still go to the even neighbour above.
    EXPECT_EQ(Money::fromDouble(7.35 * 1.005).raw(), 73868);
    EXPECT_EQ(Money::fromDouble(0.7 * 1.2345).raw(), 8642);
    EXPECT_EQ(Money::fromDouble(3 * 0.33335).raw(), 10000); // 1.00005
}

TEST(MoneyFromDouble, KeepsTheDigitsOfLargeValues)
{
    // Large values keep their last decimal instead of losing it to double noise.
    EXPECT_EQ(Money::fromDouble(922337203685.4775).raw(), 9223372036854775);
    EXPECT_EQ(Money::fromDouble(123456789012.3456).raw(), 1234567890123456);
    EXPECT_EQ(Money::fromDouble(-5e14).raw(), -5000000000000000000);
}

TEST(MoneyFromDouble, RefusesWhatIsNoMoney)
{
    // 1e15 lies past the largest amount, about 9.22e14, so it overflows. NaN and infinity count as
    // overflow too.
    EXPECT_THROW(Money::fromDouble(1e15), MoneyOverflow);
    EXPECT_THROW(Money::fromDouble(-1e300), MoneyOverflow);
    EXPECT_THROW(Money::fromDouble(std::nan("")), MoneyOverflow);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), MoneyOverflow);
}

TEST(MoneyParse, IsExact)
{
    // Text parsing is exact right up to both ends of the range. It accepts a sign, a leading or
    // trailing point, surrounding spaces and any number of leading zeros.
    EXPECT_EQ(money("-12.3456").raw(), -123456);
    EXPECT_EQ(money("12").raw(), 120000);
    EXPECT_EQ(money(".5").raw(), 5000);
    EXPECT_EQ(money("+3.25").raw(), 32500);
    EXPECT_EQ(money("  7.  ").raw(), 70000);
    EXPECT_EQ(money("922337203685477.5807").raw(), MaxRaw);
    EXPECT_EQ(money("-922337203685477.5808").raw(), MinRaw);
    EXPECT_EQ(money("000000000000000000000001.5").raw(), 15000);
}

TEST(MoneyParse, RoundsExtraDecimalsHalfToEven)
{
    EXPECT_EQ(money("0.16665").raw(), 1666);
    EXPECT_EQ(money("0.16675").raw(), 1668);
    // Any nonzero digit after a half tips the rounding up, giving 1667.
    EXPECT_EQ(money("0.166650000000000000001").raw(), 1667);
    // -0.00005 ties to the even zero.
    EXPECT_EQ(money("-0.00005").raw(), 0);
    EXPECT_EQ(money("-0.00015").raw(), -2);
}

TEST(MoneyParse, RejectsWhatIsNotANumber)
{
    // Malformed text gives an empty result. Numeric text past the range throws instead, even one
    // raw unit past the maximum.
    for (const char* text :
         {"", " ", "-", ".", "1.2.3", "1,000", "$5", "1e3", "12a", "- 1", "0x10", "inf", "nan"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(text))) << text;
    EXPECT_THROW(Money::parse(u"922337203685477.5808"), MoneyOverflow);
    EXPECT_THROW(Money::parse(u"99999999999999999999999"), MoneyOverflow);
}

TEST(MoneyText, GeneralFormIsTheShortestDecimal)
{
    // The general form drops trailing zeros and a bare point, and prints both raw extremes in
    // full.
    EXPECT_EQ(money("12.5").toGeneralString(), u"12.5");
    EXPECT_EQ(money("3").toGeneralString(), u"3");
    EXPECT_EQ(money("0.1234").toGeneralString(), u"0.1234");
    EXPECT_EQ(money("-7.25").toGeneralString(), u"-7.25");
    EXPECT_EQ(Money().toGeneralString(), u"0");
    EXPECT_EQ(Money::fromRaw(-1).toGeneralString(), u"-0.0001");
    EXPECT_EQ(Money::fromRaw(MinRaw).toGeneralString(), u"-922337203685477.5808");
    EXPECT_EQ(Money::fromRaw(MaxRaw).toGeneralString(), u"922337203685477.5807");
}

TEST(MoneyArithmetic, ProductsRoundHalfToEven)
{
    // The product 0.3333 x 0.5 = 0.16665 goes to 0.1666, and 0.3335 x 0.5 = 0.16675 goes to
    // 0.1668. Money times Money rounds the same way.
    EXPECT_EQ(money("0.3333") * 0.5, money("0.1666"));
    EXPECT_EQ(money("0.3335") * 0.5, money("0.1668"));
    EXPECT_EQ(money("-0.3333") * 0.5, money("-0.1666"));
    EXPECT_EQ(money("12.3456") * 2.5, money("30.864"));
    EXPECT_EQ(money("0.3333") * money("0.5"), money("0.1666"));
    EXPECT_EQ(money("2") * money("-3.5"), money("-7"));
    // The factor itself is rounded to four decimals first: 0.33335 -> 0.3334 (half to even).
    EXPECT_EQ(money("1") * 0.33335, money("0.3334"));
    // 0.00004 rounds to zero as a factor, so the product is zero. Zero times a huge factor stays
    // zero without overflow.
    EXPECT_EQ(money("10") * 0.00004, Money());
    EXPECT_EQ(Money() * 1e30, Money());
}

TEST(MoneyArithmetic, ExactProductsRoundOnlyTheResult)
{
    // 305.5 x 39.629376 = 12106.774368: the factor keeps its digits (operator* gives 12106.7817).
    EXPECT_EQ(money("305.5").timesExact(39.629376), money("12106.7744"));
    // operator* first rounds the factor to 39.6294, which gives 12106.7817.
    EXPECT_EQ(money("305.5") * 39.629376, money("12106.7817"));
    EXPECT_EQ(money("1").timesExact(0.33335), money("0.3334")); // an exact half: to even
    EXPECT_EQ(money("1").timesExact(0.33325), money("0.3332"));
    // -2 x 0.00003 = -0.00006 rounds to -0.0001, and products smaller than a half unit go to zero.
    EXPECT_EQ(money("-2").timesExact(0.00003), money("-0.0001"));
    EXPECT_EQ(money("100").timesExact(-1.5e-7), Money());
    EXPECT_EQ(Money::fromRaw(MaxRaw).timesExact(1e-30), Money());
    EXPECT_EQ(money("0.0001").timesExact(1e18), money("100000000000000"));
    EXPECT_EQ(Money().timesExact(1e300), Money());
    // Products past the range and a NaN factor throw, even with a zero amount.
    EXPECT_THROW((void)money("999999999999").timesExact(1000000), MoneyOverflow);
    EXPECT_THROW((void)money("0.0001").timesExact(1e19), MoneyOverflow);
    EXPECT_THROW((void)Money().timesExact(std::nan("")), MoneyOverflow);
}

TEST(MoneyArithmetic, QuotientsRoundHalfToEven)
{
    // 1/3 and 2/3 round to nearest. 0.0001/2 = 0.00005 ties to the even 0, and 0.0003/2 = 0.00015
    // ties to the even 0.0002, with the same for negatives.
    EXPECT_EQ(money("1") / money("3"), money("0.3333"));
    EXPECT_EQ(money("2") / money("3"), money("0.6667"));
    EXPECT_EQ(money("0.0001") / money("2"), Money());
    EXPECT_EQ(money("0.0003") / money("2"), money("0.0002"));
    EXPECT_EQ(money("-0.0003") / money("2"), money("-0.0002"));
    // The divisor 10.25 already fits four decimals, so it divides as given. A quotient below a
    // half unit becomes zero.
    EXPECT_EQ(money("316.356") / 10.25, money("30.864"));
    EXPECT_EQ(money("100") / -8.0, money("-12.5"));
    EXPECT_EQ(money("5") / 1e40, Money());
}

TEST(MoneyArithmetic, ExactQuotientsDivideByEveryDigitOfTheDivisor)
{
    // 1000 / 0.12345 = 8100.4455...; operator/ divides by 0.1234 instead (8103.7277).
    EXPECT_EQ(money("1000").dividedByExact(0.12345), money("8100.4455"));
    EXPECT_EQ(money("1000") / 0.12345, money("8103.7277"));
    // The second argument sets the decimals kept, shown here with 2 and 0. The value 5 is refused
    // with invalid_argument.
    EXPECT_EQ(money("1000").dividedByExact(0.12345, 2), money("8100.45"));
    EXPECT_EQ(money("1").dividedByExact(8, 2), money("0.12")); // 0.125: an exact half, to even
    EXPECT_EQ(money("3").dividedByExact(8, 2), money("0.38"));
    EXPECT_EQ(money("7").dividedByExact(2, 0), money("4"));
    EXPECT_EQ(money("-1").dividedByExact(3), money("-0.3333"));
    // Two negatives give a positive quotient, 33333.3333.
    EXPECT_EQ(money("-1").dividedByExact(-0.00003), money("33333.3333"));
    EXPECT_EQ(money("6000").dividedByExact(12.5), money("480"));
    EXPECT_EQ(money("5").dividedByExact(1e40), Money());
    EXPECT_EQ(Money::fromRaw(MaxRaw).dividedByExact(1e300), Money());
    // Dividing the largest amount by 1 returns it unchanged. Dividing it by 0.5, or by 0.9999
    // rounded to whole units, overflows.
    EXPECT_EQ(Money::fromRaw(MaxRaw).dividedByExact(1), Money::fromRaw(MaxRaw));
    EXPECT_THROW((void)Money::fromRaw(MaxRaw).dividedByExact(0.5), MoneyOverflow);
    EXPECT_THROW((void)Money::fromRaw(MaxRaw).dividedByExact(0.9999, 0), MoneyOverflow);
    EXPECT_THROW((void)money("0.0001").dividedByExact(1e-30), MoneyOverflow);
    // A zero divisor raises division by zero even for a zero dividend, while a NaN divisor counts
    // as overflow.
    EXPECT_THROW((void)money("1").dividedByExact(0.0), MoneyDivisionByZero);
    EXPECT_THROW((void)Money().dividedByExact(0.0), MoneyDivisionByZero);
    EXPECT_THROW((void)money("1").dividedByExact(std::nan("")), MoneyOverflow);
    EXPECT_THROW((void)money("1").dividedByExact(2, 5), std::invalid_argument);
}

TEST(MoneyArithmetic, SumsAndDifferences)
{
    EXPECT_EQ(money("0.1") + money("0.2"), money("0.3"));
    EXPECT_EQ(money("0.1") - money("0.2"), money("-0.1"));
    // Ten additions of 0.1 give exactly 1, since amounts add as integer counts.
    Money total;
    for (int i = 0; i < 10; ++i)
        total += money("0.1");
    EXPECT_EQ(total, money("1"));
    EXPECT_LT(money("-1"), money("0.0001"));
}

TEST(MoneyArithmetic, OverflowRaisesAndNamesTheOperation)
{
    const Money max = Money::fromRaw(MaxRaw);
    const Money min = Money::fromRaw(MinRaw);
    // Runs the operation and returns the MoneyOverflow message, or "no overflow" when nothing is
    // thrown.
    auto messageOf = [](auto&& operation) -> std::string {
        try {
            operation();
        } catch (const MoneyOverflow& e) {
            return e.what();
        }
        return "no overflow";
    };
    EXPECT_EQ(messageOf([&] { (void)(max + Money::fromRaw(1)); }), "Money overflow in addition");
    EXPECT_EQ(messageOf([&] { (void)(min - Money::fromRaw(1)); }), "Money overflow in subtraction");
    // The minimum's magnitude is one unit past the maximum, so negating it overflows, while
    // negating the maximum gives MinRaw + 1.
    EXPECT_EQ(messageOf([&] { (void)(-min); }), "Money overflow in negation");
    EXPECT_EQ(messageOf([&] { (void)(max * 2.0); }), "Money overflow in multiplication");
    EXPECT_EQ(messageOf([&] { (void)(money("1") * 1e30); }), "Money overflow in multiplication");
    EXPECT_EQ(messageOf([&] { (void)(max * money("1.0001")); }),
              "Money overflow in multiplication");
    EXPECT_EQ(messageOf([&] { (void)(max / money("0.5")); }), "Money overflow in division");
    EXPECT_EQ(messageOf([&] { (void)(max / 0.5); }), "Money overflow in division");
    // 10^15 whole units is just past the largest amount.
    EXPECT_EQ(messageOf([&] { (void)Money::fromInt(1000000000000000); }),
              "Money overflow in conversion");
    EXPECT_EQ(messageOf([&] { (void)(money("1") * std::nan("")); }),
              "Money overflow in multiplication");
    // Right at the edge nothing is raised.
    EXPECT_EQ(max * 1.0, max);
    EXPECT_EQ(min + Money(), min);
    EXPECT_EQ(-max, Money::fromRaw(MinRaw + 1));
}

TEST(MoneyArithmetic, DivisionByZeroRaises)
{
    EXPECT_THROW((void)(money("1") / Money()), MoneyDivisionByZero);
    EXPECT_THROW((void)(money("1") / 0.0), MoneyDivisionByZero);
    // 0.00004 rounds to zero before it divides.
    EXPECT_THROW((void)(money("1") / 0.00004), MoneyDivisionByZero);
}

TEST(MoneyDoubles, RoundToFourDecimals)
{
    EXPECT_EQ(fb::roundToFourDecimals(0.16665), 0.1666);
    EXPECT_EQ(fb::roundToFourDecimals(2.71828), 2.7183);
    EXPECT_EQ(fb::roundToFourDecimals(-2.71828), -2.7183);
    EXPECT_EQ(fb::roundToFourDecimals(12.5), 12.5);
    EXPECT_EQ(fb::roundToFourDecimals(1e300), 1e300);
    EXPECT_EQ(money("12.3456").toDouble(), 12.3456);
}

TEST(MoneyVariant, TravelsInAVariant)
{
    // Money is known to the metatype system by its qualified name. As a variant it converts to its
    // general string and to double, and 12.5 equals 12.50 because both hold the same raw value.
    const QVariant v = QVariant::fromValue(money("12.5"));
    EXPECT_EQ(v.value<Money>(), money("12.5"));
    EXPECT_EQ(v.toString(), u"12.5");
    EXPECT_EQ(v.toDouble(), 12.5);
    EXPECT_EQ(QMetaType::fromName("fb::Money"), QMetaType::fromType<Money>());
    EXPECT_EQ(v, QVariant::fromValue(money("12.50")));
}

} // namespace

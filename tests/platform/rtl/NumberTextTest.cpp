/*
 * Tests the conversions between doubles and text. floatToStr writes at most fifteen significant
 * digits: fixed notation from 1e-4 up to just below 1e15, and E notation outside that range.
 * strToFloat reads only plain decimal text and gives no value for anything else. typedFloat,
 * typedInteger and typedMoney read what is typed into number and money cells, where a comma is
 * allowed only to group thousands.
 */
#include "platform/rtl/NumberText.h"

#include "RtlTestSupport.h"
#include "support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using fb::floatToStr;
using fb::strToFloat;

namespace {

TEST(FloatText, ShortestFormWithFifteenDigits)
{
    EXPECT_EQ(floatToStr(12.5), u"12.5");
    EXPECT_EQ(floatToStr(40), u"40");
    EXPECT_EQ(floatToStr(12.25), u"12.25");
    EXPECT_EQ(floatToStr(0.1), u"0.1");
    EXPECT_EQ(floatToStr(-7.25), u"-7.25");
    EXPECT_EQ(floatToStr(0), u"0");
    // Negative zero is written without its sign.
    EXPECT_EQ(floatToStr(-0.0), u"0");
    // The binary sum is 0.30000000000000004; rounding it to fifteen significant digits leaves 0.3.
    EXPECT_EQ(floatToStr(0.1 + 0.2), u"0.3");
    // Fifteen significant digits, with the last one rounded, so 2/3 ends in 7.
    EXPECT_EQ(floatToStr(1.0 / 3), u"0.333333333333333");
    EXPECT_EQ(floatToStr(2.0 / 3), u"0.666666666666667");
    EXPECT_EQ(floatToStr(1234567.125), u"1234567.125");
    EXPECT_EQ(floatToStr(123456789012345), u"123456789012345");
    // 1e14 is the largest power of ten still written in fixed form; 1e15 switches to E notation.
    EXPECT_EQ(floatToStr(1e14), u"100000000000000");
}

TEST(FloatText, ScientificOutsideTheFixedRange)
{
    EXPECT_EQ(floatToStr(0.0001), u"0.0001");
    EXPECT_EQ(floatToStr(0.00012345), u"0.00012345");
    // Below 1e-4 the E form is used, and the exponent gets no padding or plus sign.
    EXPECT_EQ(floatToStr(0.00001), u"1E-5");
    EXPECT_EQ(floatToStr(1.5e-7), u"1.5E-7");
    EXPECT_EQ(floatToStr(-2.5e-300), u"-2.5E-300");
    EXPECT_EQ(floatToStr(1e15), u"1E15");
    // The sixteen digits are rounded to fifteen, 1.23456789012346, and the result is above the
    // fixed range.
    EXPECT_EQ(floatToStr(1234567890123456), u"1.23456789012346E15");
    // Rounded to fifteen digits the value becomes 1000000000000000, which reaches 1E15, so it is
    // written in E form.
    EXPECT_EQ(floatToStr(999999999999999.9), u"1E15");
    EXPECT_EQ(floatToStr(1e20), u"1E20");
    EXPECT_EQ(floatToStr(1e100), u"1E100");
}

TEST(FloatText, NonFiniteValues)
{
    // Non-finite values are written as upper-case words, with a sign only on negative infinity.
    EXPECT_EQ(floatToStr(std::nan("")), u"NAN");
    EXPECT_EQ(floatToStr(std::numeric_limits<double>::infinity()), u"INF");
    EXPECT_EQ(floatToStr(-std::numeric_limits<double>::infinity()), u"-INF");
}

TEST(FloatText, ReadsPlainDecimalText)
{
    EXPECT_EQ(strToFloat(u"12.5"), 12.5);
    EXPECT_EQ(strToFloat(u"-3"), -3.0);
    EXPECT_EQ(strToFloat(u"+3"), 3.0);
    EXPECT_EQ(strToFloat(u"1e3"), 1000.0);
    EXPECT_EQ(strToFloat(u"1E-5"), 0.00001);
    // Surrounding spaces are ignored, and a digit may be missing on one side of the point, though
    // "." alone is refused.
    EXPECT_EQ(strToFloat(u" .5 "), 0.5);
    EXPECT_EQ(strToFloat(u"5."), 5.0);
    EXPECT_EQ(strToFloat(u"0.1"), 0.1);
}

TEST(FloatText, RejectsAnythingElse)
{
    // "inf" and "nan" are refused even though floatToStr writes them, and 1e999 overflows a
    // double, so it is refused rather than read as infinity.
    for (const char16_t* text : {u"", u" ", u"-", u".", u"1,5", u"12,500.00", u"1.2.3", u"1e",
                                 u"e3", u"inf", u"nan", u"0x10", u"12 HA", u"$5", u"1e999"})
        EXPECT_FALSE(strToFloat(text)) << QString::fromUtf16(text).toStdString();
}

TEST(FloatText, RoundTripsItsOwnText)
{
    // The text read back need not give v itself (0.333333333333333 is not 1/3), but writing it
    // again gives the same text.
    for (double v : {12.5, 0.1, 1.0 / 3, 1e-5, 1e20, -7.25, 123456789012345.0})
        EXPECT_EQ(floatToStr(*strToFloat(floatToStr(v))), floatToStr(v));
}

TEST(TypedNumbers, CommasOnlyGroupThousandsAndEverythingElseIsNoNumber)
{
    using fb::test::money;
    // What every number and money cell takes: the grouping it shows, nothing it would misread.
    EXPECT_EQ(fb::typedFloat(u"1,250.5"), 1250.5);
    EXPECT_EQ(fb::typedFloat(u" -1,234,567 "), -1234567.0);
    EXPECT_EQ(fb::typedFloat(u"1.5E20"), 1.5e20); // as floatToStr writes it
    EXPECT_EQ(fb::typedFloat(u".5"), 0.5);
    EXPECT_EQ(fb::typedInteger(u"+1,000"), 1000);
    // The lowest qint32 is accepted; 2147483648, one past the highest, is refused below.
    EXPECT_EQ(fb::typedInteger(u"-2147483648"), std::numeric_limits<qint32>::min());
    EXPECT_EQ(fb::typedMoney(u"$1,250.00"), money("1250"));
    EXPECT_EQ(fb::typedMoney(u"-$5"), money("-5"));
    EXPECT_EQ(fb::typedMoney(u"$-1,000.5"), money("-1000.5"));
    // Money holds four decimals, so 0.00005 is exactly half a unit; rounding half to even goes to
    // 0.
    EXPECT_EQ(fb::typedMoney(u"0.00005"), money("0")); // half to even at four decimals

    for (const char16_t* text :
         {u"12,50",   u"1,5",   u"12,34", u"1,2345", u",123",  u"1,,000", u"1,000,00",
          u"1.234,5", u"1,",    u"",      u" ",      u"-",     u"+",      u".",
          u"--5",     u"1.2.3", u"nan",   u"inf",    u"1e999", u"-1e999", u"abc",
          u"12a",     u"12 34", u"$5",    u"0x10"}) {
        const std::string shown = QString::fromUtf16(text).toStdString();
        EXPECT_FALSE(fb::typedFloat(text)) << shown;
        EXPECT_FALSE(fb::typedInteger(text)) << shown;
        // typedMoney accepts a leading dollar sign, so "$5" is left out of its part of the check.
        if (std::u16string_view(text) != u"$5") {
            EXPECT_FALSE(fb::typedMoney(text)) << shown;
        }
    }
    // A whole value in E form, or a value beyond the qint32 range, is not an integer.
    for (const char16_t* text : {u"1.5", u"1e3", u"2147483648", u"99,999,999,999"})
        EXPECT_FALSE(fb::typedInteger(text)) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"1e5", u"5$", u"$$5", u"12.5 HA"})
        EXPECT_FALSE(fb::typedMoney(text)) << QString::fromUtf16(text).toStdString();
    // An amount, but beyond money: said so, not taken for no number.
    EXPECT_THROW(fb::typedMoney(u"1,000,000,000,000,000"), fb::MoneyOverflow);
    // The largest raw value, read as ten-thousandths, is the highest amount accepted;
    // 1,000,000,000,000,000 is beyond it and throws MoneyOverflow rather than giving no value.
    EXPECT_EQ(fb::typedMoney(u"922,337,203,685,477.5807"),
              fb::Money::fromRaw(std::numeric_limits<std::int64_t>::max()));
}

} // namespace

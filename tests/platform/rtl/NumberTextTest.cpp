#include "platform/rtl/NumberText.h"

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
    EXPECT_EQ(floatToStr(-0.0), u"0");
    EXPECT_EQ(floatToStr(0.1 + 0.2), u"0.3");
    EXPECT_EQ(floatToStr(1.0 / 3), u"0.333333333333333");
    EXPECT_EQ(floatToStr(2.0 / 3), u"0.666666666666667");
    EXPECT_EQ(floatToStr(1234567.125), u"1234567.125");
    EXPECT_EQ(floatToStr(123456789012345), u"123456789012345");
    EXPECT_EQ(floatToStr(1e14), u"100000000000000");
}

TEST(FloatText, ScientificOutsideTheFixedRange)
{
    EXPECT_EQ(floatToStr(0.0001), u"0.0001");
    EXPECT_EQ(floatToStr(0.00012345), u"0.00012345");
    EXPECT_EQ(floatToStr(0.00001), u"1E-5");
    EXPECT_EQ(floatToStr(1.5e-7), u"1.5E-7");
    EXPECT_EQ(floatToStr(-2.5e-300), u"-2.5E-300");
    EXPECT_EQ(floatToStr(1e15), u"1E15");
    EXPECT_EQ(floatToStr(1234567890123456), u"1.23456789012346E15");
    EXPECT_EQ(floatToStr(999999999999999.9), u"1E15");
    EXPECT_EQ(floatToStr(1e20), u"1E20");
    EXPECT_EQ(floatToStr(1e100), u"1E100");
}

TEST(FloatText, NonFiniteValues)
{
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
    EXPECT_EQ(strToFloat(u" .5 "), 0.5);
    EXPECT_EQ(strToFloat(u"5."), 5.0);
    EXPECT_EQ(strToFloat(u"0.1"), 0.1);
}

TEST(FloatText, RejectsAnythingElse)
{
    for (const char16_t* text : {u"", u" ", u"-", u".", u"1,5", u"12,500.00", u"1.2.3", u"1e",
                                 u"e3", u"inf", u"nan", u"0x10", u"12 HA", u"$5", u"1e999"})
        EXPECT_FALSE(strToFloat(text)) << QString::fromUtf16(text).toStdString();
}

TEST(FloatText, RoundTripsItsOwnText)
{
    for (double v : {12.5, 0.1, 1.0 / 3, 1e-5, 1e20, -7.25, 123456789012345.0})
        EXPECT_EQ(floatToStr(*strToFloat(floatToStr(v))), floatToStr(v));
}

} // namespace

/*
 * Checks picture formatting of numbers. One table of pictures is run through formatFloat, and the
 * rows whose values Money holds exactly are also run through formatMoney, which must give the same
 * text. In the table, '0' always shows a digit and '#' shows one only when it is significant. A
 * ',' anywhere in the integer digits turns on grouping by threes, the first '.' starts the
 * decimals, and other characters are copied as they stand. Separate tests cover formatMoney's
 * exact rounding at the int64 limits, grouping of large values, and non-finite values, which
 * ignore the picture.
 */
#include "RtlTestSupport.h"
#include "platform/rtl/DisplayFormat.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using fb::formatFloat;
using fb::formatMoney;
using fb::Money;
using fb::test::money;

namespace {

// One table row: the picture as Latin-1, the value, and the text expected as UTF-8.
struct Case
{
    const char* picture;
    double value;
    const char* expected;
};

// Every case but the marked ones agrees with Free Pascal's FormatFloat (Delphi mode,
// '.' and ',' as separators).
const Case pictureCases[] = {
    {"$#,###.00", 1234.5, "$1,234.50"},
    {"$#,###.00", 0.5, "$.50"},
    {"$#,###.00", 0, "$.00"},
    {"$#,###.00", -0.5, "-$.50"},
    {"$#,###.00", 1234567.891, "$1,234,567.89"},
    {"#.0", 0, ".0"},
    {"#.0", 0.5, ".5"},
    {"$0.00", 1234.5, "$1234.50"},
    {"$0.00", 0.5, "$0.50"},
    {"$#,##0.00", 0.5, "$0.50"},
    {"$#,##0.00", 1234.5, "$1,234.50"},
    {"$#,##0.00", 0.005, "$0.01"},
    {"0.0", 12.5, "12.5"},
    {"0.0", 0, "0.0"},
    {"0.0", 12.25, "12.3"},
    {"0.0", 0.05, "0.1"},
    {"0.00", 0.125, "0.13"},
    {"0.00", 0.135, "0.14"},
    {"0.00", 99.995, "100.00"},
    {"0.00", 12, "12.00"},
    {"#,##0.0", 999.96, "1,000.0"},
    {"#,##0.00", -1234567.125, "-1,234,567.13"},
    {"0", 2.5, "3"},
    {"##0", 0.4, "0"},
    {"#", 0, ""},
    {"#,###", 0, ""},
    {"#,###", 12, "12"},
    {"#,###", 1234567, "1,234,567"},
    {"#,#", 1234, "1,234"},
    {"0,000", 5, "0,005"},
    {"0,0.0", 12345, "12,345.0"},
    {"#0#", 5, "05"},
    {"00", 123, "123"},
    {"0.##", 1, "1"},
    {"0.", 1, "1"},
    {"#.##", 1.5, "1.5"},
    {"##.##", 0.5, ".5"},
    {"0.0#", 1.2, "1.2"},
    {"0.0#", 1.25, "1.25"},
    {"0.#0", 1.2, "1.20"},
    {"00.00#", 1.5, "01.50"},
    {".00", 12.345, "12.35"},
    {".##", 0.25, ".25"},
    {"0.0.0", 1.25, "1.25"},
    {"0.00 HA", 3, "3.00 HA"},
    {"0.# HA", 3, "3 HA"},
    {"0.0x0", 1.25, "1.2x5"},
    {"##-##", 12345, "123-45"},
    {"x0x0x", 123, "x12x3x"},
    {"a#b#c", 5, "ab5c"},
    {"a#b#c", 0, "abc"},
    {"a0b#c", 5, "a0b5c"},
    {"(#,##0)", -1234, "-(1,234)"},
    {"abc", 5, "abc"},
    {"0.00", 1e15, "1000000000000000.00"},
    {"#.0", 1e20, "1E20"},
    {"", 12.5, "12.5"},
    // Decided from the value as typed; Free Pascal rounds the binary expansion down here.
    {"0.00", 1.005, "1.01"},
    {"0.00", 2.675, "2.68"},
    {"0.0#", 1.255, "1.26"},
    // Products of typed values that land a hair below an exact half (Free Pascal rounds down).
    {"0.000", 12.5 * 1.005, "12.563"},
    {"0.00", 10.25 * 0.15, "1.54"},
    // A value that rounds to zero has no sign; Free Pascal shows "-0.0", "-.0" and "-0.00".
    {"0.0", -0.04, "0.0"},
    {"#.0", -0.04, ".0"},
    {"0.00", -0.001, "0.00"},
    // Free Pascal shows ".00" here; nothing significant is left to show.
    {"#.##", 0.001, ""},
};

// Each failure names the picture and the value, so the failing row can be found in the table.
TEST(Pictures, FormatFloatFollowsThePicture)
{
    for (const Case& c : pictureCases)
        EXPECT_EQ(formatFloat(QString::fromLatin1(c.picture), c.value),
                  QString::fromUtf8(c.expected))
            << c.picture << " with " << c.value;
}

TEST(Pictures, FormatMoneyAgreesWithFormatFloatOnExactValues)
{
    for (const Case& c : pictureCases) {
        // Values of 1e14 or more, the 1e15 and 1e20 rows, are checked with formatFloat only.
        if (std::fabs(c.value) >= 1e14)
            continue;
        const Money m = Money::fromDouble(c.value);
        // A value that does not come back unchanged through Money, such as one with more than four
        // decimals, is left out.
        if (m.toDouble() != c.value)
            continue; // more than four decimals: formatMoney never sees such a value
        EXPECT_EQ(formatMoney(QString::fromLatin1(c.picture), m), QString::fromUtf8(c.expected))
            << c.picture << " with " << c.value;
    }
}

TEST(Pictures, FormatMoneyUsesTheExactValue)
{
    EXPECT_EQ(formatMoney(u"$#,###.00", money("12220")), u"$12,220.00");
    // A half at the last shown digit rounds away from zero in both directions, unlike typedMoney's
    // half to even at four decimals.
    EXPECT_EQ(formatMoney(u"$#,###.00", money("0.005")), u"$.01");
    EXPECT_EQ(formatMoney(u"$#,###.00", money("-0.005")), u"-$.01");
    // -0.0049 rounds to .00, and a value that rounds to zero is shown without a sign.
    EXPECT_EQ(formatMoney(u"$#,###.00", money("-0.0049")), u"$.00");
    EXPECT_EQ(formatMoney(u"0.00", money("2.675")), u"2.68");
    EXPECT_EQ(formatMoney(u"0.0000", money("0.1666")), u"0.1666");
    // Decimals beyond Money's four are padded with zeros.
    EXPECT_EQ(formatMoney(u"0.000000", money("-1.5")), u"-1.500000");
    // The raw maximum is 922337203685477.5807, and .5807 rounds up to .58.
    EXPECT_EQ(formatMoney(u"$#,###.00", Money::fromRaw(std::numeric_limits<std::int64_t>::max())),
              u"$922,337,203,685,477.58");
    // The raw minimum is one unit larger in magnitude, .5808, and is still shown without overflow
    // as its magnitude with a leading minus.
    EXPECT_EQ(formatMoney(u"$#,###.00", Money::fromRaw(std::numeric_limits<std::int64_t>::min())),
              u"-$922,337,203,685,477.58");
    // With no decimals, .5807 carries into the integer part, 477 becoming 478.
    EXPECT_EQ(formatMoney(u"#,##0", Money::fromRaw(std::numeric_limits<std::int64_t>::max())),
              u"922,337,203,685,478");
    EXPECT_EQ(formatMoney(u"0", money("2.5")), u"3");
    // An empty picture gives the general form, as with formatFloat.
    EXPECT_EQ(formatMoney(u"", money("-7.25")), u"-7.25");
}

TEST(Pictures, LargeValuesGroupEveryThreeDigits)
{
    EXPECT_EQ(formatFloat(u"$#,###.00", 123456789012.34), u"$123,456,789,012.34");
    EXPECT_EQ(formatFloat(u"#,##0", 100000), u"100,000");
    // 999999.5 rounds to 1000000, which gains a third group.
    EXPECT_EQ(formatFloat(u"#,##0", 999999.5), u"1,000,000");
    EXPECT_EQ(formatMoney(u"$#,###.00", money("-100000000000000")), u"-$100,000,000,000,000.00");
}

TEST(Pictures, NonFiniteValuesShowTheirGeneralForm)
{
    // A non-finite value ignores the picture and gives the same words floatToStr writes.
    EXPECT_EQ(formatFloat(u"0.00", std::numeric_limits<double>::infinity()), u"INF");
    EXPECT_EQ(formatFloat(u"0.00", std::nan("")), u"NAN");
}

} // namespace

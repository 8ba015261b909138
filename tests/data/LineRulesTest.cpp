#include "data/LineRules.h"

#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/RtlTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using fb::test::money;
namespace lines = fb::lines;

namespace {

TEST(LineRules, ExpenseLines)
{
    EXPECT_EQ(lines::costPerHectare(money("0.3333"), 0.5), money("0.1666"));

    const fb::Money perHectare = lines::costPerHectare(money("12.3456"), 2.5);
    EXPECT_EQ(perHectare, money("30.864"));
    EXPECT_EQ(lines::lineTotal(perHectare, 10.25), money("316.356"));
}

TEST(LineRules, DiaryLines)
{
    const fb::Money spray = lines::costPerHectare(money("305.50"), 3.2);
    EXPECT_EQ(spray, money("977.6"));
    const fb::Money sprayTotal = lines::lineTotal(spray, 12.5);
    EXPECT_EQ(sprayTotal, money("12220.00"));
    EXPECT_EQ(fb::formatMoney(u"$#,###.00", sprayTotal), u"$12,220.00");

    const fb::Money fert = lines::costPerHectare(money("12.50"), 1.5);
    EXPECT_EQ(fert, money("18.75"));
    EXPECT_EQ(lines::lineTotal(fert, 10), money("187.50"));
}

TEST(LineRules, RevenueLines)
{
    EXPECT_EQ(lines::revenuePerHectare(money("2.00"), 150), money("300"));
    const double q = lines::quantity(12.5, 150);
    EXPECT_EQ(q, 1875.0);
    EXPECT_EQ(lines::revenue(money("2.00"), q), money("3750"));
    EXPECT_EQ(lines::lineTotal(lines::revenuePerHectare(money("2.00"), 150), 12.5), money("3750"));
    // The revenue takes the quantity with all its digits; the per-hectare figure takes the
    // yield rounded to four decimals.
    EXPECT_EQ(lines::revenue(money("305.50"), lines::quantity(12.3456, 3.21)), money("12106.7744"));
    EXPECT_EQ(lines::revenuePerHectare(money("100"), 3.21005), money("321"));
}

TEST(LineRules, FactorsEnterRoundedToFourDecimals)
{
    // The quantity keeps every digit; only the money product rounds (here to the same result).
    const double q = lines::quantity(3.3333, 1.5); // 4.99995
    EXPECT_NE(q, 5.0);
    EXPECT_EQ(lines::revenue(money("1"), q), money("5")); // 4.99995 -> 5.0000 (half to even)
    EXPECT_EQ(lines::costPerHectare(money("100"), 0.33335), money("33.34"));
    // 0.3 x 1.2345 is 0.37035 on paper, 0.37034999999999996 in floating point: still a half.
    EXPECT_EQ(lines::revenue(money("1"), lines::quantity(0.3, 1.2345)), money("0.3704"));
    // On money the product is exact: 7.35 x 1.005 = 7.38675 -> 7.3868.
    EXPECT_EQ(lines::costPerHectare(money("7.35"), 1.005), money("7.3868"));
    EXPECT_EQ(lines::lineTotal(money("0.0001"), 0.5), money("0")); // 0.00005 -> even 0
    EXPECT_EQ(lines::lineTotal(money("0.0003"), 0.5), money("0.0002"));
}

} // namespace

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal digit strings shared by Money, the number pictures and the general float text. Not
// part of the public API of the runtime library.
namespace fb::detail {

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

enum class Rounding
{
    HalfEven,         ///< money: an exact half goes to the even neighbour
    HalfAwayFromZero, ///< display: an exact half goes away from zero
};

/** A decimal number: digits d1 d2 d3 ... meaning d1.d2d3... x 10^exponent. */
struct Decimal
{
    bool negative = false;
    std::string digits; ///< no leading or trailing zeros; empty for zero
    int exponent = 0;   ///< power of ten of the first digit
};

/** A number rounded to a fixed count of decimals. */
struct FixedDigits
{
    bool negative = false;
    std::string integer;  ///< no leading zeros; empty when the integer part is zero
    std::string fraction; ///< exactly the requested count of digits
    bool isZero() const;
};

/**
 * The decimal value a finite double stands for, for rounding to `places` decimals.
 *
 * A double typed as 0.16665 or 1.005 is stored a little below or above that value; rounding
 * its exact binary expansion would surprise the user, who typed a half. So the double is first
 * read as it prints with 15 significant digits (the general float text of the user interface),
 * which gives back what was typed and absorbs the last-bit noise of products such as
 * area x yield. Where 15 digits do not reach below the rounding place (large values), the
 * shortest text that reads back as the same double is used instead, so no digit the double
 * really holds is lost.
 */
Decimal decimalFromDouble(double value, int places);
/**
 * A finite double correctly rounded to `significant` digits (1 to 17), or its shortest text
 * that reads back as the same double when `significant` is 0.
 */
Decimal decimalDigits(double value, int significant);
/** The exact value of an integer count of 10^-scale units. */
Decimal decimalFromScaled(bool negative, std::uint64_t magnitude, int scale);
/**
 * Plain decimal text: optional blanks, an optional sign, digits with at most one point (at
 * least one digit), optional blanks. nullopt for anything else.
 */
std::optional<Decimal> decimalFromText(std::string_view text);

/** Rounds to `places` decimals (places >= 0). */
FixedDigits roundTo(const Decimal& value, int places, Rounding mode);

/**
 * The rounded value as a count of 10^-places units; nullopt when its magnitude does not fit
 * in maxDigits decimal digits (at most 38).
 */
std::optional<Int128> toScaled(const FixedDigits& value, int maxDigits);

/** n / d rounded to the nearest integer, an exact half to the even neighbour (d != 0). */
Int128 divideHalfEven(Int128 n, Int128 d);

} // namespace fb::detail

/*
 * Turns doubles, scaled integers and plain text into normalised decimal digit strings, rounds them
 * to a fixed count of decimals, and turns the result into a scaled 128-bit integer. All three
 * readers pass their raw digits through trimZeros, which sets the significant digits and the
 * exponent of the first one. roundTo works only on those digits and the exponent, so it never sees
 * binary noise beyond what the reader kept. toScaled and divideHalfEven then give callers exact
 * integer arithmetic on the rounded value.
 */
#include "platform/rtl/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fb::detail {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** Sets d from a digit string of which the first integerDigits stand before the point. */
void trimZeros(Decimal& d, const std::string& all, int integerDigits)
{
    // Example: all "001200" with integerDigits 3 is 1.2, so first = 2, last = 3, digits "12" and
    // exponent 3 - 1 - 2 = 0. An all-zero string becomes the canonical zero with no sign.
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        d.negative = false;
        return;
    }
    const std::size_t last = all.find_last_not_of('0');
    d.digits = all.substr(first, last - first + 1);
    d.exponent = integerDigits - 1 - static_cast<int>(first);
}

/** Reads the output of std::to_chars in scientific form: "-1.2345e-05". */
Decimal fromScientific(std::string_view text)
{
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    std::string all;
    // Only digits are kept, so the point is skipped; to_chars puts exactly one digit before it,
    // which is why the integer count passed below is exponent + 1.
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (isDigit(text[i]))
            all.push_back(text[i]);
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && text[i] == '+')
            ++i;
        std::from_chars(text.data() + i, text.data() + text.size(), exponent);
    }
    const bool negative = d.negative;
    trimZeros(d, all, exponent + 1);
    // A zero result is never negative.
    d.negative = negative && !d.digits.empty();
    return d;
}

} // namespace

Decimal decimalDigits(double value, int significant)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    // significant 0 makes precision -1, which picks the shortest round-trip form of to_chars.
    const int precision = significant - 1;
    char buffer[64];
    const std::to_chars_result r =
        precision < 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                            precision);
    return fromScientific(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

bool FixedDigits::isZero() const
{
    return integer.empty() &&
           std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
}

Decimal decimalFromDouble(double value, int places)
{
    // With places 4 the test passes while exponent - 14 < -4, so values below 10^10 are read from
    // their 15-digit text.
    Decimal fifteen = decimalDigits(value, 15);
    // The 15th significant digit sits at 10^(exponent - 14); it must lie below the rounding
    // place for the 15-digit text to decide the rounding.
    if (fifteen.exponent - 14 < -places)
        return fifteen;
    return decimalDigits(value, 0);
}

Decimal decimalFromScaled(bool negative, std::uint64_t magnitude, int scale)
{
    Decimal d;
    const std::string all = std::to_string(magnitude);
    // Example: magnitude 12345 and scale 4 give 5 - 4 = 1 integer digit, so 1.2345.
    trimZeros(d, all, static_cast<int>(all.size()) - scale);
    d.negative = negative && !d.digits.empty();
    return d;
}

std::optional<Decimal> decimalFromText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::size_t end = text.size();
    while (end > i && isBlank(text[end - 1]))
        --end;

    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string all;
    int integerDigits = 0;
    bool seenPoint = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            all.push_back(c);
            if (!seenPoint)
                ++integerDigits;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // A second point, an inner blank or any other character rejects the whole text.
            return std::nullopt;
        }
    }
    if (all.empty())
        return std::nullopt;
    Decimal d;
    trimZeros(d, all, integerDigits);
    d.negative = negative && !d.digits.empty();
    return d;
}

FixedDigits roundTo(const Decimal& value, int places, Rounding mode)
{
    FixedDigits out;
    out.negative = value.negative;

    // `scaled` holds value x 10^places, truncated; `up` says whether to add one.
    std::string scaled;
    bool up = false;
    const std::size_t length = value.digits.size();
    // keep is how many leading digits land at or before the last kept decimal. Example: 1.25
    // (digits "125", exponent 0) to 1 place gives keep 2, scaled "12" and first dropped digit '5'.
    const long keep = value.digits.empty() ? 0 : long(value.exponent) + 1 + places;
    if (keep >= static_cast<long>(length)) {
        scaled = value.digits + std::string(static_cast<std::size_t>(keep) - length, '0');
    } else if (keep >= 0) {
        const std::size_t k = static_cast<std::size_t>(keep);
        scaled = value.digits.substr(0, k);
        const char first = value.digits[k];
        const bool restNonZero = value.digits.find_first_not_of('0', k + 1) != std::string::npos;
        // For 1.25, HalfEven sees the even last digit '2' and keeps 1.2; HalfAwayFromZero gives
        // 1.3.
        if (first > '5' || (first == '5' && restNonZero)) {
            up = true;
        } else if (first == '5') {
            const bool lastOdd = !scaled.empty() && ((scaled.back() - '0') % 2) == 1;
            up = mode == Rounding::HalfAwayFromZero || lastOdd;
        }
    }
    // keep < 0: the first dropped digit is an implicit zero, so the value rounds to zero.

    if (up) {
        std::size_t i = scaled.size();
        // The carry turns trailing nines into zeros; "999" plus one becomes "1000".
        while (i > 0 && scaled[i - 1] == '9') {
            scaled[i - 1] = '0';
            --i;
        }
        if (i == 0)
            scaled.insert(scaled.begin(), '1');
        else
            scaled[i - 1] = static_cast<char>(scaled[i - 1] + 1);
    }

    const std::size_t p = static_cast<std::size_t>(places);
    // Padding to at least places + 1 digits makes both substrings below valid. Example: 0.0004 to
    // 2 places has empty scaled, padded to "000", so the integer part is empty and the fraction
    // "00".
    if (scaled.size() < p + 1)
        scaled.insert(0, p + 1 - scaled.size(), '0');
    out.fraction = scaled.substr(scaled.size() - p);
    std::string integer = scaled.substr(0, scaled.size() - p);
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (out.isZero())
        out.negative = false;
    return out;
}

std::optional<Int128> toScaled(const FixedDigits& value, int maxDigits)
{
    const std::string all = value.integer + value.fraction;
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return Int128(0);
    // 38 digits always fit in a signed 128-bit integer, whose limit is about 1.7 x 10^38.
    if (all.size() - first > static_cast<std::size_t>(std::min(maxDigits, 38)))
        return std::nullopt;
    Int128 n = 0;
    for (std::size_t i = first; i < all.size(); ++i)
        n = n * 10 + (all[i] - '0');
    return value.negative ? -n : n;
}

Int128 divideHalfEven(Int128 n, Int128 d)
{
    Int128 q = n / d;
    const Int128 r = n % d;
    if (r == 0)
        return q;
    // Comparing twice the remainder with the divisor in unsigned form avoids overflow. Example: -7
    // / 2 gives q -3 and r -1; 2 equals 2 and q is odd, so the signs differ and q becomes -4.
    const UInt128 twiceRemainder = UInt128(r < 0 ? -r : r) * 2;
    const UInt128 divisor = UInt128(d < 0 ? -d : d);
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (q % 2) != 0))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

} // namespace fb::detail

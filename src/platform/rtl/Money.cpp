#include "platform/rtl/Money.h"

#include "platform/rtl/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fb {

using detail::Int128;

namespace {

constexpr Int128 MinRaw = std::numeric_limits<std::int64_t>::min();
constexpr Int128 MaxRaw = std::numeric_limits<std::int64_t>::max();

Money checked(Int128 raw, const char* operation)
{
    if (raw < MinRaw || raw > MaxRaw)
        throw MoneyOverflow(operation);
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

/**
 * A double as a count of ten-thousandths, half to even; nullopt when it has more than
 * maxDigits digits. NaN and infinity raise MoneyOverflow naming the operation.
 */
std::optional<Int128> scaledFactor(double value, int maxDigits, const char* operation)
{
    if (!std::isfinite(value))
        throw MoneyOverflow(operation);
    const detail::Decimal d = detail::decimalFromDouble(value, 4);
    return detail::toScaled(detail::roundTo(d, 4, detail::Rounding::HalfEven), maxDigits);
}

// QVariant can then turn a money value into text or a number, and queued signals carry it.
[[maybe_unused]] const int moneyMetaType = [] {
    const int id = qRegisterMetaType<Money>("fb::Money");
    QMetaType::registerConverter<Money, QString>(&Money::toGeneralString);
    QMetaType::registerConverter<Money, double>(&Money::toDouble);
    return id;
}();

} // namespace

MoneyOverflow::MoneyOverflow(const char* operation)
    : std::overflow_error(std::string("Money overflow in ") + operation)
{}

MoneyDivisionByZero::MoneyDivisionByZero()
    : std::domain_error("Money division by zero")
{}

Money Money::fromInt(std::int64_t whole)
{
    return checked(Int128(whole) * Scale, "conversion");
}

Money Money::fromDouble(double value)
{
    const std::optional<Int128> raw = scaledFactor(value, 20, "conversion");
    if (!raw)
        throw MoneyOverflow("conversion");
    return checked(*raw, "conversion");
}

std::optional<Money> Money::parse(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    const std::optional<detail::Decimal> d =
        detail::decimalFromText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!d)
        return std::nullopt;
    const std::optional<Int128> raw =
        detail::toScaled(detail::roundTo(*d, 4, detail::Rounding::HalfEven), 20);
    if (!raw)
        throw MoneyOverflow("conversion");
    return checked(*raw, "conversion");
}

double Money::toDouble() const
{
    return static_cast<double>(m_raw) / double(Scale);
}

QString Money::toGeneralString() const
{
    const std::uint64_t magnitude =
        m_raw < 0 ? 0 - static_cast<std::uint64_t>(m_raw) : static_cast<std::uint64_t>(m_raw);
    const detail::FixedDigits f = detail::roundTo(
        detail::decimalFromScaled(m_raw < 0, magnitude, 4), 4, detail::Rounding::HalfEven);
    std::string text = f.negative ? "-" : "";
    text += f.integer.empty() ? "0" : f.integer;
    const std::size_t last = f.fraction.find_last_not_of('0');
    if (last != std::string::npos) {
        text += '.';
        text += f.fraction.substr(0, last + 1);
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

Money Money::operator+(Money other) const
{
    return checked(Int128(m_raw) + other.m_raw, "addition");
}

Money Money::operator-(Money other) const
{
    return checked(Int128(m_raw) - other.m_raw, "subtraction");
}

Money Money::operator-() const
{
    return checked(-Int128(m_raw), "negation");
}

Money Money::operator*(Money other) const
{
    return checked(detail::divideHalfEven(Int128(m_raw) * other.m_raw, Scale), "multiplication");
}

Money Money::operator*(double factor) const
{
    // 19 digits keep the product inside 128 bits; a larger factor overflows unless we are zero.
    const std::optional<Int128> f = scaledFactor(factor, 19, "multiplication");
    if (!f) {
        if (m_raw == 0)
            return {};
        throw MoneyOverflow("multiplication");
    }
    return checked(detail::divideHalfEven(Int128(m_raw) * *f, Scale), "multiplication");
}

Money Money::timesExact(double factor) const
{
    if (!std::isfinite(factor))
        throw MoneyOverflow("multiplication");
    const detail::Decimal d = detail::decimalFromDouble(factor, 4);
    if (m_raw == 0 || d.digits.empty())
        return {};
    // The factor is digits x 10^-fraction, with at most 17 digits.
    Int128 digits = 0;
    for (const char c : d.digits)
        digits = digits * 10 + (c - '0');
    int fraction = static_cast<int>(d.digits.size()) - 1 - d.exponent;
    // Below 10^-21 the product stays under half a ten-thousandth whatever the amount.
    if (fraction > 38)
        return {};
    constexpr Int128 Limit = Int128(1000000000000000000); // 10^18
    for (; fraction < 0; ++fraction) {
        // A factor of 10^19 or more takes even the smallest amount out of range.
        if (digits >= Limit)
            throw MoneyOverflow("multiplication");
        digits *= 10;
    }
    Int128 divisor = 1;
    for (int i = 0; i < fraction; ++i)
        divisor *= 10;
    // |raw| < 2^63 and digits < 10^19 keep the product inside 128 bits.
    const Int128 product = Int128(m_raw) * (d.negative ? -digits : digits);
    return checked(detail::divideHalfEven(product, divisor), "multiplication");
}

Money Money::operator/(Money divisor) const
{
    if (divisor.m_raw == 0)
        throw MoneyDivisionByZero();
    return checked(detail::divideHalfEven(Int128(m_raw) * Scale, divisor.m_raw), "division");
}

Money Money::operator/(double divisor) const
{
    const std::optional<Int128> f = scaledFactor(divisor, 38, "division");
    if (!f)
        return {}; // a divisor beyond 10^34 leaves less than a ten-thousandth
    if (*f == 0)
        throw MoneyDivisionByZero();
    return checked(detail::divideHalfEven(Int128(m_raw) * Scale, *f), "division");
}

Money Money::dividedByExact(double divisor, int places) const
{
    if (places < 0 || places > 4)
        throw std::invalid_argument("Money::dividedByExact: places must be 0 to 4");
    if (!std::isfinite(divisor))
        throw MoneyOverflow("division");
    const detail::Decimal d = detail::decimalFromDouble(divisor, 4);
    if (d.digits.empty())
        throw MoneyDivisionByZero();
    if (m_raw == 0)
        return {};
    // The divisor is digits x 10^-fraction, with at most 17 digits.
    Int128 digits = 0;
    for (const char c : d.digits)
        digits = digits * 10 + (c - '0');
    // In units of 10^-places the quotient is raw x 10^(fraction + places - 4) / digits.
    int shift = static_cast<int>(d.digits.size()) - 1 - d.exponent + places - 4;
    Int128 numerator = m_raw;
    Int128 denominator = d.negative ? -digits : digits;
    constexpr Int128 Limit = [] {
        Int128 power = 1;
        for (int i = 0; i < 37; ++i)
            power *= 10;
        return power;
    }();
    for (; shift > 0; --shift) {
        // Over 10^37 / 10^17 = 10^20 units: far beyond money.
        if (numerator >= Limit / 10 || numerator <= -Limit / 10)
            throw MoneyOverflow("division");
        numerator *= 10;
    }
    for (; shift < 0; ++shift) {
        // |raw| < 10^19: a divisor beyond 10^37 units leaves less than half of one.
        if (denominator >= Limit || denominator <= -Limit)
            return {};
        denominator *= 10;
    }
    Int128 quotient = detail::divideHalfEven(numerator, denominator);
    for (int i = places; i < 4; ++i) {
        if (quotient > MaxRaw || quotient < MinRaw)
            throw MoneyOverflow("division");
        quotient *= 10;
    }
    return checked(quotient, "division");
}

double roundToFourDecimals(double value)
{
    if (!std::isfinite(value))
        return value;
    const detail::FixedDigits f =
        detail::roundTo(detail::decimalFromDouble(value, 4), 4, detail::Rounding::HalfEven);
    // Reading the decimal text back gives the double nearest to it.
    const std::string text =
        (f.negative ? "-" : "") + (f.integer.empty() ? "0" : f.integer) + "." + f.fraction;
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

} // namespace fb

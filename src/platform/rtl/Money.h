#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace fb {

/** Raised when a money operation would leave the 64-bit range; names the operation. */
class MoneyOverflow : public std::overflow_error
{
public:
    explicit MoneyOverflow(const char* operation);
};

/** Raised by a money division whose divisor is (or rounds to) zero. */
class MoneyDivisionByZero : public std::domain_error
{
public:
    MoneyDivisionByZero();
};

/**
 * Fixed-point money: a signed 64-bit count of ten-thousandths (four decimals).
 *
 * Every conversion and product rounds to the nearest ten-thousandth, an exact half to the
 * even neighbour. A double entering operator* is first rounded to four decimals, so
 * 12.3456 * 2.5 is 30.864 exactly. Overflow raises MoneyOverflow, never wraps.
 */
class Money
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths)
    {
        Money m;
        m.m_raw = tenThousandths;
        return m;
    }
    static Money fromInt(std::int64_t whole);
    /** Rounds to four decimals, half to even. NaN, infinity or out of range raise. */
    static Money fromDouble(double value);
    /**
     * Exact parse of decimal text ("-12.3456", "12", ".5", "+3.25"); more than four decimals
     * round half to even. Blanks around the number are allowed; anything else gives nullopt.
     * A well-formed number outside the range raises MoneyOverflow.
     */
    static std::optional<Money> parse(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const;
    /** Shortest decimal text, point separator, no grouping, no sign of currency: 12.5, 3, -7.25. */
    QString toGeneralString() const;
    constexpr bool isZero() const { return m_raw == 0; }

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money operator*(Money other) const;
    /** The factor is rounded to four decimals before the product. */
    Money operator*(double factor) const;
    /**
     * The product with every digit of the factor (read as it prints with 15 significant
     * digits), rounded once to four decimals: for rules that round only the product.
     */
    Money timesExact(double factor) const;
    /** Division by zero raises MoneyDivisionByZero. */
    Money operator/(Money divisor) const;
    /** The divisor is rounded to four decimals first; division by zero raises. */
    Money operator/(double divisor) const;
    /**
     * The quotient by every digit of the divisor (read as it prints with 15 significant
     * digits), rounded once to `places` decimals (0 to 4), half to even: for figures per unit
     * of an area or a yield that has more than four decimals. Division by zero raises.
     */
    Money dividedByExact(double divisor, int places = 4) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }

    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t m_raw = 0;
};

/** Rounds a double to four decimals, half to even, as it enters a money product. */
double roundToFourDecimals(double value);

} // namespace fb

Q_DECLARE_METATYPE(fb::Money)

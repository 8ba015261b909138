#pragma once

#include "platform/rtl/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace fb {

/** General float text: up to 15 significant digits, no trailing zeros, no grouping, point. */
QString floatToStr(double value);
/** Reads a plain decimal number with a point ("12.5", "-3", "1e3"); nullopt when it is not one. */
std::optional<double> strToFloat(QStringView text);

// Numbers as a user types them: an optional sign, then digits in which commas may group the
// whole part in threes ("1,250.5"); a comma anywhere else ("12,50", "1,5") makes the text no
// number, so that it is refused rather than read as something else. Blank text is no number.

/** A typed float; also with an exponent, as floatToStr writes very large and small values. */
std::optional<double> typedFloat(QStringView text);
/** A typed whole number within 32 bits. */
std::optional<qint32> typedInteger(QStringView text);
/**
 * A typed amount, also with "$" before or after the sign ("-$5", "$-5"); more than four
 * decimals round half to even. A well-formed amount beyond the money range raises
 * MoneyOverflow, as Money::parse does.
 */
std::optional<Money> typedMoney(QStringView text);

} // namespace fb

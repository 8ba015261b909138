/*
 * Turns doubles into general number text and reads plain or user-typed text back into doubles,
 * 32-bit integers and Money. floatToStr asks decimalDigits for up to 15 significant digits and
 * writes them in fixed or scientific form depending on the exponent. The typed* readers share one
 * path: plainNumber trims the text, takes a sign and (for money) a "$", checks and strips the
 * grouping commas, and hands the plain text to strToFloat, QString::toInt or Money::parse.
 */
#include "platform/rtl/NumberText.h"

#include "platform/rtl/Decimal.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace fb {

namespace {

// Significant digits asked of decimalDigits, and also the exponent from which floatToStr switches
// to the scientific form.
constexpr int GeneralDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/** Thousands commas only where they group: "1,234,567" yes, "1,5", "12,34" or ",123" no. */
bool groupedCorrectly(QStringView whole)
{
    // "1,234,567" splits into "1", "234" and "567": the first group may hold one to three digits
    // and every later one exactly three; ",123" fails on its empty first group.
    const QList<QStringView> groups = whole.split(u',');
    if (groups.size() < 2)
        return true;
    if (groups.front().isEmpty() || groups.front().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3)
            return false;
    }
    return true;
}

/**
 * Typed number text as plain text: sign, digits and what follows them, without blanks, "$"
 * (where allowed) or grouping commas; nullopt when a comma does not group.
 */
std::optional<QString> plainNumber(QStringView text, bool currency)
{
    QStringView rest = text.trimmed();
    QString sign;
    bool dollar = false;
    // Two rounds let the sign and the "$" come in either order; a second sign or "$" stays in rest
    // and fails the digit check below.
    for (int round = 0; round < 2 && !rest.isEmpty(); ++round) {
        if (sign.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
            sign = rest.front();
            rest = rest.mid(1).trimmed();
        } else if (currency && !dollar && rest.front() == u'$') {
            dollar = true;
            rest = rest.mid(1).trimmed();
        }
    }
    // A leading point is allowed, so ".5" passes.
    if (rest.isEmpty() || !(isDigit(rest.front()) || rest.front() == u'.'))
        return std::nullopt;
    qsizetype end = 0;
    // The whole part runs over digits and commas up to the point or anything else: "1,250.5" gives
    // whole "1,250" and tail ".5".
    while (end < rest.size() && (isDigit(rest[end]) || rest[end] == u','))
        ++end;
    const QStringView whole = rest.left(end);
    const QStringView tail = rest.mid(end);
    // A comma after the whole part ("1.2,3") is refused; the rest of the tail is passed on
    // unchecked, for the caller's parser to judge.
    if (tail.contains(u',') || !groupedCorrectly(whole))
        return std::nullopt;
    // For example "-$1,250.5" becomes "-1250.5"; the "$" is dropped.
    return sign + whole.toString().remove(u',') + tail.toString();
}

} // namespace

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const detail::Decimal d = detail::decimalDigits(value, GeneralDigits);
    // No digits at all are written as "0".
    if (d.digits.empty())
        return QStringLiteral("0");

    std::string text = d.negative ? "-" : "";
    const int exponent = d.exponent;
    const std::size_t length = d.digits.size();
    // The fixed form while it needs no more digits than the precision and at most four zeros
    // after the point (0.0001); beyond that the scientific form 1E-5, 1.5E20.
    if (exponent >= GeneralDigits || exponent < -4) {
        // Digits "123" with exponent 16 give "1.23E16"; a single digit gets no point.
        text += d.digits[0];
        if (length > 1) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += "E";
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        // The exponent is the power of ten of the first digit, so exponent + 1 digits come before
        // the point: "125" with exponent 0 gives "1.25", with exponent 4 gives "12500".
        const std::size_t integerDigits = std::size_t(exponent) + 1;
        if (length <= integerDigits) {
            text += d.digits + std::string(integerDigits - length, '0');
        } else {
            text += d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
        }
    } else {
        text += "0.";
        // Digits "5" with exponent -3 give "0." + "00" + "5" = "0.005".
        text += std::string(std::size_t(-exponent - 1), '0') + d.digits;
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::optional<double> strToFloat(QStringView text)
{
    // As UTF-8, any non-ASCII character is just a byte that fails the checks below.
    const QByteArray bytes = text.trimmed().toUtf8();
    std::string_view s(bytes.constData(), std::size_t(bytes.size()));

    // Checked here rather than left to from_chars, which would also take "inf", "nan" and a
    // number followed by anything.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++mantissaDigits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++mantissaDigits;
    // At least one digit before or after the point: "5." and ".5" pass, "." alone does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i)
            ++exponentDigits;
        // An exponent needs digits: "1e" is refused, "1e+3" accepted.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;

    // from_chars does not take a leading "+", so it is dropped once the form has been checked.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value out of double's range comes back as an error and is no number.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<double> typedFloat(QStringView text)
{
    const std::optional<QString> plain = plainNumber(text, false);
    if (!plain)
        return std::nullopt;
    const std::optional<double> value = strToFloat(*plain);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<qint32> typedInteger(QStringView text)
{
    const std::optional<QString> plain = plainNumber(text, false);
    if (!plain)
        return std::nullopt;
    // plainNumber keeps any point or exponent, so only a pure digit run after the sign is
    // accepted: "1.0" and "1e3" are refused, not cut short.
    const bool signed_ = plain->front() == u'-' || plain->front() == u'+';
    const QStringView digits = QStringView(*plain).mid(signed_ ? 1 : 0);
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return isDigit(c); }))
        return std::nullopt;
    bool ok = false;
    // toInt fails outside the int range: "2,147,483,648" gives nullopt.
    const int value = plain->toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<Money> typedMoney(QStringView text)
{
    const std::optional<QString> plain = plainNumber(text, true);
    // Only money allows the "$".
    return plain ? Money::parse(*plain) : std::nullopt;
}

} // namespace fb

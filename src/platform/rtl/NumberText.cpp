#include "platform/rtl/NumberText.h"

#include "platform/rtl/Decimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace fb {

namespace {

constexpr int GeneralDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const detail::Decimal d = detail::decimalDigits(value, GeneralDigits);
    if (d.digits.empty())
        return QStringLiteral("0");

    std::string text = d.negative ? "-" : "";
    const int exponent = d.exponent;
    const std::size_t length = d.digits.size();
    // The fixed form while it needs no more digits than the precision and at most four zeros
    // after the point (0.0001); beyond that the scientific form 1E-5, 1.5E20.
    if (exponent >= GeneralDigits || exponent < -4) {
        text += d.digits[0];
        if (length > 1) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += "E";
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        const std::size_t integerDigits = std::size_t(exponent) + 1;
        if (length <= integerDigits) {
            text += d.digits + std::string(integerDigits - length, '0');
        } else {
            text += d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
        }
    } else {
        text += "0.";
        text += std::string(std::size_t(-exponent - 1), '0') + d.digits;
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::optional<double> strToFloat(QStringView text)
{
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
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;

    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace fb

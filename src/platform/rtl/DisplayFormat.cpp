#include "platform/rtl/DisplayFormat.h"

#include "platform/rtl/Decimal.h"
#include "platform/rtl/NumberText.h"

#include <cmath>
#include <string>

namespace fb {

namespace {

/** What a picture asks for, read once before the digits are laid into it. */
struct Picture
{
    QStringView text;
    qsizetype point = -1;      ///< index of the decimal point, -1 without one
    int integerPlaces = 0;     ///< digit placeholders before the point
    int minIntegerDigits = 0;  ///< digits shown from the first "0" before the point on
    int fractionPlaces = 0;    ///< digit placeholders after the point
    int minFractionDigits = 0; ///< up to the last "0" after the point
    bool grouping = false;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

Picture readPicture(QStringView text)
{
    Picture p;
    p.text = text;
    int firstZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',') {
            p.grouping = true;
        } else if (c == u'.' && p.point < 0) {
            p.point = i;
        } else if (isPlaceholder(c)) {
            if (p.point < 0) {
                if (c == u'0' && firstZero < 0)
                    firstZero = p.integerPlaces;
                ++p.integerPlaces;
            } else {
                ++p.fractionPlaces;
                if (c == u'0')
                    p.minFractionDigits = p.fractionPlaces;
            }
        }
    }
    p.minIntegerDigits = firstZero < 0 ? 0 : p.integerPlaces - firstZero;
    return p;
}

/** Lays rounded digits into the picture. */
QString render(const Picture& p, const detail::FixedDigits& number)
{
    const std::string& integer = number.integer;
    const int integerDigits = std::max(static_cast<int>(integer.size()), p.minIntegerDigits);
    int shownFraction = p.minFractionDigits;
    const std::size_t lastNonZero = number.fraction.find_last_not_of('0');
    if (lastNonZero != std::string::npos)
        shownFraction = std::max(shownFraction, static_cast<int>(lastNonZero) + 1);

    QString out;
    out.reserve(p.text.size() + integerDigits + integerDigits / 3 + 2);
    if (number.negative && !number.isZero())
        out += u'-';

    // Position 0 is the units digit; positions beyond the number's own digits are zeros.
    auto putDigit = [&](int position) {
        const int index = static_cast<int>(integer.size()) - 1 - position;
        out += index >= 0 ? QChar::fromLatin1(integer[std::size_t(index)]) : QChar(u'0');
        if (p.grouping && position > 0 && position % 3 == 0)
            out += u',';
    };
    auto putAllIntegerDigits = [&](int downTo) {
        for (int position = integerDigits - 1; position >= downTo; --position)
            putDigit(position);
    };

    int integerSeen = 0;
    int fractionSeen = 0;
    for (qsizetype i = 0; i < p.text.size(); ++i) {
        const QChar c = p.text[i];
        const bool beforePoint = p.point < 0 || i < p.point;
        if (isPlaceholder(c) && beforePoint) {
            const int position = p.integerPlaces - 1 - integerSeen;
            // The first placeholder also takes every digit the picture has no room for.
            if (integerSeen == 0)
                putAllIntegerDigits(position + 1);
            if (position < integerDigits)
                putDigit(position);
            ++integerSeen;
        } else if (isPlaceholder(c)) {
            ++fractionSeen;
            if (fractionSeen <= shownFraction)
                out += QChar::fromLatin1(number.fraction[std::size_t(fractionSeen - 1)]);
        } else if (i == p.point) {
            if (p.integerPlaces == 0 && p.fractionPlaces > 0)
                putAllIntegerDigits(0);
            if (shownFraction > 0)
                out += u'.';
        } else if (c == u',' || c == u'.') {
            // grouping is switched on for the whole number; a second point means nothing
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString formatFloat(QStringView picture, double value)
{
    // Past 10^17 a double has no digits to fill a picture with; Delphi shows the general form.
    if (picture.isEmpty() || !std::isfinite(value) || std::fabs(value) >= 1e17)
        return floatToStr(value);
    const Picture p = readPicture(picture);
    const detail::Decimal d = detail::decimalFromDouble(value, p.fractionPlaces);
    return render(p, detail::roundTo(d, p.fractionPlaces, detail::Rounding::HalfAwayFromZero));
}

QString formatMoney(QStringView picture, Money value)
{
    if (picture.isEmpty())
        return value.toGeneralString();
    const Picture p = readPicture(picture);
    const std::int64_t raw = value.raw();
    const std::uint64_t magnitude =
        raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const detail::Decimal d = detail::decimalFromScaled(raw < 0, magnitude, 4);
    return render(p, detail::roundTo(d, p.fractionPlaces, detail::Rounding::HalfAwayFromZero));
}

} // namespace fb

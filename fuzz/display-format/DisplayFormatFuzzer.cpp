// Feeds a display picture and a value (two lines: picture, then the value as decimal text) to
// the picture formatter, as money and as a float.
//
// Properties: any picture formats any value without fault; the text never grows past the
// picture, the digits and their grouping; and where the picture is made only of digit places,
// grouping commas, a point and a leading "$" (as the program's own "$#,##0.00", "0.00", "#.0"),
// the text reads back through the grid's readers to the value rounded to the picture's
// places: exactly for money, within the rounding and the fifteenth digit for a float.

#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/Money.h"
#include "platform/rtl/NumberText.h"
#include "support/FuzzCheck.h"

#include <cmath>

namespace {

using fb::Money;

/** Digit places after the first point, or -1 when the picture holds more than numbers take. */
int plainFractionPlaces(const QString& picture)
{
    const QStringView body = picture.startsWith(u'$') ? QStringView(picture).mid(1) : picture;
    int places = 0;
    int digits = 0;
    bool point = false;
    for (const QChar c : body) {
        if (c == u'0' || c == u'#') {
            ++digits;
            places += point ? 1 : 0;
        } else if (c == u'.') {
            if (point)
                return -1; // a second point is dropped; the text would still read, but shorter
            point = true;
        } else if (c != u',') {
            return -1;
        }
    }
    return digits == 0 ? -1 : places;
}

/** Beyond this a picture has laid out more than the number's digits and its own characters. */
qsizetype longest(const QString& picture, qsizetype digits)
{
    return 2 * picture.size() + 2 * digits + 2;
}

bool hasDigit(const QString& text)
{
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            return true;
    }
    return false;
}

/** m rounded to `places` decimals, an exact half away from zero, as the formatter rounds. */
Money roundedAwayFromZero(Money m, int places)
{
    if (places >= 4)
        return m;
    std::int64_t unit = 1;
    for (int i = places; i < 4; ++i)
        unit *= 10;
    const std::int64_t raw = m.raw();
    const std::int64_t rest = raw % unit;
    std::int64_t down = raw - rest;
    const std::int64_t twice = (rest < 0 ? -rest : rest) * 2;
    if (twice >= unit)
        down += rest < 0 ? -unit : unit;
    return Money::fromRaw(down);
}

void checkMoney(const QString& picture, Money m, const QString& input)
{
    const QString text = fb::formatMoney(picture, m);
    const QString detail = input + QStringLiteral("\n=> ") + text;
    // A money value has at most 15 integer digits.
    FUZZ_CHECK(text.size() <= longest(picture, 15) || picture.isEmpty(), detail);
    const int places = plainFractionPlaces(picture);
    if (places < 0)
        return;
    // A picture without zeros shows nothing for zero ("#.##" gives ""), which reads as no number.
    if (!hasDigit(text)) {
        FUZZ_CHECK(roundedAwayFromZero(m, places).isZero(), detail);
        return;
    }
    std::optional<Money> back;
    try {
        back = fb::typedMoney(text);
    } catch (const fb::MoneyOverflow&) {
        // Rounding up the largest amounts can leave the range; the value then never reads.
        FUZZ_CHECK(places < 4, detail);
        return;
    }
    FUZZ_CHECK(back.has_value(), detail);
    // A picture without zeros shows nothing for zero ("#.##" gives ".", read as no number).
    FUZZ_CHECK(*back == roundedAwayFromZero(m, places),
               detail + QStringLiteral(" read back as ") + back->toGeneralString());
}

void checkFloat(const QString& picture, double value, const QString& input)
{
    const QString text = fb::formatFloat(picture, value);
    const QString detail = input + QStringLiteral("\n=> ") + text;
    if (std::fabs(value) >= 1e17)
        return; // the general form, which the number harness reads back
    FUZZ_CHECK(text.size() <= longest(picture, 17) || picture.isEmpty(), detail);
    const int places = plainFractionPlaces(picture);
    if (places < 0)
        return;
    if (!hasDigit(text)) {
        FUZZ_CHECK(std::fabs(value) <= 0.5 * std::pow(10.0, -places) * (1 + 1e-9), detail);
        return;
    }
    // The float cells take no sign of currency.
    const std::optional<double> back = fb::typedFloat(QString(text).remove(u'$'));
    FUZZ_CHECK(back.has_value(), detail);
    const double allowed = 0.5 * std::pow(10.0, -places) * (1 + 1e-9) + std::fabs(value) * 1e-14;
    FUZZ_CHECK(std::fabs(*back - value) <= allowed,
               detail + QStringLiteral(" read back as %1").arg(*back, 0, 'g', 17));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fb::fuzz::text(data, size);
    const QStringList parts = fb::fuzz::fields(input, 2);
    const QString& picture = parts[0];
    const QString& value = parts[1];

    try {
        if (const std::optional<Money> m = Money::parse(value))
            checkMoney(picture, *m, input);
    } catch (const fb::MoneyOverflow&) {
    }
    if (const std::optional<double> d = fb::strToFloat(value))
        checkFloat(picture, *d, input);
    return 0;
}

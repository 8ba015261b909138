// Feeds what a user may type into a money, float or whole-number cell of a grid to the readers
// the cells use (typedMoney, typedFloat, typedInteger) and to Money::parse.
//
// Properties: a reader accepts or refuses, and raises nothing but the documented money
// overflow; an amount it accepts prints (plain, and as "$#,##0.0000") and reads back to the
// same amount; a float prints and reads back to the same double to fifteen digits; a whole
// number reads the same through all three readers; and text the money reader takes (short of
// an overflow) is a number the float reader takes as well, at the same value.

#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/Money.h"
#include "platform/rtl/NumberText.h"
#include "support/FuzzCheck.h"

#include <cmath>

namespace {

using fb::Money;

std::optional<Money> readMoney(const QString& text, bool& overflow)
{
    overflow = false;
    try {
        return fb::typedMoney(text);
    } catch (const fb::MoneyOverflow&) {
        overflow = true;
        return std::nullopt;
    }
}

void checkMoney(Money m, const QString& input)
{
    const QString detail = input + QStringLiteral(" => ") + m.toGeneralString();
    bool overflow = false;
    for (const QString& text :
         {m.toGeneralString(), fb::formatMoney(u"$#,##0.0000", m), fb::formatMoney(u"0.0000", m)}) {
        const std::optional<Money> back = readMoney(text, overflow);
        FUZZ_CHECK(back && *back == m, detail + QStringLiteral(" printed ") + text);
    }
    const std::optional<Money> parsed = Money::parse(m.toGeneralString());
    FUZZ_CHECK(parsed && *parsed == m, detail);
}

void checkFloat(double value, const QString& input)
{
    const QString text = fb::floatToStr(value);
    const std::optional<double> back = fb::typedFloat(text);
    FUZZ_CHECK(back.has_value(), input + QStringLiteral(" printed ") + text);
    FUZZ_CHECK(std::fabs(*back - value) <= std::fabs(value) * 1e-14,
               input + QStringLiteral(" printed ") + text +
                   QStringLiteral(" read back as %1").arg(*back, 0, 'g', 17));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fb::fuzz::text(data, size);

    bool overflow = false;
    const std::optional<Money> money = readMoney(input, overflow);
    if (money)
        checkMoney(*money, input);
    try {
        if (const std::optional<Money> m = Money::parse(input))
            checkMoney(*m, input);
    } catch (const fb::MoneyOverflow&) {
    }

    const std::optional<double> number = fb::typedFloat(input);
    if (number) {
        FUZZ_CHECK(std::isfinite(*number), input);
        checkFloat(*number, input);
    }
    // A sign of currency, or more digits than a double holds below its point, is money's alone.
    if (money && !input.contains(u'$') && input.trimmed().size() <= 20) {
        FUZZ_CHECK(number.has_value(), input);
        FUZZ_CHECK(std::fabs(*number - money->toDouble()) <= 0.00005 + std::fabs(*number) * 1e-15,
                   input + QStringLiteral(" money %1 float %2")
                               .arg(money->toGeneralString())
                               .arg(*number, 0, 'g', 17));
    }

    if (const std::optional<qint32> whole = fb::typedInteger(input)) {
        FUZZ_CHECK(number && *number == double(*whole), input);
        FUZZ_CHECK(money && *money == Money::fromInt(*whole), input);
        FUZZ_CHECK(fb::typedInteger(QString::number(*whole)) == whole, input);
    }
    return 0;
}

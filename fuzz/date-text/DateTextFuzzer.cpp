// Feeds typed date text to the grid's date reader under each short date format the program
// sets or a region gives it, to the date pictures it reads with, and to the T-SQL reader of
// date literals under each session date order.
//
// Properties: a date the reader accepts is a real day, and printed with the same format it
// reads back as the same day (with a four-digit year; a two-digit one falls in the window);
// the same for text read with a picture; a literal the T-SQL reader accepts is written as
// 'YYYY-MM-DD HH:MM:SS', which every date order reads back unchanged.

#include "platform/db/tsql/TsqlDateLiteral.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "support/FuzzCheck.h"

#include <QLocale>

namespace {

using namespace fb;

/** The formats the program sets, a cell's edit format, and the regional ones of a few countries. */
const QStringList& shortDateFormats()
{
    static const QStringList formats = [] {
        QStringList out{QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yyyy"),
                        QStringLiteral("dd/mm/yy")};
        for (const char* name : {"en_AU", "en_US", "de_DE", "sv_SE", "ja_JP", "fr_CA", "hu_HU"})
            out.append(datePictureFromQt(
                QLocale(QString::fromLatin1(name)).dateFormat(QLocale::ShortFormat)));
        out.removeDuplicates();
        return out;
    }();
    return formats;
}

bool fourDigitYear(const QString& format)
{
    return format.contains(QStringLiteral("yyyy"), Qt::CaseInsensitive);
}

/** Within the fifty years before and forty-nine after today, where a two-digit year lands. */
bool inWindow(QDate d)
{
    const int threshold = Clock::today().year() - 50;
    return d.year() >= threshold && d.year() < threshold + 100;
}

void checkShortDate(const QString& format, const QString& text)
{
    ShortDateFormat::set(format);
    const std::optional<QDate> d = strToDate(text);
    if (!d)
        return;
    const QString detail =
        format + QStringLiteral(": ") + text + QStringLiteral(" => ") + d->toString(Qt::ISODate);
    FUZZ_CHECK(d->isValid(), detail);
    // A cell with an edit format reads in that format's order, as the short format does.
    FUZZ_CHECK(strToDate(text, format) == d, detail);
    if (!fourDigitYear(format) && !inWindow(*d))
        return;
    const QString printed = dateToStr(*d);
    FUZZ_CHECK(strToDate(printed) == d, detail + QStringLiteral(" printed ") + printed);
    FUZZ_CHECK(parseDate(format, printed) == d, detail + QStringLiteral(" printed ") + printed);
}

void checkPicture(const QString& format, const QString& text)
{
    const std::optional<QDateTime> dt = parseDateTime(format, text);
    if (!dt)
        return;
    const QString detail = format + QStringLiteral(": ") + text + QStringLiteral(" => ") +
                           dt->toString(Qt::ISODateWithMs);
    FUZZ_CHECK(dt->isValid(), detail);
    if (!fourDigitYear(format) && !inWindow(dt->date()))
        return;
    const QString printed = formatDateTime(format, *dt);
    FUZZ_CHECK(parseDateTime(format, printed) == dt,
               detail + QStringLiteral(" printed ") + printed);
}

void checkLiteral(const QString& text)
{
    using namespace fb::db::tsql;
    const DateOrder orders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear,
                                DateOrder::YearMonthDay, DateOrder::YearDayMonth,
                                DateOrder::MonthYearDay, DateOrder::DayYearMonth};
    for (const DateOrder order : orders) {
        const DateRead r = readDate(text, order);
        if (r.fault != DateFault::None) {
            FUZZ_CHECK(r.iso.isEmpty(), text);
            continue;
        }
        const QDateTime dt = QDateTime::fromString(
            r.iso, r.iso.size() > 19 ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                     : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        FUZZ_CHECK(dt.isValid() && dt.date().year() >= 1753, text + QStringLiteral(" => ") + r.iso);
        for (const DateOrder again : orders) {
            const DateRead back = readDate(r.iso, again);
            FUZZ_CHECK(back.fault == DateFault::None && back.iso == r.iso,
                       text + QStringLiteral(" => ") + r.iso + QStringLiteral(" => ") + back.iso);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    for (const QString& format : shortDateFormats()) {
        checkShortDate(format, text);
        checkPicture(format, text);
    }
    // A date-time as a cell shows it, and a picture with names.
    for (const char* picture : {"dd/mm/yyyy hh:nn:ss", "dddd d mmmm yyyy"})
        checkPicture(QString::fromLatin1(picture), text);
    checkLiteral(text);
    return 0;
}

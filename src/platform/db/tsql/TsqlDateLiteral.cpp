/*
 * Converts a date-time literal into 'YYYY-MM-DD HH:MM:SS[.mmm]' text, or into a fault, following
 * the server's conversion to datetime. readDate trims the text and has splitDateAndTime cut it at
 * a "T" or the first blank. An all-digit date half goes to readUnseparatedDate; any other goes to
 * readSeparatedDate, which places year, month and day by positionsOf for the session's order.
 * readTime then fills a Clock from the time half, and the whole is range-checked before isoText
 * formats it. Each step stops at its first fault, and the result then carries empty iso text.
 */
#include "platform/db/tsql/TsqlDateLiteral.h"

#include <QDate>
#include <QStringList>

namespace fb::db::tsql {

namespace {

bool allDigits(QStringView s)
{
    // An empty view is not all digits, so an empty field such as the minute of "10:" is Malformed.
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

/** Two-digit years follow the server's default cut-off: 00-49 are 20xx, 50-99 are 19xx. */
int readYear(QStringView s)
{
    const int v = s.toInt();
    // Only two- and four-digit years are read: "49" gives 2049, "50" gives 1950, "2024" gives
    // 2024, and "123" or "7" give -1, which readSeparatedDate reports as Malformed.
    if (s.size() == 2)
        return v < 50 ? 2000 + v : 1900 + v;
    return s.size() == 4 ? v : -1;
}

// The time of day readTime fills; with no time given all fields stay zero, which is midnight.
struct Clock
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

// Accepts "h:m", "h:m:s" or "h:m:s.fff" with one- or two-digit fields and an optional AM or PM;
// text that is empty after trimming leaves clock at midnight.
DateFault readTime(QString text, Clock& clock)
{
    text = text.trimmed();
    if (text.isEmpty())
        return DateFault::None;
    int meridiem = 0; // 1 AM, 2 PM
    if (text.endsWith(QStringLiteral("AM"), Qt::CaseInsensitive))
        meridiem = 1;
    else if (text.endsWith(QStringLiteral("PM"), Qt::CaseInsensitive))
        meridiem = 2;
    // The suffix goes before anything else is read, so "10:30PM" and "10:30 pm" both leave
    // "10:30".
    if (meridiem != 0)
        text = text.chopped(2).trimmed();

    QString fraction;
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        fraction = text.mid(dot + 1);
        text = text.left(dot);
        // Up to three fraction digits, all of them digits: ".1234" and ".5x" are Malformed.
        if (!allDigits(fraction) || fraction.size() > 3)
            return DateFault::Malformed;
    }
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return DateFault::Malformed;
    for (const QString& p : parts) {
        if (!allDigits(p) || p.size() > 2)
            return DateFault::Malformed;
    }
    // A fraction needs seconds: "10:30.5" is Malformed, "10:30:00.5" is read.
    if (!fraction.isEmpty() && parts.size() != 3)
        return DateFault::Malformed;
    clock.hour = parts[0].toInt();
    clock.minute = parts[1].toInt();
    clock.second = parts.size() == 3 ? parts[2].toInt() : 0;
    // The fraction is padded on the right to milliseconds: ".5" becomes "500" (500 ms), ".05"
    // becomes "050" (50 ms).
    clock.msec = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    if (meridiem != 0) {
        if (clock.hour < 1 || clock.hour > 12)
            return DateFault::OutOfRange;
        // 12 AM becomes 0, 12 PM stays 12, 1 PM becomes 13; with a suffix only hours 1 to 12 pass.
        clock.hour = clock.hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    // Runs after the AM/PM mapping, so "24:00" and "10:60" fail here.
    if (clock.hour > 23 || clock.minute > 59 || clock.second > 59)
        return DateFault::OutOfRange;
    return DateFault::None;
}

/** Where year, month and day stand in 'a/b/c' under each date order. */
struct Positions
{
    int year;
    int month;
    int day;
};

// Gives the index in 'a/b/c' of each part; for example DayMonthYear reads "02/01/2024" as day 2,
// month 1, year 2024.
Positions positionsOf(DateOrder order)
{
    switch (order) {
    case DateOrder::MonthDayYear:
        return {2, 0, 1};
    case DateOrder::DayMonthYear:
        return {2, 1, 0};
    case DateOrder::YearMonthDay:
        return {0, 1, 2};
    case DateOrder::YearDayMonth:
        return {0, 2, 1};
    case DateOrder::MonthYearDay:
        return {1, 0, 2};
    case DateOrder::DayYearMonth:
        return {1, 2, 0};
    }
    // Reached only for a value outside the enumerators, which is then read like MonthDayYear.
    return {2, 0, 1};
}

/** A literal cut at its "T" (ISO) or first blank into the date and the time after it. */
struct DateAndTime
{
    QString date;
    QString time;
    bool isoT = false;
};

// "2024-01-02T10:00" gives date "2024-01-02", time "10:00" and isoT; "01/02/2024 10:00 PM" splits
// at the blank into "01/02/2024" and "10:00 PM"; text with neither is all date, with empty time. A
// "T" counts only after the first character and before any blank.
DateAndTime splitDateAndTime(const QString& s)
{
    DateAndTime parts{s, {}, false};
    const qsizetype t = s.indexOf(u'T', 0, Qt::CaseInsensitive);
    const qsizetype blank = s.indexOf(u' ');
    if (t > 0 && (blank < 0 || t < blank)) {
        parts.date = s.left(t);
        parts.time = s.mid(t + 1);
        parts.isoT = true;
    } else if (blank > 0) {
        parts.date = s.left(blank);
        parts.time = s.mid(blank + 1);
    }
    return parts;
}

struct CalendarDate
{
    int year = -1;
    int month = 0;
    int day = 0;
};

/** 'yyyymmdd' or 'yymmdd', read the same whatever the date order. */
DateFault readUnseparatedDate(const QString& datePart, bool isoT, CalendarDate& date)
{
    // The ISO "T" form takes only a dashed date, so "20240102T10:00" is Malformed.
    if (isoT)
        return DateFault::Malformed;
    // "20240102" gives year 2024 and "240102" gives 2024 through readYear; in both, month and day
    // are the last four digits.
    if (datePart.size() == 8)
        date.year = datePart.left(4).toInt();
    else if (datePart.size() == 6)
        date.year = readYear(QStringView(datePart).left(2));
    else
        return DateFault::Malformed;
    // Month and day are not checked here; readDate's QDate check rejects "20241301".
    date.month = datePart.mid(datePart.size() - 4, 2).toInt();
    date.day = datePart.right(2).toInt();
    return DateFault::None;
}

/** 'a/b/c' (or with "-" or "."): by the date order, unless a four-digit year comes first. */
DateFault readSeparatedDate(const QString& datePart, DateOrder order, bool isoT, CalendarDate& date)
{
    // The separator is the first non-digit; the caller sends only text that is not all digits, so
    // one is always found.
    QChar sep;
    for (QChar c : datePart) {
        if (c < u'0' || c > u'9') {
            sep = c;
            break;
        }
    }
    if (sep != u'/' && sep != u'-' && sep != u'.')
        return DateFault::Malformed;
    const QStringList parts = datePart.split(sep);
    if (parts.size() != 3)
        return DateFault::Malformed;
    for (const QString& p : parts) {
        if (!allDigits(p) || p.size() > 4)
            return DateFault::Malformed;
    }
    Positions pos = positionsOf(order);
    // A four-digit first part means year first whatever the order: "2024-05-06" is May 6 under
    // every order, but "2024/05/06" under YearDayMonth is June 5.
    if (parts[0].size() == 4) {
        // A four-digit first number is the year; the rest is month then day.
        pos = order == DateOrder::YearDayMonth && sep != u'-' ? Positions{0, 2, 1}
                                                              : Positions{0, 1, 2};
    } else if (isoT) {
        // Only a year-first date may come before "T".
        return DateFault::Malformed;
    }
    if (isoT && sep != u'-')
        return DateFault::Malformed;
    const QString& y = parts[pos.year];
    const QString& m = parts[pos.month];
    const QString& d = parts[pos.day];
    // Parts may have up to four digits, so "1/2/2024" splits cleanly; a three- or four-digit month
    // or day is OutOfRange rather than Malformed.
    if (m.size() > 2 || d.size() > 2)
        return DateFault::OutOfRange;
    date.year = readYear(y);
    if (date.year < 0)
        return DateFault::Malformed;
    date.month = m.toInt();
    date.day = d.toInt();
    return DateFault::None;
}

// Zero-pads every field; milliseconds are written only when not zero, so midnight gives
// "2024-01-02 00:00:00".
QString isoText(const CalendarDate& date, const Clock& clock)
{
    QString iso = QStringLiteral("%1-%2-%3 %4:%5:%6")
                      .arg(date.year, 4, 10, QChar(u'0'))
                      .arg(date.month, 2, 10, QChar(u'0'))
                      .arg(date.day, 2, 10, QChar(u'0'))
                      .arg(clock.hour, 2, 10, QChar(u'0'))
                      .arg(clock.minute, 2, 10, QChar(u'0'))
                      .arg(clock.second, 2, 10, QChar(u'0'));
    if (clock.msec != 0)
        iso += QStringLiteral(".%1").arg(clock.msec, 3, 10, QChar(u'0'));
    return iso;
}

} // namespace

DateRead readDate(const QString& literal, DateOrder order)
{
    const QString s = literal.trimmed();
    // Blank or all-whitespace text is 1900-01-01 at midnight, with no fault.
    if (s.isEmpty())
        return {QStringLiteral("1900-01-01 00:00:00")};

    const DateAndTime parts = splitDateAndTime(s);
    CalendarDate date;
    // An all-digit date half is read the same under every order; anything else depends on order.
    const DateFault dateFault = allDigits(parts.date)
                                    ? readUnseparatedDate(parts.date, parts.isoT, date)
                                    : readSeparatedDate(parts.date, order, parts.isoT, date);
    if (dateFault != DateFault::None)
        return {{}, dateFault};

    Clock clock;
    if (const DateFault f = readTime(parts.time, clock); f != DateFault::None)
        return {{}, f};
    // Checked after readTime, so a time that is present but wrong reports its own fault first; a
    // "T" with nothing after it is Malformed.
    if (parts.isoT && parts.time.trimmed().isEmpty())
        return {{}, DateFault::Malformed};
    // datetime starts in 1753.
    if (date.year < 1753 || date.year > 9999 || !QDate(date.year, date.month, date.day).isValid())
        return {{}, DateFault::OutOfRange};
    // Reached only when the year lies in 1753..9999 and QDate accepts the day, so 2023-02-29 is
    // OutOfRange.
    return {isoText(date, clock)};
}

} // namespace fb::db::tsql

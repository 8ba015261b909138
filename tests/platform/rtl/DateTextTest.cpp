/*
 * Tests the date picture routines. formatDate and formatDateTime render dates by a picture string,
 * parseDate and parseDateTime read text laid out by one, and datePictureFromQt converts Qt date
 * formats into pictures. dateToStr and strToDate follow the process-wide ShortDateFormat, and
 * strToDate fills a missing year and places two-digit years relative to Clock::today(), so those
 * tests pin today with setToday. Tests that touch the short date format or the clock run under the
 * ProcessStateTest fixture. The clock tests check that the sources for today, now and the
 * monotonic counter can be replaced and reset.
 */
#include "platform/rtl/DateText.h"

#include "RtlTestSupport.h"
#include "platform/rtl/Clock.h"
#include "support/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace fb;

namespace {

// A Tuesday in a leap year, with a single-digit month to show zero padding.
const QDate march25(2008, 3, 25);
// The 42 milliseconds let zzz show its padding as 042.
const QDateTime march25Evening(march25, QTime(19, 7, 5, 42));

TEST(DatePictures, PrintDayMonthYear)
{
    // Picture letters ignore case and single letters drop leading zeros. yy keeps the last two
    // digits, year 999 pads to four digits, and an invalid date prints as empty.
    EXPECT_EQ(formatDate(u"dd/mm/yyyy", march25), u"25/03/2008");
    EXPECT_EQ(formatDate(u"dd/MM/yyyy", march25), u"25/03/2008");
    EXPECT_EQ(formatDate(u"mm/dd/yyyy", march25), u"03/25/2008");
    EXPECT_EQ(formatDate(u"d/m/yy", QDate(2003, 1, 5)), u"5/1/03");
    EXPECT_EQ(formatDate(u"D/M/YY", QDate(2003, 1, 5)), u"5/1/03");
    EXPECT_EQ(formatDate(u"yyyymmdd", march25), u"20080325");
    EXPECT_EQ(formatDate(u"dd.mm.yyyy", QDate(999, 12, 1)), u"01.12.0999");
    EXPECT_EQ(formatDate(u"dd/mm/yyyy", QDate()), u"");
}

// mm means minutes only right after an hour field with nothing but separators between, and month
// otherwise, so in "hh dd mm" it is the month. nn is minutes wherever it stands.
TEST(DatePictures, MinutesOnlyRightAfterTheHour)
{
    EXPECT_EQ(formatDateTime(u"dd/mm/yyyy hh:mm:ss", march25Evening), u"25/03/2008 19:07:05");
    EXPECT_EQ(formatDateTime(u"hh:nn", march25Evening), u"19:07");
    EXPECT_EQ(formatDateTime(u"h:n:s", march25Evening), u"19:7:5");
    EXPECT_EQ(formatDateTime(u"hh:nn:ss.zzz", march25Evening), u"19:07:05.042");
    EXPECT_EQ(formatDateTime(u"hh dd mm", march25Evening), u"19 25 03");
    EXPECT_EQ(formatDateTime(u"mm hh", march25Evening), u"03 19");
    EXPECT_EQ(formatDateTime(u"dd/mm/yyyy", QDateTime()), u"");
}

// Single or double quoted text prints bare, and an unknown letter such as T passes through. mmm
// and dddd take the locale's short month and long day names.
TEST(DatePictures, QuotedTextAndNamesAsInDelphi)
{
    EXPECT_EQ(formatDate(u"'Day' d \"of\" mm", march25), u"Day 25 of 03");
    EXPECT_EQ(formatDate(u"dd-mm-yyyy T", march25), u"25-03-2008 T");
    const QLocale locale;
    EXPECT_EQ(formatDate(u"d mmm yyyy", march25), QStringLiteral("25 ") +
                                                      locale.monthName(3, QLocale::ShortFormat) +
                                                      QStringLiteral(" 2008"));
    // QLocale numbers days from Monday as 1, so 2 is the Tuesday of 25 March 2008.
    EXPECT_EQ(formatDate(u"dddd", march25), locale.dayName(2, QLocale::LongFormat));
}

// Parsing accepts single digits under d and m, surrounding spaces, and month names in any case.
// Under parseDateTime, a date-only picture gives midnight.
TEST(DatePictures, ReadTextLaidOutByThePattern)
{
    EXPECT_EQ(parseDate(u"dd/mm/yyyy", u"25/03/2008"), march25);
    EXPECT_EQ(parseDate(u"mm/dd/yyyy", u"03/25/2008"), march25);
    EXPECT_EQ(parseDate(u"yyyymmdd", u"20080325"), march25);
    EXPECT_EQ(parseDate(u"d/m/yyyy", u"25/3/2008"), march25);
    EXPECT_EQ(parseDate(u"dd/mm/yyyy", u" 25/03/2008 "), march25);
    EXPECT_EQ(parseDate(u"d mmm yyyy", u"25 mar 2008"), march25);
    EXPECT_EQ(parseDate(u"d mmmm yyyy", u"25 March 2008"), march25);
    EXPECT_EQ(parseDateTime(u"yyyy-mm-dd hh:nn:ss", u"2008-03-25 19:07:05"),
              QDateTime(march25, QTime(19, 7, 5)));
    EXPECT_EQ(parseDateTime(u"dd/mm/yyyy", u"25/03/2008"), QDateTime(march25, QTime(0, 0)));
}

TEST(DatePictures, RefuseTextThatDoesNotFit)
{
    // Under dd/mm/yyyy the field widths and separators are strict, so 25/3/2008, a two-digit year
    // and trailing text all fail, as do impossible days and months.
    for (const char16_t* text :
         {u"", u"25/03", u"25-03-2008", u"2008/03/25", u"25/3/2008", u"25/03/08", u"25/03/2008x",
          u"31/02/2008", u"00/01/2008", u"01/13/2008", u"aa/bb/cccc"})
        EXPECT_FALSE(parseDate(u"dd/mm/yyyy", text)) << QString::fromUtf16(text).toStdString();
    // Hour 24 is refused even with zero minutes.
    EXPECT_FALSE(parseDateTime(u"dd/mm/yyyy hh:nn", u"25/03/2008 24:00"));
    // 29 February passes only in a leap year.
    EXPECT_TRUE(parseDate(u"dd/mm/yyyy", u"29/02/2008"));
    EXPECT_FALSE(parseDate(u"dd/mm/yyyy", u"29/02/2007"));
}

TEST(DatePictures, QtFormatsTurnIntoPictures)
{
    // Qt's M becomes m, and quoted literals become double-quoted picture text carrying their
    // spaces. A doubled single quote becomes a quoted apostrophe.
    EXPECT_EQ(datePictureFromQt(u"d/M/yy"), u"d/m/yy");
    EXPECT_EQ(datePictureFromQt(u"M/d/yy"), u"m/d/yy");
    EXPECT_EQ(datePictureFromQt(u"dd.MM.yyyy"), u"dd.mm.yyyy");
    EXPECT_EQ(datePictureFromQt(u"yyyy-MM-dd"), u"yyyy-mm-dd");
    EXPECT_EQ(datePictureFromQt(u"d MMM yyyy"), u"d mmm yyyy");
    EXPECT_EQ(datePictureFromQt(u"d.MM.yy 'г'."), u"d.mm.yy\" г.\"");
    EXPECT_EQ(datePictureFromQt(u"dd 'de' MMMM"), u"dd\" de \"mmmm");
    EXPECT_EQ(datePictureFromQt(u"d''M"), u"d\"'\"m");
    // Quoted words print as they stand.
    EXPECT_EQ(formatDate(datePictureFromQt(u"d 'de' M"), march25), u"25 de 3");
}

class ShortDateFormatTest : public test::ProcessStateTest
{};

TEST_F(ShortDateFormatTest, StartsAsTheRegionalFormat)
{
    // The starting format is the system locale's short format run through datePictureFromQt, and
    // restoreDefault returns to it after set.
    EXPECT_EQ(ShortDateFormat::regionalDefault(),
              datePictureFromQt(QLocale::system().dateFormat(QLocale::ShortFormat)));
    EXPECT_EQ(ShortDateFormat::current(), ShortDateFormat::regionalDefault());
    ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(ShortDateFormat::current(), u"mm/dd/yyyy");
    ShortDateFormat::restoreDefault();
    EXPECT_EQ(ShortDateFormat::current(), ShortDateFormat::regionalDefault());
}

TEST_F(ShortDateFormatTest, DateToStrFollowsIt)
{
    ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(dateToStr(march25), u"25/03/2008");
    ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(dateToStr(march25), u"03/25/2008");
    // ddddd inside a picture expands to the current short date format.
    EXPECT_EQ(formatDate(u"ddddd", march25), u"03/25/2008");
    EXPECT_EQ(dateToStr(QDate()), u"");
}

TEST_F(ShortDateFormatTest, StrToDateReadsInItsOrder)
{
    setToday(QDate(2020, 6, 15));
    ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    // strToDate takes field order from the short format but is loose about the separator (slash,
    // dash, point or space), padding and leading zeros. With only two fields, the year comes from
    // today, 2020.
    EXPECT_EQ(strToDate(u"05/03/2008"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"5/3/2008"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"5-3-2008"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"5.3.2008"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u" 5/ 3/08"), QDate(2008, 3, 5)); // as the edit mask leaves it
    EXPECT_EQ(strToDate(u"5 3 2008"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"5/3"), QDate(2020, 3, 5));

    ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(strToDate(u"03/05/2008"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"3/5"), QDate(2020, 3, 5));
    // With month-first order, 25 is no month, so nothing is returned.
    EXPECT_FALSE(strToDate(u"25/03/2008"));

    ShortDateFormat::set(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(strToDate(u"2008-03-05"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"3-5"), QDate(2020, 3, 5));

    ShortDateFormat::set(QStringLiteral("d mmm yyyy"));
    // A picture whose middle field is a month name still sets day-month-year order and accepts a
    // numeric month.
    EXPECT_EQ(strToDate(u"5/3/2008"), QDate(2008, 3, 5));
    // In the order of a picture of its own, whatever the short date format says.
    EXPECT_EQ(strToDate(u"05/03/08", u"dd/mm/yy"), QDate(2008, 3, 5));
    EXPECT_EQ(strToDate(u"03/05/08", u"mm/dd/yy"), QDate(2008, 3, 5));
}

TEST_F(ShortDateFormatTest, TwoDigitYearsFallInTheFiftyYearWindow)
{
    // The window runs from 50 years before today to 49 after. With today in 2020, 69 gives 2069
    // and 70 gives 1970; with today in 2075, 24 gives 2124 and 25 gives 2025. parseDate with yy
    // uses the same window.
    setToday(QDate(2020, 6, 15));
    ShortDateFormat::set(QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(strToDate(u"1/1/03"), QDate(2003, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/68"), QDate(2068, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/69"), QDate(2069, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/70"), QDate(1970, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/99"), QDate(1999, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/3"), QDate(2003, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/0068"), QDate(68, 1, 1)); // four digits are taken as typed
    EXPECT_EQ(parseDate(u"dd/mm/yy", u"01/01/68"), QDate(2068, 1, 1));

    setToday(QDate(2075, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/24"), QDate(2124, 1, 1));
    EXPECT_EQ(strToDate(u"1/1/25"), QDate(2025, 1, 1));
}

TEST_F(ShortDateFormatTest, StrToDateRefusesBadInput)
{
    setToday(QDate(2020, 6, 15));
    ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    // Empty or extra fields, a time part, a five-digit day, year zero and impossible dates all
    // yield no date.
    for (const char16_t* text : {u"", u"  /  /  ", u"5", u"31/02/2008", u"29/02/2019", u"0/1/2008",
                                 u"1/13/2008", u"1/1/2008/1", u"1//2008", u"1/1/", u"/1/1",
                                 u"12345/1/2008", u"1/1/2008 10:00", u"a/b/c", u"1/1/0000"})
        EXPECT_FALSE(strToDate(text)) << QString::fromUtf16(text).toStdString();
    // 29 February is accepted in the leap year 2020.
    EXPECT_EQ(strToDate(u"29/02/2020"), QDate(2020, 2, 29));
}

TEST_F(ShortDateFormatTest, ARegionalFormatEndingInALiteralReadsWhatItPrints)
{
    // Hungarian and Korean short formats end in a point, Bulgarian in a word and a point.
    setToday(QDate(2020, 6, 15));
    // Each regional picture must read back whatever dateToStr prints for it, trailing literal
    // included.
    for (const char16_t* qtFormat : {u"yyyy. MM. dd.", u"yy. M. d.", u"d.MM.yy 'г'."}) {
        SCOPED_TRACE(QString::fromUtf16(qtFormat).toStdString());
        ShortDateFormat::set(datePictureFromQt(qtFormat));
        for (const QDate day : {march25, QDate(2020, 2, 29), QDate(1999, 12, 31)}) {
            const QString shown = dateToStr(day);
            EXPECT_EQ(strToDate(shown), day) << shown.toStdString();
        }
    }
    ShortDateFormat::set(datePictureFromQt(u"yyyy. MM. dd."));
    // The trailing point may be left off or spaced away. A doubled point, an extra number or other
    // trailing text is refused.
    EXPECT_EQ(strToDate(u"2008. 03. 25"), march25);
    EXPECT_EQ(strToDate(u"2008.3.25 ."), march25);
    EXPECT_FALSE(strToDate(u"2008. 03. 25.."));
    EXPECT_FALSE(strToDate(u"2008. 03. 25. 1"));
    EXPECT_FALSE(strToDate(u"2008. 03. 25x"));
}

class ClockTest : public test::ProcessStateTest
{};

TEST_F(ClockTest, SourcesCanBeReplacedAndReset)
{
    // setToday pins both today and now, with now at noon.
    setToday(QDate(2008, 3, 25));
    EXPECT_EQ(Clock::today(), QDate(2008, 3, 25));
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2008, 3, 25), QTime(12, 0)));

    qint64 ticks = 1000;
    // The replacement counter adds 600 per call from 1000, giving 1600 and then 2200.
    Clock::setMonotonic([&ticks] { return ticks += 600; });
    EXPECT_EQ(Clock::monotonicMs(), 1600);
    EXPECT_EQ(Clock::monotonicMs(), 2200);

    Clock::reset();
    // After reset, now is within five seconds of the wall clock, and the real monotonic counter
    // does not run backwards.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
    const qint64 a = Clock::monotonicMs();
    const qint64 b = Clock::monotonicMs();
    EXPECT_LE(a, b);
    EXPECT_LT(b - a, 5000);
}

TEST_F(ClockTest, AnEmptySourceMeansTheSystemClock)
{
    // An empty function passed to setNow falls back to the system clock rather than failing.
    Clock::setNow({});
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

} // namespace

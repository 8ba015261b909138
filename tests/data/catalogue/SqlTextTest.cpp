/*
 * Checks the text that fb::data::sql builds for splicing values into SQL statements. Ids print as
 * plain decimals, and text is quoted with each inner single quote doubled. Money and floating
 * values print in general form with a point. Dates come in three fixed orders, plus a year-first
 * date-time and a date in the process-wide short format. An invalid date or date-time throws
 * DatabaseError instead of yielding text, and the short-date fixture restores the default format
 * after each test so a changed format cannot leak into later tests.
 */
#include "data/SqlText.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/Money.h"
#include "support/QtPrinters.h"

#include <QDate>

#include <gtest/gtest.h>
#include <limits>

namespace {

namespace sql = fb::data::sql;

TEST(SqlText, IdsArePlainDecimal)
{
    EXPECT_EQ(sql::id(17), QStringLiteral("17"));
    EXPECT_EQ(sql::id(0), QStringLiteral("0"));
    EXPECT_EQ(sql::id(-3), QStringLiteral("-3"));
    // The largest qint32 prints in full, with no digit grouping and no sign.
    EXPECT_EQ(sql::id(std::numeric_limits<qint32>::max()), QStringLiteral("2147483647"));
}

TEST(SqlText, QuotedTextDoublesEveryInnerQuote)
{
    EXPECT_EQ(sql::quoted(QStringLiteral("O'Brien's")), QStringLiteral("'O''Brien''s'"));
    // A null QString still yields a literal, two quotes with nothing between, rather than empty
    // text.
    EXPECT_EQ(sql::quoted(QString()), QStringLiteral("''"));
    // A lone quote becomes two inside the delimiters, so the result is four quotes in all.
    EXPECT_EQ(sql::quoted(QStringLiteral("'")), QStringLiteral("''''"));
    EXPECT_EQ(sql::quoted(QStringLiteral("North block")), QStringLiteral("'North block'"));
    // A value can never close the literal and add a statement of its own.
    EXPECT_EQ(sql::quoted(QStringLiteral("x'); DELETE FROM agr.Crop; --")),
              QStringLiteral("'x''); DELETE FROM agr.Crop; --'"));
    // Other characters pass unchanged, double quotes and non-Latin letters included.
    EXPECT_EQ(sql::quoted(QStringLiteral("\"Mähdrescher\"")), QStringLiteral("'\"Mähdrescher\"'"));
}

TEST(SqlText, MoneyInGeneralFormWithAPoint)
{
    EXPECT_EQ(sql::money(fb::Money::fromDouble(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(sql::money(fb::Money::fromDouble(0.1234)), QStringLiteral("0.1234"));
    EXPECT_EQ(sql::money(fb::Money::fromDouble(-7.25)), QStringLiteral("-7.25"));
    EXPECT_EQ(sql::money(fb::Money::fromInt(3)), QStringLiteral("3"));
    // Seven integer digits stay in plain notation, with no exponent form.
    EXPECT_EQ(sql::money(fb::Money::fromDouble(1234567.5)), QStringLiteral("1234567.5"));
}

TEST(SqlText, FloatsInGeneralFormWithAPoint)
{
    EXPECT_EQ(sql::number(12.25), QStringLiteral("12.25"));
    EXPECT_EQ(sql::number(40), QStringLiteral("40"));
    EXPECT_EQ(sql::number(12.5), QStringLiteral("12.5"));
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet the text is "0.3", so number does not print
    // every binary digit.
    EXPECT_EQ(sql::number(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(sql::number(1234567.25), QStringLiteral("1234567.25"));
}

TEST(SqlText, TheThreeDateForms)
{
    const QDate day(2008, 3, 25);
    EXPECT_EQ(sql::dateYmd(day), QStringLiteral("'20080325'"));
    EXPECT_EQ(sql::dateMdy(day), QStringLiteral("'03/25/2008'"));
    EXPECT_EQ(sql::dateDmy(day), QStringLiteral("'25/03/2008'"));
    // Single-digit days and months keep their leading zero.
    EXPECT_EQ(sql::dateYmd(QDate(2007, 3, 5)), QStringLiteral("'20070305'"));
    EXPECT_EQ(sql::dateMdy(QDate(2007, 3, 5)), QStringLiteral("'03/05/2007'"));
    EXPECT_EQ(sql::dateDmy(QDate(2007, 3, 5)), QStringLiteral("'05/03/2007'"));
    // A time of day to the minute, year first as the server reads it whatever its date order.
    EXPECT_EQ(sql::dateTimeYmd(QDateTime(QDate(2007, 3, 5), QTime(7, 5, 59))),
              QStringLiteral("'20070305 07:05'"));
    // 18:40 with no seconds gives the same minute form, and the 59 seconds above are dropped
    // rather than rounded up to 07:06.
    EXPECT_EQ(sql::dateTimeYmd(QDateTime(day, QTime(18, 40))), QStringLiteral("'20080325 18:40'"));
}

TEST(SqlText, AMissingDateIsAnErrorNotEmptyText)
{
    EXPECT_THROW(sql::dateYmd(QDate()), fb::db::DatabaseError);
    EXPECT_THROW(sql::dateMdy(QDate()), fb::db::DatabaseError);
    EXPECT_THROW(sql::dateDmy(QDate()), fb::db::DatabaseError);
    EXPECT_THROW(sql::quotedShortDate(QDate()), fb::db::DatabaseError);
    EXPECT_THROW(sql::dateTimeYmd(QDateTime()), fb::db::DatabaseError);
}

class ShortDateText : public ::testing::Test
{
protected:
    // Resets the process-wide format after every test, pass or fail, because each test here
    // changes it.
    void TearDown() override { fb::ShortDateFormat::restoreDefault(); }
};

TEST_F(ShortDateText, FollowsTheProcessWideShortDateFormat)
{
    const QDate day(2008, 3, 25);
    // The pattern uses lowercase letters, and quotedShortDate follows whichever pattern was set
    // last.
    fb::ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(sql::quotedShortDate(day), QStringLiteral("'03/25/2008'"));
    fb::ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(sql::quotedShortDate(day), QStringLiteral("'25/03/2008'"));
}

} // namespace

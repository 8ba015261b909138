// The parts of the SQL Server path that need no server: parameter markers, the money casts,
// what an SQLSTATE means, the time-out text.
#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/OdbcApi.h"
#include "platform/db/sqlserver/OdbcDriver.h"
#include "platform/rtl/Money.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using fb::Money;
using fb::db::DatabaseError;
using fb::db::sqlserver::OdbcApi;
using fb::db::sqlserver::OdbcDriver;

TEST(OdbcDriverText, FindsParameterMarkersOutsideLiteralsNamesAndComments)
{
    // The ? marks sit in a string, in a national string with a doubled quote, in a bracketed name
    // with an escaped ], in a quoted name, in a line comment and in a nested block comment. Only
    // the two after WHERE are markers, and the second is the last character.
    const QString sql = QStringLiteral("SELECT '?', N'it''s ?', [a?]]b], \"c?\" -- ?\n"
                                       "FROM t /* ? /* nested ? */ still ? */ WHERE a = ? AND b=?");
    const QList<qsizetype> offsets = OdbcDriver::placeholderOffsets(sql);
    ASSERT_EQ(offsets.size(), 2);
    EXPECT_EQ(sql.mid(offsets[0] - 4, 5), QStringLiteral("a = ?"));
    EXPECT_EQ(offsets[1], sql.size() - 1);
    EXPECT_TRUE(OdbcDriver::placeholderOffsets(QStringLiteral("SELECT 1")).isEmpty());
    // An unclosed literal hides every marker after its opening quote.
    EXPECT_EQ(OdbcDriver::placeholderOffsets(QStringLiteral("'unclosed ?")).size(), 0);
}

TEST(OdbcDriverText, WrapsOnlyMoneyParametersInACast)
{
    // The quoted '?' is not a marker, so the values line up as 0: Cost, 1: Id, 2: Total. Only the
    // two Money values get CAST(? AS money), and the int 7 keeps its plain marker.
    const QString sql = QStringLiteral("UPDATE agr.Expenses SET Cost = ?, Note = '?' WHERE Id = ? "
                                       "AND Total > ? * 2");
    const QString sent =
        OdbcDriver::withMoneyCasts(sql, {QVariant::fromValue(Money::fromRaw(12345678)), 7,
                                         QVariant::fromValue(Money::fromInt(3))});
    EXPECT_EQ(sent, QStringLiteral("UPDATE agr.Expenses SET Cost = CAST(? AS money), Note = '?' "
                                   "WHERE Id = ? AND Total > CAST(? AS money) * 2"));
    // With no Money value the text comes back unchanged.
    EXPECT_EQ(OdbcDriver::withMoneyCasts(QStringLiteral("SELECT ?"), {1}),
              QStringLiteral("SELECT ?"));
    try {
        // Two markers with only one value is a usage error.
        OdbcDriver::withMoneyCasts(QStringLiteral("SELECT ?, ?"), {1});
        FAIL() << "a missing value was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Usage);
    }
}

TEST(OdbcDriverText, TellsALostConnectionAndATimeOutFromARefusedStatement)
{
    // The 08 codes shown and HYT01 mean the connection is lost. HYT00 and its older form S1T00 are
    // time-outs. Anything else, such as a missing object (42S02) or a constraint violation
    // (23000), is a statement error.
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("08S01")),
              DatabaseError::Kind::ConnectionLost);
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("08003")),
              DatabaseError::Kind::ConnectionLost);
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("HYT01")),
              DatabaseError::Kind::ConnectionLost);
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("HYT00")), DatabaseError::Kind::Timeout);
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("S1T00")), DatabaseError::Kind::Timeout);
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("42S02")), DatabaseError::Kind::Statement);
    EXPECT_EQ(OdbcDriver::kindOfSqlState(QStringLiteral("23000")), DatabaseError::Kind::Statement);
}

TEST(OdbcDriverText, ShowsTheServersMessageWithoutVendorTags)
{
    // Only the leading bracketed tags are removed; brackets inside the server's own text, as
    // around Farm Summary, stay.
    EXPECT_EQ(OdbcApi::withoutVendorTags(QStringLiteral(
                  "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]Invalid object name "
                  "'agr.[Farm Summary]'.")),
              QStringLiteral("Invalid object name 'agr.[Farm Summary]'."));
    EXPECT_EQ(
        OdbcApi::withoutVendorTags(QStringLiteral("[SQLite]near \"SELEC\": syntax error (1)")),
        QStringLiteral("near \"SELEC\": syntax error (1)"));
    EXPECT_EQ(OdbcApi::withoutVendorTags(QStringLiteral("plain")), QStringLiteral("plain"));
    // The unit is singular only for exactly one second.
    EXPECT_EQ(OdbcDriver::timeoutMessage(20),
              QStringLiteral("The command timed out after 20 seconds and was cancelled."));
    EXPECT_EQ(OdbcDriver::timeoutMessage(1),
              QStringLiteral("The command timed out after 1 second and was cancelled."));
}

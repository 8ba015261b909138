// The FreeTDS path end to end, against a stand-in server on the loopback interface: what the
// driver logs in with, and that the login time-out reaches it.
#include "FakeTdsServer.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/OdbcConnectionString.h"
#include "platform/db/sqlserver/OdbcDriver.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using fb::db::ConnectionString;
using fb::db::Credentials;
using fb::db::DatabaseError;
using fb::db::sqlserver::OdbcConnectionString;
using fb::db::sqlserver::OdbcDriver;

namespace {

// Reads the installed-driver list from the system odbcinst file and looks for a section named
// exactly "FreeTDS"; the QString comparison is case-sensitive, so a section spelled in another
// case does not count.
bool freeTdsRegistered()
{
    for (const auto& d :
         OdbcConnectionString::readInstalledDrivers(OdbcConnectionString::systemOdbcinstPath())) {
        if (d.name == u"FreeTDS")
            return true;
    }
    return false;
}

// FAIL() is a fatal gtest failure that returns from the current test body, so a machine without
// the driver reports a failure rather than silently passing. The macro expands to a bare
// if-statement with the streamed message attached, and must be used as a statement in a function
// returning void.
#define REQUIRE_FREETDS()                                                                          \
    if (!freeTdsRegistered())                                                                      \
    FAIL() << "FreeTDS is not registered in "                                                      \
           << OdbcConnectionString::systemOdbcinstPath().toStdString()                             \
           << " (install tdsodbc; it adds the [FreeTDS] section)"

ConnectionString settingsFor(int port, const QString& extra = {})
{
    return ConnectionString::parse(
        QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog={farm;db=1};"
                       "Data Source=127.0.0.1,%1;Network Library=DBMSSOCN;OLE DB Services = -2;"
                       "ODBC Driver=FreeTDS;Connect Timeout=5")
            .arg(port) +
        extra);
}

// Returns the kind of the DatabaseError that open throws. If open succeeds, Statement comes back,
// a kind none of these tests expects from a login. Exceptions of any other type propagate to the
// test.
DatabaseError::Kind openAndFail(OdbcDriver& driver, const ConnectionString& settings,
                                const Credentials& login)
{
    try {
        driver.open(settings, login);
    } catch (const DatabaseError& e) {
        return e.kind();
    }
    return DatabaseError::Kind::Statement;
}

} // namespace

TEST(OdbcFreeTds, LogsInWithCredentialsExactlyAsTyped)
{
    REQUIRE_FREETDS();
    // Each user name holds ';', '=' or '{', or reads like a connection-string fragment. If either
    // value were spliced into the ODBC string unquoted, the login, the database or even the driver
    // would change.
    const QStringList users = {QStringLiteral("grower"), QStringLiteral("us=er;{x"),
                               QStringLiteral("Driver=SQLite3;DSN=x")};
    // Paired index by index with the users. These add leading and trailing spaces, non-ASCII
    // letters and an attempt to override PWD and UID, all of which must arrive unchanged.
    const QStringList passwords = {QStringLiteral("a;b=c{d"), QStringLiteral(" p ; ä=ö "),
                                   QStringLiteral("x;PWD=y;UID=sa")};
    for (qsizetype i = 0; i < users.size(); ++i) {
        // A fresh server on each pass, so login() reports only this attempt.
        fb::test::FakeTdsServer server;
        OdbcDriver driver;
        // The stand-in hangs up after the login packet, so the opening fails; what counts is
        // what reached it.
        EXPECT_EQ(openAndFail(driver, settingsFor(server.port()), {users[i], passwords[i]}),
                  DatabaseError::Kind::LoginFailed);
        const auto login = server.login();
        ASSERT_TRUE(login.received) << i;
        EXPECT_EQ(login.userName, users[i]);
        EXPECT_EQ(login.password, passwords[i]);
        // The server gets the catalog with its braces removed, ';' and '=' intact.
        EXPECT_EQ(login.database, QStringLiteral("farm;db=1"));
        // A failed opening must leave the driver closed.
        EXPECT_FALSE(driver.isOpen());
    }
}

// Here the credentials travel inside the settings and the Credentials argument is empty. Passing
// the settings through toString and parse again checks that the quoting of a password holding ';'
// and '=' survives the round trip.
TEST(OdbcFreeTds, CredentialsCarriedInTheSettingsLogInAsTyped)
{
    REQUIRE_FREETDS();
    fb::test::FakeTdsServer server;
    OdbcDriver driver;
    ConnectionString settings = settingsFor(server.port());
    settings.set(QStringLiteral("User ID"), QStringLiteral("grower"));
    settings.set(QStringLiteral("Password"), QStringLiteral("pw;Database=master"));
    // The returned kind is ignored; only what reached the server is checked.
    openAndFail(driver, ConnectionString::parse(settings.toString()), {});
    const auto login = server.login();
    ASSERT_TRUE(login.received);
    EXPECT_EQ(login.userName, QStringLiteral("grower"));
    EXPECT_EQ(login.password, QStringLiteral("pw;Database=master"));
    EXPECT_EQ(login.database, QStringLiteral("farm;db=1"));
}

TEST(OdbcFreeTds, ASilentServerEndsTheLoginAtTheLoginTimeOut)
{
    REQUIRE_FREETDS();
    // The set call below replaces the 5-second time-out from settingsFor with 2 seconds.
    fb::test::FakeTdsServer silent(false); // accepts connections into its backlog, never answers
    ConnectionString settings = settingsFor(silent.port());
    settings.set(QStringLiteral("Connect Timeout"), QStringLiteral("2"));
    OdbcDriver driver;
    QElapsedTimer clock;
    clock.start();
    try {
        driver.open(settings, {QStringLiteral("grower"), QStringLiteral("pw")});
        // FAIL() returns from the test, so the timing checks below run only after an exception.
        FAIL() << "the opening succeeded";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::LoginFailed);
        EXPECT_FALSE(e.message().isEmpty());
        // ODBC diagnostics conventionally begin with bracketed component names; none may reach the
        // message.
        EXPECT_FALSE(e.message().contains(u'[')) << e.message().toStdString();
    }
    // At least 1.5 s shows the 2-second login time-out was waited out rather than the attempt
    // failing at once. The upper bound catches a login that hangs.
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_LT(clock.elapsed(), 8000);
}

TEST(OdbcFreeTds, APasswordWithAClosingBraceIsRefusedBeforeAnythingIsSent)
{
    REQUIRE_FREETDS();
    fb::test::FakeTdsServer server;
    OdbcDriver driver;
    // A '}' in the password is refused as Usage before any connection is made.
    EXPECT_EQ(openAndFail(driver, settingsFor(server.port()),
                          {QStringLiteral("grower"), QStringLiteral("a}b")}),
              DatabaseError::Kind::Usage);
    // Nothing reached the server, so no login packet was recorded.
    EXPECT_FALSE(server.login().received);
}

// The production connection string, as start-up sets it and as a reconnect extends it, taken
// all the way to SQLDriverConnect with the ODBC driver chosen from a test's own odbcinst.ini.
#include "FakeTdsServer.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/OdbcConnectionString.h"
#include "platform/db/sqlserver/OdbcDriver.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using fb::db::ConnectionString;
using fb::db::Credentials;
using fb::db::DatabaseError;
using fb::db::sqlserver::OdbcConnectionString;
using fb::db::sqlserver::OdbcDriver;
using fb::db::sqlserver::OdbcDriverOptions;
using fb::db::sqlserver::OdbcFlavour;
using fb::db::sqlserver::OdbcTarget;

namespace {

// Builds the start-up settings for any host, always writing port 1433 after it; the live tests
// below replace that port with the fake server's.
QString production(const QString& address)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog="
                          "furrowbook_prod;Data Source=") +
           address + QStringLiteral(",1433;Network Library=DBMSSOCN;OLE DB Services = -2");
}

// Registers both drivers, so the automatic choice falls to Driver 18; FreeTdsOnly leaves FreeTDS
// as the only candidate.
const QString MicrosoftAndFreeTds =
    QStringLiteral("[FreeTDS]\nDriver=libtdsodbc.so\n\n"
                   "[ODBC Driver 18 for SQL "
                   "Server]\nDriver=/opt/microsoft/msodbcsql18/lib64/libmsodbcsql-18.so\n");
const QString FreeTdsOnly = QStringLiteral("[FreeTDS]\nDriver=libtdsodbc.so\n");

// Parses both texts and maps them, with no file and no connection involved.
OdbcTarget mapped(const QString& settings, const QString& odbcinst, const Credentials& login = {})
{
    return OdbcConnectionString::build(ConnectionString::parse(settings), login,
                                       OdbcConnectionString::parseOdbcinst(odbcinst));
}

class OdbcDriverChoice : public ::testing::Test
{
protected:
    // Each call truncates and rewrites the same odbcinst.ini in the fixture's temporary directory.
    // It clears defaultOdbcDriver so the driver comes only from that file and the settings.
    OdbcDriver driverWith(const QString& odbcinst)
    {
        const QString path = m_dir.file(QStringLiteral("odbcinst.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(odbcinst.toUtf8());
        file.close();
        OdbcDriverOptions options;
        options.odbcinstPath = path;
        options.defaultOdbcDriver = QString();
        return OdbcDriver(options);
    }

    // Returns the error open() raised. When open() succeeds, it returns a Statement error with the
    // message opened, so checks against LoginFailed or Usage fail.
    static DatabaseError openFailure(OdbcDriver& driver, const QString& settings,
                                     const Credentials& login = {})
    {
        try {
            driver.open(ConnectionString::parse(settings), login);
        } catch (const DatabaseError& e) {
            return e;
        }
        return DatabaseError(QStringLiteral("opened"), DatabaseError::Kind::Statement);
    }

    // Owned by the fixture, so the ini file stays in place for the whole test.
    fb::test::TempDir m_dir;
};

} // namespace

TEST_F(OdbcDriverChoice, TheProductionStringMapsOntoEachDriverWithTheReconnectsCredentials)
{
    // A reconnect appends the credentials as they were typed; a plain name and password need no
    // quoting on our side, and the ODBC side quotes them whatever they hold.
    const QString afterReconnect = production(QStringLiteral("203.0.113.7")) +
                                   QStringLiteral(";User ID=grower;Password=harvest");

    // Both flavours keep the default 15-second login time-out and take UID and PWD from the
    // settings' User ID and Password.
    const OdbcTarget microsoft = mapped(afterReconnect, MicrosoftAndFreeTds);
    EXPECT_EQ(microsoft.flavour, OdbcFlavour::Microsoft);
    EXPECT_EQ(microsoft.loginTimeoutSeconds, 15);
    EXPECT_EQ(microsoft.connectionString,
              QStringLiteral("Driver={ODBC Driver 18 for SQL Server};Server=tcp:203.0.113.7,1433;"
                             "Database=furrowbook_prod;UID={grower};PWD={harvest}"));

    const OdbcTarget freeTds = mapped(afterReconnect, FreeTdsOnly);
    EXPECT_EQ(freeTds.flavour, OdbcFlavour::FreeTds);
    EXPECT_EQ(freeTds.loginTimeoutSeconds, 15);
    EXPECT_EQ(freeTds.connectionString,
              QStringLiteral("Driver={FreeTDS};Server=203.0.113.7;Port=1433;"
                             "Database={furrowbook_prod};UID={grower};PWD={harvest};"
                             "TDS_Version=7.4;ClientCharset=UTF-8"));

    // Neither string carries a key of the OLE DB configuration.
    for (const OdbcTarget& target : {microsoft, freeTds}) {
        const ConnectionString back = ConnectionString::parse(target.connectionString);
        // Streaming the key name on failure shows which OLE DB key leaked into the ODBC string.
        for (const char* oleDbKey :
             {"Provider", "Persist Security Info", "Initial Catalog", "Data Source",
              "Network Library", "OLE DB Services", "User ID", "Password"})
            EXPECT_FALSE(back.contains(QLatin1String(oleDbKey))) << oleDbKey;
    }
}

TEST_F(OdbcDriverChoice, APasswordWithSeparatorsLogsInAsTypedThroughMicrosoftsRules)
{
    const QString password = QStringLiteral("a;b}c=d{");
    // Stored with set() and written back with toString(), so the password goes through the
    // settings' own quoting before the mapping sees it.
    ConnectionString settings =
        ConnectionString::parse(production(QStringLiteral("db.example.org")));
    settings.set(QStringLiteral("User ID"), QStringLiteral("grower"));
    settings.set(QStringLiteral("Password"), password);

    // Through the configuration, as a reconnect stores it, and from the prompt alike.
    for (const OdbcTarget& target :
         {mapped(settings.toString(), MicrosoftAndFreeTds),
          mapped(production(QStringLiteral("db.example.org")), MicrosoftAndFreeTds,
                 {QStringLiteral("grower"), password})}) {
        const ConnectionString back = ConnectionString::parse(target.connectionString);
        EXPECT_EQ(back.value(QStringLiteral("PWD")), password);
        // Five pairs mean none of ; } = { opened a key of its own.
        EXPECT_EQ(back.pairs().size(), 5) << target.connectionString.toStdString();
    }
}

TEST_F(OdbcDriverChoice, FreeTdsFromTheListLogsInWithTheReconnectsCredentials)
{
    // Declared before the driver, so it is listening while open() runs and is destroyed after the
    // driver.
    fb::test::FakeTdsServer server;
    OdbcDriver driver = driverWith(FreeTdsOnly);
    // %1 puts the fake server's port after the loopback host; the credentials arrive only through
    // the settings, as after a reconnect.
    const QString settings = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;"
                                            "Initial Catalog=furrowbook_prod;Data Source="
                                            "127.0.0.1,%1;Network Library=DBMSSOCN;OLE DB "
                                            "Services = -2;User ID=grower;Password=harvest")
                                 .arg(server.port());
    // The stand-in hangs up after the login packet; what counts is what reached it.
    EXPECT_EQ(openFailure(driver, settings).kind(), DatabaseError::Kind::LoginFailed);
    // These fields are what the fake server decoded from the LOGIN7 packet it received.
    const auto login = server.login();
    ASSERT_TRUE(login.received);
    EXPECT_EQ(login.userName, QStringLiteral("grower"));
    EXPECT_EQ(login.password, QStringLiteral("harvest"));
    EXPECT_EQ(login.database, QStringLiteral("furrowbook_prod"));
    // The name comes from the ini, since neither the settings nor the options name a driver.
    EXPECT_EQ(driver.odbcDriverName(), QStringLiteral("FreeTDS"));
}

TEST_F(OdbcDriverChoice, AListedDriverThatIsNotInstalledFailsTheLoginWithTheManagersText)
{
    fb::test::FakeTdsServer server;
    OdbcDriver driver = driverWith(MicrosoftAndFreeTds);
    // The fixed port 1433 is replaced by the fake server's port, and the credentials come as from
    // the prompt.
    const DatabaseError e =
        openFailure(driver,
                    production(QStringLiteral("127.0.0.1"))
                        .replace(QStringLiteral(",1433"), QStringLiteral(",%1").arg(server.port())),
                    {QStringLiteral("grower"), QStringLiteral("harvest")});
    EXPECT_EQ(e.kind(), DatabaseError::Kind::LoginFailed);
    // The message must name the listed driver and must not contain the password, and the driver
    // must stay closed.
    EXPECT_TRUE(e.message().contains(QStringLiteral("ODBC Driver 18 for SQL Server")))
        << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QStringLiteral("harvest"))) << e.message().toStdString();
    EXPECT_FALSE(driver.isOpen());
    // Nothing reached the fake server, so the failure came before any login packet.
    EXPECT_FALSE(server.login().received);
}

TEST_F(OdbcDriverChoice, AListWithoutADriverForSqlServerIsAUsageErrorBeforeAnythingIsSent)
{
    fb::test::FakeTdsServer server;
    OdbcDriver driver = driverWith(QStringLiteral("[SQLite3]\nDriver=libsqlite3odbc.so\n"));
    // With only SQLite3 registered, the mapping fails before any connection is tried.
    const DatabaseError e = openFailure(
        driver, production(QStringLiteral("127.0.0.1"))
                    .replace(QStringLiteral(",1433"), QStringLiteral(",%1").arg(server.port())));
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Usage);
    EXPECT_TRUE(e.message().contains(QStringLiteral("No ODBC driver for SQL Server")))
        << e.message().toStdString();
    // The fake server saw no login, so nothing was sent.
    EXPECT_FALSE(server.login().received);
}

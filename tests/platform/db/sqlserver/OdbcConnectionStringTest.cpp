/*
 * Checks how the OLE DB style settings the program stores become an ODBC connection string for SQL
 * Server. The cases cover reading the driver list of an odbcinst.ini and choosing a driver from
 * it. They also cover quoting credentials and mapping host, port, database and the program's own
 * keys for the Microsoft driver or for FreeTDS. Most cases go through build(), which parses both
 * texts and runs OdbcConnectionString::build, or through kindOfBuild(), which reports the kind of
 * DatabaseError that call raised. Only text is compared; no server or ODBC manager takes part.
 */
#include "platform/db/sqlserver/OdbcConnectionString.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using fb::db::ConnectionString;
using fb::db::Credentials;
using fb::db::DatabaseError;
using fb::db::sqlserver::InstalledOdbcDriver;
using fb::db::sqlserver::OdbcConnectionString;
using fb::db::sqlserver::OdbcFlavour;
using fb::db::sqlserver::OdbcTarget;

namespace {

// Settings as start-up stores them: an OLE DB provider string with the catalog, a host with its
// port, the TCP network library and keys the ODBC side has no use for.
const QString Production =
    QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=furrowbook_prod;"
                   "Data Source=203.0.113.7,1433;Network Library=DBMSSOCN;OLE DB Services = -2");

// Holds four driver sections (FreeTDS, Microsoft 17 and 18, SQLite3) among an [ODBC] options
// section, a comment line and a Driver key with spaces around the equals sign.
const QString OdbcinstWithBoth = QStringLiteral(
    "[ODBC]\nTrace=No\n\n"
    "[FreeTDS]\nDescription=TDS driver (Sybase/MS SQL)\nDriver=libtdsodbc.so\n\n"
    "[ODBC Driver 17 for SQL Server]\nDescription=Microsoft ODBC Driver 17 for SQL Server\n"
    "Driver=/opt/microsoft/msodbcsql17/lib64/libmsodbcsql-17.10.so.5.1\n\n"
    "; a comment\n"
    "[ODBC Driver 18 for SQL Server]\n"
    "Driver = /opt/microsoft/msodbcsql18/lib64/libmsodbcsql-18.3.so.2.1\n\n"
    "[SQLite3]\nDriver=libsqlite3odbc.so\n");

// Registers FreeTDS as the only driver for SQL Server, so any automatic choice has to fall back to
// it.
const QString OdbcinstFreeTdsOnly = QStringLiteral(
    "[FreeTDS]\nDriver=libtdsodbc.so\nSetup=libtdsS.so\n[SQLite3]\nDriver=libsqlite3odbc.so\n");

OdbcTarget build(const QString& settings, const QString& odbcinst, const Credentials& login = {})
{
    return OdbcConnectionString::build(ConnectionString::parse(settings), login,
                                       OdbcConnectionString::parseOdbcinst(odbcinst));
}

// When build() succeeds the result is Statement, which differs from the Usage the failing cases
// expect, so settings that are wrongly accepted fail the test.
DatabaseError::Kind kindOfBuild(const QString& settings, const QString& odbcinst,
                                const Credentials& login = {})
{
    try {
        build(settings, odbcinst, login);
    } catch (const DatabaseError& e) {
        return e.kind();
    }
    return DatabaseError::Kind::Statement;
}

} // namespace

TEST(OdbcInstalledDrivers, ReadsTheDriverSectionsOfOdbcinstIni)
{
    fb::test::TempDir dir;
    QFile file(dir.file(QStringLiteral("odbcinst.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OdbcinstWithBoth.toUtf8());
    file.close();

    // Four drivers, because the [ODBC] section holds options and is left out. That puts Driver 18
    // at index 2, and its path comes through with the spaces around the equals sign trimmed.
    const QList<InstalledOdbcDriver> drivers =
        OdbcConnectionString::readInstalledDrivers(file.fileName());
    ASSERT_EQ(drivers.size(), 4);
    EXPECT_EQ(drivers[0].name, QStringLiteral("FreeTDS"));
    EXPECT_EQ(drivers[0].library, QStringLiteral("libtdsodbc.so"));
    EXPECT_EQ(drivers[2].name, QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(drivers[2].library,
              QStringLiteral("/opt/microsoft/msodbcsql18/lib64/libmsodbcsql-18.3.so.2.1"));
    // A file that does not exist yields an empty list, not an error.
    EXPECT_TRUE(
        OdbcConnectionString::readInstalledDrivers(dir.file(QStringLiteral("none.ini"))).isEmpty());
}

TEST(OdbcInstalledDrivers, PrefersMicrosoftsNewestThenFreeTdsAndHonoursTheConfiguredOne)
{
    const auto both = OdbcConnectionString::parseOdbcinst(OdbcinstWithBoth);
    const auto freeTds = OdbcConnectionString::parseOdbcinst(OdbcinstFreeTdsOnly);
    // With no configured name, the newest Microsoft driver wins, 18 over 17, and FreeTDS is chosen
    // only when no Microsoft driver is registered. A configured name matches regardless of case
    // and comes back as spelled in the ini.
    EXPECT_EQ(OdbcConnectionString::chooseDriver({}, both).name,
              QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(OdbcConnectionString::chooseDriver({}, freeTds).name, QStringLiteral("FreeTDS"));
    EXPECT_EQ(
        OdbcConnectionString::chooseDriver(QStringLiteral("odbc driver 17 for sql server"), both)
            .name,
        QStringLiteral("ODBC Driver 17 for SQL Server"));
    EXPECT_EQ(OdbcConnectionString::chooseDriver(QStringLiteral("FreeTDS"), both).name,
              QStringLiteral("FreeTDS"));

    // A library path is taken as it stands; so is any name where nothing is registered.
    const auto byPath =
        OdbcConnectionString::chooseDriver(QStringLiteral("/usr/lib/libtdsodbc.so"), both);
    // A driver given by path to the FreeTDS library still comes out as the FreeTds flavour.
    EXPECT_EQ(OdbcConnectionString::flavourOf(byPath), OdbcFlavour::FreeTds);
    EXPECT_EQ(OdbcConnectionString::chooseDriver(QStringLiteral("SQL Server"), {}).name,
              QStringLiteral("SQL Server"));

    // A name missing from a non-empty list is refused, and so is a list with no SQL Server driver
    // when nothing is configured.
    EXPECT_THROW(OdbcConnectionString::chooseDriver(QStringLiteral("Nonesuch"), both),
                 DatabaseError);
    EXPECT_THROW(
        OdbcConnectionString::chooseDriver({}, OdbcConnectionString::parseOdbcinst(QStringLiteral(
                                                   "[SQLite3]\nDriver=libsqlite3odbc.so\n"))),
        DatabaseError);
}

TEST(OdbcMapping, MicrosoftDriverGetsServerDatabaseAndQuotedCredentials)
{
    // The password holds ; } = and {, and inside braces only } is escaped, by doubling, which
    // turns a;b}c=d{ into {a;b}}c=d{}. The server gets the tcp: prefix with its port after a
    // comma, and the login time-out is 15 when the settings name none.
    const OdbcTarget target =
        build(Production, OdbcinstWithBoth, {QStringLiteral("grower"), QStringLiteral("a;b}c=d{")});
    EXPECT_EQ(target.flavour, OdbcFlavour::Microsoft);
    EXPECT_EQ(target.driverName, QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(target.loginTimeoutSeconds, 15);
    EXPECT_EQ(target.connectionString,
              QStringLiteral("Driver={ODBC Driver 18 for SQL Server};Server=tcp:203.0.113.7,1433;"
                             "Database=furrowbook_prod;UID={grower};PWD={a;b}}c=d{}"));

    // Read back by the ODBC rules the Microsoft driver follows: the same keys, the password
    // as typed.
    const ConnectionString back = ConnectionString::parse(target.connectionString);
    // Five pairs (Driver, Server, Database, UID, PWD) show that no separator inside the braces
    // opened a key of its own.
    EXPECT_EQ(back.pairs().size(), 5);
    EXPECT_EQ(back.value(QStringLiteral("PWD")), QStringLiteral("a;b}c=d{"));
    EXPECT_EQ(back.value(QStringLiteral("UID")), QStringLiteral("grower"));
}

TEST(OdbcMapping, HostilePasswordsNeverAddAKeyForMicrosoft)
{
    // Each password tries to end the brace early, to open a key, or to lean on spaces or runs of
    // braces; the user name also holds a semicolon.
    const QStringList passwords = {
        QStringLiteral("x};Server=evil"),
        QStringLiteral("}"),
        QStringLiteral("{"),
        QStringLiteral(";;"),
        QStringLiteral(" padded "),
        QStringLiteral("p=w;UID=sa"),
        QStringLiteral("}}}{{{"),
    };
    for (const QString& password : passwords) {
        const OdbcTarget target =
            build(Production, OdbcinstWithBoth, {QStringLiteral("u;x"), password});
        const ConnectionString back = ConnectionString::parse(target.connectionString);
        // Streaming the password after the check names the failing case in the test output.
        EXPECT_EQ(back.pairs().size(), 5) << password.toStdString();
        EXPECT_EQ(back.value(QStringLiteral("PWD")), password);
        EXPECT_EQ(back.value(QStringLiteral("UID")), QStringLiteral("u;x"));
        EXPECT_EQ(back.value(QStringLiteral("Server")), QStringLiteral("tcp:203.0.113.7,1433"));
    }
}

TEST(OdbcMapping, FreeTdsGetsHostPortVersionAndCharset)
{
    // FreeTDS takes host and port as separate keys and has the database braced too. Its password
    // keeps { and = unchanged inside the braces, and the TDS version and UTF-8 client charset are
    // appended.
    const OdbcTarget target = build(Production, OdbcinstFreeTdsOnly,
                                    {QStringLiteral("grower"), QStringLiteral("a;b=c{d")});
    EXPECT_EQ(target.flavour, OdbcFlavour::FreeTds);
    EXPECT_EQ(target.connectionString,
              QStringLiteral("Driver={FreeTDS};Server=203.0.113.7;Port=1433;"
                             "Database={furrowbook_prod};UID={grower};PWD={a;b=c{d};"
                             "TDS_Version=7.4;ClientCharset=UTF-8"));
}

TEST(OdbcMapping, FreeTdsRefusesAClosingBraceItCannotReceive)
{
    // A } in the password or in the user name makes the FreeTDS mapping refuse with Usage instead
    // of producing a string.
    EXPECT_EQ(kindOfBuild(Production, OdbcinstFreeTdsOnly,
                          {QStringLiteral("grower"), QStringLiteral("a;b}c=d{")}),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfBuild(Production, OdbcinstFreeTdsOnly,
                          {QStringLiteral("gr}ower"), QStringLiteral("pw")}),
              DatabaseError::Kind::Usage);
}

TEST(OdbcMapping, CredentialsOfTheSettingsServeAReconnect)
{
    // The reconnect carries the credentials inside the settings; a prompt's win over them.
    const QString withLogin = Production + QStringLiteral(";User ID=grower;Password={p;w}");
    // User ID and Password in the settings become a braced UID and PWD. Credentials passed to
    // build() replace them, and with neither given no UID key is written at all.
    EXPECT_TRUE(build(withLogin, OdbcinstWithBoth)
                    .connectionString.endsWith(QStringLiteral(";UID={grower};PWD={p;w}")));
    EXPECT_TRUE(build(withLogin, OdbcinstWithBoth, {QStringLiteral("other"), QStringLiteral("x")})
                    .connectionString.endsWith(QStringLiteral(";UID={other};PWD={x}")));
    EXPECT_FALSE(build(Production, OdbcinstWithBoth).connectionString.contains(u"UID"));
}

TEST(OdbcMapping, OwnKeysChooseTheDriverTrustTheCertificateAndTheLoginTimeOut)
{
    // Trust Server Certificate and Connect Timeout are the program's own keys. yes appends
    // TrustServerCertificate=yes, no leaves it out, and the time-out in seconds replaces the
    // default 15.
    const OdbcTarget trusted =
        build(Production + QStringLiteral(";Trust Server Certificate=yes;Connect Timeout=5"),
              OdbcinstWithBoth);
    EXPECT_TRUE(trusted.connectionString.endsWith(QStringLiteral(";TrustServerCertificate=yes")));
    EXPECT_EQ(trusted.loginTimeoutSeconds, 5);
    EXPECT_FALSE(
        build(Production + QStringLiteral(";Trust Server Certificate=no"), OdbcinstWithBoth)
            .connectionString.contains(QStringLiteral("TrustServerCertificate")));

    // An ODBC Driver key picks FreeTDS even though Driver 18 is also registered.
    const OdbcTarget chosen =
        build(Production + QStringLiteral(";ODBC Driver=FreeTDS"), OdbcinstWithBoth);
    EXPECT_EQ(chosen.flavour, OdbcFlavour::FreeTds);
    EXPECT_TRUE(chosen.connectionString.startsWith(QStringLiteral("Driver={FreeTDS};")));

    // The fourth argument supplies the driver used when the settings name none, and it wins over
    // the newest-Microsoft rule.
    const OdbcTarget byDefault =
        OdbcConnectionString::build(ConnectionString::parse(Production), {},
                                    OdbcConnectionString::parseOdbcinst(OdbcinstWithBoth),
                                    QStringLiteral("ODBC Driver 17 for SQL Server"));
    EXPECT_EQ(byDefault.driverName, QStringLiteral("ODBC Driver 17 for SQL Server"));

    // A certificate value that is neither yes nor no, or a time-out that is not a number, is a
    // usage error.
    EXPECT_EQ(kindOfBuild(Production + QStringLiteral(";Trust Server Certificate=maybe"),
                          OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfBuild(Production + QStringLiteral(";Connect Timeout=soon"), OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
}

TEST(OdbcMapping, DataSourceGivesHostAndPort)
{
    // Maps a bare Data Source and reads back the Server key of the result.
    const auto server = [](const QString& dataSource) {
        return ConnectionString::parse(
                   build(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + dataSource,
                         OdbcinstWithBoth)
                       .connectionString)
            .value(QStringLiteral("Server"));
    };
    // Without a port the result gets 1433. A tcp: prefix and a space after the comma are accepted
    // and dropped from the output form.
    EXPECT_EQ(server(QStringLiteral("db.example.org")), QStringLiteral("tcp:db.example.org,1433"));
    EXPECT_EQ(server(QStringLiteral("tcp:db.example.org, 1444")),
              QStringLiteral("tcp:db.example.org,1444"));
    // Port 70000, which no TCP port can be, an empty host and a missing Data Source are each
    // refused.
    EXPECT_EQ(kindOfBuild(QStringLiteral("Data Source=host,70000"), OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfBuild(QStringLiteral("Data Source=,1433"), OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfBuild(QStringLiteral("Provider=SQLOLEDB.1"), OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
}

TEST(OdbcMapping, RefusesWhatItCannotHonour)
{
    // A network library other than the TCP one (here named pipes) is refused, as is a provider
    // that is not a SQL Server one and an ini without a SQL Server driver; the MSOLEDBSQL provider
    // is accepted.
    EXPECT_EQ(kindOfBuild(QStringLiteral("Data Source=h,1433;Network Library=DBNMPNTW"),
                          OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfBuild(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=h"),
                          OdbcinstWithBoth),
              DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfBuild(Production, QStringLiteral("[SQLite3]\nDriver=libsqlite3odbc.so\n")),
              DatabaseError::Kind::Usage);
    EXPECT_NO_THROW(build(QStringLiteral("Provider=MSOLEDBSQL;Data Source=h"), OdbcinstWithBoth));
}

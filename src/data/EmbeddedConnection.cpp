/*
 * Sets up the embedded-file drivers and points a connection at a database file. Of the two driver
 * subclasses, one opens the file with a login and the other without. Both then run
 * EmbeddedStore::upgrade, re-reading schema facts only when it reports a change. openEmbedded and
 * openEmbeddedForAdministration each close the connection, swap its driver factory and connection
 * string, then open it with the login prompt off.
 */
#include "data/EmbeddedConnection.h"

#include "data/DriverSelection.h"
#include "data/EmbeddedStore.h"
#include "data/UserDataFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/embedded/EmbeddedDriver.h"

namespace fb::data {

namespace {

QString filePathOf(const db::ConnectionString& settings)
{
    return settings.value(QStringLiteral("Data Source"));
}

/** The embedded driver on a Furrowbook file, whose report views are first brought up to date. */
class FurrowbookFileDriver : public db::embedded::EmbeddedDriver
{
public:
    using EmbeddedDriver::EmbeddedDriver;

    // The views are renewed only once the opening has found the file to be ours.
    void open(const db::ConnectionString& settings, const db::Credentials& credentials) override
    {
        EmbeddedDriver::open(settings, credentials);
        // upgrade runs only after the base open has returned, so upgrade never touches a file that
        // the base open refused.
        if (EmbeddedStore::upgrade(filePathOf(settings)))
            readSchemaFacts();
    }
};

/** The same, opening its file without a login. */
class AdministrationDriver : public db::embedded::EmbeddedDriver
{
public:
    AdministrationDriver()
        : EmbeddedDriver(QString(), embeddedFileFormat())
    {}

    void open(const db::ConnectionString& settings, const db::Credentials&) override
    {
        openForAdministration(filePathOf(settings));
        if (EmbeddedStore::upgrade(filePathOf(settings)))
            readSchemaFacts();
    }
};

} // namespace

QString embeddedLoginLookup()
{
    // Login names ignore letter case: the column is declared COLLATE NOCASE.
    return QStringLiteral(
        "SELECT Salt, Iterations, PasswordHash FROM agr.EmbeddedLogin WHERE LoginName = ?");
}

db::embedded::EmbeddedFileFormat embeddedFileFormat()
{
    db::embedded::EmbeddedFileFormat format;
    format.name = QStringLiteral("Furrowbook database file");
    format.markerTable = QStringLiteral("EmbeddedLogin");
    format.newestVersion = EmbeddedStore::FormatVersion;
    return format;
}

std::unique_ptr<db::embedded::EmbeddedDriver> makeEmbeddedDriver()
{
    auto driver =
        std::make_unique<FurrowbookFileDriver>(embeddedLoginLookup(), embeddedFileFormat());
    // Only the driver with logins gets daily copies; the administration driver keeps none.
    driver->setDailyCopies(dailyCopiesFolder(), DailyCopiesKept);
    return driver;
}

std::unique_ptr<db::embedded::EmbeddedDriver> makeAdministrationDriver()
{
    return std::make_unique<AdministrationDriver>();
}

QString embeddedConnectionString(const QString& path)
{
    db::ConnectionString cs;
    cs.set(QStringLiteral("Provider"), QString::fromLatin1(EmbeddedProvider));
    cs.set(QStringLiteral("Data Source"), path);
    return cs.toString();
}

void openEmbedded(db::Connection& connection, const QString& path, const QString& userName,
                  const QString& password)
{
    // Built from the same base string as the administration path, then given the user name and
    // password.
    db::ConnectionString cs = db::ConnectionString::parse(embeddedConnectionString(path));
    cs.set(QStringLiteral("User ID"), userName);
    cs.set(QStringLiteral("Password"), password);
    // The connection is closed before its driver factory and string change, so the open below uses
    // the new ones.
    connection.close();
    // makeDriver picks the embedded driver from the Provider this string carries.
    connection.setDriverFactory(&makeDriver);
    connection.setConnectionString(cs.toString());
    connection.setLoginPromptEnabled(false);
    connection.open();
}

void openEmbeddedForAdministration(db::Connection& connection, const QString& path)
{
    connection.close();
    connection.setDriverFactory(
        [](const db::ConnectionString&) { return makeAdministrationDriver(); });
    connection.setConnectionString(embeddedConnectionString(path));
    connection.setLoginPromptEnabled(false);
    connection.open();
}

} // namespace fb::data

#pragma once

#include "platform/db/ConnectionString.h"
#include "platform/db/Driver.h"

#include <QList>
#include <QString>

namespace fb::db::sqlserver {

/** The two ODBC drivers for SQL Server the client knows how to address. */
enum class OdbcFlavour
{
    Microsoft, ///< Microsoft's ODBC Driver 17/18 for SQL Server
    FreeTds,   ///< FreeTDS's libtdsodbc
};

/** One driver registered with the ODBC driver manager (a section of odbcinst.ini). */
struct InstalledOdbcDriver
{
    QString name;    ///< the section name, as "Driver={...}" names it
    QString library; ///< its "Driver=" entry, empty when not given
};

/** What SQLDriverConnect needs for one opening. */
struct OdbcTarget
{
    QString driverName;
    OdbcFlavour flavour = OdbcFlavour::Microsoft;
    QString connectionString; ///< holds the credentials: never log it
    int loginTimeoutSeconds = 15;
};

/**
 * Maps the client's configuration, written as the OLE DB connection string of the original
 * client ("Provider=SQLOLEDB.1;...;Data Source=host,1433;Network Library=DBMSSOCN;...") plus
 * our own keys "ODBC Driver" and "Trust Server Certificate", onto an ODBC connection string.
 *
 * User name and password are always separate, brace-quoted values, so that no character of a
 * password can end the value or add a key. The two drivers read braces differently: Microsoft's
 * driver takes "}}" as one "}", FreeTDS 1.3 takes the value up to the first "};" as it stands
 * and later releases take "}}" as Microsoft does. A "}" in a value sent to FreeTDS therefore
 * has no spelling every release reads alike, and such a value is refused with a Usage error
 * rather than sent in a form that might log in with the wrong password.
 */
class OdbcConnectionString
{
public:
    static constexpr int DefaultPort = 1433;
    static constexpr int DefaultLoginTimeout = 15;

    // The keys of the client's configuration.
    static constexpr const char* ProviderKey = "Provider";
    static constexpr const char* PersistSecurityInfoKey = "Persist Security Info";
    static constexpr const char* InitialCatalogKey = "Initial Catalog";
    static constexpr const char* DataSourceKey = "Data Source";
    static constexpr const char* NetworkLibraryKey = "Network Library";
    static constexpr const char* OleDbServicesKey = "OLE DB Services";
    static constexpr const char* UserIdKey = "User ID";
    static constexpr const char* PasswordKey = "Password";
    static constexpr const char* ConnectTimeoutKey = "Connect Timeout";
    static constexpr const char* OdbcDriverKey = "ODBC Driver";
    static constexpr const char* TrustServerCertificateKey = "Trust Server Certificate";

    /** $ODBCSYSINI/$ODBCINSTINI as unixODBC reads them, /etc/odbcinst.ini by default. */
    static QString systemOdbcinstPath();
    /** The drivers an odbcinst.ini registers; empty when the file is missing. */
    static QList<InstalledOdbcDriver> readInstalledDrivers(const QString& odbcinstPath);
    static QList<InstalledOdbcDriver> parseOdbcinst(const QString& text);

    /**
     * The driver to use: the configured one (a registered name, or a library path), else the
     * newest "ODBC Driver N for SQL Server", else FreeTDS. Throws DatabaseError (Usage) when
     * none is installed or the configured one is not registered.
     */
    static InstalledOdbcDriver chooseDriver(const QString& configured,
                                            const QList<InstalledOdbcDriver>& installed);
    static OdbcFlavour flavourOf(const InstalledOdbcDriver& driver);

    /**
     * The ODBC connection string for one opening. Credentials given here win over "User ID"
     * and "Password" in the settings (which a reconnect carries). defaultDriver stands in for
     * a missing "ODBC Driver" key. Throws DatabaseError (Usage) on a configuration it cannot map.
     */
    static OdbcTarget build(const ConnectionString& settings, const Credentials& credentials,
                            const QList<InstalledOdbcDriver>& installed,
                            const QString& defaultDriver = {});

    /** Brace-quoted for Microsoft's driver: "}" doubled. */
    static QString quoteForMicrosoft(const QString& value);
    /** Brace-quoted for FreeTDS; throws DatabaseError (Usage) on a "}". what names the value. */
    static QString quoteForFreeTds(const QString& value, const QString& what);
};

} // namespace fb::db::sqlserver

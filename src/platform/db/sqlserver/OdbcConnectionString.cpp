/*
 * Turns the client's OLE DB-style settings and a login into an ODBC connection string for one of
 * two driver flavours. build first reads and checks the server, database, certificate switch and
 * login, then picks an installed driver, and then writes the flavour's keys after a braced Driver=
 * entry. The list of installed drivers comes from an odbcinst.ini, located as unixODBC locates it
 * and parsed section by section. Every failed check throws a Usage DatabaseError out of build, so
 * a configuration that cannot be mapped returns no string at all.
 */
#include "platform/db/sqlserver/OdbcConnectionString.h"

#include "platform/db/DatabaseError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace fb::db::sqlserver {

namespace {

// Wraps a message as a Usage error, the kind every check in this file throws.
DatabaseError usage(const QString& message)
{
    return DatabaseError(message, DatabaseError::Kind::Usage);
}

// Converts a char-pointer key constant into the QString that the settings lookups take.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}

/** "ODBC Driver 18 for SQL Server" → 18; -1 for any other name. */
int microsoftDriverVersion(const QString& name)
{
    // Anchored at both ends and case-insensitive: "odbc driver 17 for sql server" gives 17, while
    // a name with anything after "SQL Server" does not match and gives -1.
    static const QRegularExpression pattern(QStringLiteral("^ODBC Driver (\\d+) for SQL Server$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Tests both the section name and the library path, so a section under another name whose Driver=
// path contains tdsodbc still counts as FreeTDS.
bool isFreeTds(const InstalledOdbcDriver& driver)
{
    return driver.name.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
           driver.library.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

// An absent key reads as empty and so as false. A word outside both lists, such as "maybe", is
// refused rather than guessed. what only names the key in the message.
bool parseSwitch(const QString& text, const QString& what)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"no" || t == u"false" || t == u"0" || t == u"off")
        return false;
    if (t == u"yes" || t == u"true" || t == u"1" || t == u"on")
        return true;
    throw usage(QStringLiteral("\"%1\" must be yes or no, not \"%2\".").arg(what, text));
}

// The port keeps its default when Data Source names none.
struct ServerAddress
{
    QString host;
    int port = OdbcConnectionString::DefaultPort;
};

// Examples: "tcp:db.local, 1444" gives host "db.local" and port 1444, and "db.local" keeps the
// default port. "db.local,0" and "db.local,x" throw. Only the text after the last comma must be a
// port; the rest, trimmed, is the host as it stands.
ServerAddress parseDataSource(const QString& dataSource)
{
    QString text = dataSource.trimmed();
    if (text.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        text = text.mid(4).trimmed();
    ServerAddress address;
    const qsizetype comma = text.lastIndexOf(u',');
    if (comma >= 0) {
        bool ok = false;
        const int port = text.mid(comma + 1).trimmed().toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            throw usage(QStringLiteral("The port in \"Data Source=%1\" is not a port number.")
                            .arg(dataSource));
        address.port = port;
        text = text.left(comma).trimmed();
    }
    // A value of only "tcp:" or only ",1433" leaves no host and is refused.
    if (text.isEmpty())
        throw usage(QStringLiteral("The connection string names no server (\"Data Source\")."));
    address.host = text;
    return address;
}

// An absent Provider passes. Otherwise the match is on the prefix, so a versioned name such as
// "SQLOLEDB.1" is accepted.
void checkProvider(const QString& provider)
{
    if (provider.isEmpty())
        return;
    static const QStringList sqlServerProviders = {
        QStringLiteral("SQLOLEDB"),
        QStringLiteral("SQLNCLI"),
        QStringLiteral("MSOLEDBSQL"),
    };
    for (const QString& p : sqlServerProviders) {
        if (provider.startsWith(p, Qt::CaseInsensitive))
            return;
    }
    throw usage(QStringLiteral("The provider \"%1\" is not a SQL Server provider.").arg(provider));
}

// Only an absent key gives the default. A key that is present but empty fails toInt and is
// refused, and 0 is accepted as given.
int parseLoginTimeout(const ConnectionString& settings)
{
    if (!settings.contains(key(OdbcConnectionString::ConnectTimeoutKey)))
        return OdbcConnectionString::DefaultLoginTimeout;
    const QString text = settings.value(key(OdbcConnectionString::ConnectTimeoutKey)).trimmed();
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds < 0)
        throw usage(QStringLiteral("\"Connect Timeout\" must be a number of seconds, not \"%1\".")
                        .arg(text));
    return seconds;
}

/** The server, the database and the login the settings name, read and checked. */
struct ServerSettings
{
    ServerAddress address;
    QString database;
    bool trustCertificate = false;
    QString userName;
    QString password;

    bool withLogin() const { return !userName.isEmpty() || !password.isEmpty(); }
};

// Provider and Network Library are checked before anything else is read; the network library must
// be absent or DBMSSOCN.
ServerSettings readServerSettings(const ConnectionString& settings, const Credentials& credentials)
{
    checkProvider(settings.value(key(OdbcConnectionString::ProviderKey)).trimmed());

    const QString network = settings.value(key(OdbcConnectionString::NetworkLibraryKey)).trimmed();
    if (!network.isEmpty() && network.compare(u"DBMSSOCN", Qt::CaseInsensitive) != 0)
        throw usage(QStringLiteral("The network library \"%1\" is not supported; the client "
                                   "reaches the server over TCP/IP (DBMSSOCN).")
                        .arg(network));

    ServerSettings server;
    server.address = parseDataSource(settings.value(key(OdbcConnectionString::DataSourceKey)));
    server.database = settings.value(key(OdbcConnectionString::InitialCatalogKey)).trimmed();
    const QString trustKey = key(OdbcConnectionString::TrustServerCertificateKey);
    server.trustCertificate = parseSwitch(settings.value(trustKey), trustKey);

    server.userName = credentials.userName;
    server.password = credentials.password;
    // The settings' User ID and Password are used only when both credential fields are empty, so a
    // credentials object that carries only a password is never paired with a user name from the
    // settings.
    if (server.userName.isEmpty() && server.password.isEmpty()) {
        server.userName = settings.value(key(OdbcConnectionString::UserIdKey));
        server.password = settings.value(key(OdbcConnectionString::PasswordKey));
    }
    return server;
}

// The "ODBC Driver" key wins over defaultDriver. With both empty, chooseDriver picks from what is
// installed. The chosen name is written inside Driver={...}, so a brace or semicolon in it would
// end the value early; such a name is refused.
InstalledOdbcDriver driverFor(const ConnectionString& settings,
                              const QList<InstalledOdbcDriver>& installed,
                              const QString& defaultDriver)
{
    QString configured = settings.value(key(OdbcConnectionString::OdbcDriverKey)).trimmed();
    if (configured.isEmpty())
        configured = defaultDriver.trimmed();
    const InstalledOdbcDriver driver = OdbcConnectionString::chooseDriver(configured, installed);
    if (driver.name.contains(u'{') || driver.name.contains(u'}') || driver.name.contains(u';'))
        throw usage(QStringLiteral("The ODBC driver name \"%1\" cannot be written in a connection "
                                   "string.")
                        .arg(driver.name));
    return driver;
}

// Host and port go into one Server value as "tcp:host,port", for example tcp:db.local,1433. UID
// and PWD are written as a pair whenever either is non-empty, each brace-quoted with doubled
// closing braces.
QStringList microsoftKeys(const ServerSettings& server)
{
    QStringList parts;
    parts.append(
        QStringLiteral("Server=") +
        ConnectionString::quoteValue(
            QStringLiteral("tcp:%1,%2").arg(server.address.host).arg(server.address.port)));
    if (!server.database.isEmpty())
        parts.append(QStringLiteral("Database=") + ConnectionString::quoteValue(server.database));
    if (server.withLogin()) {
        parts.append(QStringLiteral("UID=") +
                     OdbcConnectionString::quoteForMicrosoft(server.userName));
        parts.append(QStringLiteral("PWD=") +
                     OdbcConnectionString::quoteForMicrosoft(server.password));
    }
    if (server.trustCertificate)
        parts.append(QStringLiteral("TrustServerCertificate=yes"));
    return parts;
}

// FreeTDS takes the port as a separate Port key. A "}" in the host is refused before quoting, as
// it is for the database name and the login.
QStringList freeTdsKeys(const ServerSettings& server)
{
    const QString& host = server.address.host;
    if (host.contains(u'}'))
        throw usage(QStringLiteral("The server name \"%1\" contains \"}\".").arg(host));
    QStringList parts;
    parts.append(QStringLiteral("Server=") + ConnectionString::quoteValue(host));
    parts.append(QStringLiteral("Port=%1").arg(server.address.port));
    if (!server.database.isEmpty())
        parts.append(QStringLiteral("Database=") +
                     OdbcConnectionString::quoteForFreeTds(server.database,
                                                           QStringLiteral("database name")));
    if (server.withLogin()) {
        parts.append(QStringLiteral("UID=") + OdbcConnectionString::quoteForFreeTds(
                                                  server.userName, QStringLiteral("user name")));
        parts.append(QStringLiteral("PWD=") + OdbcConnectionString::quoteForFreeTds(
                                                  server.password, QStringLiteral("password")));
    }
    // FreeTDS 1.3 keeps a closing brace that ends the whole string, so a braced value is
    // never last; UTF-8 is what QODBC sends to FreeTDS for text.
    parts.append(QStringLiteral("TDS_Version=7.4"));
    parts.append(QStringLiteral("ClientCharset=UTF-8"));
    return parts;
}

} // namespace

// An absolute ODBCINSTINI is used as it stands; a relative one is joined to ODBCSYSINI or /etc.
// For example, ODBCSYSINI=/opt/odbc with no ODBCINSTINI gives /opt/odbc/odbcinst.ini.
QString OdbcConnectionString::systemOdbcinstPath()
{
    QString dir = qEnvironmentVariable("ODBCSYSINI");
    if (dir.isEmpty())
        dir = QStringLiteral("/etc");
    QString file = qEnvironmentVariable("ODBCINSTINI");
    if (file.isEmpty())
        file = QStringLiteral("odbcinst.ini");
    if (file.startsWith(u'/'))
        return file;
    return dir + u'/' + file;
}

QList<InstalledOdbcDriver> OdbcConnectionString::readInstalledDrivers(const QString& odbcinstPath)
{
    QFile file(odbcinstPath);
    // A missing or unreadable file yields no drivers, which chooseDriver treats like a driver
    // manager whose registry it cannot read.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parseOdbcinst(QString::fromUtf8(file.readAll()));
}

// Each section other than [ODBC] and [ODBC Drivers] becomes one driver, in file order, duplicates
// included. Its library is the last Driver= line inside it, matched case-insensitively: "Driver =
// /usr/lib/x.so" gives "/usr/lib/x.so". Lines starting with ; or # are skipped.
QList<InstalledOdbcDriver> OdbcConnectionString::parseOdbcinst(const QString& text)
{
    QList<InstalledOdbcDriver> drivers;
    bool inDriver = false;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // [ODBC] holds the driver manager's own settings, [ODBC Drivers] a Windows-style index.
            inDriver = !name.isEmpty() && name.compare(u"ODBC", Qt::CaseInsensitive) != 0 &&
                       name.compare(u"ODBC Drivers", Qt::CaseInsensitive) != 0;
            if (inDriver)
                drivers.append({name, {}});
            continue;
        }
        if (!inDriver)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // inDriver only becomes true right after a section is appended, so last() is the section
        // this line belongs to.
        if (eq > 0 && line.left(eq).trimmed().compare(u"Driver", Qt::CaseInsensitive) == 0)
            drivers.last().library = line.mid(eq + 1).trimmed();
    }
    return drivers;
}

// A configured name must match a registered section case-insensitively. Without one, the highest
// "ODBC Driver N" wins: with 17 and 18 installed, 18 is taken, and between equal versions the
// first one listed wins. Because best starts at -1 and needs a strictly greater version, it stays
// null when no Microsoft driver is listed.
InstalledOdbcDriver OdbcConnectionString::chooseDriver(const QString& configured,
                                                       const QList<InstalledOdbcDriver>& installed)
{
    const QString wanted = configured.trimmed();
    if (!wanted.isEmpty()) {
        for (const InstalledOdbcDriver& d : installed) {
            if (d.name.compare(wanted, Qt::CaseInsensitive) == 0)
                return d;
        }
        // A library path, or a driver manager whose registry we cannot read (Windows).
        if (installed.isEmpty() || wanted.contains(u'/') || wanted.contains(u'\\'))
            return {wanted, wanted.contains(u'/') || wanted.contains(u'\\') ? wanted : QString()};
        QStringList names;
        for (const InstalledOdbcDriver& d : installed)
            names.append(d.name);
        throw usage(QStringLiteral("The ODBC driver \"%1\" is not installed (installed: %2).")
                        .arg(wanted, names.join(QStringLiteral(", "))));
    }

    const InstalledOdbcDriver* best = nullptr;
    int bestVersion = -1;
    for (const InstalledOdbcDriver& d : installed) {
        const int version = microsoftDriverVersion(d.name);
        if (version > bestVersion) {
            bestVersion = version;
            best = &d;
        }
    }
    if (best)
        return *best;
    for (const InstalledOdbcDriver& d : installed) {
        if (isFreeTds(d))
            return d;
    }
    throw usage(QStringLiteral(
        "No ODBC driver for SQL Server is installed. Install Microsoft's ODBC Driver 18 for SQL "
        "Server or FreeTDS (tdsodbc), or name the driver with the \"ODBC Driver\" key."));
}

// Any driver not recognised as FreeTDS is addressed as Microsoft's.
OdbcFlavour OdbcConnectionString::flavourOf(const InstalledOdbcDriver& driver)
{
    return isFreeTds(driver) ? OdbcFlavour::FreeTds : OdbcFlavour::Microsoft;
}

// Example: pa}ss becomes {pa}}ss}.
QString OdbcConnectionString::quoteForMicrosoft(const QString& value)
{
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

// Example: pa;ss becomes {pa;ss}, while pa}ss throws, with what naming the value in the message.
QString OdbcConnectionString::quoteForFreeTds(const QString& value, const QString& what)
{
    if (value.contains(u'}'))
        throw usage(QStringLiteral("The %1 contains \"}\", which the FreeTDS ODBC driver cannot "
                                   "receive reliably. Use Microsoft's ODBC Driver for SQL Server, "
                                   "or choose a value without \"}\".")
                        .arg(what));
    return u'{' + value + u'}';
}

// Settings are read before a driver is chosen, so a bad Data Source is reported even when no
// driver is installed. The result is Driver={name} followed by the flavour's keys, all joined with
// semicolons.
OdbcTarget OdbcConnectionString::build(const ConnectionString& settings,
                                       const Credentials& credentials,
                                       const QList<InstalledOdbcDriver>& installed,
                                       const QString& defaultDriver)
{
    const ServerSettings server = readServerSettings(settings, credentials);
    const InstalledOdbcDriver driver = driverFor(settings, installed, defaultDriver);

    OdbcTarget target;
    target.driverName = driver.name;
    target.flavour = flavourOf(driver);
    target.loginTimeoutSeconds = parseLoginTimeout(settings);

    QStringList parts;
    parts.append(QStringLiteral("Driver={%1}").arg(driver.name));
    parts += target.flavour == OdbcFlavour::Microsoft ? microsoftKeys(server) : freeTdsKeys(server);
    target.connectionString = parts.join(u';');
    return target;
}

} // namespace fb::db::sqlserver

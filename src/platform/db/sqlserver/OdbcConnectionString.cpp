#include "platform/db/sqlserver/OdbcConnectionString.h"

#include "platform/db/DatabaseError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace fb::db::sqlserver {

namespace {

DatabaseError usage(const QString& message)
{
    return DatabaseError(message, DatabaseError::Kind::Usage);
}

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

/** "ODBC Driver 18 for SQL Server" → 18; -1 for any other name. */
int microsoftDriverVersion(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^ODBC Driver (\\d+) for SQL Server$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool isFreeTds(const InstalledOdbcDriver& driver)
{
    return driver.name.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
           driver.library.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
}

bool parseSwitch(const QString& text, const QString& what)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"no" || t == u"false" || t == u"0" || t == u"off")
        return false;
    if (t == u"yes" || t == u"true" || t == u"1" || t == u"on")
        return true;
    throw usage(QStringLiteral("\"%1\" must be yes or no, not \"%2\".").arg(what, text));
}

struct ServerAddress
{
    QString host;
    int port = OdbcConnectionString::DefaultPort;
};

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
    if (text.isEmpty())
        throw usage(QStringLiteral("The connection string names no server (\"Data Source\")."));
    address.host = text;
    return address;
}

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

} // namespace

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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parseOdbcinst(QString::fromUtf8(file.readAll()));
}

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
        if (eq > 0 && line.left(eq).trimmed().compare(u"Driver", Qt::CaseInsensitive) == 0)
            drivers.last().library = line.mid(eq + 1).trimmed();
    }
    return drivers;
}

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

OdbcFlavour OdbcConnectionString::flavourOf(const InstalledOdbcDriver& driver)
{
    return isFreeTds(driver) ? OdbcFlavour::FreeTds : OdbcFlavour::Microsoft;
}

QString OdbcConnectionString::quoteForMicrosoft(const QString& value)
{
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

QString OdbcConnectionString::quoteForFreeTds(const QString& value, const QString& what)
{
    if (value.contains(u'}'))
        throw usage(QStringLiteral("The %1 contains \"}\", which the FreeTDS ODBC driver cannot "
                                   "receive reliably. Use Microsoft's ODBC Driver for SQL Server, "
                                   "or choose a value without \"}\".")
                        .arg(what));
    return u'{' + value + u'}';
}

OdbcTarget OdbcConnectionString::build(const ConnectionString& settings,
                                       const Credentials& credentials,
                                       const QList<InstalledOdbcDriver>& installed,
                                       const QString& defaultDriver)
{
    checkProvider(settings.value(key(ProviderKey)).trimmed());

    const QString network = settings.value(key(NetworkLibraryKey)).trimmed();
    if (!network.isEmpty() && network.compare(u"DBMSSOCN", Qt::CaseInsensitive) != 0)
        throw usage(QStringLiteral("The network library \"%1\" is not supported; the client "
                                   "reaches the server over TCP/IP (DBMSSOCN).")
                        .arg(network));

    const ServerAddress address = parseDataSource(settings.value(key(DataSourceKey)));
    const QString database = settings.value(key(InitialCatalogKey)).trimmed();
    const bool trustCertificate =
        parseSwitch(settings.value(key(TrustServerCertificateKey)), key(TrustServerCertificateKey));

    QString userName = credentials.userName;
    QString password = credentials.password;
    if (userName.isEmpty() && password.isEmpty()) {
        userName = settings.value(key(UserIdKey));
        password = settings.value(key(PasswordKey));
    }

    QString configured = settings.value(key(OdbcDriverKey)).trimmed();
    if (configured.isEmpty())
        configured = defaultDriver.trimmed();
    const InstalledOdbcDriver driver = chooseDriver(configured, installed);
    if (driver.name.contains(u'{') || driver.name.contains(u'}') || driver.name.contains(u';'))
        throw usage(QStringLiteral("The ODBC driver name \"%1\" cannot be written in a connection "
                                   "string.")
                        .arg(driver.name));

    OdbcTarget target;
    target.driverName = driver.name;
    target.flavour = flavourOf(driver);
    target.loginTimeoutSeconds = parseLoginTimeout(settings);

    QStringList parts;
    parts.append(QStringLiteral("Driver={%1}").arg(driver.name));
    const bool withLogin = !userName.isEmpty() || !password.isEmpty();
    if (target.flavour == OdbcFlavour::Microsoft) {
        parts.append(QStringLiteral("Server=") +
                     ConnectionString::quoteValue(
                         QStringLiteral("tcp:%1,%2").arg(address.host).arg(address.port)));
        if (!database.isEmpty())
            parts.append(QStringLiteral("Database=") + ConnectionString::quoteValue(database));
        if (withLogin) {
            parts.append(QStringLiteral("UID=") + quoteForMicrosoft(userName));
            parts.append(QStringLiteral("PWD=") + quoteForMicrosoft(password));
        }
        if (trustCertificate)
            parts.append(QStringLiteral("TrustServerCertificate=yes"));
    } else {
        if (address.host.contains(u'}'))
            throw usage(QStringLiteral("The server name \"%1\" contains \"}\".").arg(address.host));
        parts.append(QStringLiteral("Server=") + ConnectionString::quoteValue(address.host));
        parts.append(QStringLiteral("Port=%1").arg(address.port));
        if (!database.isEmpty())
            parts.append(QStringLiteral("Database=") +
                         quoteForFreeTds(database, QStringLiteral("database name")));
        if (withLogin) {
            parts.append(QStringLiteral("UID=") +
                         quoteForFreeTds(userName, QStringLiteral("user name")));
            parts.append(QStringLiteral("PWD=") +
                         quoteForFreeTds(password, QStringLiteral("password")));
        }
        // FreeTDS 1.3 keeps a closing brace that ends the whole string, so a braced value is
        // never last; UTF-8 is what QODBC sends to FreeTDS for text.
        parts.append(QStringLiteral("TDS_Version=7.4"));
        parts.append(QStringLiteral("ClientCharset=UTF-8"));
    }
    target.connectionString = parts.join(u';');
    return target;
}

} // namespace fb::db::sqlserver

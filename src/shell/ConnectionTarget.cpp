/*
 * Keeps one record for the whole process: the connection string, whether it points at an embedded
 * file, and whether the online check runs. useServer and useEmbeddedFile each replace the whole
 * record at once, so a setChecksInternet call made before them is overwritten, and the other
 * functions only read it, except setChecksInternet, which changes just its one flag.
 */
#include "shell/ConnectionTarget.h"

#include "data/EmbeddedConnection.h"
#include "platform/db/ConnectionString.h"

namespace fb::shell {

namespace {

// Until a use call replaces it, the record holds an empty string, is not embedded, and the online
// check is on.
struct Target
{
    QString connectionString;
    bool embedded = false;
    bool checksInternet = true;
};

Target& target()
{
    // A function-local static, built on the first call, so every caller reads the same record.
    static Target t;
    return t;
}

} // namespace

QString ConnectionTarget::serverConnectionString(const QString& address, const QString& odbcDriver)
{
    QString dataSource = address;
    // Any comma counts as a port already given. For example, "fieldhost" becomes "fieldhost,1433",
    // while "fieldhost,1500" stays as it is.
    if (!dataSource.contains(u','))
        dataSource += QStringLiteral(",1433");
    QString text =
        QStringLiteral(
            "Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=furrowbook_prod;"
            "Data Source=") +
        dataSource + QStringLiteral(";Network Library=DBMSSOCN;OLE DB Services = -2");
    // The driver clause is added only when a driver is named, and its value goes through
    // quoteValue.
    if (!odbcDriver.isEmpty())
        text += QStringLiteral(";ODBC Driver=") + db::ConnectionString::quoteValue(odbcDriver);
    return text;
}

void ConnectionTarget::useServer(const QString& address, const QString& odbcDriver)
{
    target() = Target{serverConnectionString(address, odbcDriver), false, true};
}

void ConnectionTarget::useEmbeddedFile(const QString& path)
{
    target() = Target{data::embeddedConnectionString(path), true, false};
}

QString ConnectionTarget::connectionString()
{
    return target().connectionString;
}

QString ConnectionTarget::databaseName()
{
    // A fixed name, whichever target is set.
    return QStringLiteral("FurrowbookConnection");
}

bool ConnectionTarget::checksInternet()
{
    return target().checksInternet;
}

void ConnectionTarget::setChecksInternet(bool on)
{
    target().checksInternet = on;
}

bool ConnectionTarget::isEmbedded()
{
    return target().embedded;
}

} // namespace fb::shell

/*
 * Picks the database driver from a connection string's Provider, compared without regard to letter
 * case. The embedded provider gives the local-file driver and SQLOLEDB.1 an ODBC SQL Server
 * driver. Anything else, an empty Provider included, raises a DatabaseError of kind LoginFailed.
 */
#include "data/DriverSelection.h"

#include "data/EmbeddedConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/sqlserver/OdbcDriver.h"

namespace fb::data {

std::unique_ptr<db::Driver> makeDriver(const db::ConnectionString& settings)
{
    const QString provider = settings.value(QStringLiteral("Provider"));
    if (provider.compare(QLatin1String(EmbeddedProvider), Qt::CaseInsensitive) == 0)
        return makeEmbeddedDriver();
    if (provider.compare(QLatin1String("SQLOLEDB.1"), Qt::CaseInsensitive) == 0) {
        db::sqlserver::OdbcDriverOptions options;
        // Used when the connection string names no ODBC driver; empty picks one installed.
        options.defaultOdbcDriver = QStringLiteral(FURROWBOOK_ODBC_DRIVER);
        return std::make_unique<db::sqlserver::OdbcDriver>(std::move(options));
    }
    // The provider is quoted as given, so an empty one shows as "".
    throw db::DatabaseError(QStringLiteral("Provider cannot be found: \"%1\".").arg(provider),
                            db::DatabaseError::Kind::LoginFailed);
}

} // namespace fb::data

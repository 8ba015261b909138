#include "data/DriverSelection.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/sqlserver/OdbcDriver.h"

namespace fb::data {

std::unique_ptr<db::Driver> makeDriver(const db::ConnectionString& settings)
{
    const QString provider = settings.value(QStringLiteral("Provider"));
    if (provider.compare(QLatin1String(db::embedded::EmbeddedDriver::Provider),
                         Qt::CaseInsensitive) == 0)
        return std::make_unique<db::embedded::EmbeddedDriver>();
    if (provider.compare(QLatin1String("SQLOLEDB.1"), Qt::CaseInsensitive) == 0)
        return std::make_unique<db::sqlserver::OdbcDriver>();
    throw db::DatabaseError(QStringLiteral("Provider cannot be found: \"%1\".").arg(provider),
                            db::DatabaseError::Kind::LoginFailed);
}

} // namespace fb::data

#include "data/EmbeddedConnection.h"

#include "data/DriverSelection.h"
#include "data/EmbeddedStore.h"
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

    void open(const db::ConnectionString& settings, const db::Credentials& credentials) override
    {
        EmbeddedStore::upgrade(filePathOf(settings));
        EmbeddedDriver::open(settings, credentials);
    }
};

/** The same, opening its file without a login. */
class AdministrationDriver : public db::embedded::EmbeddedDriver
{
public:
    void open(const db::ConnectionString& settings, const db::Credentials&) override
    {
        EmbeddedStore::upgrade(filePathOf(settings));
        openForAdministration(filePathOf(settings));
    }
};

} // namespace

QString embeddedLoginLookup()
{
    // Login names ignore letter case: the column is declared COLLATE NOCASE.
    return QStringLiteral(
        "SELECT Salt, Iterations, PasswordHash FROM agr.EmbeddedLogin WHERE LoginName = ?");
}

std::unique_ptr<db::embedded::EmbeddedDriver> makeEmbeddedDriver()
{
    return std::make_unique<FurrowbookFileDriver>(embeddedLoginLookup());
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
    db::ConnectionString cs = db::ConnectionString::parse(embeddedConnectionString(path));
    cs.set(QStringLiteral("User ID"), userName);
    cs.set(QStringLiteral("Password"), password);
    connection.close();
    connection.setDriverFactory(&makeDriver);
    connection.setConnectionString(cs.toString());
    connection.setLoginPromptEnabled(false);
    connection.open();
}

void openEmbeddedForAdministration(db::Connection& connection, const QString& path)
{
    connection.close();
    connection.setDriverFactory(
        [](const db::ConnectionString&) { return std::make_unique<AdministrationDriver>(); });
    connection.setConnectionString(embeddedConnectionString(path));
    connection.setLoginPromptEnabled(false);
    connection.open();
}

} // namespace fb::data

// Feeds the client's connection settings to the connection-string reader and their mapping
// onto an ODBC connection string. The input's lines: the settings (an OLE DB connection
// string), the user name, the password, the default driver, then an odbcinst.ini.
//
// Properties: the reader and the mapping refuse only with a usage error; settings that read
// are written back (toString) to text that reads as the same pairs, and any value written
// with quoteValue reads back as itself; the ODBC string holds exactly the keys the mapping
// writes, with the user name and the password as given, so that no character of a setting or
// a credential ends a value or adds a key.

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/OdbcConnectionString.h"
#include "support/FuzzCheck.h"

namespace {

using fb::db::ConnectionString;
using fb::db::Credentials;
using fb::db::DatabaseError;
using namespace fb::db::sqlserver;

QString describe(const QList<QPair<QString, QString>>& pairs)
{
    QStringList out;
    for (const auto& [key, value] : pairs)
        out.append(u'[' + key + QStringLiteral("]=[") + value + u']');
    return out.join(u' ');
}

std::optional<ConnectionString> read(const QString& text)
{
    try {
        return ConnectionString::parse(text);
    } catch (const DatabaseError& e) {
        FUZZ_CHECK(e.kind() == DatabaseError::Kind::Usage, e.message());
        return std::nullopt;
    }
}

void checkRoundTrip(const ConnectionString& settings, const QString& input)
{
    const QString written = settings.toString();
    const std::optional<ConnectionString> again = read(written);
    FUZZ_CHECK(again.has_value(), input + QStringLiteral("\nwritten ") + written);
    FUZZ_CHECK(again->pairs() == settings.pairs(),
               input + QStringLiteral("\nread ") + describe(settings.pairs()) +
                   QStringLiteral("\nwritten ") + written + QStringLiteral("\nread again ") +
                   describe(again->pairs()));
}

void checkQuotedValue(const QString& value)
{
    const QString written = QStringLiteral("Password=") + ConnectionString::quoteValue(value) +
                            QStringLiteral(";User ID=x");
    const std::optional<ConnectionString> back = read(written);
    FUZZ_CHECK(back && back->pairs().size() == 2 &&
                   back->value(QStringLiteral("Password")) == value &&
                   back->value(QStringLiteral("User ID")) == u"x",
               u'[' + value + QStringLiteral("] written ") + written);
}

void checkOdbc(const ConnectionString& settings, const Credentials& login,
               const QList<InstalledOdbcDriver>& drivers, const QString& defaultDriver,
               const QString& input)
{
    OdbcTarget target;
    try {
        target = OdbcConnectionString::build(settings, login, drivers, defaultDriver);
    } catch (const DatabaseError& e) {
        FUZZ_CHECK(e.kind() == DatabaseError::Kind::Usage, e.message());
        return;
    }
    const QString detail = input + QStringLiteral("\n=> ") + target.connectionString;
    const std::optional<ConnectionString> odbc = read(target.connectionString);
    FUZZ_CHECK(odbc.has_value(), detail);

    QStringList keys;
    for (const auto& pair : odbc->pairs())
        keys.append(pair.first);
    QStringList expected{QStringLiteral("Driver"), QStringLiteral("Server")};
    const bool freeTds = target.flavour == OdbcFlavour::FreeTds;
    if (freeTds)
        expected.append(QStringLiteral("Port"));
    if (!settings.value(QStringLiteral("Initial Catalog")).trimmed().isEmpty())
        expected.append(QStringLiteral("Database"));
    QString user = login.userName;
    QString password = login.password;
    if (user.isEmpty() && password.isEmpty()) {
        user = settings.value(QStringLiteral("User ID"));
        password = settings.value(QStringLiteral("Password"));
    }
    const bool withLogin = !user.isEmpty() || !password.isEmpty();
    if (withLogin)
        expected << QStringLiteral("UID") << QStringLiteral("PWD");
    if (freeTds)
        expected << QStringLiteral("TDS_Version") << QStringLiteral("ClientCharset");
    else if (target.connectionString.endsWith(QStringLiteral(";TrustServerCertificate=yes")))
        expected.append(QStringLiteral("TrustServerCertificate"));
    FUZZ_CHECK(keys == expected, detail + QStringLiteral("\nkeys ") + keys.join(u','));
    FUZZ_CHECK(odbc->value(QStringLiteral("Driver")) == target.driverName, detail);
    if (withLogin) {
        FUZZ_CHECK(odbc->value(QStringLiteral("UID")) == user, detail);
        FUZZ_CHECK(odbc->value(QStringLiteral("PWD")) == password, detail);
    }
    FUZZ_CHECK(target.loginTimeoutSeconds >= 0, detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fb::fuzz::text(data, size);
    const QStringList parts = fb::fuzz::fields(input, 5);

    checkQuotedValue(parts[0]);
    checkQuotedValue(parts[2]);
    const std::optional<ConnectionString> settings = read(parts[0]);
    if (!settings)
        return 0;
    checkRoundTrip(*settings, input);
    const QList<InstalledOdbcDriver> drivers = OdbcConnectionString::parseOdbcinst(parts[4]);
    checkOdbc(*settings, Credentials{parts[1], parts[2]}, drivers, parts[3], input);
    return 0;
}

#pragma once

#include "platform/db/embedded/EmbeddedFileFormat.h"

#include <QString>

#include <memory>

namespace fb::db {
class Connection;
namespace embedded {
class EmbeddedDriver;
}
} // namespace fb::db

namespace fb::data {

/** The provider name that selects the embedded driver in a connection string. */
inline constexpr const char* EmbeddedProvider = "Furrowbook.Embedded.1";

/** The statement that reads a login's salt, iteration count and hash from agr.EmbeddedLogin. */
QString embeddedLoginLookup();

/**
 * What a Furrowbook database file is: a SQLite file with the logins table, of a format no
 * newer than EmbeddedStore::FormatVersion.
 */
db::embedded::EmbeddedFileFormat embeddedFileFormat();

/** The embedded driver, checking logins against the file's agr.EmbeddedLogin rows; once the
 * file is found to be ours, its report views are brought up to this program's. It keeps a copy
 * of the file in the daily copies folder before the first write of each day. */
std::unique_ptr<db::embedded::EmbeddedDriver> makeEmbeddedDriver();

/** The embedded driver that opens a Furrowbook file without a login (openForAdministration). */
std::unique_ptr<db::embedded::EmbeddedDriver> makeAdministrationDriver();

/** The connection string that opens an embedded database file. */
QString embeddedConnectionString(const QString& path);

/**
 * Points the connection at an embedded file and opens it with these credentials, without the
 * login prompt; the login event runs as for any opening.
 */
void openEmbedded(db::Connection& connection, const QString& path, const QString& userName,
                  const QString& password);

/**
 * Points the connection at an embedded file and opens it without a login, as the admin tool on
 * the same computer does; the login event runs with no credentials. The file's report views are
 * brought up to date first, as at every opening.
 */
void openEmbeddedForAdministration(db::Connection& connection, const QString& path);

} // namespace fb::data

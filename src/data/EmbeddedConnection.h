#pragma once

#include <QString>

namespace fb::db {
class Connection;
}

namespace fb::data {

/** The connection string that opens an embedded database file. */
QString embeddedConnectionString(const QString& path);

/**
 * Points the connection at an embedded file and opens it with these credentials, without the
 * login prompt; the login event runs as for any opening.
 */
void openEmbedded(db::Connection& connection, const QString& path, const QString& userName,
                  const QString& password);

} // namespace fb::data

#pragma once

#include <QString>

namespace fb::shell {

/**
 * Where this run's connection goes: the production connection string of the client (a SQL
 * Server by address) or an embedded database file. Set once by the program entry, read by
 * start-up; tests point it at a file of their own.
 */
class ConnectionTarget
{
public:
    /** "Provider=SQLOLEDB.1;...;Data Source=" + address + ...; a port after a comma is kept. */
    static QString serverConnectionString(const QString& address, const QString& odbcDriver = {});

    static void useServer(const QString& address, const QString& odbcDriver = {});
    static void useEmbeddedFile(const QString& path);

    /** The connection string without credentials (the client's BaseConnectionString). */
    static QString connectionString();
    /** The name the login prompt shows after "Database:". */
    static QString databaseName();
    /**
     * Whether the online check runs before commands. On a server it does; an embedded file
     * has no remote end, so by default it does not. Tests may switch it on.
     */
    static bool checksInternet();
    static void setChecksInternet(bool on);
    static bool isEmbedded();
};

} // namespace fb::shell

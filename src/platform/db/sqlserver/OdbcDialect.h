#pragma once

#include "platform/db/Driver.h"
#include "platform/db/sqlserver/OdbcConnectionString.h"

#include <QString>
#include <QVariant>

namespace fb::db::sqlserver {

/**
 * The statements of one command on the open ODBC connection: each text is prepared, its values
 * are bound in order (as the dialect's toBound makes them) and it runs under the command's
 * deadline. A failure is a DatabaseError that names the statement the client sent.
 */
class OdbcStatements
{
public:
    virtual ~OdbcStatements() = default;
    virtual ResultSet execute(const QString& text, const QVariantList& values) = 0;
};

/**
 * What differs between the databases an OdbcDriver can reach: the connection string, how
 * values are bound and declared types read, how a command and the identity of an INSERT are
 * sent, and how a table is described. The driver keeps the ODBC plumbing: connecting,
 * preparing, binding, reading rows, deadlines and errors.
 */
class OdbcDialect
{
public:
    virtual ~OdbcDialect() = default;

    /** The driver's name for messages; odbcDriverName is the ODBC driver of the connection. */
    virtual QString name(const QString& odbcDriverName) const = 0;
    /** The ODBC connection string and login time-out for one opening. */
    virtual OdbcTarget target(const ConnectionString& settings,
                              const Credentials& credentials) const = 0;
    /** Runs once connected, after the start-up statements; a failure fails the opening. */
    virtual void connected(OdbcStatements&) {}
    virtual void disconnected() {}

    /** The field type of a declared type name ("nvarchar(50)", "money"); Unknown if none. */
    virtual FieldType typeOfName(const QString& typeName, int scale) const = 0;
    /** A parameter value as it is bound; throws DatabaseError (Usage) for a type it cannot send. */
    virtual QVariant toBound(const QVariant& value) const = 0;

    /** Runs the client's T-SQL text with its "?" parameters; rows of the last SELECT. */
    virtual ResultSet run(const QString& sql, const QVariantList& params,
                          OdbcStatements& statements) = 0;
    /** Runs one INSERT; the first column of the first row is the new identity, null if none. */
    virtual ResultSet insert(const QString& sql, const QVariantList& params,
                             OdbcStatements& statements) = 0;
    virtual TableInfo tableInfo(const QString& table, OdbcStatements& statements) = 0;
};

} // namespace fb::db::sqlserver

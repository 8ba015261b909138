#pragma once

#include "platform/db/sqlserver/OdbcDialect.h"

#include <QString>

namespace fb::db::sqlserver {

/**
 * SQL Server: the client's T-SQL goes as written. The connection string comes from the
 * client's OLE DB style settings (OdbcConnectionString); a money parameter is sent as its
 * decimal text inside CAST(? AS money), and a new identity is read with SCOPE_IDENTITY() in
 * the batch of its INSERT.
 */
class SqlServerDialect : public OdbcDialect
{
public:
    /**
     * odbcinstPath lists the installed ODBC drivers (empty: the system's odbcinst.ini);
     * defaultOdbcDriver is used when the settings name none (empty: the newest installed).
     */
    SqlServerDialect(QString odbcinstPath, QString defaultOdbcDriver);

    QString name(const QString& odbcDriverName) const override;
    OdbcTarget target(const ConnectionString& settings,
                      const Credentials& credentials) const override;
    FieldType typeOfName(const QString& typeName, int scale) const override;
    QVariant toBound(const QVariant& value) const override;
    ResultSet run(const QString& sql, const QVariantList& params,
                  OdbcStatements& statements) override;
    ResultSet insert(const QString& sql, const QVariantList& params,
                     OdbcStatements& statements) override;
    TableInfo tableInfo(const QString& table, OdbcStatements& statements) override;

    /** The base of a type name: "nvarchar(50)" gives "nvarchar", "int identity" "int". */
    static QString baseTypeName(const QString& typeName);
    /** The server's types; "timestamp" is a row version there, not a date. */
    static FieldType serverTypeOf(const QString& typeName, int scale);
    /** A value bound as the server takes it: money as decimal text, a null as a null text. */
    static QVariant serverValue(const QVariant& value);

private:
    QString m_odbcinstPath;
    QString m_defaultOdbcDriver;
};

} // namespace fb::db::sqlserver

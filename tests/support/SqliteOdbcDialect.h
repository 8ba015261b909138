#pragma once

#include "platform/db/sqlserver/OdbcDialect.h"
#include "platform/db/tsql/TsqlTranslator.h"

#include <optional>

namespace fb::test {

/**
 * Debian's SQLite ODBC driver standing in for SQL Server, so that the ODBC path (QODBC,
 * binding, reading, identities, errors, time-outs) runs on machines without a server. The
 * settings are the ODBC connection string itself ("Driver=SQLite3;Database=..."); the
 * client's T-SQL goes through the embedded driver's translator, which learns the date-time
 * columns of every attached file when the connection opens.
 */
class SqliteOdbcDialect : public db::sqlserver::OdbcDialect
{
public:
    QString name(const QString& odbcDriverName) const override;
    db::sqlserver::OdbcTarget target(const db::ConnectionString& settings,
                                     const db::Credentials& credentials) const override;
    void connected(db::sqlserver::OdbcStatements& statements) override;
    void disconnected() override;
    db::FieldType typeOfName(const QString& typeName, int scale) const override;
    QVariant toBound(const QVariant& value) const override;
    db::ResultSet run(const QString& sql, const QVariantList& params,
                      db::sqlserver::OdbcStatements& statements) override;
    db::ResultSet insert(const QString& sql, const QVariantList& params,
                         db::sqlserver::OdbcStatements& statements) override;
    db::TableInfo tableInfo(const QString& table,
                            db::sqlserver::OdbcStatements& statements) override;

private:
    std::optional<db::tsql::TsqlTranslator> m_translator;
};

} // namespace fb::test

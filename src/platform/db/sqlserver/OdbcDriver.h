#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/Driver.h"
#include "platform/db/sqlserver/OdbcDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlField;
class QSqlQuery;

namespace fb::db::sqlserver {

struct OdbcDriverOptions
{
    /** Where the installed ODBC drivers are listed; empty means the system's odbcinst.ini. */
    QString odbcinstPath;
    /** The driver used when the settings carry no "ODBC Driver" key; empty: the newest. */
    QString defaultOdbcDriver;
    /** Sent as written right after connecting, before the dialect's own set-up. */
    QStringList startupStatements;
};

/**
 * A database through Qt's QODBC driver: SQL Server through Microsoft's or FreeTDS's ODBC
 * driver, or what another OdbcDialect describes.
 *
 * Statements are prepared and their "?" parameters bound in order. Numbers arrive as decimal
 * text (QSql::HighPrecision), so money and decimal(,4) columns become fb::Money exactly. On
 * SQL Server a money parameter is sent as its decimal text inside CAST(? AS money), which the
 * server converts exactly whatever the context (a bare text parameter would lose to int in
 * "? * 2").
 *
 * Every command runs under a deadline: SQL_ATTR_QUERY_TIMEOUT on the statement, and a watchdog
 * thread that calls SQLCancel when the deadline passes, for drivers that ignore the attribute.
 * Either way the command ends with DatabaseError kind Timeout. A failure whose SQLSTATE is
 * of class 08 (or HYT01) marks the connection lost: isOpen() is false from then on.
 *
 * Not thread-safe: one connection, used from the thread that opened it.
 */
class OdbcDriver : public Driver
{
public:
    /** SQL Server, with the options' ODBC driver choice. */
    explicit OdbcDriver(OdbcDriverOptions options = {});
    /** The dialect's database; a null dialect means SQL Server. */
    OdbcDriver(OdbcDriverOptions options, std::unique_ptr<OdbcDialect> dialect);
    ~OdbcDriver() override;

    QString name() const override;
    /** The dialect reads the settings: for SQL Server the client's OLE DB style keys. */
    void open(const ConnectionString& settings, const Credentials& credentials) override;
    void close() override;
    bool isOpen() const override;

    ResultSet run(const QString& sql, const QVariantList& params, int timeoutSeconds) override;
    /** The new identity; 0 when the statement inserted no row or the table has no identity. */
    qint64 insert(const QString& sql, const QVariantList& params, int timeoutSeconds) override;
    TableInfo tableInfo(const QString& table) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    /** The ODBC driver of the open connection ("ODBC Driver 18 for SQL Server", "FreeTDS"). */
    QString odbcDriverName() const { return m_odbcDriverName; }

    /** Offsets of the "?" parameter markers of a T-SQL text, outside literals and comments. */
    static QList<qsizetype> placeholderOffsets(const QString& tsql);
    static QString timeoutMessage(int seconds);
    /** What a failure with this SQLSTATE means: 08xxx and HYT01 a lost connection, HYT00 a
     *  time-out, anything else a refused statement. */
    static DatabaseError::Kind kindOfSqlState(const QString& sqlState);
    /** The T-SQL text sent for sql: each money parameter's marker becomes CAST(? AS money).
     *  Throws DatabaseError (Usage) when markers and values differ in number. */
    static QString withMoneyCasts(const QString& sql, const QVariantList& params);

private:
    class Deadline;
    class CommandStatements;

    ResultSet execute(const QString& text, const QVariantList& values, Deadline& deadline,
                      int timeoutSeconds, const QString& original);
    ResultSet readRows(QSqlQuery& query, void* statement, Deadline& deadline);
    FieldType columnType(const QString& typeName, const QSqlField& field) const;
    QVariantList toBound(const QVariantList& values) const;
    DatabaseError statementFailure(const QSqlQuery& query, void* statement, Deadline& deadline,
                                   int timeoutSeconds, const QString& original);
    DatabaseError connectionFailure(const QString& what);
    void requireOpen() const;
    void openConnection(const QString& odbcConnectionString, int loginTimeoutSeconds);

    OdbcDriverOptions m_options;
    std::unique_ptr<OdbcDialect> m_dialect;
    QString m_connectionName;
    QSqlDatabase m_db;
    QString m_odbcDriverName;
    bool m_lost = false;
};

} // namespace fb::db::sqlserver

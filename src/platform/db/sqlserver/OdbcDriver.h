#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/Driver.h"
#include "platform/db/sqlserver/OdbcConnectionString.h"
#include "platform/db/tsql/TsqlTranslator.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlField;
class QSqlQuery;

namespace fb::db::sqlserver {

/** Which database sits behind the ODBC driver. */
enum class OdbcDialect
{
    SqlServer,      ///< the production server: T-SQL as the client writes it
    SqliteForTests, ///< the SQLite ODBC driver: the client's T-SQL goes through the translator
};

struct OdbcDriverOptions
{
    OdbcDialect dialect = OdbcDialect::SqlServer;
    /** Where the installed ODBC drivers are listed; empty means the system's odbcinst.ini. */
    QString odbcinstPath;
    /** The driver used when the settings carry no "ODBC Driver" key; empty: the build's choice. */
    std::optional<QString> defaultOdbcDriver;
    /** Sent as written right after connecting (the SQLite dialect attaches "agr" this way). */
    QStringList startupStatements;
};

/**
 * SQL Server through Qt's QODBC driver and Microsoft's or FreeTDS's ODBC driver.
 *
 * Statements are prepared and their "?" parameters bound in order. Numbers arrive as decimal
 * text (QSql::HighPrecision), so money and decimal(,4) columns become fb::Money exactly. A
 * money parameter is sent as its decimal text inside CAST(? AS money), which the server
 * converts exactly whatever the context (a bare text parameter would lose to int in "? * 2").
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
    explicit OdbcDriver(OdbcDriverOptions options = {});
    ~OdbcDriver() override;

    QString name() const override;
    /**
     * SqlServer: settings are the client's OLE DB style keys (OdbcConnectionString maps them).
     * SqliteForTests: settings are the ODBC connection string itself ("Driver={SQLite3};
     * Database=..."); credentials are not used.
     */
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

    OdbcDialect dialect() const { return m_options.dialect; }
    /** The ODBC driver of the open connection ("ODBC Driver 18 for SQL Server", "FreeTDS"). */
    QString odbcDriverName() const { return m_odbcDriverName; }
    /** SQLite dialect: re-reads which columns hold date-times, after the schema changed. */
    void refreshSchema();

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

    ResultSet execute(const QString& text, const QVariantList& values, Deadline& deadline,
                      int timeoutSeconds, const QString& original);
    ResultSet readRows(QSqlQuery& query, void* statement, Deadline& deadline);
    ResultSet runSqlite(const QString& sql, const QVariantList& params, Deadline& deadline,
                        int timeoutSeconds);
    FieldType columnType(const QString& typeName, const QSqlField& field) const;
    QVariant toBound(const QVariant& value) const;
    QVariantList toBound(const QVariantList& values) const;
    DatabaseError statementFailure(const QSqlQuery& query, void* statement, Deadline& deadline,
                                   int timeoutSeconds, const QString& original);
    DatabaseError connectionFailure(const QString& what);
    void requireOpen() const;
    void openConnection(const QString& odbcConnectionString, int loginTimeoutSeconds);
    TableInfo sqliteTableInfo(const QString& table);
    TableInfo sqlServerTableInfo(const QString& table);

    OdbcDriverOptions m_options;
    QString m_connectionName;
    QSqlDatabase m_db;
    QString m_odbcDriverName;
    bool m_lost = false;
    std::optional<tsql::TsqlTranslator> m_translator;
};

} // namespace fb::db::sqlserver

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QSqlDatabase;
class QSqlQuery;

namespace fb::db::sqlserver {

/** One diagnostic record of an ODBC handle. */
struct OdbcDiagnostic
{
    QString sqlState; ///< five characters: "08S01", "HYT00", "42S02"
    QString message;  ///< as the driver wrote it, vendor tags included
    int nativeError = 0;
};

/**
 * The few ODBC calls Qt's QODBC driver does not make for us: cancelling a running statement
 * from another thread, a per-statement query time-out, the SQLSTATE of a failure and a
 * column's type name. They are resolved at run time from the driver manager QODBC itself has
 * loaded, so that the handles it gives out belong to the same manager.
 */
class OdbcApi
{
public:
    enum class HandleKind
    {
        Connection,
        Statement,
    };

    static const OdbcApi& instance();

    bool available() const { return m_available; }
    QString loadError() const { return m_loadError; }

    /** Safe to call from any thread while another thread runs the statement. */
    bool cancel(void* statement) const;
    bool setQueryTimeout(void* statement, int seconds) const;
    QList<OdbcDiagnostic> diagnostics(HandleKind kind, void* handle) const;
    /** SQL_DESC_TYPE_NAME of a result column, 0-based; empty when the driver gives none. */
    QString columnTypeName(void* statement, int column) const;

    /** The SQLHSTMT behind a query QODBC has prepared; nullptr when there is none. */
    static void* statementHandle(const QSqlQuery& query);
    /** The SQLHDBC behind an open QODBC connection; nullptr when there is none. */
    static void* connectionHandle(const QSqlDatabase& database);

    /**
     * A driver's message without its vendor tags: "[Microsoft][ODBC Driver 18 for SQL
     * Server][SQL Server]Invalid object name 'x'." becomes "Invalid object name 'x'.".
     */
    static QString withoutVendorTags(const QString& message);

private:
    OdbcApi();

    bool m_available = false;
    QString m_loadError;
    QFunctionPointer m_cancel = nullptr;
    QFunctionPointer m_setStmtAttr = nullptr;
    QFunctionPointer m_getDiagRec = nullptr;
    QFunctionPointer m_colAttribute = nullptr;
};

} // namespace fb::db::sqlserver

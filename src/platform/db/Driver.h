#pragma once

#include "platform/db/FieldType.h"
#include "platform/rtl/Money.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace fb::db {

class ConnectionString;

struct Credentials
{
    QString userName;
    QString password;
};

struct ColumnInfo
{
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0; ///< characters for text columns, 0 when unknown
};

/** The rows one command returned; columns empty when it returned none. */
struct ResultSet
{
    QList<ColumnInfo> columns;
    QList<QVariantList> rows;
    int columnIndex(const QString& name) const; ///< first match ignoring case, -1 when absent
};

/** What the client needs to know of a base table to post rows to it. */
struct TableInfo
{
    QString name; ///< as the client wrote it ("agr.Paddock")
    QList<ColumnInfo> columns;
    QString identityColumn;                      ///< empty when the table has none
    bool hasColumn(const QString& column) const; ///< ignoring case
};

/** What one request to the database was for; on a remote server each is a round trip. */
enum class RoundTrip
{
    Login,     ///< opening: attaching, checking the file, the login itself
    Statement, ///< one command text sent (its rows come back with it)
    Fetch,     ///< a result read by a request of its own
    Metadata,  ///< a look-up of a table's columns or of the schema
};

/**
 * Sees every request a driver sends, before it goes: measuring uses it to count them, and to
 * wait a fixed delay in each, as a slow link would.
 */
class RoundTripObserver
{
public:
    virtual ~RoundTripObserver() = default;
    virtual void roundTrip(RoundTrip kind) = 0;
};

/**
 * One kind of database behind a Connection. Statements arrive in the client's SQL dialect
 * (T-SQL) with "?" placeholders; parameter values are QVariant holding int, qint64, double,
 * fb::Money, QDateTime, QDate, QString, bool or null. Every failure is a DatabaseError.
 */
class Driver
{
public:
    virtual ~Driver() = default;

    virtual QString name() const = 0;
    virtual void open(const ConnectionString& settings, const Credentials& credentials) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    /** Runs one command text (a batch may hold several statements); rows of the last SELECT. */
    virtual ResultSet run(const QString& sql, const QVariantList& params, int timeoutSeconds) = 0;
    /** Runs one INSERT and returns the identity it generated, read in the same batch. */
    virtual qint64 insert(const QString& sql, const QVariantList& params, int timeoutSeconds) = 0;
    virtual TableInfo tableInfo(const QString& table) = 0;
    /** Whether a money column keeps this amount exactly (a store may hold money as a float). */
    virtual bool holdsMoneyExactly(const fb::Money& amount) const
    {
        (void)amount;
        return true;
    }

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    /** Replaces the observer of this driver's requests; null removes it. */
    void setRoundTripObserver(std::shared_ptr<RoundTripObserver> observer)
    {
        m_roundTrips = std::move(observer);
    }

protected:
    /** A driver calls this before each request it sends to the database. */
    void roundTrip(RoundTrip kind) const
    {
        if (m_roundTrips)
            m_roundTrips->roundTrip(kind);
    }

private:
    std::shared_ptr<RoundTripObserver> m_roundTrips;
};

} // namespace fb::db

#pragma once

#include "platform/db/FieldType.h"
#include "platform/rtl/Money.h"

#include <QList>
#include <QString>
#include <QVariant>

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
};

} // namespace fb::db

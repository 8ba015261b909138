#pragma once

#include "platform/db/Driver.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>

namespace fb::db {

class Connection;

/** What a deletion record says of its delete: where, what, when and who. */
struct DeletionHeader
{
    QString database; ///< the database the rows came from, as DeletionRecord::databaseOf names it
    QString level;    ///< the kind of record deleted ("Farm", "Expense")
    QString name;     ///< the record's own name as the user saw it
    QDateTime when;
    QString by;
};

/** A column of a table that names a row of another table, which must be there first. */
struct ParentLink
{
    QString table;       ///< "agr.Crop"
    QString column;      ///< "PaddockId"
    QString parentTable; ///< "agr.Paddock"
    QString parentKey;   ///< "PaddockId"
};

/** The rows of one table that a delete removes, every column. */
struct KeptRows
{
    QString table; ///< as the statements name it ("agr.Expenses")
    QList<ColumnInfo> columns;
    QList<QVariantList> rows;
};

/**
 * The rows a delete will remove, kept in a file so that they can be put back whole. Each DELETE
 * statement of the delete is captured before it is sent: the same FROM and WHERE read as a
 * SELECT of every column of the table it deletes from. The file is written (and synced) before
 * the first DELETE goes; a delete that fails or is rolled back discards it. Tables are held in
 * the order of their statements, children before parents, so a restore goes the other way.
 */
class DeletionRecord
{
public:
    /** A record to be written into folder; its file name follows header.when. */
    DeletionRecord(QString folder, DeletionHeader header);
    /** Removes the file unless keep() was called. */
    ~DeletionRecord();
    DeletionRecord(const DeletionRecord&) = delete;
    DeletionRecord& operator=(const DeletionRecord&) = delete;

    /**
     * Reads the rows a DELETE statement will remove. Forms: "DELETE FROM t WHERE ..." and the
     * join delete "DELETE t FROM t, u WHERE ..." (read by the identity key of t). Another form
     * raises DatabaseError, so nothing is deleted that could not be kept.
     */
    void capture(Connection& connection, const QString& deleteStatement,
                 const QVariantList& params = {});
    /**
     * Reads the rows of link.table that hang off the rows of link.parentTable kept so far, for a
     * table the delete clears after its own statements. They are kept before their parents, so
     * that a restore puts them back after them.
     */
    void captureBeside(Connection& connection, const ParentLink& link);
    /** Writes the file as it stands, flushed to the disk; a DatabaseError when it cannot. */
    void write();
    /** The delete went through: the file stays. */
    void keep() { m_kept = true; }

    const DeletionHeader& header() const { return m_header; }
    const QList<KeptRows>& tables() const { return m_tables; }
    int rowCount() const;
    /** The file written, empty before write(). */
    QString path() const { return m_path; }

    /** The capture SELECT of a DELETE statement; identityOf gives a table's identity column. */
    static QString captureStatement(const QString& deleteStatement,
                                    const std::function<QString(const QString&)>& identityOf);

    /** The text of a record, and back; fromJson raises DatabaseError on a damaged record. */
    static QByteArray toJson(const DeletionHeader& header, const QList<KeptRows>& tables);
    static void fromJson(const QByteArray& json, DeletionHeader& header, QList<KeptRows>& tables);

private:
    QString m_folder;
    DeletionHeader m_header;
    QList<KeptRows> m_tables;
    QSet<QString> m_captured; ///< statement texts already read, so a repeat adds nothing
    QString m_path;
    bool m_kept = false;
};

} // namespace fb::db

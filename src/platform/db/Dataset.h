#pragma once

#include "platform/db/Driver.h"
#include "platform/db/Field.h"
#include "platform/db/Parameter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fb::db {

class Connection;
class DeletionRecord;
class RowFilter;

/**
 * A client-side cached result of one command text with positional parameters (written ":Name").
 *
 * States: inactive (closed), browse, edit, insert. Append and Insert post a pending edit first,
 * then run the new-record rule. Post runs the before-post rule (which may throw Abort: the row
 * keeps its state and values and nothing is written), writes the row to the base table (the
 * first table of the FROM clause unless set), reads back a new identity, then runs the
 * after-post rule. A dataset with declared fields exposes only those (and its calculated
 * fields); one without exposes the columns the query returns, the first of a repeated name.
 */
class Dataset : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert,
        CalcFields,
    };
    using Rule = std::function<void(Dataset&)>;

    static constexpr int DefaultCommandTimeout = 30;

    Dataset(Connection* connection, const QString& name, QObject* parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }
    Connection* connection() const { return m_connection; }
    /** Called by a connection that is being destroyed; the dataset is closed by then. */
    void releaseConnection() { m_connection = nullptr; }

    QString commandText() const { return m_commandText; }
    /** Replaces the text; the parameter list follows its ":Name" markers. */
    void setCommandText(const QString& text);
    /** The lines joined with CR LF, as a multi-line command text is stored. */
    void setCommandLines(const QStringList& lines);
    Parameters& parameters() { return m_params; }
    const Parameters& parameters() const { return m_params; }
    /** Shorthand for parameters().byName(name).value = value. */
    void setParameter(const QString& name, const QVariant& value);

    /** Bounds opening (and requery); posts and deletes run under the connection's time-out. */
    int commandTimeout() const { return m_timeout; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }

    QString baseTable() const;
    void setBaseTable(const QString& table) { m_baseTable = table; }
    /** Rows are written only through the key; a read-only dataset refuses edits. */
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    /**
     * Post and delete as units: writing the row and the after-post rule (or the before-delete
     * rule and the delete) run in one transaction of the connection, unless one is already in
     * progress. When any of it fails, the transaction is rolled back and the row is again as it
     * was before the post (state and values as typed) or stays in place; the error goes on.
     */
    void setWritesInTransaction(bool on) { m_writesInTransaction = on; }
    bool writesInTransaction() const { return m_writesInTransaction; }

    // Fields. Declare them before the first open.
    Field* addField(const QString& name, FieldType type, int size = 0);
    Field* addCalculatedField(const QString& name, FieldType type);
    /** DatabaseError when there is no such field. */
    Field* fieldByName(const QString& name) const;
    Field* findField(const QString& name) const;
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields[std::size_t(index)].get(); }
    bool hasDeclaredFields() const { return m_declared; }

    void open();
    void close();
    /** Close and open again with the same text and parameters. */
    void requery();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // Navigation over the visible (filtered, sorted) rows.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    /** 0-based position of the current row among the visible ones; -1 when empty. */
    int currentIndex() const { return m_current; }
    /** Moves to a row, posting a modified one first and dropping an untouched new one. */
    void setCurrentIndex(int index);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    /** Moves to the first visible row whose field equals the value; false leaves it in place. */
    bool locate(const QString& fieldName, const QVariant& value, bool ignoreCase = true);

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    /** True when the row in edit or insert state has a changed field. */
    bool isModified() const;
    /** Posts a modified row; cancels an unmodified new one. */
    void checkBrowseMode();

    /**
     * Controls that hold typed text not yet in the fields (a grid's cell editor) register a
     * link; post and checkBrowseMode run the links first, so that the text is part of the row.
     * A link may throw (Abort when it refuses what was typed).
     */
    int addUpdateLink(std::function<void()> update);
    void removeUpdateLink(int id);
    void updateRecord();

    // Client-side filter ("ExpCatId = 3 and BusId = 7") and sort ("ExpCatId ASC, ExpDate ASC").
    // A filter may also name a column the query returns that no declared field shows, as a
    // recordset's filter sees every column of the result.
    /** DatabaseError on a filter text that does not parse or names no field or column. */
    void setFilter(const QString& text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    void setSort(const QString& text);
    QString sort() const { return m_sortText; }

    /** Value of a field on a visible row, for views over the dataset. */
    QVariant valueAt(int row, int fieldIndex) const;

    /**
     * Runs before a browsed row goes into edit state; it may throw Abort, and the row stays
     * as it was, in browse state.
     */
    Rule beforeEdit;
    Rule beforePost;
    /** Runs when writing a row fails, before the error goes on to the caller. */
    Rule onPostError;
    Rule afterPost;
    /**
     * With writesInTransaction: runs once the post went through as a unit (its transaction
     * committed, when the post began one).
     */
    Rule afterPostCommit;
    Rule beforeDelete;
    Rule afterDelete;
    Rule onNewRecord;
    Rule onCalcFields;
    /**
     * Before a stored row is deleted: the deletion record that is to keep it, with whatever
     * the before-delete rule will remove beside it already captured; null keeps nothing. The
     * dataset captures the row itself and writes the record before anything is deleted, and
     * discards it when the delete fails. Not one of the rules clearRules removes.
     */
    std::function<std::unique_ptr<DeletionRecord>(Dataset&)> recordDeletion;
    /** Removes every rule above (their owner goes). */
    void clearRules();

Q_SIGNALS:
    void stateChanged();
    void currentChanged();
    /** Rows came, went or moved: opened, closed, filtered, sorted, appended, deleted. */
    void rowsReset();
    void rowChanged(int row);
    void fieldChanged(fb::db::Field* field);

protected:
    /** The text sent to open the dataset; a table object builds it from its table name. */
    virtual QString openText() const { return m_commandText; }

private:
    friend class Field;
    struct Row
    {
        QVariantList values;        ///< by field index
        QVariantList hidden;        ///< result columns without a declared field, for filters
        QVariantList original;      ///< values as read, for the key of an update
        std::vector<bool> assigned; ///< written since the row was read or created
        bool pending = false;       ///< appended or inserted, not yet posted

        static std::vector<bool> noneAssigned(int count)
        {
            return std::vector<bool>(std::size_t(count), false);
        }
    };

    Row* currentRow();
    const Row* currentRow() const;
    QVariant fieldValue(const Field& field) const;
    void setFieldValue(Field& field, const QVariant& value);
    void calculate(Row& row);
    void setState(State state);
    void rebuildView();
    /** After the filter changed: the rows it passes, from the first, as a new set. */
    void showFilteredView();
    void moveTo(int index);
    /** Posts or drops a pending row before a move; true when a new row is pending again. */
    bool leaveForNavigation();
    void addNewRow(bool atEnd);
    void writeRow(Row& row, bool inserting);
    /** The write and the after-post rule of a post made as a unit. */
    void postAsUnit(Row& row, bool inserting);
    void deleteRow(Row& row);
    /** The statement that deletes a stored row by its key, and the key's value. */
    std::pair<QString, QVariant> deleteStatement(const Row& row);
    void removeRow(Row* row);
    const TableInfo& baseTableInfo();
    Field* keyField();
    void requireActive() const;
    void requireModifiable() const;
    void buildFields(const ResultSet& result);
    void mapDeclaredFields(const ResultSet& result);
    void fieldsFromColumns(const ResultSet& result);
    void readRows(const ResultSet& result);
    /** A field's or hidden column's value on a row; DatabaseError when there is neither. */
    QVariant filterValue(const Row& row, const QString& name) const;
    bool hasHiddenColumn(const QString& name) const;

    Connection* m_connection;
    QString m_commandText;
    Parameters m_params;
    int m_timeout = DefaultCommandTimeout;
    QString m_baseTable;
    bool m_readOnly = false;
    bool m_writesInTransaction = false;
    bool m_declared = false;
    std::vector<std::unique_ptr<Field>> m_fields;
    QList<int> m_columnOfField; ///< result column per field, -1 for calculated ones
    QStringList m_hiddenNames;  ///< result columns no declared field shows
    QList<int> m_hiddenColumns; ///< their result column indexes
    std::vector<std::unique_ptr<Row>> m_rows;
    QList<Row*> m_view; ///< visible rows, filtered and sorted
    Row* m_calcRow = nullptr;
    bool m_modified = false;
    bool m_inNewRecordRule = false;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<RowFilter> m_filter;
    QString m_sortText;
    TableInfo m_tableInfo;
    bool m_tableInfoRead = false;
    std::vector<std::pair<int, std::function<void()>>> m_updateLinks;
    int m_nextUpdateLink = 1;
};

} // namespace fb::db

/*
 * Writes the current row of a Dataset back to its base table and deletes rows from it. post checks
 * required fields and runs beforePost. writeRow then builds an INSERT of the assigned columns, or
 * an UPDATE of the changed ones keyed by the identity column, and after it the row's original
 * values are taken from its current ones. When m_writesInTransaction is set, postAsUnit runs the
 * write and afterPost as one transaction and restores the row if any part throws. deleteRecord can
 * have a DeletionRecord capture and write the rows first, then deletes by key and removes the row.
 */
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/DeletionRecord.h"

#include <algorithm>
#include <optional>

// Writing to the base table: posting a row, and deleting one. The writes run under the
// connection's command time-out; the dataset's own bounds its opening only.

namespace fb::db {

const TableInfo& Dataset::baseTableInfo()
{
    // Table info is read from the connection once and cached; later calls return the cache.
    if (!m_tableInfoRead) {
        const QString table = baseTable();
        if (table.isEmpty())
            throw DatabaseError(QStringLiteral("%1: no base table to write to").arg(objectName()),
                                DatabaseError::Kind::Usage);
        m_tableInfo = m_connection->tableInfo(table);
        // The name is taken from baseTable, and the statements below use it as given.
        m_tableInfo.name = table;
        m_tableInfoRead = true;
    }
    return m_tableInfo;
}

Field* Dataset::keyField()
{
    const TableInfo& info = baseTableInfo();
    // The key is the table's identity column, and only when a stored field of that name exists;
    // without one, updates and deletes throw.
    if (!info.identityColumn.isEmpty()) {
        if (Field* f = findField(info.identityColumn); f && !f->isCalculated())
            return f;
    }
    return nullptr;
}

void Dataset::writeRow(Row& row, bool inserting)
{
    const TableInfo& info = baseTableInfo();
    Field* key = keyField();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = field(i);
        // Calculated fields, the key, AutoInc fields and fields with no column in the table are
        // never written.
        if (f->isCalculated() || f == key || f->dataType() == FieldType::AutoInc ||
            !info.hasColumn(f->fieldName()))
            continue;
        const QVariant& v = row.values[i];
        // An insert sends the fields set since the row was opened; an update sends those differing
        // from the values last read or written.
        const bool changed = inserting ? row.assigned[std::size_t(i)] : v != row.original[i];
        if (!changed)
            continue;
        columns.append(f->fieldName());
        values.append(v);
    }
    if (inserting) {
        QString sql;
        if (columns.isEmpty()) {
            // With nothing assigned the insert takes the table's defaults.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(info.name);
        } else {
            // One mark per column; e.g. columns A and B give "INSERT INTO T (A, B) VALUES (?, ?)".
            QStringList marks(columns.size(), QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(info.name, columns.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
        }
        const qint64 identity = m_connection->insert(sql, values);
        // The identity the insert returns is stored in the key field, converted to its type.
        if (key)
            row.values[key->m_index] = key->convert(identity);
        return;
    }
    // An update with no changed column sends nothing.
    if (columns.isEmpty())
        return;
    // The row is addressed by its key as originally read, and a null key cannot address it.
    if (!key || row.original[key->m_index].isNull())
        throw DatabaseError(QStringLiteral("%1: the row cannot be written back: %2 has no key "
                                           "among the dataset's fields")
                                .arg(objectName(), info.name),
                            DatabaseError::Kind::Usage);
    QStringList sets;
    for (const QString& c : columns)
        sets.append(c + QStringLiteral(" = ?"));
    // The key goes last, matching the WHERE mark after the SET marks.
    values.append(row.original[key->m_index]);
    m_connection->run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                          .arg(info.name, sets.join(QStringLiteral(", ")), key->fieldName()),
                      values);
}

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        return;
    // Editing is checked again because updateRecord can end it.
    updateRecord();
    if (!isEditing())
        return;
    Row* row = currentRow();
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = field(i);
        // Required stored fields must be non-null; calculated fields are exempt.
        if (f->isRequired() && !f->isCalculated() && row->values[i].isNull())
            throw DatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()),
                DatabaseError::Kind::Usage);
    }
    if (beforePost)
        beforePost(*this); // may throw Abort: the row stays as it is
    // Read before the write, since the state changes to Browse afterwards.
    const bool inserting = m_state == State::Insert;
    if (m_writesInTransaction) {
        postAsUnit(*row, inserting);
        return;
    }
    try {
        writeRow(*row, inserting);
    } catch (...) {
        if (onPostError)
            onPostError(*this);
        throw;
    }
    row->pending = false;
    // Taking the original values from the current ones makes the next update send only later
    // changes.
    row->original = row->values;
    std::fill(row->assigned.begin(), row->assigned.end(), false);
    m_modified = false;
    setState(State::Browse);
    Q_EMIT rowChanged(m_current);
    if (afterPost)
        afterPost(*this);
}

void Dataset::postAsUnit(Row& row, bool inserting)
{
    // What the row was before the write, to return to when the unit fails.
    const Row before = {row.values, row.hidden, row.original, row.assigned, row.pending};
    const bool wasModified = m_modified;
    const State wasState = m_state;
    // A transaction is started only when none is open; inside an outer one the write joins it and
    // nothing here commits.
    std::optional<TransactionGuard> transaction;
    if (!m_connection->inTransaction())
        transaction.emplace(*m_connection);
    try {
        writeRow(row, inserting);
        row.pending = false;
        row.original = row.values;
        std::fill(row.assigned.begin(), row.assigned.end(), false);
        m_modified = false;
        setState(State::Browse);
        Q_EMIT rowChanged(m_current);
        if (afterPost)
            afterPost(*this);
        // afterPost runs before the commit, so an error from it rolls the write back too.
        if (transaction)
            transaction->commit();
    } catch (...) {
        // Destroying an uncommitted guard rolls back; the row's values, original, assigned and
        // pending are then put back.
        transaction.reset(); // rolls back
        row.values = before.values;
        row.original = before.original;
        row.assigned = before.assigned;
        row.pending = before.pending;
        m_modified = wasModified;
        // The row is found again by pointer, since afterPost may have moved the position.
        const int at = int(m_view.indexOf(&row));
        if (at >= 0)
            m_current = at;
        setState(wasState);
        // Recomputes calculated fields from the restored values.
        calculate(row);
        Q_EMIT currentChanged();
        Q_EMIT rowChanged(m_current);
        if (onPostError)
            onPostError(*this);
        throw;
    }
    // Runs only when the whole unit succeeded, after any commit, so its errors roll nothing back.
    if (afterPostCommit)
        afterPostCommit(*this);
}

std::pair<QString, QVariant> Dataset::deleteStatement(const Row& row)
{
    Field* key = keyField();
    // As for updates, deleting needs a key field and a non-null original key value.
    if (!key || row.original[key->m_index].isNull())
        throw DatabaseError(QStringLiteral("%1: the row cannot be deleted: %2 has no key among "
                                           "the dataset's fields")
                                .arg(objectName(), baseTableInfo().name),
                            DatabaseError::Kind::Usage);
    return {
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(baseTableInfo().name, key->fieldName()),
        row.original[key->m_index]};
}

void Dataset::deleteRow(Row& row)
{
    const auto [text, key] = deleteStatement(row);
    m_connection->run(text, {key});
}

void Dataset::deleteRecord()
{
    requireModifiable();
    // A row being inserted is not in the table yet, so deleting it only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_view.isEmpty())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset")
                                .arg(objectName()),
                            DatabaseError::Kind::Usage);
    // An edit in progress is cancelled first, so the row deleted is the one as read.
    if (m_state == State::Edit)
        cancel();
    Row* row = nullptr;
    {
        std::optional<TransactionGuard> transaction;
        // The transaction also covers writing the deletion record.
        if (m_writesInTransaction && !m_connection->inTransaction())
            transaction.emplace(*m_connection);
        std::unique_ptr<DeletionRecord> record = recordDeletion ? recordDeletion(*this) : nullptr;
        // The rows are captured and written to disk before the delete runs; if writing fails it
        // throws and nothing is deleted.
        if (record) {
            const auto [text, key] = deleteStatement(*currentRow());
            record->capture(*m_connection, text, {key});
            record->write();
        }
        if (beforeDelete)
            beforeDelete(*this);
        // The current row is read again after beforeDelete, so the row deleted is the one current
        // at that point.
        row = currentRow();
        deleteRow(*row);
        if (transaction)
            transaction->commit();
        // keep is reached only after the commit; a record never kept has its file removed by its
        // destructor.
        if (record)
            record->keep();
    }
    const int at = m_current;
    removeRow(row);
    // Stays at the same position, or moves to the new last row; e.g. deleting index 4 of five rows
    // leaves four and position 3.
    m_current = m_view.isEmpty() ? -1 : std::min(at, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.isEmpty();
    Q_EMIT rowsReset();
    Q_EMIT currentChanged();
    if (afterDelete)
        afterDelete(*this);
}

} // namespace fb::db

/*
 * Puts kept rows back into their tables. restoreDeletion walks the record's tables from last to
 * first inside one TransactionGuard, and restoreTable first checks every row of a table against
 * the database, then inserts them all. A row is refused with RestoreRefused when its identity
 * value is taken, when an id-less row matches an existing row on its non-null columns, or when a
 * linked parent row is missing. Inserts write every kept column, identity included, between SET
 * IDENTITY_INSERT ON and OFF.
 */
#include "platform/db/DeletionRestore.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

namespace fb::db {

namespace {

// Compares names ignoring case, so "agr.crop" matches "agr.Crop". It is used for column names as
// well as tables.
bool sameTable(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when at least one row of the table meets the condition. The where text is spliced in as it
// is, and params are bound to its "?" marks.
bool exists(Connection& connection, const QString& table, const QString& where,
            const QVariantList& params)
{
    return !connection.run(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, where), params)
                .rows.isEmpty();
}

/** The table's name for messages, without the schema: "Crop". */
QString shortName(const QString& table)
{
    // A name without a dot comes back whole, since section(-1) then yields all of the text.
    return table.section(u'.', -1);
}

void restoreTable(Connection& connection, const KeptRows& kept, const QList<ParentLink>& links)
{
    // The identity column comes from the live table, not from the record. key stays -1 when the
    // table has none or when no kept column carries that name.
    const QString identity = connection.tableInfo(kept.table).identityColumn;
    int key = -1;
    QStringList names;
    QStringList marks;
    for (qsizetype i = 0; i < kept.columns.size(); ++i) {
        names << kept.columns[i].name;
        marks << QStringLiteral("?");
        if (!identity.isEmpty() && sameTable(kept.columns[i].name, identity))
            key = int(i);
    }
    // Every row of this table is checked before any is inserted, so a refusal throws out of
    // restoreDeletion before commit() is reached.
    for (const QVariantList& row : kept.rows) {
        if (key >= 0) {
            if (exists(connection, kept.table, identity + QStringLiteral(" = ?"), {row[key]}))
                throw RestoreRefused(QStringLiteral("%1 %2 is in use again.")
                                         .arg(shortName(kept.table), row[key].toString()));
        } else {
            // Without an id the row is its own key: it must not be there already.
            QStringList same;
            QVariantList values;
            // Null columns are left out of the match, because "= ?" never matches a null; a row
            // that is all null is not checked at all. For example, a row (5, null, 'Wheat') is
            // matched on the first and third columns with 5 and 'Wheat'.
            for (qsizetype i = 0; i < kept.columns.size(); ++i) {
                if (row[i].isNull())
                    continue;
                same << kept.columns[i].name + QStringLiteral(" = ?");
                values << row[i];
            }
            if (!same.isEmpty() &&
                exists(connection, kept.table, same.join(QStringLiteral(" AND ")), values))
                throw RestoreRefused(
                    QStringLiteral("%1: the same row is there again.").arg(shortName(kept.table)));
        }
        // Only links whose table is this table apply, and only linked columns that hold a value
        // must find their parent by parentKey. Parent tables come later in the record and so were
        // restored earlier in the reverse walk.
        for (const ParentLink& link : links) {
            if (!sameTable(link.table, kept.table))
                continue;
            for (qsizetype i = 0; i < kept.columns.size(); ++i) {
                if (!sameTable(kept.columns[i].name, link.column) || row[i].isNull())
                    continue;
                if (!exists(connection, link.parentTable, link.parentKey + QStringLiteral(" = ?"),
                            {row[i]}))
                    throw RestoreRefused(
                        QStringLiteral("%1 %2 belongs to %3 %4, which is gone.")
                            .arg(shortName(kept.table),
                                 key >= 0 ? row[key].toString() : QStringLiteral("row"),
                                 shortName(link.parentTable), row[i].toString()));
            }
        }
    }
    // Explicit identity values are accepted only while IDENTITY_INSERT is on, so the rows get
    // their old ids back. It is turned off again after the last insert.
    if (!identity.isEmpty())
        connection.execute(QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(kept.table));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(kept.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // run is used rather than Driver::insert, because every id is supplied from the kept row.
    for (const QVariantList& row : kept.rows)
        connection.run(insert, row);
    if (!identity.isEmpty())
        connection.execute(QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(kept.table));
}

} // namespace

// what() carries the reason as a std::string, while reason() returns the QString as it was given.
RestoreRefused::RestoreRefused(const QString& reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{}

// Tables are walked from last to first because the record holds children before parents. commit()
// is reached only when no table threw.
void restoreDeletion(Connection& connection, const QList<KeptRows>& tables,
                     const QList<ParentLink>& links)
{
    TransactionGuard transaction(connection);
    for (auto t = tables.crbegin(); t != tables.crend(); ++t)
        restoreTable(connection, *t, links);
    transaction.commit();
}

} // namespace fb::db

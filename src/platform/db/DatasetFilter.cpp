/*
 * Turns m_rows into m_view, the list of row pointers that navigation and recordCount use. With
 * filtering on, rows that fail the filter are left out, and the rest are then ordered by the sort
 * text. setFilter, setFiltered and setSort store their setting. On an active dataset they also
 * rebuild the view and return to the first row. Filter expressions read values through
 * filterValue, which reaches hidden columns as well as fields.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/RowFilter.h"

#include <algorithm>

// The visible rows: the client-side filter and sort over the rows that were read.

namespace fb::db {

void Dataset::rebuildView()
{
    m_view.clear();
    // Gives each row its own name-to-value function for the filter to call.
    const auto lookup = [this](Row* row) {
        return [this, row](const QString& name) { return filterValue(*row, name); };
    };
    for (auto& row : m_rows) {
        if (m_filtered && m_filter && !m_filter->matches(lookup(row.get())))
            continue;
        m_view.append(row.get());
    }
    // With no sort text the view keeps the order of m_rows.
    if (m_sortText.trimmed().isEmpty())
        return;
    struct Key
    {
        int field;
        bool descending;
    };
    QList<Key> keys;
    // Parts are comma-separated, each a field name with optional ASC or DESC; e.g. "[Name] DESC,
    // ID" gives Name descending then ID ascending, with brackets stripped and an unknown name
    // thrown by fieldByName.
    for (const QString& part : m_sortText.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        Key key{fieldByName(words.value(0).remove(u'[').remove(u']'))->m_index, false};
        if (words.size() > 1) {
            if (words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                key.descending = true;
            else if (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                throw DatabaseError(
                    QStringLiteral("%1: invalid sort \"%2\"").arg(objectName(), m_sortText),
                    DatabaseError::Kind::Usage);
        }
        keys.append(key);
    }
    // Keys are tried in order until one differs; stable_sort keeps rows that tie on every key in
    // their m_rows order.
    std::stable_sort(m_view.begin(), m_view.end(), [&keys](const Row* a, const Row* b) {
        for (const Key& k : keys) {
            const int c = compareValues(a->values[k.field], b->values[k.field]);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void Dataset::setFilter(const QString& text)
{
    std::unique_ptr<RowFilter> filter;
    if (!text.trimmed().isEmpty())
        filter = std::make_unique<RowFilter>(text);
    // On an active dataset every name in the filter is checked before anything is stored, so an
    // unknown name throws and the old filter stays.
    if (filter && isActive()) {
        for (const QString& name : filter->fieldNames()) {
            if (!hasHiddenColumn(name))
                fieldByName(name);
        }
    }
    // A blank text leaves m_filter null, and rebuildView then lets every row through.
    m_filterText = text;
    m_filter = std::move(filter);
    if (isActive() && m_filtered)
        showFilteredView();
}

QVariant Dataset::filterValue(const Row& row, const QString& name) const
{
    // Fields are tried before hidden columns; a hidden value is taken from Row::hidden at the
    // position of its name in m_hiddenNames.
    if (const Field* f = findField(name))
        return row.values[f->m_index];
    for (int i = 0; i < m_hiddenNames.size(); ++i) {
        if (m_hiddenNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return row.hidden.value(i);
    }
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name),
                        DatabaseError::Kind::Usage);
}

bool Dataset::hasHiddenColumn(const QString& name) const
{
    return std::any_of(m_hiddenNames.begin(), m_hiddenNames.end(), [&name](const QString& h) {
        return h.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Dataset::showFilteredView()
{
    checkBrowseMode();
    rebuildView();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
    Q_EMIT rowsReset();
    Q_EMIT currentChanged();
}

void Dataset::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (isActive())
        showFilteredView();
}

void Dataset::setSort(const QString& text)
{
    m_sortText = text;
    // Unlike a filter change, the flags are left as moveTo(0) sets them.
    if (isActive()) {
        checkBrowseMode();
        rebuildView();
        moveTo(0);
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
    }
}

} // namespace fb::db

#include "platform/db/Dataset.h"

#include <algorithm>

// New rows, edit state, and leaving it by cancelling; writing the row is DatasetPosting.cpp.

namespace fb::db {

void Dataset::addNewRow(bool atEnd)
{
    requireModifiable();
    checkBrowseMode();
    // A rule of the post may have begun a new row: that is the new row. Another in front of it
    // would leave it on show, neither new nor stored.
    if (isEditing())
        return;
    auto row = std::make_unique<Row>();
    row->values = QVariantList(fieldCount());
    row->original = row->values;
    row->assigned = Row::noneAssigned(fieldCount());
    row->pending = true;
    Row* raw = row.get();
    m_rows.push_back(std::move(row));
    const int at = atEnd || m_current < 0 ? int(m_view.size()) : m_current;
    m_view.insert(at, raw);
    m_current = at;
    m_bof = m_eof = false;
    m_state = State::Insert;
    m_modified = false;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged();
    calculate(*raw);
    if (onNewRecord) {
        m_inNewRecordRule = true;
        try {
            onNewRecord(*this);
        } catch (...) {
            m_inNewRecordRule = false;
            removeRow(raw);
            m_state = State::Browse;
            Q_EMIT rowsReset();
            Q_EMIT stateChanged();
            throw;
        }
        m_inNewRecordRule = false;
    }
    // Defaults from the new-record rule do not count as the user's change.
    m_modified = false;
}

void Dataset::append()
{
    addNewRow(true);
}

void Dataset::insert()
{
    addNewRow(false);
}

void Dataset::edit()
{
    requireModifiable();
    if (isEditing())
        return;
    if (m_view.isEmpty()) {
        append();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this); // may throw Abort: the row stays in browse state
    Row* row = currentRow();
    row->original = row->values;
    std::fill(row->assigned.begin(), row->assigned.end(), false);
    m_modified = false;
    setState(State::Edit);
    calculate(*row);
    Q_EMIT rowChanged(m_current);
}

bool Dataset::isModified() const
{
    return isEditing() && m_modified;
}

int Dataset::addUpdateLink(std::function<void()> update)
{
    const int id = m_nextUpdateLink++;
    m_updateLinks.emplace_back(id, std::move(update));
    return id;
}

void Dataset::removeUpdateLink(int id)
{
    std::erase_if(m_updateLinks, [id](const auto& link) { return link.first == id; });
}

void Dataset::updateRecord()
{
    // A link may remove itself or others while it runs.
    const auto links = m_updateLinks;
    for (const auto& link : links)
        link.second();
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    updateRecord();
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::removeRow(Row* row)
{
    const int at = int(m_view.indexOf(row));
    if (at >= 0)
        m_view.removeAt(at);
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [row](const std::unique_ptr<Row>& r) { return r.get() == row; });
    if (it != m_rows.end())
        m_rows.erase(it);
    if (m_view.isEmpty())
        m_current = -1;
    else if (at >= 0 && m_current >= at)
        m_current = std::clamp(at < m_current ? m_current - 1 : at, 0, int(m_view.size()) - 1);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    Row* row = currentRow();
    if (m_state == State::Insert) {
        const int at = m_current;
        removeRow(row);
        // After an abandoned new row the previous row becomes current, as after an append.
        m_current = m_view.isEmpty() ? -1 : std::clamp(at - 1, 0, int(m_view.size()) - 1);
        if (at == 0 && !m_view.isEmpty())
            m_current = 0;
        m_modified = false;
        setState(State::Browse);
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
        return;
    }
    row->values = row->original;
    std::fill(row->assigned.begin(), row->assigned.end(), false);
    m_modified = false;
    setState(State::Browse);
    calculate(*row);
    Q_EMIT rowChanged(m_current);
}

} // namespace fb::db

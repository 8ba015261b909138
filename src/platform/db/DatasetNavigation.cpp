/*
 * Moves the current position over m_view and keeps m_current, m_bof and m_eof in step. moveTo
 * clamps the index and sets the flags. Every public move first calls leaveForNavigation, which
 * ends any edit, and stays in place if the dataset is still editing afterwards. Positions are view
 * indexes, so they follow the filter and sort.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/RowFilter.h"

#include <algorithm>

namespace fb::db {

int Dataset::recordCount() const
{
    return int(m_view.size());
}

void Dataset::moveTo(int index)
{
    const int count = recordCount();
    const int before = m_current;
    if (count == 0) {
        m_current = -1;
        m_bof = m_eof = true;
    } else {
        // Clamped into the view, with the flags telling whether the request went past an end; e.g.
        // with 5 rows moveTo(7) stays on 4 with eof set and bof clear, and moveTo(-2) stays on 0
        // with bof set.
        m_current = std::clamp(index, 0, count - 1);
        m_bof = index <= 0;
        m_eof = index >= count;
        if (index >= count)
            m_bof = false;
    }
    // currentChanged fires only when the index changes, not when only the flags do.
    if (before != m_current)
        Q_EMIT currentChanged();
}

bool Dataset::leaveForNavigation()
{
    checkBrowseMode();
    // A rule of the post may have opened a new row: the dataset stays on it.
    return isEditing();
}

void Dataset::setCurrentIndex(int index)
{
    requireActive();
    if (index == m_current)
        return;
    // The target is taken as a row before leaving, because leaving may move rows; it is found
    // again by pointer, and a row that is gone gives -1, which moveTo clamps to 0.
    Row* target = index >= 0 && index < m_view.size() ? m_view[index] : nullptr;
    if (leaveForNavigation())
        return;
    const int at = target ? int(m_view.indexOf(target)) : index;
    moveTo(at);
    // Cleared after moveTo, so a direct jump never reports an end.
    m_bof = m_eof = false;
}

void Dataset::first()
{
    requireActive();
    if (leaveForNavigation())
        return;
    moveTo(0);
    // first always sets bof, and sets eof only on an empty view.
    m_bof = true;
    m_eof = m_view.isEmpty();
}

void Dataset::last()
{
    requireActive();
    if (leaveForNavigation())
        return;
    moveTo(recordCount() - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

void Dataset::next()
{
    requireActive();
    // At the last row the position stays and eof is set; eof is also set when leaving keeps the
    // dataset editing.
    if (leaveForNavigation() || m_current + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    m_bof = m_eof = false;
}

void Dataset::prior()
{
    requireActive();
    if (leaveForNavigation())
        return;
    // At the first row the position stays and only bof is set.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    m_bof = m_eof = false;
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, bool ignoreCase)
{
    requireActive();
    const Field* f = fieldByName(fieldName);
    const auto find = [&]() -> int {
        for (int i = 0; i < m_view.size(); ++i) {
            const QVariant& v = m_view[i]->values[f->m_index];
            // With ignoreCase the values go through compareValues and must be both null or both
            // non-null; otherwise the value is converted to the field's type and compared exactly.
            if (ignoreCase ? compareValues(v, value) == 0 && v.isNull() == value.isNull()
                           : v == f->convert(value))
                return i;
        }
        return -1;
    };
    // The first search only decides whether to leave at all, so a value that is not found does not
    // end the edit.
    if (find() < 0)
        return false;
    // Leaving drops or stores the pending row, which moves the rows after it: look again.
    if (leaveForNavigation())
        return false;
    const int at = find();
    if (at < 0)
        return false;
    moveTo(at);
    m_bof = m_eof = false;
    return true;
}

} // namespace fb::db

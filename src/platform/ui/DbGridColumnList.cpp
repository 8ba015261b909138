/*
 * Keeps the grid's columns: m_columnStore owns them and m_columnList holds their display order, so
 * reordering moves only pointers. A grid starts with default columns, one per dataset field. The
 * first addColumn drops these for explicit columns, and clearColumns returns to defaults.
 * Structural changes end in columnsReplaced, which reloads the model, applies widths and
 * visibility, picks a visible selected column and syncs the current cell.
 */
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbGridModel.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace fb::ui {

DbGridColumn* DbGrid::addColumn(const QString& fieldName, const QString& title, int width)
{
    // m_selected is cleared before the store frees the column it points at.
    if (m_defaultColumns) {
        m_defaultColumns = false;
        m_selected = nullptr;
        m_columnList.clear();
        m_columnStore.clear();
    }
    auto column = std::make_unique<DbGridColumn>(this, fieldName);
    // Fields are set directly rather than through the setters, so no per-field columnChanged
    // fires; columnsReplaced does a single refresh.
    column->m_title = title;
    column->m_width = std::max(0, width);
    DbGridColumn* raw = column.get();
    m_columnStore.push_back(std::move(column));
    m_columnList.append(raw);
    columnsReplaced();
    return raw;
}

void DbGrid::clearColumns()
{
    m_selected = nullptr;
    m_columnList.clear();
    m_columnStore.clear();
    m_defaultColumns = true;
    rebuildDefaultColumns();
    columnsReplaced();
}

void DbGrid::moveColumn(int from, int to)
{
    const int count = int(m_columnList.size());
    // Out-of-range or equal indices are ignored; for example, in a 4-column grid, moving 3 to 3 or
    // to 5 does nothing.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    m_columnList.move(from, to);
    columnsReplaced();
}

DbGridColumn* DbGrid::column(const QString& fieldName) const
{
    for (DbGridColumn* c : m_columnList) {
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

void DbGrid::columnsReplaced()
{
    // The model reset throws away the open cell editor, so its pointer and dirty flag are cleared
    // as well.
    m_editorDirty = false;
    m_model->reload();
    m_editor = nullptr;
    applyColumnLayout();
    ensureSelectedColumn();
    syncCurrent();
}

void DbGrid::columnChanged(DbGridColumn*)
{
    m_model->headersChanged();
    applyColumnLayout();
    ensureSelectedColumn();
    syncCurrent();
    viewport()->update();
}

void DbGrid::rebuildDefaultColumns()
{
    QStringList names;
    if (m_dataset) {
        for (int i = 0; i < m_dataset->fieldCount(); ++i)
            names.append(m_dataset->field(i)->fieldName());
    }
    QStringList current;
    for (const DbGridColumn* c : m_columnList)
        current.append(c->fieldName());
    // When the field names already match the columns in order, the existing columns and their
    // settings are kept.
    if (names == current)
        return;
    const QString selectedName = m_selected ? m_selected->fieldName() : QString();
    m_selected = nullptr;
    m_columnList.clear();
    m_columnStore.clear();
    for (const QString& name : names) {
        m_columnStore.push_back(std::make_unique<DbGridColumn>(this, name));
        m_columnList.append(m_columnStore.back().get());
    }
    // The selection is restored by name, using the case-insensitive lookup of column().
    if (!selectedName.isEmpty())
        m_selected = column(selectedName);
}

void DbGrid::applyColumnLayout()
{
    // While this flag is true, onSectionResized does not store these widths as user-set; the
    // rollback restores the flag on return.
    const QScopedValueRollback<bool> applying(m_applyingLayout, true);
    for (int i = 0; i < m_columnList.size(); ++i) {
        const DbGridColumn* c = m_columnList[i];
        setColumnHidden(i, !c->isVisible());
        if (c->isVisible())
            horizontalHeader()->resizeSection(i, c->shownWidth());
    }
}

void DbGrid::onSectionResized(int section, int, int newSize)
{
    // The user's width stays with the column, as if set.
    if (!m_applyingLayout && section >= 0 && section < m_columnList.size() && newSize > 0)
        m_columnList[section]->m_width = newSize;
}

int DbGrid::firstVisibleColumn() const
{
    for (int i = 0; i < m_columnList.size(); ++i) {
        if (m_columnList[i]->isVisible())
            return i;
    }
    return -1;
}

void DbGrid::ensureSelectedColumn()
{
    if (m_selected && m_selected->isVisible() && m_columnList.contains(m_selected))
        return;
    const int first = firstVisibleColumn();
    m_selected = first >= 0 ? m_columnList[first] : nullptr;
}

int DbGrid::selectedIndex() const
{
    return m_selected ? int(m_columnList.indexOf(m_selected)) : -1;
}

db::Field* DbGrid::selectedField() const
{
    return m_selected ? m_selected->field() : nullptr;
}

QString DbGrid::selectedFieldName() const
{
    return m_selected ? m_selected->fieldName() : QString();
}

bool DbGrid::setSelectedField(const QString& fieldName)
{
    DbGridColumn* target = column(fieldName);
    if (!target || !target->isVisible())
        return false;
    // Success also requires that goToCell actually left the selection on the target column.
    const int row = m_dataset && m_dataset->isActive() ? m_dataset->currentIndex() : -1;
    return goToCell(row, int(m_columnList.indexOf(target))) && m_selected == target;
}

} // namespace fb::ui

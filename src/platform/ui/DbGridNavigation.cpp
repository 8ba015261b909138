#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbGridModel.h"
#include "platform/ui/DbGridSelectionModel.h"
#include "platform/ui/ErrorDisplay.h"

#include <QScopedValueRollback>

namespace fb::ui {

void DbGrid::syncCurrent()
{
    auto* selection = static_cast<DbGridSelectionModel*>(selectionModel());
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const int row = m_dataset && m_dataset->isActive() ? m_dataset->currentIndex() : -1;
    const int col = selectedIndex();
    if (row < 0 || col < 0 || row >= m_model->rowCount()) {
        if (currentIndex().isValid()) {
            selection->clearCurrentIndex();
            selection->clearSelection();
        }
        return;
    }
    const QModelIndex target = m_model->index(row, col);
    const QItemSelectionModel::SelectionFlags flags =
        QItemSelectionModel::ClearAndSelect |
        (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    if (target != currentIndex())
        selection->setCurrentDirectly(target, flags);
    else if (!selection->isSelected(target))
        selection->select(target, flags);
}

bool DbGrid::goToCell(int row, int column)
{
    const bool active = m_dataset && m_dataset->isActive();
    const bool rowChange = active && row >= 0 && row != m_dataset->currentIndex();
    const bool columnChange =
        column >= 0 && column < m_columnList.size() && m_columnList[column] != m_selected;
    if (!rowChange && !columnChange) {
        syncCurrent();
        return true;
    }
    if (!commitEditor())
        return false;
    if (rowChange) {
        db::Dataset* dataset = m_dataset;
        // Posts a changed row or drops an untouched new one; a refusal keeps us on the row.
        if (!runGuarded([dataset, row] { dataset->setCurrentIndex(row); })) {
            syncCurrent();
            return false;
        }
    }
    closeCellEditor();
    if (columnChange && !changeColumn(column)) {
        syncCurrent();
        return false;
    }
    syncCurrent();
    return true;
}

bool DbGrid::changeColumn(int column)
{
    DbGridColumn* target = m_columnList.value(column);
    if (!target || !target->isVisible())
        return false;
    DbGridColumn* before = m_selected;
    if (!m_inColExit) {
        bool ok = false;
        {
            const QScopedValueRollback<bool> exiting(m_inColExit, true);
            ok = fire(colExit);
        }
        if (!ok)
            return false;
        if (m_selected != before)
            return m_selected == target; // the handler chose a column itself
    }
    m_selected = target;
    syncCurrent();
    fire(colEnter);
    return true;
}

void DbGrid::stepRow(int direction)
{
    if (!m_dataset || !m_dataset->isActive())
        return;
    db::Dataset* dataset = m_dataset;
    const int current = dataset->currentIndex();
    const int last = dataset->recordCount() - 1;
    if (untouchedNewRow() && (direction > 0 || current >= last)) {
        // An untouched new row: Down at the end stays; otherwise the row is dropped.
        if (direction > 0 && current >= last)
            return;
        discardEditor();
        runGuarded([dataset] { dataset->cancel(); });
        return;
    }
    if (direction < 0) {
        if (current > 0)
            goToCell(current - 1, selectedIndex());
        return;
    }
    if (current < last) {
        goToCell(current + 1, selectedIndex());
        return;
    }
    // Down from the last row: post what is pending, then a new row when the grid may add one.
    if (!commitEditor())
        return;
    if (!runGuarded([dataset] { dataset->checkBrowseMode(); }))
        return;
    // A grid that selects whole rows edits no cells, so it adds none either.
    if (isModifiable() && !m_rowSelect) {
        closeCellEditor();
        runGuarded([dataset] { dataset->append(); });
    }
}

void DbGrid::moveToNeighbourCell(bool forward)
{
    const int count = int(m_columnList.size());
    const int from = selectedIndex();
    if (count == 0 || from < 0)
        return;
    const int step = forward ? 1 : -1;
    int row = m_dataset && m_dataset->isActive() ? m_dataset->currentIndex() : -1;
    int col = from + step;
    while (col >= 0 && col < count && !m_columnList[col]->isVisible())
        col += step;
    if (col < 0 || col >= count) {
        // Past the row's end: on to the next (or previous) row, when there is one.
        const int rows = m_dataset && m_dataset->isActive() ? m_dataset->recordCount() : 0;
        const int nextRow = row + step;
        if (row < 0 || nextRow < 0 || nextRow >= rows)
            return;
        row = nextRow;
        col = forward ? 0 : count - 1;
        while (col >= 0 && col < count && !m_columnList[col]->isVisible())
            col += step;
        if (col < 0 || col >= count)
            return;
    }
    goToCell(row, col);
}

} // namespace fb::ui

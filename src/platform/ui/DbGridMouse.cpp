/*
 * Turns left-button mouse input on the grid into moves of the current cell and click
 * notifications. A press moves the dataset and the current cell through goToCell and records the
 * cell it ended on, and a release on that same cell fires cellClick. Other buttons are accepted
 * and otherwise ignored, dragging selects nothing, and a double click on the current cell opens
 * its editor.
 */
#include "platform/ui/DbGrid.h"
#include "platform/ui/ErrorDisplay.h"

#include <QMouseEvent>

namespace fb::ui {

void DbGrid::mousePressEvent(QMouseEvent* event)
{
    // Cleared first, so that a refused move or a press with another button never lets a later
    // release count as a click.
    m_pressedRow = m_pressedColumn = -1;
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Focus is left alone when the open cell editor already holds it, so the press does not pull
    // focus away from the editor.
    if (!hasFocus() && !(m_editor && m_editor->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !goToCell(index.row(), index.column()))
        return;
    // The cell recorded is where goToCell actually left the grid, which need not be the cell under
    // the mouse.
    const QModelIndex now = currentIndex();
    m_pressedRow = now.row();
    m_pressedColumn = now.column();
}

void DbGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = m_pressedRow;
    const int col = m_pressedColumn;
    m_pressedRow = m_pressedColumn = -1;
    event->accept();
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click counts only when the release lands on the cell recorded at the press; dragging off
    // that cell cancels it.
    if (!index.isValid() || index.row() != row || index.column() != col)
        return;
    if (m_editor && m_editorColumn == col)
        return; // the cell is being edited
    DbGridColumn* clicked = m_columnList.value(col);
    if (clicked && cellClick)
        runGuarded([this, clicked] { cellClick(*clicked); });
}

void DbGrid::mouseMoveEvent(QMouseEvent* event)
{
    // No drag selection: the current cell is the selection.
    event->accept();
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index == currentIndex())
        openCellEditor(nullptr);
}

} // namespace fb::ui

#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ErrorDisplay.h"

#include <QApplication>

namespace fb::ui {

void DbGrid::onFocusChanged(QWidget*, QWidget* now)
{
    // Focus going to another window (a dialog over this one) neither leaves nor enters.
    if (!now || now->window() != window())
        return;
    const bool inside = now == this || isAncestorOf(now);
    if (inside == m_focusWithin)
        return;
    m_focusWithin = inside;
    if (inside) {
        m_refusedOnLeaving = false;
        fire(enter);
    } else
        focusLeft();
}

bool DbGrid::focusNextPrevChild(bool next)
{
    // Called when a focused cell editor is hidden: the focus stays with the grid. (The view's
    // own version would act as if Tab had been pressed.)
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) {
        if (focus != this)
            setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

bool DbGrid::focusField(const QString& fieldName)
{
    const bool selected = setSelectedField(fieldName);
    setFocus(Qt::OtherFocusReason);
    return selected;
}

void DbGrid::focusLeft()
{
    if (untouchedNewRow()) {
        discardEditor();
        db::Dataset* dataset = m_dataset;
        runGuarded([dataset] { dataset->cancel(); });
        return;
    }
    // What was typed goes into the field; a refused text stays in its editor.
    if (!m_editor)
        return;
    if (commitEditor())
        closeCellEditor();
    else
        m_refusedOnLeaving = true;
}

} // namespace fb::ui

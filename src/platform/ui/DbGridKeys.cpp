#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ErrorDisplay.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace fb::ui {

bool DbGrid::fireKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    if (!keyDown)
        return true;
    const bool ok = runGuarded([this, &key, modifiers] { keyDown(key, modifiers); });
    return ok && key != 0;
}

void DbGrid::fireKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (keyUp)
        runGuarded([this, &key, modifiers] { keyUp(key, modifiers); });
}

bool DbGrid::isGridKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return !(modifiers & Qt::AltModifier); // Alt+Down opens a drop-down
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F2:
        return true;
    case Qt::Key_Insert:
        return modifiers == Qt::NoModifier; // Shift+Insert pastes
    case Qt::Key_Delete:
        return modifiers.testFlag(Qt::ControlModifier);
    default:
        return false;
    }
}

void DbGrid::handleKey(QKeyEvent* event, int key)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    event->accept();
    if (runGridKey(key, modifiers))
        return;
    if (m_editor) {
        event->ignore();
        return;
    }
    if (isTypedText(event, modifiers)) {
        typeIntoCell(event);
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableView::keyPressEvent(event); // moves through the selection model, so through us
        return;
    default:
        event->ignore();
    }
}

bool DbGrid::runGridKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers & Qt::AltModifier)
            return false;
        stepRow(key == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QModelIndex target =
            moveCursor(key == Qt::Key_PageUp ? MovePageUp : MovePageDown, modifiers);
        if (target.isValid())
            goToCell(target.row(), target.column());
        return true;
    }
    case Qt::Key_Tab:
        moveToNeighbourCell(!(modifiers & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backtab:
        moveToNeighbourCell(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_editor && commitEditor())
            closeCellEditor();
        return true;
    case Qt::Key_Escape:
        cancelEditing();
        return true;
    case Qt::Key_F2:
        openCellEditor(nullptr);
        return true;
    case Qt::Key_Insert:
        if (modifiers != Qt::NoModifier)
            return false;
        insertRecord();
        return true;
    case Qt::Key_Delete:
        if (!(modifiers & Qt::ControlModifier))
            return false;
        deleteCurrentRecord();
        return true;
    default:
        return false;
    }
}

bool DbGrid::isTypedText(const QKeyEvent* event, Qt::KeyboardModifiers modifiers)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void DbGrid::typeIntoCell(QKeyEvent* firstKey)
{
    // An empty modifiable grid gets its first row for what is typed.
    if (!m_dataset || !m_dataset->isActive() || m_rowSelect)
        return;
    if (m_dataset->isEmpty()) {
        if (!isModifiable())
            return;
        db::Dataset* dataset = m_dataset;
        if (!runGuarded([dataset] { dataset->append(); }))
            return;
    }
    openCellEditor(firstKey);
}

bool DbGrid::event(QEvent* event)
{
    // Keys the grid acts on are not taken by the window's shortcuts first.
    if (event->type() == QEvent::ShortcutOverride && isGridKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // Tab moves between cells: straight to the key handling, not through the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

bool DbGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->property(EditorProperty).toBool())
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched != m_editor)
            return true; // an editor on its way out
        if (!m_openingKey) {
            int code = key->key();
            if (!fireKeyDown(code, key->modifiers()) || watched != m_editor)
                return true; // stopped, or the handler closed or reloaded the row
            if (code != key->key() || isGridKey(key)) {
                handleKey(key, code);
                return true;
            }
        }
        // The editor gets the key here and it goes no further: a key it does not want must
        // not come up to the grid as a second key-down. (Filtered out but left unaccepted, the
        // key would still travel up to the grid, which hands it to the editor again.)
        watched->event(event);
        event->accept();
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            fireKeyUp(key->key(), key->modifiers());
        return true;
    }
    case QEvent::ShortcutOverride:
        if (isGridKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void DbGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_editor && !isGridKey(event)) {
        QCoreApplication::sendEvent(m_editor, event);
        event->accept();
        return;
    }
    int key = event->key();
    if (!fireKeyDown(key, event->modifiers())) {
        event->accept();
        return;
    }
    handleKey(event, key);
}

void DbGrid::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (!event->isAutoRepeat())
        fireKeyUp(event->key(), event->modifiers());
}

} // namespace fb::ui

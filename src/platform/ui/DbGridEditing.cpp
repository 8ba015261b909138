/*
 * Handles row commands and the lifecycle of the one cell editor. The delegate reports each new
 * editor through editorCreated. A user edit marks the editor dirty and puts a browsed row into
 * edit state. commitEditor writes the editor's text into the field, and closeCellEditor or
 * discardEditor closes the editor. cellEditorDestroyed clears the state when the view deletes it.
 * Dataset calls go through runGuarded, whose result says whether they succeeded.
 */
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbGridDelegate.h"
#include "platform/ui/DbGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace fb::ui {

// Whole rows ---------------------------------------------------------------------------------

bool DbGrid::untouchedNewRow() const
{
    return m_dataset && m_dataset->state() == db::Dataset::State::Insert &&
           !m_dataset->isModified() && !m_editorDirty;
}

void DbGrid::insertRecord()
{
    // A pending edit must be accepted first; if the field refuses the text, no row is inserted.
    if (!isModifiable() || m_rowSelect || !commitEditor())
        return;
    db::Dataset* dataset = m_dataset;
    runGuarded([dataset] { dataset->insert(); });
}

void DbGrid::deleteCurrentRecord()
{
    if (!isModifiable() || m_dataset->isEmpty())
        return;
    if (!Dialogs::current().confirmDeleteRecord())
        return;
    // The editor closes without writing its text, because its row is being deleted.
    discardEditor();
    db::Dataset* dataset = m_dataset;
    if (dataset)
        runGuarded([dataset] { dataset->deleteRecord(); });
}

void DbGrid::cancelEditing()
{
    discardEditor();
    if (m_dataset && m_dataset->isEditing()) {
        db::Dataset* dataset = m_dataset;
        runGuarded([dataset] { dataset->cancel(); });
    }
}

// Cell editor --------------------------------------------------------------------------------

void DbGrid::editorCreated(QWidget* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editorColumn = index.column();
    m_editorDirty = false;
    editor->setProperty(EditorProperty, true);
    editor->installEventFilter(this);
    // The check makes signals from an editor that has since been replaced do nothing.
    const auto edited = [this, editor] {
        if (editor == m_editor)
            onEditorEdited();
    };
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, edited);
        // Picking a list entry counts as an edit, just as typing does.
        connect(combo, &QComboBox::activated, this, edited);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        connect(line, &QLineEdit::textEdited, this, edited);
    }
}

void DbGrid::cellEditorDestroyed(QWidget* editor)
{
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorDirty = false;
        m_refusedOnLeaving = false;
        m_editorColumn = -1;
    }
}

void DbGrid::onEditorEdited()
{
    m_editorDirty = true;
    m_refusedOnLeaving = false;
    if (!m_dataset || m_dataset->state() != db::Dataset::State::Browse)
        return;
    // The first change of a browsed row puts it into edit state.
    db::Dataset* dataset = m_dataset;
    // If the row cannot enter edit state, the typed change is dropped along with its editor.
    if (!runGuarded([dataset] { dataset->edit(); }))
        discardEditor();
}

bool DbGrid::openCellEditor(QKeyEvent* firstKey)
{
    if (m_editor)
        return true;
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !isCellEditable(index.column()))
        return false;
    if (!edit(index, AllEditTriggers, nullptr) || !m_editor)
        return false;
    DbGridDelegate::selectAll(m_editor);
    if (firstKey) {
        // While m_openingKey is set, the grid's event filter hands this first key straight to the
        // editor instead of firing keyDown for it a second time.
        const QScopedValueRollback<bool> opening(m_openingKey, true);
        QCoreApplication::sendEvent(m_editor, firstKey);
    }
    return true;
}

bool DbGrid::commitEditor()
{
    if (!m_editor || !m_editorDirty)
        return true;
    // A commit that starts while another is running is refused rather than nested.
    if (m_committing)
        return false;
    db::Field* field = m_model->fieldAt(m_editorColumn);
    db::Dataset* dataset = m_dataset;
    if (!field || !dataset || !dataset->isActive()) {
        // With no field or no active dataset there is nowhere to write, so the text is dropped and
        // the commit counts as succeeded.
        m_editorDirty = false;
        return true;
    }
    const QString text = DbGridDelegate::editorText(m_editor);
    // A refusal names the value by the title the user sees above the cell.
    const DbGridColumn* column = m_columnList.value(m_editorColumn);
    const QString title = column ? column->shownTitle() : QString();
    const QScopedValueRollback<bool> committing(m_committing, true);
    const bool ok = runGuarded([dataset, field, &text, &title] {
        if (!dataset->isEditing())
            dataset->edit();
        field->setEditText(text, title);
    });
    // On refusal the dirty flag stays set, so the text remains in its editor for correction.
    if (ok)
        m_editorDirty = false;
    return ok;
}

void DbGrid::closeCellEditor()
{
    if (!m_editor)
        return;
    m_editorDirty = false;
    m_refusedOnLeaving = false;
    closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
}

void DbGrid::discardEditor()
{
    m_editorDirty = false;
    closeCellEditor();
}

} // namespace fb::ui

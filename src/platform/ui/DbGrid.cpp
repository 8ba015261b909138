/*
 * Builds the data-aware grid view, binds it to a dataset and keeps it in step with the dataset's
 * signals. The constructor installs the grid's own model, selection model and delegate; bind
 * connects the dataset's signals to the on* handlers and registers an update link that writes the
 * open cell editor into its field before any post. onRowsReset rebuilds the columns, model and
 * current cell after each binding or reload. The options commit or drop an open editor before they
 * change how the grid edits.
 */
#include "platform/ui/DbGrid.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGridDelegate.h"
#include "platform/ui/DbGridModel.h"
#include "platform/ui/DbGridSelectionModel.h"
#include "platform/ui/ErrorDisplay.h"

#include <QApplication>
#include <QHeaderView>

#include <utility>

// The grid's construction, binding and options. Its other parts: DbGridColumnList.cpp,
// DbGridNavigation.cpp, DbGridEditing.cpp, DbGridKeys.cpp, DbGridMouse.cpp, DbGridFocus.cpp.

namespace fb::ui {

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new DbGridModel(this))
    , m_delegate(new DbGridDelegate(this))
{
    setModel(m_model);
    // setSelectionModel does not delete the model it replaces, so the one setModel created is
    // deleted here.
    QItemSelectionModel* initial = selectionModel();
    setSelectionModel(new DbGridSelectionModel(m_model, this));
    delete initial;
    setItemDelegate(m_delegate);

    setEditTriggers(NoEditTriggers); // the grid opens its editors itself
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(true);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(true);
    setCornerButtonEnabled(false);

    // A row is the font height plus 8 pixels, fixed and also its minimum.
    const int rowHeight = fontMetrics().height() + 8;
    QHeaderView* top = horizontalHeader();
    top->setSectionsClickable(false);
    top->setHighlightSections(false);
    top->setStretchLastSection(false);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->setMinimumSectionSize(8);
    QHeaderView* side = verticalHeader();
    side->setSectionsClickable(false);
    side->setHighlightSections(false);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setMinimumSectionSize(rowHeight);
    side->setDefaultSectionSize(rowHeight);
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) + 10);

    connect(top, &QHeaderView::sectionResized, this, &DbGrid::onSectionResized);
    // Kept so the destructor can disconnect it first, before the rest of the grid is torn down.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &DbGrid::onFocusChanged);
}

DbGrid::~DbGrid()
{
    disconnect(m_focusConnection);
    // The dataset's connections and update link go before the model is detached.
    unbind();
    setModel(nullptr);
}

// Binding ------------------------------------------------------------------------------------

void DbGrid::setDataSource(db::DataSource* source)
{
    m_dataSource = source;
    // A data source without a dataset binds to nothing, as unbinding does.
    bind(source ? source->dataset() : nullptr);
}

void DbGrid::setDataset(db::Dataset* dataset)
{
    m_dataSource = nullptr;
    bind(dataset);
}

void DbGrid::bind(db::Dataset* dataset)
{
    // Binding the same dataset again keeps its connections and update link; only the reload at the
    // end runs.
    if (dataset != m_dataset) {
        unbind();
        m_dataset = dataset;
        if (dataset) {
            connect(dataset, &db::Dataset::rowsReset, this, &DbGrid::onRowsReset);
            connect(dataset, &db::Dataset::currentChanged, this, &DbGrid::onCurrentChanged);
            connect(dataset, &db::Dataset::stateChanged, this, &DbGrid::onStateChanged);
            connect(dataset, &db::Dataset::rowChanged, this, &DbGrid::onRowChanged);
            connect(dataset, &db::Dataset::fieldChanged, this, &DbGrid::onFieldChanged);
            connect(dataset, &QObject::destroyed, this, [this] {
                // The dataset is gone, so its update link is forgotten instead of being removed
                // from it.
                m_updateLink = 0;
                onRowsReset();
            });
            // A post started anywhere takes what is typed in the cell being edited. A click on
            // a button that posts first takes the focus from the grid, which has then said
            // why the text is refused: the post that follows is abandoned without saying it again.
            m_updateLink = dataset->addUpdateLink([this] {
                // The exchange clears the flag on every post, so only the first post after leaving
                // is abandoned silently, and only if the editor still holds changed text.
                if (std::exchange(m_refusedOnLeaving, false) && m_editorDirty)
                    throw db::Abort();
                if (!commitEditor())
                    throw db::Abort();
            });
        }
    }
    // Runs even when the dataset is unchanged, so binding again refreshes the grid.
    onRowsReset();
}

void DbGrid::unbind()
{
    // The open editor is dropped, not written into the dataset being left.
    discardEditor();
    if (m_dataset) {
        disconnect(m_dataset, nullptr, this, nullptr);
        m_dataset->removeUpdateLink(m_updateLink);
    }
    m_dataset = nullptr;
    m_updateLink = 0;
}

bool DbGrid::isModifiable() const
{
    return !m_readOnly && m_dataset && m_dataset->isActive() && !m_dataset->isReadOnly();
}

bool DbGrid::isCellEditable(int column) const
{
    // A row-select grid edits no cells; a column index out of range is refused.
    if (!isModifiable() || m_rowSelect || column < 0 || column >= m_columnList.size())
        return false;
    if (m_columnList[column]->isReadOnly())
        return false;
    const db::Field* f = m_model->fieldAt(column);
    // A column without a field, and read-only, calculated or AutoInc fields, are never edited.
    return f && !f->isReadOnly() && !f->isCalculated() && f->dataType() != db::FieldType::AutoInc;
}

// Dataset notifications ----------------------------------------------------------------------

void DbGrid::onRowsReset()
{
    m_editorDirty = false;
    if (m_defaultColumns)
        rebuildDefaultColumns();
    m_model->reload(); // closes any editor: its row may be gone
    // Forgotten at once, so the steps below do not treat the closed editor as open.
    m_editor = nullptr;
    applyColumnLayout();
    ensureSelectedColumn();
    syncCurrent();
}

void DbGrid::onCurrentChanged()
{
    syncCurrent();
    m_model->headersChanged();
}

void DbGrid::onStateChanged()
{
    // Posted or cancelled under the editor: what it showed is no longer pending.
    if (m_editor && !m_committing && (!m_dataset || !m_dataset->isEditing()))
        discardEditor();
    m_model->headersChanged();
}

void DbGrid::onRowChanged(int row)
{
    m_model->rowChanged(row);
}

void DbGrid::onFieldChanged(db::Field* field)
{
    // A field changed from elsewhere (not by this grid's own commit) replaces the editor's text,
    // which counts as unchanged so it is not written back.
    if (m_editor && !m_committing && field && m_model->fieldAt(m_editorColumn) == field) {
        DbGridDelegate::setEditorText(m_editor, field->editText());
        m_editorDirty = false;
    }
}

// Options ------------------------------------------------------------------------------------

void DbGrid::setReadOnly(bool on)
{
    if (on && m_editor) {
        // A value that does not convert is dropped, so switching to read-only goes ahead anyway.
        if (!commitEditor())
            m_editorDirty = false;
        closeCellEditor();
    }
    m_readOnly = on;
}

void DbGrid::setRowSelect(bool on)
{
    if (on && m_editor) {
        if (!commitEditor())
            m_editorDirty = false;
        closeCellEditor();
    }
    m_rowSelect = on;
    setSelectionBehavior(on ? SelectRows : SelectItems);
    // The old selection follows the old behaviour; syncCurrent selects the current cell or row
    // again.
    selectionModel()->clearSelection();
    syncCurrent();
}

// Events -------------------------------------------------------------------------------------

bool DbGrid::fire(const std::function<void()>& hook)
{
    // An unset hook counts as success; otherwise runGuarded's result decides.
    return !hook || runGuarded(hook);
}

} // namespace fb::ui

#include "platform/ui/DbGrid.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGridDelegate.h"
#include "platform/ui/DbGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace fb::ui {

namespace {

constexpr const char* EditorProperty = "fbGridEditor";

} // namespace

/**
 * Every change of the current cell that the view makes on its own (keys it handles, header
 * clicks, focus) comes through here, so that the dataset moves first and may refuse.
 */
class DbGridSelectionModel : public QItemSelectionModel
{
public:
    DbGridSelectionModel(QAbstractItemModel* model, DbGrid* grid)
        : QItemSelectionModel(model, grid)
        , m_grid(grid)
    {}

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override
    {
        if (m_grid->m_syncing || !index.isValid() || !m_grid->m_dataset) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        m_grid->goToCell(index.row(), index.column());
    }

    void setCurrentDirectly(const QModelIndex& index, SelectionFlags command)
    {
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    DbGrid* m_grid;
};

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new DbGridModel(this))
    , m_delegate(new DbGridDelegate(this))
{
    setModel(m_model);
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
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &DbGrid::onFocusChanged);
}

DbGrid::~DbGrid()
{
    disconnect(m_focusConnection);
    unbind();
    setModel(nullptr);
}

// Binding ------------------------------------------------------------------------------------

void DbGrid::setDataSource(db::DataSource* source)
{
    m_dataSource = source;
    bind(source ? source->dataset() : nullptr);
}

void DbGrid::setDataset(db::Dataset* dataset)
{
    m_dataSource = nullptr;
    bind(dataset);
}

void DbGrid::bind(db::Dataset* dataset)
{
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
                m_updateLink = 0;
                onRowsReset();
            });
            // A post started anywhere takes what is typed in the cell being edited.
            m_updateLink = dataset->addUpdateLink([this] {
                if (!commitEditor())
                    throw db::Abort();
            });
        }
    }
    onRowsReset();
}

void DbGrid::unbind()
{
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
    if (!isModifiable() || m_rowSelect || column < 0 || column >= m_columnList.size())
        return false;
    if (m_columnList[column]->isReadOnly())
        return false;
    const db::Field* f = m_model->fieldAt(column);
    return f && !f->isReadOnly() && !f->isCalculated() && f->dataType() != db::FieldType::AutoInc;
}

// Dataset notifications ----------------------------------------------------------------------

void DbGrid::onRowsReset()
{
    m_editorDirty = false;
    if (m_defaultColumns)
        rebuildDefaultColumns();
    m_model->reload(); // closes any editor: its row may be gone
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
    if (m_editor && !m_committing && field && m_model->fieldAt(m_editorColumn) == field) {
        DbGridDelegate::setEditorText(m_editor, field->editText());
        m_editorDirty = false;
    }
}

// Columns ------------------------------------------------------------------------------------

DbGridColumn* DbGrid::addColumn(const QString& fieldName, const QString& title, int width)
{
    if (m_defaultColumns) {
        m_defaultColumns = false;
        m_selected = nullptr;
        m_columnList.clear();
        m_columnStore.clear();
    }
    auto column = std::make_unique<DbGridColumn>(this, fieldName);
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
    if (!selectedName.isEmpty())
        m_selected = column(selectedName);
}

void DbGrid::applyColumnLayout()
{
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
    const int row = m_dataset && m_dataset->isActive() ? m_dataset->currentIndex() : -1;
    return goToCell(row, int(m_columnList.indexOf(target))) && m_selected == target;
}

// Options ------------------------------------------------------------------------------------

void DbGrid::setReadOnly(bool on)
{
    if (on && m_editor) {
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
    selectionModel()->clearSelection();
    syncCurrent();
}

// Moving -------------------------------------------------------------------------------------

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

bool DbGrid::untouchedNewRow() const
{
    return m_dataset && m_dataset->state() == db::Dataset::State::Insert &&
           !m_dataset->isModified() && !m_editorDirty;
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

void DbGrid::insertRecord()
{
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

void DbGrid::focusLeft()
{
    if (untouchedNewRow()) {
        discardEditor();
        db::Dataset* dataset = m_dataset;
        runGuarded([dataset] { dataset->cancel(); });
        return;
    }
    // What was typed goes into the field; a refused text stays in its editor.
    if (m_editor && commitEditor())
        closeCellEditor();
}

// Cell editor --------------------------------------------------------------------------------

void DbGrid::editorCreated(QWidget* editor, const QModelIndex& index)
{
    m_editor = editor;
    m_editorColumn = index.column();
    m_editorDirty = false;
    editor->setProperty(EditorProperty, true);
    editor->installEventFilter(this);
    const auto edited = [this, editor] {
        if (editor == m_editor)
            onEditorEdited();
    };
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, edited);
        connect(combo, &QComboBox::activated, this, edited);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        connect(line, &QLineEdit::textEdited, this, edited);
    }
}

void DbGrid::editorDestroyed(QWidget* editor)
{
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorDirty = false;
        m_editorColumn = -1;
    }
}

void DbGrid::onEditorEdited()
{
    m_editorDirty = true;
    if (!m_dataset || m_dataset->state() != db::Dataset::State::Browse)
        return;
    // The first change of a browsed row puts it into edit state.
    db::Dataset* dataset = m_dataset;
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
        const QScopedValueRollback<bool> opening(m_openingKey, true);
        QCoreApplication::sendEvent(m_editor, firstKey);
    }
    return true;
}

bool DbGrid::commitEditor()
{
    if (!m_editor || !m_editorDirty)
        return true;
    if (m_committing)
        return false;
    db::Field* field = m_model->fieldAt(m_editorColumn);
    db::Dataset* dataset = m_dataset;
    if (!field || !dataset || !dataset->isActive()) {
        m_editorDirty = false;
        return true;
    }
    const QString text = DbGridDelegate::editorText(m_editor);
    const QScopedValueRollback<bool> committing(m_committing, true);
    const bool ok = runGuarded([dataset, field, &text] {
        if (!dataset->isEditing())
            dataset->edit();
        field->setEditText(text);
    });
    if (ok)
        m_editorDirty = false;
    return ok;
}

void DbGrid::closeCellEditor()
{
    if (!m_editor)
        return;
    m_editorDirty = false;
    closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
}

void DbGrid::discardEditor()
{
    m_editorDirty = false;
    closeCellEditor();
}

// Events -------------------------------------------------------------------------------------

bool DbGrid::fire(const std::function<void()>& hook)
{
    return !hook || runGuarded(hook);
}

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
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!(modifiers & Qt::AltModifier)) {
            stepRow(key == Qt::Key_Down ? 1 : -1);
            return;
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QModelIndex target =
            moveCursor(key == Qt::Key_PageUp ? MovePageUp : MovePageDown, modifiers);
        if (target.isValid())
            goToCell(target.row(), target.column());
        return;
    }
    case Qt::Key_Tab:
        moveToNeighbourCell(!(modifiers & Qt::ShiftModifier));
        return;
    case Qt::Key_Backtab:
        moveToNeighbourCell(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_editor && commitEditor())
            closeCellEditor();
        return;
    case Qt::Key_Escape:
        cancelEditing();
        return;
    case Qt::Key_F2:
        openCellEditor(nullptr);
        return;
    case Qt::Key_Insert:
        if (modifiers == Qt::NoModifier) {
            insertRecord();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (modifiers & Qt::ControlModifier) {
            deleteCurrentRecord();
            return;
        }
        break;
    default:
        break;
    }
    if (m_editor) {
        event->ignore();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Typing into a cell: an empty modifiable grid gets its first row for it.
        if (!m_dataset || !m_dataset->isActive() || m_rowSelect)
            return;
        if (m_dataset->isEmpty()) {
            if (!isModifiable())
                return;
            db::Dataset* dataset = m_dataset;
            if (!runGuarded([dataset] { dataset->append(); }))
                return;
        }
        openCellEditor(event);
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

void DbGrid::mousePressEvent(QMouseEvent* event)
{
    m_pressedRow = m_pressedColumn = -1;
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (!hasFocus() && !(m_editor && m_editor->hasFocus()))
        setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !goToCell(index.row(), index.column()))
        return;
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

void DbGrid::onFocusChanged(QWidget*, QWidget* now)
{
    // Focus going to another window (a dialog over this one) neither leaves nor enters.
    if (!now || now->window() != window())
        return;
    const bool inside = now == this || isAncestorOf(now);
    if (inside == m_focusWithin)
        return;
    m_focusWithin = inside;
    if (inside)
        fire(enter);
    else
        focusLeft();
}

} // namespace fb::ui

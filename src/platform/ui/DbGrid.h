#pragma once

#include "platform/db/Dataset.h"
#include "platform/ui/DbGridColumn.h"

#include <QList>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

namespace fb::db {
class DataSource;
}

namespace fb::ui {

class DbGridDelegate;
class DbGridModel;
class DbGridSelectionModel;

/**
 * The data-aware grid: the rows of a dataset under column definitions, edited in place.
 *
 * The grid's current row is the dataset's current record, both ways. Moving to another row
 * posts a changed row first; when the post is refused (a before-post Abort, a server error, a
 * value that does not convert) the grid stays on the row, which keeps its state and values. A
 * new row nobody touched is dropped when the grid moves off it or loses the focus.
 *
 * Keys: typing in a cell opens its editor (F2 and a double click do too); the first change
 * puts the row into edit state. Return writes the cell into the field and closes the editor,
 * the row stays in edit state; Escape cancels the edit or the new row; Up and Down move rows,
 * Down from the last row of a modifiable grid appends one; Insert inserts a row above; Tab and
 * Shift+Tab move between cells; Ctrl+Delete asks "Delete record?" and deletes the current row.
 *
 * Events, named after the platform: keyDown sees every key before the grid or a cell's editor
 * acts on it, with the dataset state of that moment (setting the key to 0 stops the grid's own
 * handling); keyUp follows once the grid has acted (after Down has appended); colExit, then
 * the selected column changes, then colEnter (on mouse down for a click); cellClick on mouse
 * up, not while the cell is being edited; enter when the grid takes the focus from another
 * control of its window. Errors raised by the events, or by posts the grid starts, are shown by
 * the default error display and end that action only.
 *
 * Driving it from a test (by object name, with Qt Test):
 *   grid->setSelectedField("BusName");                 // or QTest::mouseClick(grid->viewport(),
 *                                                      //   Qt::LeftButton, {}, cell centre)
 *   QTest::keyClicks(grid, "Acme");                    // opens the editor, types into it
 *   QTest::keyClick(grid, Qt::Key_Return);             // the text is now in the field
 *   QTest::keyClick(grid, Qt::Key_Down);               // posts the row, moves or appends
 * Keys sent to the grid while a cell is edited go to its editor, as do keys sent to the editor
 * itself (QApplication::focusWidget()). The window must be active for focus events to happen.
 */
class DbGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    // Binding. Unbound, the grid shows its column titles and no rows.
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_dataSource; }
    /** Binds straight to a dataset, without a data source. */
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return m_dataset; }

    // Columns. With none defined, the grid shows every field of the dataset.
    DbGridColumn* addColumn(const QString& fieldName, const QString& title = QString(),
                            int width = 0);
    void clearColumns();
    void moveColumn(int from, int to);
    const QList<DbGridColumn*>& columns() const { return m_columnList; }
    /** The column of a field (names compare ignoring case); nullptr when there is none. */
    DbGridColumn* column(const QString& fieldName) const;
    bool hasDefaultColumns() const { return m_defaultColumns; }

    // The selected (current) column.
    DbGridColumn* selectedColumn() const { return m_selected; }
    /** The field of the selected column; nullptr when unbound or closed. */
    db::Field* selectedField() const;
    QString selectedFieldName() const;
    /**
     * Selects the column of a field, as the user would (column exit and enter follow). False
     * when there is no such visible column or the move was refused.
     */
    bool setSelectedField(const QString& fieldName);
    /**
     * Selects the column of a field as setSelectedField does and takes the keyboard focus, so
     * that what is typed next goes into that cell of the current row. False when the column
     * could not be selected; the focus moves either way.
     */
    bool focusField(const QString& fieldName);

    // Options.
    /** A read-only grid browses only: no editing, appending, inserting or deleting. */
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    /**
     * Whole rows are selected and cells are not edited; no row is appended or inserted either.
     * Ctrl+Delete still deletes the current row unless the grid is read-only.
     */
    void setRowSelect(bool on);
    bool rowSelect() const { return m_rowSelect; }
    /**
     * The text colour of a row (0-based among the dataset's visible rows), for rows the user
     * should tell apart; no function, or an invalid colour, keeps the default.
     */
    std::function<QColor(int row)> rowTextColor;
    /** The tooltip of every cell of a row, as rowTextColor picks rows; empty for none. */
    std::function<QString(int row)> rowToolTip;
    /** Bound to an open dataset that may change, and not read-only itself. */
    bool isModifiable() const;
    bool isCellEditable(int column) const;

    /** The cell editor, while a cell is being edited. */
    QWidget* cellEditor() const { return m_editor; }
    bool isEditingCell() const { return m_editor != nullptr; }

    // Events.
    std::function<void()> colEnter;
    std::function<void()> colExit;
    std::function<void(DbGridColumn& column)> cellClick;
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> keyDown;
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> keyUp;
    std::function<void()> enter;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /** Marks the grid's cell editors, whose keys the grid sees first. */
    static constexpr const char* EditorProperty = "fbGridEditor";

    friend class DbGridColumn;
    friend class DbGridDelegate;
    friend class DbGridSelectionModel;

    void bind(db::Dataset* dataset);
    void unbind();
    void onRowsReset();
    void onCurrentChanged();
    void onStateChanged();
    void onRowChanged(int row);
    void onFieldChanged(db::Field* field);
    void onFocusChanged(QWidget* old, QWidget* now);
    void onEditorEdited();

    void columnChanged(DbGridColumn* column);
    void columnsReplaced();
    void rebuildDefaultColumns();
    void applyColumnLayout();
    void onSectionResized(int section, int oldSize, int newSize);
    void ensureSelectedColumn();
    int selectedIndex() const;
    int firstVisibleColumn() const;

    /** Makes the view's current cell the dataset's current row in the selected column. */
    void syncCurrent();
    /** Moves to a cell as the user does: the typed text, the row's post, then column events. */
    bool goToCell(int row, int column);
    bool changeColumn(int column);
    void stepRow(int direction);
    void moveToNeighbourCell(bool forward);
    void deleteCurrentRecord();
    void insertRecord();
    void cancelEditing();
    void focusLeft();

    void editorCreated(QWidget* editor, const QModelIndex& index);
    void cellEditorDestroyed(QWidget* editor);
    bool openCellEditor(QKeyEvent* firstKey);
    /** Writes the editor's text into its field; false (after the message) when it does not convert.
     */
    bool commitEditor();
    void closeCellEditor();
    /** Closes the editor and forgets what was typed. */
    void discardEditor();
    bool untouchedNewRow() const;

    static bool isGridKey(const QKeyEvent* event);
    void handleKey(QKeyEvent* event, int key);
    /** Acts on a key of the grid's own (rows, cells, editing); false for any other key. */
    bool runGridKey(int key, Qt::KeyboardModifiers modifiers);
    static bool isTypedText(const QKeyEvent* event, Qt::KeyboardModifiers modifiers);
    void typeIntoCell(QKeyEvent* firstKey);
    bool fireKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void fireKeyUp(int key, Qt::KeyboardModifiers modifiers);
    bool fire(const std::function<void()>& hook);

    DbGridModel* m_model;
    DbGridDelegate* m_delegate;
    db::DataSource* m_dataSource = nullptr;
    QPointer<db::Dataset> m_dataset;
    int m_updateLink = 0;
    std::vector<std::unique_ptr<DbGridColumn>> m_columnStore;
    QList<DbGridColumn*> m_columnList;
    bool m_defaultColumns = true;
    DbGridColumn* m_selected = nullptr;
    bool m_readOnly = false;
    bool m_rowSelect = false;

    QPointer<QWidget> m_editor;
    int m_editorColumn = -1;
    bool m_editorDirty = false;
    bool m_committing = false;
    /** Leaving the grid has just said why the open cell's text is refused. */
    bool m_refusedOnLeaving = false;
    bool m_openingKey = false;

    bool m_syncing = false;
    bool m_inColExit = false;
    bool m_applyingLayout = false;
    bool m_focusWithin = false;
    QMetaObject::Connection m_focusConnection;
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
};

} // namespace fb::ui

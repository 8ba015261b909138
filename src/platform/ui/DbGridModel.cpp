/*
 * Presents the bound dataset to the grid's table view, with one row per record and one column per
 * grid column. refreshCache maps each grid column to a dataset field index, using -1 where the
 * dataset lacks the field, and caches the record count. reload wraps that refresh in a model
 * reset, which columnsReplaced calls. Cell text, alignment, colours and tooltips are read on
 * demand, while rowChanged and headersChanged only signal repaints over the cached ranges.
 */
#include "platform/ui/DbGridModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbGridColumn.h"

#include <QBrush>

namespace fb::ui {

namespace {

// Numeric types are right-aligned in their cells.
bool isNumeric(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Float:
    case db::FieldType::Money:
        return true;
    default:
        return false;
    }
}

} // namespace

DbGridModel::DbGridModel(DbGrid* grid)
    : QAbstractTableModel(grid)
    , m_grid(grid)
{}

db::Dataset* DbGridModel::dataset() const
{
    return m_grid->dataset();
}

db::Field* DbGridModel::fieldAt(int column) const
{
    const db::Dataset* ds = dataset();
    if (!ds || column < 0 || column >= m_fieldIndex.size())
        return nullptr;
    const int index = m_fieldIndex[column];
    // The cached index is checked against the dataset's current field count, so -1 or an index
    // past the end gives nullptr.
    return index >= 0 && index < ds->fieldCount() ? ds->field(index) : nullptr;
}

void DbGridModel::refreshCache()
{
    const db::Dataset* ds = dataset();
    // A missing or inactive dataset shows no rows, while the columns still appear.
    m_rows = ds && ds->isActive() ? ds->recordCount() : 0;
    m_fieldIndex.clear();
    for (const DbGridColumn* column : m_grid->columns()) {
        const db::Field* f = ds ? ds->findField(column->fieldName()) : nullptr;
        m_fieldIndex.append(f ? f->index() : -1);
    }
}

void DbGridModel::reload()
{
    beginResetModel();
    refreshCache();
    endResetModel();
}

void DbGridModel::rowChanged(int row)
{
    // Nothing is emitted for rows outside the cached count or for a grid with no columns;
    // otherwise the whole row and its indicator header repaint.
    if (row < 0 || row >= m_rows || m_fieldIndex.isEmpty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_fieldIndex.size()) - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

void DbGridModel::headersChanged()
{
    if (!m_fieldIndex.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_fieldIndex.size()) - 1);
    // Vertical headers are refreshed too, because they carry the current-row indicator.
    if (m_rows > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

int DbGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DbGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fieldIndex.size());
}

QVariant DbGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_fieldIndex.size())
        return QVariant();
    const db::Field* f = fieldAt(index.column());
    const db::Dataset* ds = dataset();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (!f || !ds)
            return QString();
        const QVariant value = ds->valueAt(index.row(), f->index());
        // Both roles read the same stored value; the display role gets the field's display form
        // and the edit role gets its edit form.
        return role == Qt::DisplayRole ? f->displayText(value) : f->editText(value);
    }
    case Qt::TextAlignmentRole:
        if (f && isNumeric(f->dataType()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        // The colour is read from the grid's column list, guarded by that list's own size rather
        // than by the cached column count.
        if (index.column() >= m_grid->columns().size())
            return QVariant();
        const QColor color = m_grid->columns()[index.column()]->color();
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::ForegroundRole: {
        // Row colour and tooltip come from optional grid callbacks; an invalid colour or an empty
        // tip leaves the view's default.
        if (!m_grid->rowTextColor || !ds)
            return QVariant();
        const QColor color = m_grid->rowTextColor(index.row());
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::ToolTipRole: {
        if (!m_grid->rowToolTip || !ds)
            return QVariant();
        const QString tip = m_grid->rowToolTip(index.row());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return QVariant();
    }
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_grid->columns().size())
            return QVariant();
        return m_grid->columns()[section]->shownTitle();
    }
    const db::Dataset* ds = dataset();
    // Only the current row's header gets an indicator; every other row gets an empty label.
    if (!ds || section < 0 || section >= m_rows || section != ds->currentIndex())
        return QString();
    // The row indicator: current row, being edited, being added.
    switch (ds->state()) {
    case db::Dataset::State::Edit:
        return QStringLiteral("\u270E");
    case db::Dataset::State::Insert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Cells are always enabled and selectable; the grid decides editability for each column.
    if (m_grid->isCellEditable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

} // namespace fb::ui

/*
 * Routes current-cell changes that the view makes by itself into DbGrid::goToCell, so that the
 * dataset moves first and can refuse. The grid sets its own current cell through
 * setCurrentDirectly, or with m_syncing set, and neither of those calls comes back into goToCell.
 */
#include "platform/ui/DbGridSelectionModel.h"

#include "platform/ui/DbGrid.h"

namespace fb::ui {

DbGridSelectionModel::DbGridSelectionModel(QAbstractItemModel* model, DbGrid* grid)
    : QItemSelectionModel(model, grid)
    , m_grid(grid)
{}

void DbGridSelectionModel::setCurrentIndex(const QModelIndex& index, SelectionFlags command)
{
    // These cases pass straight through: calls made during the grid's own sync (which would
    // otherwise recurse), clearing to an invalid index, and a grid with no dataset.
    if (m_grid->m_syncing || !index.isValid() || !m_grid->m_dataset) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    m_grid->goToCell(index.row(), index.column());
}

void DbGridSelectionModel::setCurrentDirectly(const QModelIndex& index, SelectionFlags command)
{
    QItemSelectionModel::setCurrentIndex(index, command);
}

} // namespace fb::ui

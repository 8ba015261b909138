#pragma once

#include <QItemSelectionModel>

namespace fb::ui {

class DbGrid;

/**
 * Every change of the current cell that the view makes on its own (keys it handles, header
 * clicks, focus) comes through here, so that the dataset moves first and may refuse.
 */
class DbGridSelectionModel : public QItemSelectionModel
{
public:
    DbGridSelectionModel(QAbstractItemModel* model, DbGrid* grid);

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override;
    /** The grid's own way in, once the dataset has moved. */
    void setCurrentDirectly(const QModelIndex& index, SelectionFlags command);

private:
    DbGrid* m_grid;
};

} // namespace fb::ui

#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace fb::db {
class Dataset;
class Field;
} // namespace fb::db

namespace fb::ui {

class DbGrid;

/**
 * The rows of a grid's dataset under the grid's columns (one model column per grid column,
 * hidden ones included). The grid tells it when the dataset's rows or the columns changed;
 * between two reloads the row count stays what the view was last told.
 */
class DbGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DbGridModel(DbGrid* grid);

    /** The field under a column, as found at the last reload; nullptr when there is none. */
    db::Field* fieldAt(int column) const;

    /** Rows or columns changed as a whole: the view starts over. */
    void reload();
    /** The values of one row changed. */
    void rowChanged(int row);
    /** Titles, or the row indicator (current row, edit state), changed. */
    void headersChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    db::Dataset* dataset() const;
    void refreshCache();

    DbGrid* m_grid;
    int m_rows = 0;
    QList<int> m_fieldIndex; ///< dataset field index per column, -1 for none
};

} // namespace fb::ui

/*
 * Checks the grid's item model and its columns without driving the dataset through the keyboard. A
 * QAbstractItemModelTester watches the model while the dataset is appended to, inserted into,
 * deleted from, sorted, closed and reopened and while the grid is unbound. Other tests check what
 * the cells show in each role, how columns are found, titled, coloured, moved, cleared and
 * replaced with defaults, and how the grid behaves when it is read-only, in row-select mode,
 * unbound, or left with a dataset that is deleted under it.
 */
#include "DbGridFixture.h"

#include <QAbstractItemModelTester>
#include <QBrush>

using namespace fb;
using fb::test::DbGridFixture;
using State = fb::db::Dataset::State;

namespace {

class DbGridModelTest : public DbGridFixture
{};

// The tester in Fatal mode checks the signals for each change in the sequence below, and the run
// stops at the first inconsistency.
TEST_F(DbGridModelTest, TheModelStaysConsistentThroughTheDatasetsLife)
{
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    dataset->append();
    dataset->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Tested"));
    dataset->post();
    dataset->insert();
    dataset->cancel();
    dataset->first();
    dataset->deleteRecord();
    dataset->setSort(QStringLiteral("FarmName DESC"));
    grid->moveColumn(1, 3);
    grid->column(QStringLiteral("FarmSize"))->setTitle(QStringLiteral("Hectares"));
    dataset->close();
    dataset->open();
    // Clearing and re-adding columns and then unbinding resets the model's columns and rows while
    // the tester is still watching.
    grid->clearColumns();
    grid->addColumn(QStringLiteral("FarmName"));
    grid->setDataset(nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(DbGridModelTest, CellsShowDisplayTextAndColumnsAreFoundByFieldName)
{
    QAbstractItemModel* model = grid->model();
    // There are four columns because FarmId is counted even though it is hidden.
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_TRUE(grid->isColumnHidden(col(QStringLiteral("FarmId"))));
    EXPECT_EQ(model->headerData(col(QStringLiteral("FarmName")), Qt::Horizontal).toString(),
              QStringLiteral("Name"));
    EXPECT_EQ(shown(0, QStringLiteral("FarmSize")), QStringLiteral("12.50"));
    EXPECT_EQ(cell(0, QStringLiteral("FarmSize")).data(Qt::EditRole).toString(),
              QStringLiteral("12.5"));
    // Home Block's stored date is shown through the column's dd/mm/yyyy format; Kellys in row 1
    // has a NULL date, so its text is empty.
    EXPECT_EQ(shown(0, QStringLiteral("Planted")), QStringLiteral("25/03/2008"));
    EXPECT_TRUE(shown(1, QStringLiteral("Planted")).isEmpty());
    // FarmSize is a float field, and its cells are aligned right and centred vertically.
    EXPECT_EQ(cell(0, QStringLiteral("FarmSize")).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid->columnWidth(col(QStringLiteral("FarmName"))), 160);

    // Columns are found by field name regardless of case, and columns()[1] is FarmName; a column's
    // title, such as "Name", does not find it.
    EXPECT_EQ(grid->column(QStringLiteral("farmname")), grid->columns()[1]);
    EXPECT_EQ(grid->column(QStringLiteral("Name")), nullptr);
    // A column with an empty title falls back to showing its field name in the header.
    grid->column(QStringLiteral("FarmId"))->setTitle(QString());
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("FarmId"));

    grid->column(QStringLiteral("FarmName"))->setColor(QColor(255, 255, 225));
    EXPECT_EQ(cell(2, QStringLiteral("FarmName")).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 225));
    // Only the coloured FarmName column supplies a background, so FarmSize returns an invalid
    // variant.
    EXPECT_FALSE(cell(2, QStringLiteral("FarmSize")).data(Qt::BackgroundRole).isValid());
}

TEST_F(DbGridModelTest, ColumnsCanBeReorderedClearedAndLeftToTheDataset)
{
    grid->setSelectedField(QStringLiteral("Planted"));
    // Moving the selected column keeps it selected and moves the current index to its new
    // position, column 1.
    grid->moveColumn(col(QStringLiteral("Planted")), 1);
    EXPECT_EQ(grid->columns()[1]->fieldName(), QStringLiteral("Planted"));
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("Planted"));
    EXPECT_EQ(grid->currentIndex().column(), 1);

    // Clearing leaves one default column per dataset field, in field order, so column 4 is BusId.
    grid->clearColumns();
    EXPECT_TRUE(grid->hasDefaultColumns());
    ASSERT_EQ(grid->columns().size(), 5); // every field
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("BusId"));
    EXPECT_EQ(shown(1, QStringLiteral("FarmName")), QStringLiteral("Kellys"));

    // Adding a column drops all the default columns, and the selection moves to the only column
    // left.
    grid->addColumn(QStringLiteral("FarmName"), QStringLiteral("Farm"));
    EXPECT_FALSE(grid->hasDefaultColumns());
    EXPECT_EQ(grid->columns().size(), 1);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmName"));
}

TEST_F(DbGridModelTest, ReadOnlyCellsAndGridsAreNotEdited)
{
    EXPECT_TRUE(grid->isCellEditable(col(QStringLiteral("FarmName"))));
    // FarmId is an AutoInc field.
    EXPECT_FALSE(grid->isCellEditable(col(QStringLiteral("FarmId")))); // identity
    grid->column(QStringLiteral("FarmSize"))->setReadOnly(true);
    // On a read-only column, neither a click nor typed text opens an editor, and the dataset stays
    // in browse.
    click(0, QStringLiteral("FarmSize"));
    type(QStringLiteral("3"));
    EXPECT_FALSE(grid->isEditingCell());
    EXPECT_EQ(dataset->state(), State::Browse);

    // A read-only grid still browses and raises its events.
    grid->setReadOnly(true);
    events.clear();
    click(1, QStringLiteral("FarmName"));
    EXPECT_EQ(dataset->currentIndex(), 1);
    EXPECT_TRUE(events.contains(QStringLiteral("colEnter FarmName")));
    EXPECT_TRUE(events.contains(QStringLiteral("cellClick FarmName")));
    type(QStringLiteral("x"));
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->isEditingCell());
    // From the last row, Down or Insert would normally add a row; on a read-only grid the count
    // stays at 3.
    dataset->last();
    key(Qt::Key_Down);
    key(Qt::Key_Insert);
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->state(), State::Browse);

    // So does a grid over a read-only dataset.
    grid->setReadOnly(false);
    // A read-only dataset makes the grid unmodifiable even though the grid itself allows edits, so
    // Down from the last row appends nothing.
    dataset->setReadOnly(true);
    key(Qt::Key_Down);
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_FALSE(grid->isModifiable());
}

TEST_F(DbGridModelTest, RowSelectSelectsWholeRowsWithoutEditing)
{
    // In row-select mode a click selects the whole row, typing opens no editor, and Down moves
    // both the selection and the dataset.
    grid->setRowSelect(true);
    click(1, QStringLiteral("FarmSize"));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, QModelIndex()));
    type(QStringLiteral("9"));
    EXPECT_FALSE(grid->isEditingCell());
    key(Qt::Key_Down);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(dataset->currentIndex(), 2);
    // Nothing is added to a list that only shows rows.
    key(Qt::Key_Down);
    key(Qt::Key_Insert);
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->state(), fb::db::Dataset::State::Browse);
}

TEST_F(DbGridModelTest, AnUnboundGridShowsItsTitlesAndIgnoresKeys)
{
    // Unbound, the grid keeps its column titles, shows no rows and ignores typing, navigation and
    // Ctrl+Delete without showing a dialog.
    grid->setDataSource(nullptr);
    EXPECT_EQ(grid->dataset(), nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(grid->selectedField(), nullptr);
    type(QStringLiteral("abc"));
    key(Qt::Key_Down);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Rebinding restores the three rows and puts the current row back at 0.
    grid->setDataSource(source.get());
    EXPECT_EQ(grid->dataSource(), source.get());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(DbGridModelTest, ADatasetDestroyedUnderTheGridLeavesItUnbound)
{
    // Without a BusId filter the second dataset reads all four rows, including Elsewhere from
    // business 8.
    auto* another = new db::Dataset(&connection, QStringLiteral("Other"));
    another->setCommandText(QStringLiteral("select * from agr.Farm"));
    another->open();
    grid->setDataset(another);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    // Deleting the bound dataset unbinds the grid and empties its model; the typing that follows
    // must then find no dataset to act on.
    delete another;
    EXPECT_EQ(grid->dataset(), nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    type(QStringLiteral("still alive"));
}

} // namespace

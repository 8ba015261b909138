/*
 * Drives the grid through the keyboard, the mouse and focus changes and checks the events it
 * raises and what reaches the dataset and the table. It covers appending with Down from the last
 * row and dropping untouched new rows, Tab and Backtab wrapping across rows, the order of enter,
 * column and click events, Ctrl+Delete with its confirmation, selecting a field from code, and the
 * current row following the dataset. It also covers a dataset that is closed and reopened under
 * the grid, and typing into an empty grid.
 */
#include "DbGridFixture.h"
#include "platform/db/DatabaseError.h"

using namespace fb;
using fb::test::DbGridFixture;
using Kind = fb::test::ScriptedDialogs::Kind;
using State = fb::db::Dataset::State;

namespace {

class DbGridNavigationTest : public DbGridFixture
{};

// Row 2 is the last of the three rows.
TEST_F(DbGridNavigationTest, DownFromTheLastRowAppendsBeforeTheKeyUp)
{
    click(2, QStringLiteral("FarmName"));
    events.clear();
    key(Qt::Key_Down);
    // The state changes from browse on keyDown to insert on keyUp, so the append happens between
    // the two handlers; the new row is index 3 and the column stays FarmName.
    EXPECT_EQ(events, (QStringList{QStringLiteral("keyDown Down browse"),
                                   QStringLiteral("keyUp Down insert")}));
    EXPECT_EQ(dataset->recordCount(), 4);
    EXPECT_EQ(dataset->currentIndex(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmName"));

    // Down on the untouched new row stays; Up drops it.
    key(Qt::Key_Down);
    // Down on the untouched new row adds nothing more, and Up cancels it; the table still has its
    // four original rows, counting Elsewhere.
    EXPECT_EQ(dataset->recordCount(), 4);
    key(Qt::Key_Up);
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->state(), State::Browse);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("4"));
}

TEST_F(DbGridNavigationTest, DownPostsAChangedLastRowBeforeAppending)
{
    click(2, QStringLiteral("FarmName"));
    // Typing edits Ridge, FarmId 3, in place; Down posts that change and only then appends a new
    // row.
    type(QStringLiteral("Ridge Top"));
    key(Qt::Key_Down);
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 3")),
              QStringLiteral("Ridge Top"));
    EXPECT_EQ(dataset->state(), State::Insert);
    type(QStringLiteral("Newest"));
    key(Qt::Key_Down);
    // Newest gets FarmId 5 from AutoInc and BusId 7 from onNewRecord.
    EXPECT_EQ(raw(QStringLiteral("select FarmName || ':' || BusId from Farm where FarmId = 5")),
              QStringLiteral("Newest:7"));
    EXPECT_EQ(dataset->recordCount(), 5);
}

TEST_F(DbGridNavigationTest, AKeyUpHandlerThatAddsItsOwnRowReplacesTheUntouchedOne)
{
    // The diaries run New Entry when Down is released.
    grid->keyUp = [this](int& k, Qt::KeyboardModifiers) {
        // The handler runs after the grid has already appended its untouched row, so it replaces
        // that row: the count is 4, not 5, and the current row shows the handler's size as "8.00".
        if (k != Qt::Key_Down)
            return;
        dataset->last();
        dataset->append();
        dataset->fieldByName(QStringLiteral("FarmSize"))->setAsFloat(8);
    };
    dataset->last();
    key(Qt::Key_Down);
    EXPECT_EQ(dataset->recordCount(), 4);
    EXPECT_EQ(dataset->state(), State::Insert);
    EXPECT_EQ(shown(3, QStringLiteral("FarmSize")), QStringLiteral("8.00"));
    EXPECT_EQ(grid->currentIndex().row(), 3);
}

TEST_F(DbGridNavigationTest, AnUntouchedNewRowIsDroppedOnRowChangeAndFocusOut)
{
    dataset->last();
    key(Qt::Key_Down);
    ASSERT_EQ(dataset->recordCount(), 4);
    // A click on another row drops the untouched new row, so three rows remain and row 0 is
    // current.
    click(0, QStringLiteral("FarmSize"));
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->currentIndex(), 0);

    // Insert adds the new row at the current position, so the dataset's index stays 0; moving
    // focus to the line edit drops that row again.
    key(Qt::Key_Insert);
    EXPECT_EQ(dataset->state(), State::Insert);
    EXPECT_EQ(dataset->recordCount(), 4);
    EXPECT_EQ(dataset->currentIndex(), 0); // above the row it was on
    other->setFocus();
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->state(), State::Browse);

    // A touched one stays, in insert state, with what was typed.
    grid->setFocus();
    // Down from the last row appends, and typing "Keep" touches the new row, so on focus out the
    // editor closes but the row remains unposted.
    grid->setSelectedField(QStringLiteral("FarmName"));
    dataset->last();
    key(Qt::Key_Down);
    type(QStringLiteral("Keep"));
    other->setFocus();
    EXPECT_EQ(dataset->state(), State::Insert);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("Keep"));
    EXPECT_FALSE(grid->isEditingCell());
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("4"));
}

TEST_F(DbGridNavigationTest, TabMovesBetweenVisibleCellsWithColumnExitThenEnter)
{
    click(0, QStringLiteral("FarmName"));
    events.clear();
    key(Qt::Key_Tab);
    // Tab from FarmName raises keyDown, then colExit and colEnter, then keyUp, all while the
    // dataset is in browse.
    EXPECT_EQ(
        events,
        (QStringList{QStringLiteral("keyDown Tab browse"), QStringLiteral("colExit FarmName"),
                     QStringLiteral("colEnter FarmSize"), QStringLiteral("keyUp Tab browse")}));
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("Planted"));
    type(QStringLiteral("01/04/2009"));
    // Past the last column: the next row's first visible column, the row posted on the way.
    key(Qt::Key_Tab);
    EXPECT_EQ(dataset->currentIndex(), 1);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmName"));
    // The date typed as dd/mm/yyyy is stored in the table as 2009-04-01 00:00:00 when Tab leaves
    // the row.
    EXPECT_EQ(raw(QStringLiteral("select Planted from Farm where FarmId = 1")),
              QStringLiteral("2009-04-01 00:00:00"));
    // Backtab from the first visible column goes back to the previous row's last visible column.
    key(Qt::Key_Backtab);
    EXPECT_EQ(dataset->currentIndex(), 0);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("Planted"));
}

TEST_F(DbGridNavigationTest, AClickEntersTheColumnOnPressAndClicksTheCellOnRelease)
{
    click(0, QStringLiteral("FarmName"));
    events.clear();
    // The press alone leaves FarmName, enters FarmSize and moves the dataset to row 1; cellClick
    // waits for the release.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(1, QStringLiteral("FarmSize")));
    EXPECT_EQ(events, (QStringList{QStringLiteral("colExit FarmName"),
                                   QStringLiteral("colEnter FarmSize")}));
    EXPECT_EQ(dataset->currentIndex(), 1);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                        centre(1, QStringLiteral("FarmSize")));
    EXPECT_EQ(events.last(), QStringLiteral("cellClick FarmSize"));

    // A second click on the same cell clicks it again, without column events.
    events.clear();
    click(1, QStringLiteral("FarmSize"));
    EXPECT_EQ(events, QStringList{QStringLiteral("cellClick FarmSize")});

    // No click while the cell is being edited.
    type(QStringLiteral("5"));
    // Typing "5" opened an editor on the cell, and a click on that cell then goes to the editor,
    // so no grid event is raised.
    ASSERT_TRUE(grid->isEditingCell());
    events.clear();
    click(1, QStringLiteral("FarmSize"));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(grid->isEditingCell());
}

TEST_F(DbGridNavigationTest, TheEnterEventComesWhenTheGridTakesTheFocusFromAnotherControl)
{
    other->setFocus();
    events.clear();
    click(2, QStringLiteral("FarmSize"));
    // When the grid takes focus from the line edit, enter comes first, before the column events
    // and the click.
    EXPECT_EQ(events, (QStringList{QStringLiteral("enter"), QStringLiteral("colExit FarmName"),
                                   QStringLiteral("colEnter FarmSize"),
                                   QStringLiteral("cellClick FarmSize")}));
    // Opening and closing a cell editor moves the focus within the grid only.
    events.clear();
    // F2 opens a cell editor and Return closes it, so the focus moves only inside the grid and no
    // enter is logged.
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_FALSE(events.contains(QStringLiteral("enter")));
}

TEST_F(DbGridNavigationTest, CtrlDeleteAsksAndDeletesTheCurrentRowAloneOnOk)
{
    click(1, QStringLiteral("FarmName"));
    // With Cancel scripted, the confirmation dialog is shown but the row is kept.
    dialogs.answerCancel();
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 1);
    EXPECT_EQ(dataset->recordCount(), 3);

    int deleted = 0;
    dataset->afterDelete = [&deleted](db::Dataset&) { ++deleted; };
    dialogs.answerOk();
    // With OK, afterDelete runs once and only Kellys, the current row, is removed; Elsewhere stays
    // in the table because it belongs to business 8.
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 2);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(dataset->recordCount(), 2);
    EXPECT_EQ(raw(QStringLiteral("select group_concat(FarmName) from Farm")),
              QStringLiteral("Home Block,Ridge,Elsewhere"));
    // Ridge moves up into row 1, and no dialog was left without a scripted answer.
    EXPECT_EQ(shown(1, QStringLiteral("FarmName")), QStringLiteral("Ridge"));
    EXPECT_EQ(dialogs.unexpected(), 0);

    // Plain Delete is only a key for the handlers.
    key(Qt::Key_Delete);
    // The dialog count stays at 2.
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 2);
}

TEST_F(DbGridNavigationTest, CtrlDeleteAsksNothingOnAnEmptyOrReadOnlyGrid)
{
    // Neither a read-only grid nor an empty dataset, BusId 99 matching no rows, shows a
    // confirmation dialog.
    grid->setReadOnly(true);
    key(Qt::Key_Delete, Qt::ControlModifier);
    grid->setReadOnly(false);
    dataset->setParameter(QStringLiteral("BusId"), 99);
    dataset->requery();
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DbGridNavigationTest, SelectedFieldIsSetFromCodeAsTheUserWouldAndByNameOnly)
{
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmName"));
    // Field names match regardless of case, and the change raises the same colExit and colEnter
    // events as a user's move would.
    EXPECT_TRUE(grid->setSelectedField(QStringLiteral("planted")));
    EXPECT_EQ(events, (QStringList{QStringLiteral("colExit FarmName"),
                                   QStringLiteral("colEnter Planted")}));
    EXPECT_EQ(grid->selectedField(), dataset->fieldByName(QStringLiteral("Planted")));
    EXPECT_EQ(grid->currentIndex().column(), col(QStringLiteral("Planted")));
    // Selecting a hidden column or a title returns false and leaves Planted selected.
    EXPECT_FALSE(grid->setSelectedField(QStringLiteral("FarmId"))); // hidden
    EXPECT_FALSE(grid->setSelectedField(QStringLiteral("Size")));   // a title, not a field
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("Planted"));
}

TEST_F(DbGridNavigationTest, AColumnEnterHandlerMayEditTheRowItEnters)
{
    // The spray diary stamps a date when its column is entered.
    grid->colEnter = [this] {
        // The handler puts the row it enters into edit and sets a date; Up leaves the row, which
        // posts the date to the table for FarmId 2.
        if (grid->selectedFieldName() == QStringLiteral("Planted")) {
            dataset->edit();
            dataset->fieldByName(QStringLiteral("Planted"))
                ->setAsDateTime(QDateTime(QDate(2010, 5, 6), QTime()));
        }
    };
    click(1, QStringLiteral("Planted"));
    EXPECT_EQ(dataset->state(), State::Edit);
    // The new date is shown through the column's dd/mm/yyyy format as 06/05/2010.
    EXPECT_EQ(shown(1, QStringLiteral("Planted")), QStringLiteral("06/05/2010"));
    key(Qt::Key_Up);
    EXPECT_EQ(raw(QStringLiteral("select Planted from Farm where FarmId = 2")),
              QStringLiteral("2010-05-06 00:00:00"));
}

TEST_F(DbGridNavigationTest, TheCurrentRowFollowsTheDatasetBothWays)
{
    // locate matches "ridge" to Ridge regardless of case, and the grid's current row follows the
    // dataset to row 2, whose vertical header shows the current-row marker.
    dataset->locate(QStringLiteral("FarmName"), QStringLiteral("ridge"));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
    click(0, QStringLiteral("FarmName"));
    EXPECT_EQ(dataset->currentIndex(), 0);
    type(QStringLiteral("x"));
    // After typing, row 0 shows a different marker for the row being edited, and row 2's header is
    // empty again.
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u270E"));
    EXPECT_TRUE(grid->model()->headerData(2, Qt::Vertical).toString().isEmpty());
}

TEST_F(DbGridNavigationTest, ADatasetReopenedUnderTheGridIsFollowed)
{
    click(1, QStringLiteral("FarmSize"));
    // The cell edit is still open when the dataset is closed; the grid empties and closes the
    // editor, and keys sent while closed neither reopen nor change the dataset.
    type(QStringLiteral("9"));
    dataset->close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(grid->isEditingCell());
    key(Qt::Key_Down);
    type(QStringLiteral("ignored"));
    EXPECT_FALSE(dataset->isActive());

    // Reopening with BusId 8 shows only Elsewhere, and the grid keeps FarmSize as the selected
    // column.
    dataset->setParameter(QStringLiteral("BusId"), 8);
    dataset->open();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(shown(0, QStringLiteral("FarmName")), QStringLiteral("Elsewhere"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmSize"));
    dataset->close();
    // After another reopen with BusId 7, the grid's current row follows dataset->last() to row 2.
    dataset->setParameter(QStringLiteral("BusId"), 7);
    dataset->open();
    dataset->last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(DbGridNavigationTest, TypingIntoAnEmptyModifiableGridStartsARow)
{
    // BusId 99 matches no rows, so the dataset is open but empty.
    dataset->setParameter(QStringLiteral("BusId"), 99);
    dataset->requery();
    ASSERT_TRUE(dataset->isEmpty());
    // Typing into the empty, modifiable grid starts an insert, and Return puts the typed text into
    // FarmName, the selected field.
    type(QStringLiteral("First"));
    EXPECT_EQ(dataset->state(), State::Insert);
    key(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("First"));
}

} // namespace

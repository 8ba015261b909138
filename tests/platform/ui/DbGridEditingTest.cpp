/*
 * Drives a database grid through DbGridFixture with clicks, keys and typed text. Each test then
 * checks the dataset's state and current row, the field values, the text the grid shows, the
 * database rows read back with raw queries, the logged key events and the error dialogs. Typing
 * starts an edit, Return writes the editor's text into the field, and leaving the row posts it;
 * Escape cancels. A value that does not convert, a post refused by beforePost and a server error
 * all leave the grid on the row, still in Edit and still holding the typed text.
 */
#include "DbGridFixture.h"
#include "platform/db/DatabaseError.h"

#include <QComboBox>

using namespace fb;
using fb::test::DbGridFixture;
using Kind = fb::test::ScriptedDialogs::Kind;
using State = fb::db::Dataset::State;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class DbGridEditingTest : public DbGridFixture
{};

TEST_F(DbGridEditingTest, TypingEditsTheRowReturnWritesTheFieldAndMovingAwayPosts)
{
    click(1, QStringLiteral("FarmName"));
    // The events are cleared after the click so that only the keys typed are compared.
    events.clear();
    type(QStringLiteral("Acme"));
    // Each key is seen before it acts: the first with the row still browsed.
    EXPECT_EQ(events.filter(QStringLiteral("keyDown")),
              (QStringList{QStringLiteral("keyDown A browse"), QStringLiteral("keyDown C edit"),
                           QStringLiteral("keyDown M edit"), QStringLiteral("keyDown E edit")}));
    EXPECT_EQ(dataset->state(), State::Edit);
    ASSERT_TRUE(grid->isEditingCell());
    // Until Return is pressed the typed text stays in the editor and the field keeps its old
    // value.
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("Kellys")); // still in the editor

    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditingCell());
    EXPECT_EQ(dataset->state(), State::Edit);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("Acme"));
    EXPECT_EQ(shown(1, QStringLiteral("FarmName")), QStringLiteral("Acme"));
    // Return writes the field but does not post, so the database row is unchanged.
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 2")),
              QStringLiteral("Kellys"));

    // Moving to another row posts the edited one.
    click(0, QStringLiteral("FarmName"));
    EXPECT_EQ(dataset->currentIndex(), 0);
    EXPECT_EQ(dataset->state(), State::Browse);
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 2")),
              QStringLiteral("Acme"));
}

TEST_F(DbGridEditingTest, KeysSentToTheEditorItselfBehaveAsKeysSentToTheGrid)
{
    click(2, QStringLiteral("FarmSize"));
    key(Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, grid->cellEditor());
    events.clear();
    // A key sent straight to the editor is still logged as the grid's key-down, before it starts
    // the edit.
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(events.value(0), QStringLiteral("keyDown Del browse"));
    QTest::keyClicks(editor, QStringLiteral("7.25"));
    // Up moves to row 1, which first posts 7.25 to FarmId 3; the key is logged once down while in
    // Edit and once up after the post, in Browse.
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(dataset->currentIndex(), 1);
    EXPECT_EQ(raw(QStringLiteral("select FarmSize from Farm where FarmId = 3")),
              QStringLiteral("7.25"));
    EXPECT_EQ(events.count(QStringLiteral("keyDown Up edit")), 1);
    EXPECT_EQ(events.count(QStringLiteral("keyUp Up browse")), 1);
}

TEST_F(DbGridEditingTest, KeysTheEditorDoesNotWantGoNoFurther)
{
    click(2, QStringLiteral("FarmSize"));
    key(Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, grid->cellEditor());
    events.clear();
    // A line edit ignores these; each is one key-down, whether sent to the editor or the grid.
    QTest::keyClick(editor, Qt::Key_F5);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_F5);
    key(Qt::Key_A, Qt::ControlModifier);
    // Both the key sent to the editor and the one sent to the grid give exactly one key-down each,
    // so neither is lost or doubled.
    EXPECT_EQ(events.count(QStringLiteral("keyDown F5 browse")), 2);
    EXPECT_EQ(events.count(QStringLiteral("keyDown A browse")), 2);
    EXPECT_TRUE(grid->isEditingCell());
}

TEST_F(DbGridEditingTest, EscapeCancelsTheEditOrTheNewRow)
{
    click(0, QStringLiteral("FarmName"));
    type(QStringLiteral("Gone"));
    // Tab moves to FarmSize within the same edit, so the single Escape below cancels both fields.
    key(Qt::Key_Tab);
    type(QStringLiteral("99"));
    key(Qt::Key_Escape);
    EXPECT_EQ(dataset->state(), State::Browse);
    EXPECT_FALSE(grid->isEditingCell());
    EXPECT_EQ(shown(0, QStringLiteral("FarmName")), QStringLiteral("Home Block"));
    EXPECT_EQ(shown(0, QStringLiteral("FarmSize")), QStringLiteral("12.50"));

    dataset->last();
    // Down on the last row appends a new row, and Escape removes it again. The table holds four
    // rows while the dataset shows three, and the cancelled row adds none.
    key(Qt::Key_Down);
    type(QStringLiteral("New"));
    ASSERT_EQ(dataset->recordCount(), 4);
    key(Qt::Key_Escape);
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->state(), State::Browse);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("4"));
}

TEST_F(DbGridEditingTest, AValueThatDoesNotConvertIsRefusedAndTheRowKeepsWhatWasTyped)
{
    click(0, QStringLiteral("FarmName"));
    type(QStringLiteral("Typed"));
    key(Qt::Key_Tab);
    // A comma that does not group thousands is no number, not 125.
    type(QStringLiteral("12,5"));
    // Leaving the row converts the editor text first. "12,5" fails, so an error is shown and
    // nothing moves or posts.
    key(Qt::Key_Down);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{QStringLiteral("Size must be a number, for example 40.5")});
    EXPECT_EQ(dataset->currentIndex(), 0);
    EXPECT_EQ(dataset->state(), State::Edit);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("Typed"));
    ASSERT_TRUE(grid->isEditingCell());
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->cellEditor())->text(), QStringLiteral("12,5"));
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 1")),
              QStringLiteral("Home Block"));

    // A post started elsewhere is refused the same way.
    EXPECT_THROW(dataset->post(), db::Abort);
    EXPECT_EQ(dialogs.count(Kind::Error), 2);

    // Commas that group are read as they are shown.
    qobject_cast<QLineEdit*>(grid->cellEditor())->selectAll();
    // "1,012.5" groups thousands correctly, is read as 1012.5, and the move then posts the row.
    type(QStringLiteral("1,012.5"));
    key(Qt::Key_Down);
    EXPECT_EQ(dataset->currentIndex(), 1);
    EXPECT_EQ(raw(QStringLiteral("select FarmName || ':' || FarmSize from Farm where FarmId = 1")),
              QStringLiteral("Typed:1012.5"));
}

TEST_F(DbGridEditingTest, AnImpossibleDateIsRefused)
{
    click(1, QStringLiteral("Planted"));
    // 31/02/2008 is not a date, so the field stays empty and the editor stays open for correction.
    type(QStringLiteral("31/02/2008"));
    key(Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{QStringLiteral("Planted must be a date, for example 25/03/2008")});
    EXPECT_TRUE(grid->isEditingCell());
    EXPECT_TRUE(value(QStringLiteral("Planted")).isEmpty());

    QLineEdit* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("28/02/2008"));
    key(Qt::Key_Return);
    EXPECT_EQ(shown(1, QStringLiteral("Planted")), QStringLiteral("28/02/2008"));
}

TEST_F(DbGridEditingTest, ARefusedPostKeepsTheGridOnTheRowWithItsValues)
{
    // beforePost aborts any post with FarmName "bad", to test a refusal coming from the dataset
    // itself.
    dataset->beforePost = [](db::Dataset& ds) {
        if (ds.fieldByName(QStringLiteral("FarmName"))->asString() == QStringLiteral("bad"))
            throw db::Abort();
    };
    click(1, QStringLiteral("FarmName"));
    type(QStringLiteral("bad"));
    // The click tries to post row 1, is refused, and leaves the grid, its column and the dataset
    // where they were; no colEnter for FarmSize is logged.
    click(2, QStringLiteral("FarmSize"));
    EXPECT_EQ(dataset->currentIndex(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmName"));
    EXPECT_EQ(dataset->state(), State::Edit);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("bad"));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // an abort is silent
    EXPECT_FALSE(events.contains(QStringLiteral("colEnter FarmSize")));

    // A key move is refused in the same way, and the database keeps the old name.
    key(Qt::Key_Down);
    EXPECT_EQ(dataset->currentIndex(), 1);
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 2")),
              QStringLiteral("Kellys"));

    // The refused text is still in its editor; corrected, the same move goes through.
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("bad"));
    editor->selectAll();
    // The keys go to the grid but end up in the still-open editor, replacing the selected "bad".
    QTest::keyClicks(grid, QStringLiteral("good"));
    click(2, QStringLiteral("FarmSize"));
    EXPECT_EQ(dataset->currentIndex(), 2);
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 2")),
              QStringLiteral("good"));
}

TEST_F(DbGridEditingTest, AServerErrorOnPostIsShownAndTheRowStays)
{
    click(0, QStringLiteral("FarmSize"));
    type(QStringLiteral("-5"));
    key(Qt::Key_Down);
    ASSERT_EQ(dialogs.count(Kind::Error), 1);
    // -5 breaks a database CHECK constraint; the server's message is shown, and the row stays in
    // Edit with the typed value.
    EXPECT_TRUE(
        dialogs.texts(Kind::Error).value(0).contains(QStringLiteral("CHECK"), Qt::CaseInsensitive));
    EXPECT_EQ(dataset->currentIndex(), 0);
    EXPECT_EQ(dataset->state(), State::Edit);
    EXPECT_EQ(value(QStringLiteral("FarmSize")), QStringLiteral("-5"));
}

TEST_F(DbGridEditingTest, AReturnHandlerThatPostsAndAppendsGetsTheTypedText)
{
    // The setup tabs: Return in a new row posts it and opens another.
    grid->keyDown = [this](int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return && dataset->state() == State::Insert) {
            dataset->post();
            dataset->requery();
            dataset->append();
        }
    };
    dataset->last();
    key(Qt::Key_Down);
    type(QStringLiteral("Fresh"));
    key(Qt::Key_Return);
    // The typed text reached the field before the handler's post, so the new row FarmId 5 holds
    // it.
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 5")),
              QStringLiteral("Fresh"));
    // After the post, requery and append the grid sits on the fifth, new row in FarmName, with no
    // editor open.
    EXPECT_EQ(dataset->state(), State::Insert);
    EXPECT_EQ(dataset->recordCount(), 5);
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_EQ(grid->selectedFieldName(), QStringLiteral("FarmName"));
    EXPECT_FALSE(grid->isEditingCell());
}

TEST_F(DbGridEditingTest, APostFromOutsideTheGridTakesTheTextBeingTyped)
{
    click(2, QStringLiteral("FarmName"));
    type(QStringLiteral("Hilltop"));
    ASSERT_TRUE(grid->isEditingCell());
    // A post from outside the grid takes the editor's text and closes the editor.
    dataset->post(); // an Enter button, say
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm where FarmId = 3")),
              QStringLiteral("Hilltop"));
    EXPECT_FALSE(grid->isEditingCell());
}

TEST_F(DbGridEditingTest, APickListColumnEditsInADropDownWithItsRowCount)
{
    ui::DbGridColumn* name = grid->column(QStringLiteral("FarmName"));
    name->setPickList({QStringLiteral("North"), QStringLiteral("South")});
    // A column's default drop-down row count is 7; the value set here becomes the combo's
    // maxVisibleItems.
    EXPECT_EQ(name->dropDownRows(), 7);
    name->setDropDownRows(12);
    click(0, QStringLiteral("FarmName"));
    key(Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(grid->cellEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->maxVisibleItems(), 12);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Home Block"));
    // Opening the drop-down does not start an edit; choosing from the list does.
    EXPECT_EQ(dataset->state(), State::Browse);

    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1); // what choosing from the list does
    EXPECT_EQ(dataset->state(), State::Edit);
    key(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("South"));

    // Free text is still accepted, and a column without a list edits in a line edit.
    click(1, QStringLiteral("FarmName"));
    // Text not in the pick list is still accepted.
    type(QStringLiteral("Elsewhere East"));
    key(Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("FarmName")), QStringLiteral("Elsewhere East"));
    click(1, QStringLiteral("FarmSize"));
    key(Qt::Key_F2);
    // FarmSize has no pick list, so it edits in a line edit.
    EXPECT_NE(qobject_cast<QLineEdit*>(grid->cellEditor()), nullptr);
}

} // namespace

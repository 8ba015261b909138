/*
 * Checks an editable combo box that keeps its id-tagged items sorted without regard to case, and
 * tracks the selected item separately from the shown text. Methods named "Silently", plus
 * `clearItems`, `selectByText` and `addItemWithId`, are code-side changes that must emit nothing.
 * Picks and keystrokes by the user emit `userChanged`. The fixture attaches spies to four signals
 * so `expectSilent` can prove a call stayed quiet. `fillFarms` gives the sorted order east (id 2),
 * NORTH BLOCK (id 1), South paddocks (id 3), which the index-based tests rely on.
 */
#include "platform/ui/IdComboBox.h"

#include "support/QtPrinters.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

using fb::ui::IdComboBox;

// Reads the item texts in display order, that is, after sorting.
QStringList itemTexts(const IdComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out.append(box.itemText(i));
    return out;
}

// Reads the ids in display order, so they can be compared with `itemTexts` position by position.
QList<int> itemIds(const IdComboBox& box)
{
    QList<int> out;
    for (int i = 0; i < box.count(); ++i)
        out.append(box.itemId(i));
    return out;
}

/** A box with spies on every change signal, so a test can say that nothing was emitted. */
class IdComboBoxTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, and `box` is declared before the spies. The
    // box therefore exists when each spy connects to it; moving the field below the spies would
    // break this.
    IdComboBoxTest()
        : user(&box, &IdComboBox::userChanged)
        , index(&box, &QComboBox::currentIndexChanged)
        , text(&box, &QComboBox::currentTextChanged)
        , activated(&box, &QComboBox::activated)
    {}

    void expectSilent() const
    {
        EXPECT_EQ(user.count(), 0);
        EXPECT_EQ(index.count(), 0);
        EXPECT_EQ(text.count(), 0);
        EXPECT_EQ(activated.count(), 0);
    }

    // The items are inserted out of order and in mixed case to exercise the case-blind sort: index
    // 0 is east (id 2), index 1 is NORTH BLOCK (id 1), index 2 is South paddocks (id 3).
    void fillFarms()
    {
        box.addItemWithId(QStringLiteral("South paddocks"), 3);
        box.addItemWithId(QStringLiteral("NORTH BLOCK"), 1);
        box.addItemWithId(QStringLiteral("east"), 2);
    }

    IdComboBox box;
    QSignalSpy user;
    QSignalSpy index;
    QSignalSpy text;
    QSignalSpy activated;
};

TEST_F(IdComboBoxTest, KeepsItemsSortedIgnoringCaseWithTheirIds)
{
    box.addItemWithId(QStringLiteral("b"), 2);
    box.addItemWithId(QStringLiteral("C"), 3);
    box.addItemWithId(QStringLiteral("a"), 1);
    EXPECT_EQ(itemTexts(box), (QStringList{"a", "b", "C"}));
    EXPECT_EQ(itemIds(box), (QList<int>{1, 2, 3}));
    // The box is expected to be editable without any setup.
    EXPECT_TRUE(box.isEditable());
}

// The three spellings of wheat compare equal when case is ignored, so they keep their insertion
// order: ids 10, 11, 12 follow barley.
TEST_F(IdComboBoxTest, EqualTextsKeepInsertionOrderAndOwnIds)
{
    box.addItemWithId(QStringLiteral("Wheat"), 10);
    box.addItemWithId(QStringLiteral("barley"), 5);
    box.addItemWithId(QStringLiteral("WHEAT"), 11);
    box.addItemWithId(QStringLiteral("wheat"), 12);
    EXPECT_EQ(itemTexts(box), (QStringList{"barley", "Wheat", "WHEAT", "wheat"}));
    EXPECT_EQ(itemIds(box), (QList<int>{5, 10, 11, 12}));
}

// Text set before any items exist survives their insertion, and no item becomes selected even
// though none matches yet.
TEST_F(IdComboBoxTest, AddingItemsKeepsTheTextAndSelectsNothing)
{
    box.setTextSilently(QStringLiteral("FARM"));
    fillFarms();
    EXPECT_EQ(box.currentText(), QStringLiteral("FARM"));
    EXPECT_FALSE(box.hasSelectedItem());
    EXPECT_EQ(box.selectedId(), std::nullopt);
    expectSilent();
}

// The selection belongs to the item, not the index: "m" moves from index 0 to index 1 when "a" is
// inserted before it, and stays selected.
TEST_F(IdComboBoxTest, SelectionFollowsItsItemWhenOthersAreInsertedBefore)
{
    box.addItemWithId(QStringLiteral("m"), 7);
    box.selectIndexSilently(0);
    box.addItemWithId(QStringLiteral("a"), 1);
    box.addItemWithId(QStringLiteral("z"), 26);
    EXPECT_EQ(box.selectedId(), 7);
    EXPECT_EQ(box.currentText(), QStringLiteral("m"));
    expectSilent();
}

// "North block" matches "NORTH BLOCK" when case is ignored, and the shown text is replaced by the
// item's own spelling.
TEST_F(IdComboBoxTest, SelectByTextIgnoresCaseAndTakesTheItemsText)
{
    fillFarms();
    box.setTextSilently(QStringLiteral("North block"));
    box.selectByText();
    EXPECT_EQ(box.selectedId(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("NORTH BLOCK"));
    expectSilent();
}

// Among equal texts the first in sorted order wins, which is the one inserted first: id 4 rather
// than id 9.
TEST_F(IdComboBoxTest, SelectByTextTakesTheFirstOfEqualTexts)
{
    box.addItemWithId(QStringLiteral("Canola"), 4);
    box.addItemWithId(QStringLiteral("canola"), 9);
    box.setTextSilently(QStringLiteral("CANOLA"));
    box.selectByText();
    EXPECT_EQ(box.selectedId(), 4);
}

// Without a match, the typed text stays and any earlier selection is cleared.
TEST_F(IdComboBoxTest, SelectByTextWithoutMatchKeepsTheTextAndDeselects)
{
    fillFarms();
    box.selectIndexSilently(0);
    ASSERT_TRUE(box.hasSelectedItem());
    box.setTextSilently(QStringLiteral("Sold farm"));
    box.selectByText();
    EXPECT_EQ(box.currentText(), QStringLiteral("Sold farm"));
    EXPECT_FALSE(box.hasSelectedItem());
    expectSilent();
}

TEST_F(IdComboBoxTest, ClearItemsKeepsTheText)
{
    fillFarms();
    box.selectIndexSilently(1);
    box.clearItems();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentText(), QStringLiteral("NORTH BLOCK"));
    EXPECT_FALSE(box.hasSelectedItem());
    expectSilent();
}

// Setting text from code always deselects, even when the text spells an existing item exactly.
TEST_F(IdComboBoxTest, SettingTheTextFromCodeDeselectsEvenWhenItNamesAnItem)
{
    fillFarms();
    box.selectIndexSilently(0);
    box.setTextSilently(QStringLiteral("east"));
    EXPECT_EQ(box.currentText(), QStringLiteral("east"));
    EXPECT_FALSE(box.hasSelectedItem());
    box.setTextSilently(QStringLiteral("CROP"));
    EXPECT_EQ(box.currentText(), QStringLiteral("CROP"));
    expectSilent();
}

// Index 2 is South paddocks (id 3). Index 5 lies past the three items, so it only deselects and
// leaves the shown text alone.
TEST_F(IdComboBoxTest, SelectIndexSilentlyShowsTheItemAndOutOfRangeDeselects)
{
    fillFarms();
    box.selectIndexSilently(2);
    EXPECT_EQ(box.selectedId(), 3);
    EXPECT_EQ(box.currentText(), QStringLiteral("South paddocks"));
    box.selectIndexSilently(5);
    EXPECT_FALSE(box.hasSelectedItem());
    EXPECT_EQ(box.currentText(), QStringLiteral("South paddocks"));
    expectSilent();
}

// The popup's row 1 is NORTH BLOCK (id 1). Pressing Return there emits `userChanged` once and
// shows the item's text.
TEST_F(IdComboBoxTest, UserPickFromThePopupEmitsOnce)
{
    fillFarms();
    box.setTextSilently(QStringLiteral("FARM"));
    box.showPopup();
    QAbstractItemView* view = box.view();
    ASSERT_TRUE(view->isVisible());
    view->setCurrentIndex(box.model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(box.selectedId(), 1);
    EXPECT_EQ(box.currentText(), QStringLiteral("NORTH BLOCK"));
}

// Row 0 is already selected, so the index does not change, yet `userChanged` must still fire.
TEST_F(IdComboBoxTest, PickingTheAlreadySelectedItemStillCounts)
{
    fillFarms();
    box.selectIndexSilently(0);
    box.showPopup();
    box.view()->setCurrentIndex(box.model()->index(0, 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(box.selectedId(), 2);
}

TEST_F(IdComboBoxTest, ArrowKeyPickEmitsOnce)
{
    fillFarms();
    box.setTextSilently(QStringLiteral("FARM"));
    // With nothing selected, Down picks the first row, east (id 2).
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(box.selectedId(), 2);
    EXPECT_EQ(box.currentText(), QStringLiteral("east"));
}

// The cursor sits after "ea" in "east", so typing gives "eaxyst" with the cursor at 4. Each key
// emits once, and typing deselects.
TEST_F(IdComboBoxTest, TypingEmitsPerKeyAndDeselectsKeepingTheTypedText)
{
    fillFarms();
    box.selectIndexSilently(0);
    box.lineEdit()->setCursorPosition(2);
    QTest::keyClicks(&box, QStringLiteral("xy"));
    EXPECT_EQ(user.count(), 2);
    EXPECT_FALSE(box.hasSelectedItem());
    EXPECT_EQ(box.currentText(), QStringLiteral("eaxyst"));
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 4);
}

TEST_F(IdComboBoxTest, TypingAnItemsExactTextSelectsNothingEvenWhenEditingEnds)
{
    fillFarms();
    box.setTextSilently(QString());
    QTest::keyClicks(&box, QStringLiteral("east"));
    // Four keys give four emissions. Return and the focus-out that follows must add none and must
    // not select the matching item.
    EXPECT_EQ(user.count(), 4);
    QTest::keyClick(&box, Qt::Key_Return);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
    EXPECT_EQ(user.count(), 4);
    EXPECT_FALSE(box.hasSelectedItem());
    EXPECT_EQ(box.count(), 3); // Return never inserts the typed text
    EXPECT_EQ(box.currentText(), QStringLiteral("east"));
}

TEST_F(IdComboBoxTest, TypingIsNotCompletedFromTheItems)
{
    fillFarms();
    box.setTextSilently(QString());
    // "No" must not be completed to NORTH BLOCK.
    QTest::keyClicks(&box, QStringLiteral("No"));
    EXPECT_EQ(box.currentText(), QStringLiteral("No"));
}

TEST_F(IdComboBoxTest, AChangeHandlerMayResetTheTextWhileTheUserTypes)
{
    fillFarms();
    box.setTextSilently(QStringLiteral("CROP"));
    // The handler resets the text while the keystroke is still being processed. The reset is
    // silent, so it causes no second emission.
    QObject::connect(&box, &IdComboBox::userChanged, &box, [this] {
        if (!box.hasSelectedItem())
            box.setTextSilently(QStringLiteral("CROP"));
    });
    QTest::keyClicks(&box, QStringLiteral("w"));
    EXPECT_EQ(box.currentText(), QStringLiteral("CROP"));
    EXPECT_EQ(user.count(), 1);
}

TEST_F(IdComboBoxTest, PickOnlyTakesNoTypedTextButShowsTextsFromCode)
{
    fillFarms();
    // In pick-only mode keystrokes change nothing and emit nothing, while code can still set the
    // text and select items.
    box.setPickOnly(true);
    box.setTextSilently(QStringLiteral("Select a farm..."));
    QTest::keyClicks(box.lineEdit(), QStringLiteral("xyz"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Select a farm..."));
    EXPECT_EQ(user.count(), 0);
    box.selectIndexSilently(1);
    EXPECT_EQ(box.currentText(), QStringLiteral("NORTH BLOCK"));
    EXPECT_EQ(box.selectedId(), 1);
}

} // namespace

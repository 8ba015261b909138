/*
 * Drives the main window's selection bar of five linked lists (season, business, farm, field,
 * crop) through picks and typing, and checks texts, items, ids, CropCount, crop-area labels, tab
 * reloads and the statements sent. A pick refills the list below from the database and empties
 * those further down, which then show placeholders; a field with one crop gets that crop chosen
 * and its area queried. The fixture starts a trial on the Expenses tab and clears ShowHandlerRuns
 * and the statement log, so each test sees only its own effects; pickDown clears them again after
 * walking down.
 */
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "selection/Selection.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

namespace {

// The exact dialog text expected whenever a list refill hits a failed statement.
const QString LostConnection =
    QStringLiteral("Lost connection, please check internet and click menu File - Reconnect");

} // namespace

class SelectionBarTest : public MainWindowFixture
{
protected:
    // The tab switch runs its own show handler, so both logs are cleared after it, not before.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAsTrial();
        // A tab that reloads, so that every reload shows in the handler log.
        form().PageControlMain->setCurrentWidget(form().TabExpenses);
        form().ShowHandlerRuns.clear();
        clearLog();
    }

    fb::shell::TMainForm2& f() const { return form(); }

    // Order is season, business, farm, field, crop; a list with nothing chosen shows its
    // placeholder, such as FARM.
    QStringList texts() const
    {
        return {f().CBSelectSeason->currentText(), f().CBSelectBus->currentText(),
                f().CBSelectFarm->currentText(), f().CBSelectPaddock->currentText(),
                f().CBSelectCrop->currentText()};
    }

    QStringList cropLabels() const
    {
        return {f().LabelCropSizeRev->text(), f().LabelCropSizeExp->text(),
                f().LabelCropSizeSpray->text(), f().LabelCropSizeFert->text()};
    }

    static QStringList four(const QString& text) { return {text, text, text, text}; }

    // An empty field stops the walk at the farm. The logs are cleared last, so assertions count
    // only what follows.
    void pickDown(const QString& farm, const QString& field)
    {
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, farm);
        if (!field.isEmpty())
            userPicks(f().CBSelectPaddock, field);
        f().ShowHandlerRuns.clear();
        clearLog();
    }
};

TEST_F(SelectionBarTest, ListsStartWithTheirTextsHintsAndFonts)
{
    // The lists sit left to right with a 7-pixel gap between them: 10 + 95 = 105, and the next
    // starts at 112; 112 + 229 = 341, and the next starts at 348.
    const struct
    {
        fb::ui::IdComboBox* list;
        const char* hint;
        int x;
        int width;
    } lists[] = {{f().CBSelectSeason, "Farm Season", 10, 95},
                 {f().CBSelectBus, "Business", 112, 229},
                 {f().CBSelectFarm, "Farm or block", 348, 137},
                 {f().CBSelectPaddock, "Paddock or field", 492, 137},
                 {f().CBSelectCrop, "Crop Variety", 636, 147}};
    for (const auto& l : lists) {
        EXPECT_EQ(l.list->toolTip(), QLatin1String(l.hint));
        EXPECT_EQ(l.list->x(), l.x);
        EXPECT_EQ(l.list->width(), l.width);
        EXPECT_TRUE(l.list->font().bold());
        EXPECT_EQ(l.list->font().pixelSize(), 13);
    }
    EXPECT_EQ(f().Panel18->height(), 39);
}

TEST_F(SelectionBarTest, PickingABusinessRefillsFarmsAndEmptiesBelow)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    EXPECT_EQ(texts(), (QStringList{"2007-08", "Riverbend Grains", "FARM", "FIELD", "CROP"}));
    EXPECT_EQ(itemsOf(f().CBSelectFarm), (QStringList{"Home Block", "Kellys"}));
    EXPECT_EQ(f().CBSelectPaddock->count(), 0);
    EXPECT_EQ(f().CBSelectCrop->count(), 0);
    // CropCount is -1 while no field has been chosen, here and after typing into the business or
    // farm list.
    EXPECT_EQ(f().selection().CropCount, -1);
    // The reload of the visible tab comes before the farm list is refilled.
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabExpensesShow")});
    // Exactly one statement, the farm query, with business id 1 as its only parameter.
    ASSERT_EQ(dm().FurrowbookConnection->statementLog().size(), 1);
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[0].text,
              QStringLiteral("select * from agr.Farm where BusId = :BusId"));
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[0].params, (QVariantList{1}));
}

TEST_F(SelectionBarTest, PickingAFarmRefillsFields)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    clearLog();
    f().ShowHandlerRuns.clear();
    userPicks(f().CBSelectFarm, QStringLiteral("Kellys"));
    EXPECT_EQ(texts(), (QStringList{"2007-08", "Riverbend Grains", "Kellys", "FIELD", "CROP"}));
    EXPECT_EQ(itemsOf(f().CBSelectPaddock),
              (QStringList{"Back Creek", "Kellys North", "Kellys South"}));
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabExpensesShow")});
    ASSERT_EQ(dm().FurrowbookConnection->statementLog().size(), 1);
    // The SQL is compared exactly, CRLF breaks and trailing spaces included, so reformatting the
    // query text fails this test; the parameters are BusId 1, then FarmId 2.
    EXPECT_EQ(
        dm().FurrowbookConnection->statementLog()[0].text,
        QStringLiteral(
            "select * from agr.Paddock, agr.Farm\r\nwhere agr.Paddock.FarmId = agr.Farm.FarmId "
            "\r\nand agr.Farm.BusId = :BusId\r\nand agr.Paddock.FarmId = :FarmId"));
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[0].params, (QVariantList{1, 2}));
}

// Top Paddock has one crop in 2007-08, so Wheat is chosen without a pick and its size is fetched
// by a second statement.
TEST_F(SelectionBarTest, AFieldWithOneCropSelectsItAndShowsItsArea)
{
    pickDown(QStringLiteral("Home Block"), QString());
    userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
    EXPECT_EQ(texts(),
              (QStringList{"2007-08", "Riverbend Grains", "Home Block", "Top Paddock", "Wheat"}));
    EXPECT_TRUE(f().CBSelectCrop->hasSelectedItem());
    EXPECT_EQ(f().selection().CropCount, 1);
    EXPECT_EQ(cropLabels(), four(QStringLiteral("40 HA")));
    // Reset, then the crop's own change: the tab is reloaded with the area known.
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabExpensesShow")});
    // sent() gives the statement texts in order: the crop query, whose four parameters start with
    // 8 for 2007-08, then the CropSize query.
    const QStringList log = sent();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(
        log[0].startsWith(QStringLiteral("select * from agr.Crop, agr.Paddock, agr.Farm ")));
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[0].params, (QVariantList{8, 1, 1, 2}));
    EXPECT_EQ(log[1], QStringLiteral("select CropSize from agr.Crop\r\nwhere CropID = :CropId"));
}

// With two crops nothing is chosen: the list shows CROP, CropCount is 2 and the labels ask for a
// crop, yet the tab still reloads once.
TEST_F(SelectionBarTest, AFieldWithTwoCropsLeavesTheCropOpen)
{
    pickDown(QStringLiteral("Kellys"), QString());
    userPicks(f().CBSelectPaddock, QStringLiteral("Back Creek"));
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    EXPECT_EQ(itemsOf(f().CBSelectCrop), (QStringList{"Barley", "Lupins"}));
    EXPECT_EQ(f().selection().CropCount, 2);
    EXPECT_EQ(cropLabels(), four(QStringLiteral("Select a Crop")));
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabExpensesShow")});

    // Choosing a crop fills the area labels and reloads the tab a second time.
    userPicks(f().CBSelectCrop, QStringLiteral("Lupins"));
    EXPECT_EQ(cropLabels(), four(QStringLiteral("25 HA")));
    EXPECT_EQ(f().ShowHandlerRuns.size(), 2);
}

// Solo's farm, field and crop are each the only one of their kind, yet picking the business still
// stops at the farm list.
TEST_F(SelectionBarTest, ChangingTheBusinessNeverSelectsACropByItself)
{
    pickDown(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    ASSERT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("Wheat"));
    // A second business whose only farm has one field with one crop.
    rawExec(QStringLiteral("INSERT INTO Business (BusId, BusName) VALUES (2, 'Solo')"));
    rawExec(QStringLiteral("INSERT INTO Users (UserTypeId, BusId) VALUES (1, 2)"));
    rawExec(
        QStringLiteral("INSERT INTO Farm (FarmId, FarmName, BusId) VALUES (3, 'Only Farm', 2)"));
    rawExec(QStringLiteral("INSERT INTO Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                           "VALUES (7, 'Only', 5, 3)"));
    rawExec(QStringLiteral("INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                           "VALUES (13, 'Rye', 8, 7, 5)"));
    // The rows were inserted directly, so the business list must be reloaded before Solo can be
    // picked.
    f().selection().PopulateBusinesses();
    userPicks(f().CBSelectBus, QStringLiteral("Solo"));
    EXPECT_EQ(texts(), (QStringList{"2007-08", "Solo", "FARM", "FIELD", "CROP"}));
    EXPECT_EQ(cropLabels(), four(QStringLiteral("Select a Crop")));
    // What depended on the old crop is closed and zeroed.
    EXPECT_FALSE(dm().ADODataSetCrop->isActive());
    EXPECT_FALSE(dm().ADODataSetPad->isActive());
    EXPECT_EQ(f().NumEditExpSubTotal->value(), fb::Money());
}

TEST_F(SelectionBarTest, SeasonChangeWithAFieldRefillsOnlyTheCrops)
{
    pickDown(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    // Farm and field stay chosen and keep their items; only the crop query runs again, now with 9
    // as its first parameter, and Barley is the field's single crop for 2008-09.
    userPicks(f().CBSelectSeason, QStringLiteral("2008-09"));
    EXPECT_EQ(texts(),
              (QStringList{"2008-09", "Riverbend Grains", "Home Block", "Top Paddock", "Barley"}));
    EXPECT_EQ(itemsOf(f().CBSelectFarm), (QStringList{"Home Block", "Kellys"}));
    EXPECT_EQ(f().CBSelectPaddock->count(), 3);
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabExpensesShow")});
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[0].params, (QVariantList{9, 1, 1, 2}));

    // A season in which the field has no crop.
    userPicks(f().CBSelectSeason, QStringLiteral("2010-11"));
    // With no crop for 2010-11 the list is empty and shows its placeholder.
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    EXPECT_EQ(f().CBSelectCrop->count(), 0);
}

TEST_F(SelectionBarTest, SeasonChangeWithoutAField)
{
    // No business: the Businesses grid is reloaded.
    userPicks(f().CBSelectSeason, QStringLiteral("2008-09"));
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabSBusShow")});
    EXPECT_EQ(texts(), (QStringList{"2008-09", "BUSINESS", "FARM", "FIELD", "CROP"}));

    // A business but no field: nothing reloads and nothing is sent.
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    f().ShowHandlerRuns.clear();
    clearLog();
    userPicks(f().CBSelectSeason, QStringLiteral("2007-08"));
    EXPECT_TRUE(f().ShowHandlerRuns.isEmpty());
    EXPECT_TRUE(sent().isEmpty());
}

// Text typed into the crop list is not taken as a pick, even as the start of Barley: the
// placeholder returns, no item stays selected, and nothing reloads or is sent.
TEST_F(SelectionBarTest, TypingIntoTheCropListPutsItBack)
{
    pickDown(QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    QTest::keyClicks(f().CBSelectCrop->lineEdit(), QStringLiteral("Bar"));
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    EXPECT_FALSE(f().CBSelectCrop->hasSelectedItem());
    EXPECT_EQ(cropLabels(), four(QStringLiteral("Select a Crop")));
    EXPECT_TRUE(f().ShowHandlerRuns.isEmpty());
    EXPECT_TRUE(sent().isEmpty());
}

// Sorting ignores case, so a, b and C come before Home Block, and itemId maps each shown position
// back to its FarmId: position 0 is 12 and position 2 is 11.
TEST_F(SelectionBarTest, ItemsSortIgnoringCaseAndKeepTheirIds)
{
    rawExec(QStringLiteral("INSERT INTO Farm (FarmId, FarmName, BusId) VALUES (10, 'b', 1), (11, "
                           "'C', 1), (12, 'a', 1),"
                           " (13, 'Kellys', 1)"));
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    EXPECT_EQ(itemsOf(f().CBSelectFarm),
              (QStringList{"a", "b", "C", "Home Block", "Kellys", "Kellys"}));
    EXPECT_EQ(f().CBSelectFarm->itemId(0), 12);
    EXPECT_EQ(f().CBSelectFarm->itemId(2), 11);
    // Equal texts keep their own ids, in the order the rows came.
    EXPECT_EQ(f().CBSelectFarm->itemId(4), 2);
    EXPECT_EQ(f().CBSelectFarm->itemId(5), 13);
}

// Areas print without padding zeros: 12.25 stays 12.25, and River Flat shows 12.5, not 12.50.
TEST_F(SelectionBarTest, CropAreasInGeneralDecimalForm)
{
    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 12.25 WHERE CropId = 1"));
    pickDown(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    EXPECT_EQ(cropLabels(), four(QStringLiteral("12.25 HA")));
    userPicks(f().CBSelectPaddock, QStringLiteral("River Flat"));
    EXPECT_EQ(cropLabels(), four(QStringLiteral("12.5 HA")));
}

// Each case fails the first statement of its pick with an ODBC link failure; the dialog appears,
// the target list stays empty, and repeating the pick fills it. The cases build on each other,
// since each successful second pick fills the list the next case picks from.
TEST_F(SelectionBarTest, LostConnectionLeavesTheListAsFarAsItWasFilled)
{
    const struct
    {
        fb::ui::IdComboBox* picked;
        QString item;
        fb::ui::IdComboBox* filled;
    } cases[] = {{f().CBSelectBus, QStringLiteral("Riverbend Grains"), f().CBSelectFarm},
                 {f().CBSelectFarm, QStringLiteral("Kellys"), f().CBSelectPaddock},
                 {f().CBSelectPaddock, QStringLiteral("Back Creek"), f().CBSelectCrop}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled->objectName().toStdString());
        dialogs.clearShown();
        // CropCount is captured before the failing pick so the crop case can show that a failed
        // refill leaves it unchanged.
        const int cropsBefore = f().selection().CropCount;
        fb::test::failAtCommand(*dm().FurrowbookConnection, 1,
                                QStringLiteral("[Microsoft][ODBC] Communication link failure"));
        userPicks(c.picked, c.item);
        EXPECT_EQ(dialogs.texts(), QStringList{LostConnection});
        EXPECT_EQ(c.filled->count(), 0);
        if (c.filled == f().CBSelectCrop) {
            EXPECT_EQ(f().selection().CropCount, cropsBefore);
        }
        // The next pick, with the connection back, fills the list.
        userPicks(c.picked, c.item);
        EXPECT_GT(c.filled->count(), 0);
    }
    // No dialog appeared beyond those the cases expected.
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// setTextSilently puts text in the edit without a pick; selectByText then matches it against the
// items ignoring case, so the list shows the item's own text and id 2.
TEST_F(SelectionBarTest, SelectByTextIgnoresCase)
{
    rawExec(QStringLiteral("UPDATE Farm SET FarmName = 'NORTH BLOCK' WHERE FarmId = 2"));
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    f().CBSelectFarm->setTextSilently(QStringLiteral("North block"));
    f().CBSelectFarm->selectByText();
    EXPECT_EQ(f().CBSelectFarm->currentText(), QStringLiteral("NORTH BLOCK"));
    EXPECT_EQ(f().CBSelectFarm->selectedId(), 2);
}

TEST_F(SelectionBarTest, TypingIntoAListAfterAOneCropFieldEmptiesWhatDependsOnIt)
{
    const QString cropSize =
        QStringLiteral("select CropSize from agr.Crop\r\nwhere CropID = :CropId");
    // Typing into a list above the crop keeps the typed text and empties every list below it.
    // CropCount becomes -1 when the field list is emptied and 0 when only the crop list is. Typing
    // into the crop list only restores its placeholder and keeps the count at 1.
    const struct
    {
        fb::ui::IdComboBox* typedInto;
        QStringList shown;
        QList<fb::ui::IdComboBox*> emptied;
        int cropCount;
    } cases[] = {
        {f().CBSelectSeason,
         {"2007-08xy", "Riverbend Grains", "Home Block", "Top Paddock", "CROP"},
         {f().CBSelectCrop},
         0},
        {f().CBSelectBus,
         {"2007-08", "Riverbend Grainsxy", "FARM", "FIELD", "CROP"},
         {f().CBSelectFarm, f().CBSelectPaddock, f().CBSelectCrop},
         -1},
        {f().CBSelectFarm,
         {"2007-08", "Riverbend Grains", "Home Blockxy", "FIELD", "CROP"},
         {f().CBSelectPaddock, f().CBSelectCrop},
         -1},
        {f().CBSelectPaddock,
         {"2007-08", "Riverbend Grains", "Home Block", "Top Paddockxy", "CROP"},
         {f().CBSelectCrop},
         0},
        {f().CBSelectCrop,
         {"2007-08", "Riverbend Grains", "Home Block", "Top Paddock", "CROP"},
         {},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedInto->objectName().toStdString());
        // Re-picking 2007-08 undoes any text a previous case typed into the season list before
        // walking down again.
        userPicks(f().CBSelectSeason, QStringLiteral("2007-08"));
        pickDown(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
        ASSERT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("Wheat"));
        // The Crops page loads the crops of the chosen field.
        f().PageControlMain->setCurrentWidget(f().TabSetup);
        f().PageControlSetup->setCurrentWidget(f().TabCrop);
        // The crop grid keeps its row only when the crop list itself was typed into.
        ASSERT_EQ(f().DBGridCrop->model()->rowCount(), 1);
        f().ShowHandlerRuns.clear();
        clearLog();

        QTest::keyClicks(c.typedInto->lineEdit(), QStringLiteral("xy"));

        EXPECT_EQ(texts(), c.shown);
        for (const fb::ui::IdComboBox* list : c.emptied)
            EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
        EXPECT_EQ(f().selection().CropCount, c.cropCount);
        // No case fetches a crop size again, since typed text never counts as a pick.
        EXPECT_FALSE(sent().contains(cropSize));
        if (c.typedInto == f().CBSelectCrop) {
            // The crop list only drops the typed text; the field's crop stays on the page.
            EXPECT_EQ(cropLabels(), four(QStringLiteral("40 HA")));
            EXPECT_TRUE(f().ShowHandlerRuns.isEmpty());
            EXPECT_EQ(f().DBGridCrop->model()->rowCount(), 1);
        } else {
            EXPECT_EQ(cropLabels(), four(QStringLiteral("Select a Crop")));
            EXPECT_EQ(f().DBGridCrop->model()->rowCount(), 0);
        }
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
}

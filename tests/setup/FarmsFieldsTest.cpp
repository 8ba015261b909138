/*
 * Drives the Farms and Fields pages: adding rows under the current selection, posting edits by
 * Return, arrow keys, mouse or button, refusals, and cascading deletes. FarmsTest starts with
 * Riverbend Grains picked on the Farms page. FieldsTest also picks Home Block and shows the Fields
 * page. Delete tests compare the exact statements sent, count the rows left, and check the
 * selection texts and lists. A failure forced partway through must leave the rows and the lists
 * unchanged.
 */
#include "setup/SetupFixture.h"

#include <QLineEdit>

using fb::test::SetupFixture;

class FarmsTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        pick(QStringLiteral("Riverbend Grains"));
        showPage(f().TabFarm);
    }
    // The farm dataset behind DBGridFarm.
    fb::db::Dataset& farms() const { return *dm().ADODataSetFarm; }
};

// The new farm takes BusId 1 from the picked business. Return then opens another insert row.
TEST_F(FarmsTest, NewFarmTakesTheSelectedBusinessAndReturnOpensAnother)
{
    click(f().BtnFAppend);
    type(f().DBGridFarm, "FarmName", QStringLiteral("Hill"));
    QTest::keyClick(f().DBGridFarm, Qt::Key_Return);
    EXPECT_EQ(rawQuery(QStringLiteral("select BusId from Farm where FarmName = 'Hill'")),
              QStringList{"1"});
    EXPECT_EQ(farms().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(itemsOf(f().CBSelectFarm), (QStringList{"Hill", "Home Block", "Kellys"}));
    EXPECT_EQ(f().CBSelectFarm->currentText(), QStringLiteral("FARM"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(FarmsTest, EditedCommentIsStoredWithoutANewRow)
{
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    type(f().DBGridFarm, "FarmComment", QStringLiteral("Sold"));
    QTest::keyClick(f().DBGridFarm, Qt::Key_Return);
    // FarmId 2 is Kellys. The edit posts as an update, so Farm still has two rows.
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmComment from Farm where FarmId = 2")),
              QStringList{"Sold"});
    EXPECT_EQ(farms().state(), fb::db::Dataset::State::Browse);
    EXPECT_EQ(count(QStringLiteral("Farm")), 2);
}

TEST_F(FarmsTest, MovingToAnotherRowStoresTheEditAndRefillsTheList)
{
    fb::ui::DbGrid* grid = f().DBGridFarm;
    // Returns the viewport point at the centre of a cell, which the mouse click needs.
    const auto cellCentre = [grid](int row, const char* field) {
        const int column = grid->column(QLatin1String(field))->index();
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Home Block")));
    type(grid, "FarmComment", QStringLiteral("Leased"));
    // Moving down posts the edit, and the farm list is refilled showing its FARM placeholder.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmComment from Farm where FarmId = 1")),
              QStringList{"Leased"});
    EXPECT_EQ(farms().state(), fb::db::Dataset::State::Browse);
    EXPECT_EQ(f().CBSelectFarm->currentText(), QStringLiteral("FARM"));

    // The same by mouse, from the other row; the reload under the grid leaves it usable.
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    type(grid, "FarmComment", QStringLiteral("Sold"));
    // Clicks row 0's name (Home Block) while Kellys is being edited.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(0, "FarmName"));
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmComment from Farm where FarmId = 2")),
              QStringList{"Sold"});
    EXPECT_EQ(farms().recordCount(), 2);
    // The grid's model matches the reloaded dataset, so the grid does not show stale rows.
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(itemsOf(f().CBSelectFarm), (QStringList{"Home Block", "Kellys"}));
    EXPECT_EQ(count(QStringLiteral("Farm")), 2);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(FarmsTest, NewWhileEditingStoresTheEditFirst)
{
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    type(f().DBGridFarm, "FarmComment", QStringLiteral("Sold"));
    click(f().BtnFAppend);
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmComment from Farm where FarmId = 2")),
              QStringList{"Sold"});
    EXPECT_EQ(farms().state(), fb::db::Dataset::State::Insert);
    // Three records: the two stored farms plus the new open row.
    EXPECT_EQ(farms().recordCount(), 3);
    EXPECT_EQ(f().CBSelectFarm->currentText(), QStringLiteral("FARM"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

// The edit is refused with a message, not an error. The typed comment stays in the row and the
// stored comment is unchanged.
TEST_F(FarmsTest, AnEditPostedAfterTheBusinessListWasResetAsksForABusiness)
{
    const QStringList stored =
        rawQuery(QStringLiteral("select FarmComment from Farm where FarmId = 2"));
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    type(f().DBGridFarm, "FarmComment", QStringLiteral("Sold"));
    // A business stored on the other page leaves the list showing its placeholder.
    f().CBSelectBus->setTextSilently(QStringLiteral("BUSINESS"));
    click(f().BtnFSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Please select or create a business.")});
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(farms().state(), fb::db::Dataset::State::Edit);
    EXPECT_EQ(farms().fieldByName(QStringLiteral("FarmComment"))->asString(),
              QStringLiteral("Sold"));
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmComment from Farm where FarmId = 2")), stored);
}

// Four messages, one per click, and the dataset never leaves Browse.
TEST_F(FarmsTest, RefusalsWithoutSelectionsOrEdits)
{
    click(f().BtnFSubmit);
    click(f().BtnFDel);
    f().CBSelectBus->setTextSilently(QStringLiteral("BUSINESS"));
    click(f().BtnFAppend);
    // A typed name that is no business counts as none: the row could not take a business id.
    f().CBSelectBus->setTextSilently(QStringLiteral("Riverbend"));
    click(f().BtnFAppend);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please enter farm information before pressing this button.",
                           "Please first select a farm from the drop down box",
                           "Please select or create a business.",
                           "Please select or create a business."}));
    EXPECT_EQ(farms().state(), fb::db::Dataset::State::Browse);
}

// The list picks Home Block but the grid sits on Kellys (FarmId 2), and the delete takes Kellys.
// The farm cascade has no StoredCosts statement, so stored costs keep their count.
TEST_F(FarmsTest, DeletesTheGridsFarmNotTheSelectedOneAndKeepsStoredCosts)
{
    userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
    f().tabs().setup->farms().TabSFarmShow();
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    const int storedCosts = count(QStringLiteral("StoredCosts"));
    const int homeFields = count(QStringLiteral("Paddock"), QStringLiteral("FarmId = 1"));
    const int homeCrops = count(QStringLiteral("Crop"), QStringLiteral("PaddockId in (1,2,3)"));
    clearLog();
    dialogs.clearShown();
    answerYesTwice();
    click(f().BtnFDel);
    EXPECT_EQ(
        dialogs.texts(Kind::Confirm),
        (QStringList{"Are you sure you want to delete this record?\r\nKellys",
                     "Last chance! Pressing YES will DELETE ALL your farms data!\r\nKellys"}));
    // on(t) deletes table t's rows on farm 2's paddocks. The doubled space after "where" is part
    // of the exact text compared.
    const auto on = [](const char* t) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock where  agr.Paddock.PaddockId "
                              "= agr.%1.PaddockId and agr.Paddock.FarmId = 2")
            .arg(QLatin1String(t));
    };
    EXPECT_EQ(sentDeletes(),
              (QStringList{on("Expenses"), on("Revenue"), on("Fertilizer"), on("Spray"), on("Crop"),
                           "DELETE agr.Paddock FROM agr.Paddock where  agr.Paddock.FarmId = 2",
                           "DELETE FROM agr.Farm WHERE [FarmId] = 2"}));
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmId from Farm")), QStringList{"1"});
    EXPECT_EQ(count(QStringLiteral("Paddock"), QStringLiteral("FarmId = 2")), 0);
    // Paddocks 4, 5 and 6 are Kellys's, so none of their rows remain.
    for (const char* t : {"Crop", "Revenue", "Expenses", "Spray", "Fertilizer"})
        EXPECT_EQ(count(QLatin1String(t), QStringLiteral("PaddockId in (4,5,6)")), 0) << t;
    EXPECT_EQ(count(QStringLiteral("Paddock"), QStringLiteral("FarmId = 1")), homeFields);
    EXPECT_EQ(count(QStringLiteral("Crop"), QStringLiteral("PaddockId in (1,2,3)")), homeCrops);
    EXPECT_EQ(count(QStringLiteral("StoredCosts")), storedCosts);
    // Farm, field and crop are all back to their placeholders, and only Home Block is listed.
    EXPECT_EQ(texts(), (QStringList{"2007-08", "Riverbend Grains", "FARM", "FIELD", "CROP"}));
    EXPECT_EQ(itemsOf(f().CBSelectFarm), QStringList{"Home Block"});
    EXPECT_EQ(f().CBSelectPaddock->count(), 0);
    EXPECT_EQ(f().CBSelectCrop->count(), 0);
}

TEST_F(FarmsTest, AnswerNoOrAFailureHalfWayChangesNothing)
{
    userPicks(f().CBSelectFarm, QStringLiteral("Kellys"));
    f().tabs().setup->farms().TabSFarmShow();
    const QStringList before = snapshot();
    // Yes then No stops at the last-chance question, so nothing is deleted.
    dialogs.answerYes();
    dialogs.answerNo();
    click(f().BtnFDel);
    EXPECT_EQ(snapshot(), before);
    answerYesTwice();
    fb::test::failAtCommand(*dm().FurrowbookConnection, 5);
    click(f().BtnFDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_EQ(snapshot(), before);
    // Kellys is still picked and its three fields are listed again.
    EXPECT_EQ(texts(), (QStringList{"2007-08", "Riverbend Grains", "Kellys", "FIELD", "CROP"}));
    EXPECT_EQ(itemsOf(f().CBSelectPaddock),
              (QStringList{"Back Creek", "Kellys North", "Kellys South"}));
    EXPECT_EQ(farms().recordCount(), 2);
}

class FieldsTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"));
        showPage(f().TabPaddock);
    }
    // The paddock dataset behind DBGridPad.
    fb::db::Dataset& fields() const { return *dm().ADODataSetPad; }
};

TEST_F(FieldsTest, ColumnsAndShow)
{
    EXPECT_EQ(f().DBGridPad->column(QStringLiteral("PaddockName"))->width(), 343);
    EXPECT_EQ(f().DBGridPad->column(QStringLiteral("PaddockSize"))->shownTitle(),
              QStringLiteral("Size (Ha)"));
    EXPECT_EQ(f().DBGridPad->column(QStringLiteral("PaddockSize"))->width(), 118);
    EXPECT_FALSE(f().DBGridPad->column(QStringLiteral("FarmId"))->isVisible());
    EXPECT_TRUE(fields().isActive());
    // Home Block has three fields.
    EXPECT_EQ(fields().recordCount(), 3);
}

TEST_F(FieldsTest, ReturnWithoutASizeRefusesAndKeepsTheRowOpen)
{
    click(f().BtnPAppend);
    type(f().DBGridPad, "PaddockName", QStringLiteral("Gully"));
    QTest::keyClick(f().DBGridPad, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Please enter paddock size.")});
    EXPECT_EQ(fields().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(fields().fieldByName(QStringLiteral("PaddockName"))->asString(),
              QStringLiteral("Gully"));
    // Four records: three stored fields plus the open row. Paddock still holds the fixture's 6
    // rows.
    EXPECT_EQ(fields().recordCount(), 4);
    EXPECT_EQ(count(QStringLiteral("Paddock")), 6);
}

TEST_F(FieldsTest, ASizeThatIsNoNumberIsRefusedSayingWhatTheColumnWants)
{
    click(f().BtnPAppend);
    type(f().DBGridPad, "PaddockName", QStringLiteral("Back Paddock"));
    // Each refused entry gets the same error, and the editor stays open with the text as typed.
    // selectAll lets the next typing replace that text.
    for (const char* typed : {"Back Paddockabc", "40,5"}) {
        dialogs.clearShown();
        type(f().DBGridPad, "PaddockSize", QLatin1String(typed));
        QTest::keyClick(f().DBGridPad, Qt::Key_Return);
        EXPECT_EQ(dialogs.texts(Kind::Error),
                  QStringList{QStringLiteral("Size (Ha) must be a number, for example 40.5")});
        ASSERT_TRUE(f().DBGridPad->isEditingCell());
        EXPECT_EQ(qobject_cast<QLineEdit*>(f().DBGridPad->cellEditor())->text(),
                  QLatin1String(typed));
        qobject_cast<QLineEdit*>(f().DBGridPad->cellEditor())->selectAll();
    }
    EXPECT_EQ(fields().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(count(QStringLiteral("Paddock")), 6);
    // "1,040.5" is accepted and stored as 1040.5, while "40,5" was refused.
    QTest::keyClicks(f().DBGridPad, QStringLiteral("1,040.5"));
    click(f().BtnPSubmit);
    EXPECT_EQ(rawQuery(QStringLiteral("select PaddockSize from Paddock where PaddockName = 'Back "
                                      "Paddock'")),
              QStringList{"1040.5"});
}

TEST_F(FieldsTest, AFieldOfSizeZeroIsStoredOnTheSelectedFarm)
{
    click(f().BtnPAppend);
    type(f().DBGridPad, "PaddockName", QStringLiteral("Gully"));
    type(f().DBGridPad, "PaddockSize", QStringLiteral("0"));
    click(f().BtnPSubmit);
    EXPECT_EQ(rawQuery(QStringLiteral(
                  "select PaddockSize || '/' || FarmId from Paddock where PaddockName = 'Gully'")),
              QStringList{"0.0/1"});
    EXPECT_EQ(itemsOf(f().CBSelectPaddock),
              (QStringList{"Gully", "River Flat", "Top Paddock", "Windmill"}));
    EXPECT_EQ(f().CBSelectPaddock->currentText(), QStringLiteral("FIELD"));
}

TEST_F(FieldsTest, RefusalsWithoutSelectionsOrEdits)
{
    click(f().BtnPSubmit);
    click(f().BtnPDel);
    f().CBSelectFarm->setTextSilently(QStringLiteral("FARM"));
    click(f().BtnPAppend);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please enter paddock information before pressing this button.",
                           "Please first select a field from the drop down box",
                           "Please select or create a farm."}));
}

// Top Paddock (PaddockId 2) has two crops. The delete removes both, along with their lines.
TEST_F(FieldsTest, DeleteTakesTheCropsOfEverySeasonAndLeavesTheOtherFields)
{
    userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
    f().tabs().setup->fields().TabSPaddockShow();
    ASSERT_TRUE(fields().locate(QStringLiteral("PaddockId"), 2));
    ASSERT_EQ(count(QStringLiteral("Crop"), QStringLiteral("PaddockId = 2")), 2);
    const int otherCrops = count(QStringLiteral("Crop"), QStringLiteral("PaddockId <> 2"));
    clearLog();
    answerYesTwice();
    click(f().BtnPDel);
    const auto of = [](const char* t) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.PaddockId = 2")
            .arg(QLatin1String(t));
    };
    EXPECT_EQ(sentDeletes(), (QStringList{of("Expenses"), of("Revenue"), of("Fertilizer"),
                                          of("Spray"), of("Crop"), of("Paddock")}));
    for (const char* t : {"Paddock", "Crop", "Revenue", "Expenses", "Spray", "Fertilizer"})
        EXPECT_EQ(count(QLatin1String(t), QStringLiteral("PaddockId = 2")), 0) << t;
    EXPECT_EQ(count(QStringLiteral("Crop"), QStringLiteral("PaddockId <> 2")), otherCrops);
    // Five fields remain of the fixture's six.
    EXPECT_EQ(count(QStringLiteral("Paddock")), 5);
    EXPECT_EQ(texts(), (QStringList{"2007-08", "Riverbend Grains", "Home Block", "FIELD", "CROP"}));
    EXPECT_EQ(itemsOf(f().CBSelectPaddock), (QStringList{"River Flat", "Windmill"}));
    EXPECT_EQ(f().CBSelectCrop->count(), 0);
    EXPECT_EQ(fields().recordCount(), 2);
}

TEST_F(FieldsTest, ACascadeFailingHalfWayChangesNothing)
{
    userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
    f().tabs().setup->fields().TabSPaddockShow();
    ASSERT_TRUE(fields().locate(QStringLiteral("PaddockId"), 2));
    const QStringList before = snapshot();
    const QStringList shown = texts();
    const QStringList crops = itemsOf(f().CBSelectCrop);
    answerYesTwice();
    // After the six reads that keep the rows and the one of the sprays' conditions, the fifth
    // statement fails.
    fb::test::failAtCommand(*dm().FurrowbookConnection, 6 + 1 + 5);
    click(f().BtnPDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_EQ(sentDeletes().size(), 5);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
    EXPECT_EQ(texts(), shown);
    EXPECT_TRUE(f().CBSelectPaddock->hasSelectedItem());
    // Top Paddock is still picked and listed among Home Block's three fields.
    EXPECT_EQ(itemsOf(f().CBSelectPaddock), (QStringList{"River Flat", "Top Paddock", "Windmill"}));
    EXPECT_EQ(itemsOf(f().CBSelectCrop), crops);
    EXPECT_EQ(fields().recordCount(), 3);
}

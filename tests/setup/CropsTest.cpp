/*
 * Drives the Crops page: adding a crop to the picked field, refusing incomplete input, and
 * deleting a crop with its lines through the button and Ctrl+Delete. Each test starts on the Crops
 * page. pick chooses the business, farm and field, which loads that field's crops into the grid.
 * Deletes are checked against the exact statements sent and the rows left behind. A failure forced
 * partway through must leave the stored rows and the crop list as they were.
 */
#include "setup/SetupFixture.h"

#include <QLabel>

using fb::test::SetupFixture;

class CropsTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        showPage(f().TabCrop);
    }
    // The crop dataset behind DBGridCrop.
    fb::db::Dataset& crops() const { return *dm().ADODataSetCrop; }
};

// River Flat's size, 12.5, is what the new row starts with. The stored "12.5/8/1" is CropSize,
// YearId 8 for the 2007-08 season shown, and PaddockId 1.
TEST_F(CropsTest, NewCropStartsWithTheFieldsSizeAndTakesTheSelection)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("River Flat"));
    ASSERT_TRUE(crops().isActive());
    click(f().BtnCAppend);
    EXPECT_EQ(crops().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(crops().fieldByName(QStringLiteral("CropSize"))->displayText(),
              QStringLiteral("12.5"));
    type(f().DBGridCrop, "CropName", QStringLiteral("Vetch"));
    click(f().BtnCSubmit);
    EXPECT_EQ(rawQuery(QStringLiteral("select CropSize || '/' || YearId || '/' || PaddockId from "
                                      "Crop where CropName = 'Vetch'")),
              QStringList{"12.5/8/1"});
    EXPECT_EQ(itemsOf(f().CBSelectCrop), (QStringList{"Oats", "Vetch"}));
    // The list is refilled with Oats and Vetch but shows its CROP placeholder rather than the new
    // crop.
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
}

TEST_F(CropsTest, ClearedSizeIsRefusedAndNothingStored)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("River Flat"));
    click(f().BtnCAppend);
    // The user empties the size cell the new row started with.
    ASSERT_TRUE(f().DBGridCrop->setSelectedField(QStringLiteral("CropSize")));
    // F2 opens the cell editor. Ctrl+A then Backspace empties it, leaving the field null.
    QTest::keyClick(f().DBGridCrop, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    click(f().BtnCSubmit);
    EXPECT_TRUE(crops().fieldByName(QStringLiteral("CropSize"))->isNull());
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{QStringLiteral("Please enter crop size.")});
    EXPECT_EQ(crops().state(), fb::db::Dataset::State::Insert);
    // 12 is the fixture's crop count, so the refused row was not stored.
    EXPECT_EQ(count(QStringLiteral("Crop")), 12);
}

// Four clicks produce three messages, and no error, while the grid stays closed.
TEST_F(CropsTest, NewWithoutALoadedGridOrFieldShowsAMessage)
{
    click(f().BtnCAppend);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Please select or create a field.")});
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("River Flat"));
    crops().close();
    click(f().BtnCAppend);
    f().CBSelectSeason->setTextSilently(QStringLiteral("YEAR"));
    click(f().BtnCAppend);
    click(f().BtnCSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select or create a field.", "Please select a year",
                           "Please enter crop information before pressing this button."}));
    EXPECT_FALSE(crops().isActive());
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

// The crop list shows CROP, so the delete acts on the grid's row: CropId 4, Barley. Lupins (CropId
// 5) and its revenue rows stay.
TEST_F(CropsTest, DeleteTakesOnlyThatCropsRowsWhileTheListShowsCrop)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Kellys"),
         QStringLiteral("Back Creek"));
    ASSERT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    ASSERT_TRUE(crops().locate(QStringLiteral("CropId"), 4));
    const QString label = f().LabelCropSizeExp->text();
    const int lupins = count(QStringLiteral("Revenue"), QStringLiteral("CropId = 5"));
    answerYesTwice();
    click(f().BtnCDel);
    EXPECT_EQ(
        dialogs.texts(Kind::Confirm),
        (QStringList{"Are you sure you want to delete this record?\r\nBarley",
                     "Last chance! Pressing YES will DELETE ALL your crops data!\r\nBarley"}));
    // One statement per table, keyed on CropID 4. The doubled space after "where" is part of the
    // exact text compared.
    const auto of = [](const char* t) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.CropID = 4")
            .arg(QLatin1String(t));
    };
    EXPECT_EQ(sentDeletes(), (QStringList{of("Expenses"), of("Revenue"), of("Fertilizer"),
                                          of("Spray"), of("Crop")}));
    for (const char* t : {"Crop", "Revenue", "Expenses", "Spray", "Fertilizer"})
        EXPECT_EQ(count(QLatin1String(t), QStringLiteral("CropId = 4")), 0) << t;
    EXPECT_EQ(count(QStringLiteral("Revenue"), QStringLiteral("CropId = 5")), lupins);
    EXPECT_EQ(itemsOf(f().CBSelectCrop), QStringList{"Lupins"});
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    // The size label keeps the text it had before the delete.
    EXPECT_EQ(f().LabelCropSizeExp->text(), label);
    EXPECT_EQ(crops().recordCount(), 1);
}

// An empty grid stops at a message. After that, with Back Creek's crops loaded, the fifth command
// fails, and Barley and Lupins are both still stored and listed.
TEST_F(CropsTest, EmptyGridAndAFailedCascade)
{
    click(f().BtnCDel);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{QStringLiteral("No data to delete.")});
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Kellys"),
         QStringLiteral("Back Creek"));
    const QStringList before = snapshot();
    answerYesTwice();
    fb::test::failAtCommand(*dm().FurrowbookConnection, 5);
    click(f().BtnCDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(itemsOf(f().CBSelectCrop), (QStringList{"Barley", "Lupins"}));
    EXPECT_EQ(crops().recordCount(), 2);
}

// Ctrl+Delete first asks the crop delete's two questions. Both are answered Yes, so the grid moves
// to Lupins and is not offered the grid's own delete.
TEST_F(CropsTest, CtrlDeleteRunsTheLevelDeleteAndOffersTheGridsOwnOnlyWhenItWasDeclined)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Kellys"),
         QStringLiteral("Back Creek"));
    ASSERT_TRUE(crops().locate(QStringLiteral("CropId"), 4));
    answerYesTwice();
    QTest::keyClick(f().DBGridCrop, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("Crop"), QStringLiteral("CropId = 4")), 0);
    // The grid's current row is now another crop, which the user never chose to delete.
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 0);
    ASSERT_EQ(crops().recordCount(), 1);

    // Declined, the grid's own single-row delete follows, as it always has.
    const int lupinsRevenue = count(QStringLiteral("Revenue"), QStringLiteral("CropId = 5"));
    // No declines the crop delete, and Ok answers the grid's own delete-record question. That
    // removes only the Crop row of Lupins, and its Revenue rows stay.
    dialogs.answerNo();
    dialogs.answerOk();
    QTest::keyClick(f().DBGridCrop, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 1);
    EXPECT_EQ(count(QStringLiteral("Crop"), QStringLiteral("CropId = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("Revenue"), QStringLiteral("CropId = 5")), lupinsRevenue);
    EXPECT_EQ(f().CBSelectCrop->count(), 0);
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

// With the field list set back to FIELD, Insert on the grid gives a row with no size. The post is
// then refused with a message, not an error, and the row stays open.
TEST_F(CropsTest, ARowAddedFromTheGridWithoutAFieldStartsEmptyAndAsksForTheField)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Kellys"),
         QStringLiteral("Back Creek"));
    const int stored = count(QStringLiteral("Crop"));
    f().CBSelectPaddock->setTextSilently(QStringLiteral("FIELD"));
    QTest::keyClick(f().DBGridCrop, Qt::Key_Insert);
    ASSERT_EQ(crops().state(), fb::db::Dataset::State::Insert);
    EXPECT_TRUE(crops().fieldByName(QStringLiteral("CropSize"))->isNull());
    type(f().DBGridCrop, "CropName", QStringLiteral("Oats"));
    type(f().DBGridCrop, "CropSize", QStringLiteral("4"));
    click(f().BtnCSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Please select or create a field.")});
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(crops().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(count(QStringLiteral("Crop")), stored);
}

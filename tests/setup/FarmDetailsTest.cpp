// A farm's property address and owner or occupier, typed under the Farms grid: stored with the
// farm's row, refused in words when too long, and gone with the farm.

#include "setup/FarmsTab.h"
#include "setup/SetupFixture.h"
#include "setup/SetupTab.h"

#include <QLineEdit>

using fb::test::SetupFixture;
using State = fb::db::Dataset::State;

// Tests the farm details boxes on the Farms page, with Riverbend Grains picked.
class FarmDetailsTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        pick(QStringLiteral("Riverbend Grains"));
        showPage(f().TabFarm);
    }
    fb::db::Dataset& farms() const { return *dm().ADODataSetFarm; }
    fb::setup::FarmsTab& page() const { return f().tabs().setup->farms(); }
    // Clears the box, then types the text key by key, so the box receives real keystrokes rather
    // than a set value.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // One "FarmId|address|occupier" string per FarmDetails row in FarmId order, with "-" standing
    // for a null column.
    QStringList stored() const
    {
        return rawQuery(QStringLiteral("select FarmId || '|' || ifnull(PropertyAddress, '-') || "
                                       "'|' || ifnull(Occupier, '-') from FarmDetails order by "
                                       "FarmId"));
    }
};

TEST_F(FarmDetailsTest, TheAddressAndOccupierAreStoredWithTheFarmAndGoWithIt)
{
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    EXPECT_TRUE(page().EditFarmAddress->text().isEmpty());
    // The apostrophe shows up doubled in the INSERT that is sent.
    typeInto(page().EditFarmAddress, QStringLiteral("40 O'Brien Rd, Moree NSW 2400"));
    typeInto(page().EditFarmOccupier, QStringLiteral("K. Kelly"));
    // Typing in a details box alone puts the farm's row into Edit.
    EXPECT_EQ(farms().state(), State::Edit);
    clearLog();
    click(f().BtnFSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    // The details are replaced with a delete followed by an insert for FarmId 2, Kellys.
    EXPECT_EQ(sent().filter(QStringLiteral("FarmDetails")),
              (QStringList{"DELETE FROM agr.FarmDetails WHERE FarmId = 2",
                           "INSERT INTO agr.FarmDetails (FarmId, PropertyAddress, Occupier) "
                           "VALUES (2, '40 O''Brien Rd, Moree NSW 2400', 'K. Kelly')"}));
    EXPECT_EQ(stored(), QStringList{"2|40 O'Brien Rd, Moree NSW 2400|K. Kelly"});

    // Another farm shows its own (none); back on Kellys, what was stored.
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Home Block")));
    EXPECT_TRUE(page().EditFarmAddress->text().isEmpty());
    page().TabSFarmShow();
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    EXPECT_EQ(page().EditFarmOccupier->text(), QStringLiteral("K. Kelly"));

    // Too long: said, nothing sent, what was typed kept.
    const QString tooLong(151, u'x');
    typeInto(page().EditFarmAddress, tooLong);
    clearLog();
    dialogs.clearShown();
    click(f().BtnFSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{"The property address can hold 150 characters; please shorten it."});
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(page().EditFarmAddress->text(), tooLong);
    typeInto(page().EditFarmAddress, QStringLiteral("40 O'Brien Rd"));
    // 51 characters is one more than the occupier can hold.
    typeInto(page().EditFarmOccupier, QString(51, u'y'));
    dialogs.clearShown();
    click(f().BtnFSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{"The owner or occupier can hold 50 characters; please shorten it."});
    // Cancelling drops the refused edit, so the stored details are still the first ones.
    farms().cancel();
    EXPECT_EQ(stored(), QStringList{"2|40 O'Brien Rd, Moree NSW 2400|K. Kelly"});

    // A new farm with its details: both stored as one.
    click(f().BtnFAppend);
    type(f().DBGridFarm, "FarmName", QStringLiteral("Gum Creek"));
    typeInto(page().EditFarmAddress, QStringLiteral("7 Gum Creek Rd"));
    click(f().BtnFSubmit);
    const QString gum = rawQuery(QStringLiteral("select FarmId from Farm where FarmName = 'Gum "
                                                "Creek'"))
                            .value(0);
    // Gum Creek's row comes second in FarmId order, after Kellys (2). Its occupier was never
    // typed, so it shows "-".
    EXPECT_EQ(stored().value(1), gum + QStringLiteral("|7 Gum Creek Rd|-"));

    // The farm's delete takes its details, after the statements it has always sent.
    userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
    page().TabSFarmShow();
    ASSERT_TRUE(farms().locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    clearLog();
    answerYesTwice();
    click(f().BtnFDel);
    EXPECT_EQ(sentDeletes().last(),
              QStringLiteral("DELETE FROM agr.FarmDetails WHERE FarmId NOT IN (SELECT FarmId FROM "
                             "agr.Farm)"));
    // Eight deletes: the seven of the farm cascade, then the orphaned details.
    EXPECT_EQ(sentDeletes().size(), 8);
    EXPECT_EQ(stored(), QStringList{gum + QStringLiteral("|7 Gum Creek Rd|-")});
}

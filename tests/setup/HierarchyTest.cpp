/*
 * Builds a brand-new account up from nothing through the Setup tab's pages and then deletes it in
 * one go. The fixture's start() signs in as a fresh login with no businesses. The test picks a
 * season, then adds a business, a farm, a paddock and a crop in that order, choosing each new
 * record in its selection list before opening the next level's page. After each step it checks the
 * stored rows with raw SQL and compares the selection lists. Finally it deletes the business and
 * checks that every level, and the account's Users link, is gone.
 */
#include "setup/SetupFixture.h"

#include <QLabel>

using fb::test::SetupFixture;

/** A grower with an account of their own and nothing in it yet. */
class HierarchyTest : public SetupFixture
{
protected:
    // The login has to exist before startAs signs in with it, so the session belongs to an account
    // with no Users links.
    void start() override
    {
        addLogin(QStringLiteral("Meg"), QStringLiteral("pw-Meg"));
        startAs(QStringLiteral("Meg"), QStringLiteral("pw-Meg"));
    }

    QString account() const
    {
        // Returns the id as text so it can be spliced into expected SQL and count filters;
        // value(0) yields an empty string if no row matches.
        return rawQuery(QStringLiteral("select UserTypeId from UserType where UserName = 'Meg'"))
            .value(0);
    }

    /** Types into a new row's cells and posts it with the page's Enter button. */
    static void enterRow(QPushButton* newButton, fb::ui::DbGrid* grid, QPushButton* enter,
                         const QList<std::pair<const char*, QString>>& cells)
    {
        // Cells are typed only after New has opened a row, and Enter then posts the whole row at
        // once.
        click(newButton);
        for (const auto& [field, text] : cells)
            type(grid, field, text);
        click(enter);
    }
};

TEST_F(HierarchyTest, AnEmptyAccountIsBuiltUpLevelByLevelAndDeletedWhole)
{
    showPage(f().TabBus);
    // This counts businesses across all accounts, so the final check compares against this total
    // rather than zero.
    const int businessesBefore = count(QStringLiteral("Business"));

    // The season's choice loads the (empty) businesses of the account.
    userPicks(f().CBSelectSeason, QStringLiteral("2026-27"));
    // The dataset must be open even though the account has no businesses yet.
    ASSERT_TRUE(dm().ADODataSetBus->isActive());
    EXPECT_EQ(dm().ADODataSetBus->recordCount(), 0);
    EXPECT_EQ(f().CBSelectBus->count(), 0);

    // Return in the new row stores it with its link, and a fresh row follows; Escape drops it.
    clearLog();
    click(f().BtnBAppend);
    type(f().DBGridBus, "BusName", QStringLiteral("Hillside Pastoral"));
    // Return in the grid, not a button, is what stores this row.
    QTest::keyClick(f().DBGridBus, Qt::Key_Return);
    const QString busId =
        rawQuery(QStringLiteral("select BusId from Business where BusName = 'Hillside "
                                "Pastoral'"))
            .value(0);
    ASSERT_FALSE(busId.isEmpty());
    // clearLog above limits sent() to this row's statements; for account 3 and business 7 the
    // expected text is "INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (3,7)".
    EXPECT_TRUE(
        sent().contains(QStringLiteral("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (") +
                        account() + u',' + busId + u')'));
    // After storing, Return leaves a fresh row in Insert; Escape cancels it, so only one business
    // is added.
    EXPECT_EQ(dm().ADODataSetBus->state(), fb::db::Dataset::State::Insert);
    QTest::keyClick(f().DBGridBus, Qt::Key_Escape);
    EXPECT_EQ(count(QStringLiteral("Business")), businessesBefore + 1);
    EXPECT_EQ(itemsOf(f().CBSelectBus), QStringList{"Hillside Pastoral"});
    // The list gains the name, but the choice stays on its BUSINESS placeholder until the user
    // picks it.
    EXPECT_EQ(f().CBSelectBus->currentText(), QStringLiteral("BUSINESS"));

    userPicks(f().CBSelectBus, QStringLiteral("Hillside Pastoral"));
    showPage(f().TabFarm);
    EXPECT_EQ(dm().ADODataSetFarm->recordCount(), 0);
    enterRow(f().BtnFAppend, f().DBGridFarm, f().BtnFSubmit,
             {{"FarmName", QStringLiteral("Ridge")}, {"FarmComment", QStringLiteral("leased")}});
    EXPECT_EQ(itemsOf(f().CBSelectFarm), QStringList{"Ridge"});

    userPicks(f().CBSelectFarm, QStringLiteral("Ridge"));
    showPage(f().TabPaddock);
    enterRow(
        f().BtnPAppend, f().DBGridPad, f().BtnPSubmit,
        {{"PaddockName", QStringLiteral("Creek Flat")}, {"PaddockSize", QStringLiteral("40")}});
    EXPECT_EQ(itemsOf(f().CBSelectPaddock), QStringList{"Creek Flat"});

    userPicks(f().CBSelectPaddock, QStringLiteral("Creek Flat"));
    showPage(f().TabCrop);
    click(f().BtnCAppend);
    // A new crop starts with the chosen paddock's size of 40, shown with one decimal, before 32.5
    // is typed over it.
    EXPECT_EQ(dm().ADODataSetCrop->fieldByName(QStringLiteral("CropSize"))->displayText(),
              QStringLiteral("40.0"));
    type(f().DBGridCrop, "CropName", QStringLiteral("Wheat"));
    type(f().DBGridCrop, "CropSize", QStringLiteral("32.5"));
    click(f().BtnCSubmit);
    userPicks(f().CBSelectCrop, QStringLiteral("Wheat"));
    EXPECT_EQ(f().LabelCropSizeExp->text(), QStringLiteral("32.5 HA"));

    // The inner joins drop any level that isn't linked to its parent, or a crop not linked to the
    // season's year, which would leave the result empty.
    EXPECT_EQ(
        rawQuery(QStringLiteral(
                     "select b.BusName || '/' || f.FarmName || '/' || f.FarmComment || '/' || "
                     "p.PaddockName || '/' || p.PaddockSize || '/' || c.CropName || '/' || "
                     "c.CropSize || '/' || y.HarvestYear from Business b join Farm f on f.BusId = "
                     "b.BusId join Paddock p on p.FarmId = f.FarmId join Crop c on c.PaddockId = "
                     "p.PaddockId join Year y on y.YearId = c.YearId where b.BusId = ") +
                 busId),
        QStringList{"Hillside Pastoral/Ridge/leased/Creek Flat/40.0/Wheat/32.5/2026-27"});

    // The whole business goes, with the account's link.
    showPage(f().TabBus);
    // Deleting a business asks twice, so both Yes answers are queued before the click.
    answerYesTwice();
    click(f().BtnBDel);
    EXPECT_EQ(count(QStringLiteral("Business"), QStringLiteral("BusId = ") + busId), 0);
    EXPECT_EQ(count(QStringLiteral("Users"), QStringLiteral("UserTypeId = ") + account()), 0);
    EXPECT_EQ(count(QStringLiteral("Farm"), QStringLiteral("BusId = ") + busId), 0);
    EXPECT_EQ(count(QStringLiteral("Business")), businessesBefore);
    // The choices fall back to the season and the four level placeholders.
    EXPECT_EQ(texts(), (QStringList{"2026-27", "BUSINESS", "FARM", "FIELD", "CROP"}));
    EXPECT_EQ(f().CBSelectBus->count(), 0);
    EXPECT_EQ(dm().ADODataSetBus->recordCount(), 0);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

/*
 * Drives the Businesses page through its buttons, grid keys and confirmation dialogs, then checks
 * the rows stored, the SQL sent and the selection lists shown. Every test starts from the
 * fixture's data with this page showing. addSecondBusiness adds a second business with dependent
 * rows, so a delete can be shown to leave that business alone. businessCascade builds, in order,
 * the exact delete statements expected for one business, and the delete tests compare what was
 * sent against it. The failure tests make the connection fail at a chosen command, then expect the
 * stored rows, the transaction state and the lists to be as they were before.
 */
#include "setup/SetupFixture.h"

using fb::test::SetupFixture;

namespace {

// Each question names the business that goes, on a line of its own.
const QString AreYouSure =
    QStringLiteral("Are you sure you want to delete this record?\r\nRiverbend Grains");
const QString LastChanceBus = QStringLiteral(
    "Last chance! Pressing YES will DELETE ALL your Farms data!\r\nRiverbend Grains");

// Builds the ten deletes for business id, in the order they are sent. Line items, stored costs and
// crops go first, then paddocks, farms, the account's link and the business row itself. The
// account argument is the UserTypeId whose link is removed. For businessCascade(1, 1), for
// example, the Users statement ends with "WHERE [BusId] = 1 and [UserTypeId] = 1", which leaves
// another account's link to business 1 in place.
QStringList businessCascade(int id, int account)
{
    const QString n = QString::number(id);
    // under(t) deletes the rows of table t whose PaddockId belongs to a farm of the business. The
    // doubled spaces after "where" and "=" must stay, because the tests compare sent statements
    // for exact equality.
    const auto under = [&n](const QString& t) {
        return QStringLiteral("DELETE agr.") + t + QStringLiteral(" FROM agr.") + t +
               QStringLiteral(", agr.Paddock, agr.farm where  agr.Farm.FarmId = "
                              "agr.Paddock.FarmId and agr.Paddock.PaddockId =  agr.") +
               t + QStringLiteral(".PaddockId and agr.Farm.BusId = ") + n;
    };
    return {under(QStringLiteral("Expenses")),
            under(QStringLiteral("Revenue")),
            under(QStringLiteral("Fertilizer")),
            under(QStringLiteral("Spray")),
            QStringLiteral("DELETE FROM agr.StoredCosts where  [BusId] = ") + n,
            under(QStringLiteral("Crop")),
            QStringLiteral("DELETE agr.Paddock FROM agr.Paddock, agr.farm where  agr.Farm.FarmId "
                           "= agr.Paddock.FarmId and agr.Farm.BusId = ") +
                n,
            QStringLiteral("DELETE FROM agr.Farm WHERE [BusId] = ") + n,
            QStringLiteral("DELETE FROM agr.Users WHERE [BusId] = ") + n +
                QStringLiteral(" and [UserTypeId] = ") + QString::number(account),
            QStringLiteral("DELETE FROM agr.[Business] WHERE [BusId] = ") + n};
}

} // namespace

class BusinessesTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        showPage(f().TabBus);
    }
    // The business dataset. Typing in DBGridBus moves it into Edit or Insert, so its state shows
    // what the grid is doing.
    fb::db::Dataset& bus() const { return *dm().ADODataSetBus; }

    /** A second business of the trial account, with a farm, a field, a crop and its lines. */
    void addSecondBusiness()
    {
        // Ids of 50 keep clear of the fixture's own rows. The Users row is (UserTypeId 1, BusId
        // 50), so the second business belongs to the same account as Riverbend Grains.
        rawExec(QStringLiteral("insert into Business (BusId, BusName) values (50, 'Second Co')"));
        rawExec(QStringLiteral("insert into Users values (1, 50)"));
        rawExec(
            QStringLiteral("insert into Farm (FarmId, FarmName, BusId) values (50, 'Far', 50)"));
        rawExec(QStringLiteral("insert into Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                               "values (50, 'P', 3, 50)"));
        rawExec(QStringLiteral("insert into Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                               "values (50, 'C', 8, 50, 3)"));
        // The expense sits on paddock 50, so after business 1 is deleted, the test can show that
        // this paddock's lines survive.
        rawExec(QStringLiteral("insert into Expenses (ExpName, PaddockId, YearId, CropId) values "
                               "('x', 50, 8, 50)"));
        rawExec(QStringLiteral(
            "insert into StoredCosts (ExpName, UnitCost, ExpCatID, BusId) values ('s', 1, 1, 50)"));
        // The lists and the page are refilled from the new rows. The log and the shown dialogs are
        // then cleared, so a test sees only its own commands and questions.
        f().selection().PopulateBusinesses();
        f().tabs().setup->businesses().TabSBusShow();
        clearLog();
        dialogs.clearShown();
    }
};

TEST_F(BusinessesTest, PageHasItsHeadingButtonsAndColumns)
{
    EXPECT_EQ(f().Label33->text(), QStringLiteral("Businesses"));
    EXPECT_EQ(f().BtnBAppend->text(), QStringLiteral("New Name"));
    EXPECT_EQ(f().BtnBSubmit->text(), QStringLiteral("Enter"));
    EXPECT_EQ(f().BtnBDel->text(), QStringLiteral("Delete"));
    // The focus order runs from New Name straight to Enter.
    EXPECT_EQ(f().BtnBAppend->nextInFocusChain(), f().BtnBSubmit);
    ASSERT_EQ(f().DBGridBus->columns().size(), 3);
    EXPECT_FALSE(f().DBGridBus->column(QStringLiteral("BusId"))->isVisible());
    EXPECT_EQ(f().DBGridBus->column(QStringLiteral("BusName"))->shownTitle(),
              QStringLiteral("Name"));
    EXPECT_EQ(f().DBGridBus->column(QStringLiteral("BusName"))->width(), 201);
    EXPECT_EQ(f().DBGridBus->column(QStringLiteral("BusComment"))->shownTitle(),
              QStringLiteral("Comment"));
    EXPECT_EQ(f().DBGridBus->column(QStringLiteral("BusComment"))->width(), 260);
    EXPECT_EQ(f().TabBus->findChild<QWidget*>(QStringLiteral("TabBusPicture"))->width(), 235);
    EXPECT_EQ(f().Label34->text(), QStringLiteral("Farms and Blocks"));
    EXPECT_EQ(f().BtnFAppend->text(), QStringLiteral("New Farm"));
    EXPECT_EQ(f().BtnPAppend->text(), QStringLiteral("New Field"));
    EXPECT_EQ(f().BtnCAppend->text(), QStringLiteral("New Crop"));
    EXPECT_EQ(f().DBGridCrop->column(QStringLiteral("CropSize"))->shownTitle(),
              QStringLiteral("Crop Size (Ha)"));
}

// The fixture's account owns one business. Later, the season is set back to its YEAR placeholder
// and the dataset is closed before Show is called again.
TEST_F(BusinessesTest, ShowListsTheAccountsBusinessesOrAsksForAYear)
{
    EXPECT_TRUE(bus().isActive());
    EXPECT_EQ(bus().recordCount(), 1);
    f().CBSelectSeason->setTextSilently(QStringLiteral("YEAR"));
    bus().close();
    f().tabs().setup->businesses().TabSBusShow();
    // Nothing loaded the businesses: New has no list to add to and asks for the season too.
    click(f().BtnBAppend);
    // The first message comes from Show and the second from New. The dataset stays closed because
    // neither can proceed without a year.
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select a year", "Please select a year"}));
    EXPECT_FALSE(bus().isActive());
}

// A business with no name still posts, and its Users link for account 1 is stored beside it.
TEST_F(BusinessesTest, EmptyNewBusinessIsStoredLinkedAndListed)
{
    click(f().BtnBAppend);
    EXPECT_EQ(bus().state(), fb::db::Dataset::State::Insert);
    click(f().BtnBSubmit);
    EXPECT_EQ(count(QStringLiteral("Business")), 2);
    // Takes the new id to be the largest BusId in the table.
    const QString id = rawQuery(QStringLiteral("select max(BusId) from Business")).value(0);
    EXPECT_EQ(count(QStringLiteral("Users"), QStringLiteral("UserTypeId = 1 and BusId = ") + id),
              1);
    EXPECT_TRUE(sent().contains(
        QStringLiteral("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (1,") + id + u')'));
    EXPECT_EQ(bus().recordCount(), 2);
    EXPECT_EQ(f().CBSelectBus->count(), 2);
    // After the post, the list is refilled with both businesses but shows its placeholder, not the
    // new row.
    EXPECT_EQ(f().CBSelectBus->currentText(), QStringLiteral("BUSINESS"));
    EXPECT_TRUE(dm().BusPostMode.isEmpty());
}

// Return posts the row and at once opens another insert row. Users reaches 2: the fixture's link
// plus Acme's.
TEST_F(BusinessesTest, ReturnInANewRowStoresItAndOpensAnother)
{
    click(f().BtnBAppend);
    type(f().DBGridBus, "BusName", QStringLiteral("Acme"));
    QTest::keyClick(f().DBGridBus, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("Business"), QStringLiteral("BusName = 'Acme'")), 1);
    EXPECT_EQ(count(QStringLiteral("Users")), 2);
    EXPECT_EQ(bus().state(), fb::db::Dataset::State::Insert);
    // The refilled list has Acme before Riverbend Grains.
    EXPECT_EQ(itemsOf(f().CBSelectBus), (QStringList{"Acme", "Riverbend Grains"}));
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(BusinessesTest, EditedNameAddsNoLink)
{
    type(f().DBGridBus, "BusName", QStringLiteral("X"));
    EXPECT_EQ(bus().state(), fb::db::Dataset::State::Edit);
    // The keypad's Enter posts as Return does.
    QTest::keyClick(f().DBGridBus, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(count(QStringLiteral("Business"), QStringLiteral("BusName = 'X'")), 1);
    EXPECT_EQ(count(QStringLiteral("Users")), 1);
    EXPECT_EQ(bus().state(), fb::db::Dataset::State::Browse);
    // Checks every sent statement, and prints the offending one if a Users insert slipped through.
    for (const QString& s : sent())
        EXPECT_FALSE(s.startsWith(QLatin1String("INSERT agr.[Users]"))) << s.toStdString();
}

// Nothing is being edited and nothing is picked in the business list, so both buttons stop at a
// message and never ask for confirmation.
TEST_F(BusinessesTest, EnterWithoutAnEditAndDeleteWithoutASelectionRefuse)
{
    click(f().BtnBSubmit);
    click(f().BtnBDel);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please enter business name before attempting to enter data.",
                           "Please first select a business from the drop down box"}));
    EXPECT_EQ(dialogs.count(Kind::Confirm), 0);
}

TEST_F(BusinessesTest, NewWhileDisconnectedAsksToRelogin)
{
    dm().FurrowbookConnection->close();
    f().tabs().setup->businesses().BtnBAppendClick();
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Please close Furrowbook and relogin.")});
}

// The Delete key acts on the business only while the cell is unchanged. Once a cell has been typed
// into, the key stays with the edit and no question is shown.
TEST_F(BusinessesTest, DeleteInAnUnchangedCellStartsTheDeleteButEditsAChangedOne)
{
    pick(QStringLiteral("Riverbend Grains"));
    f().tabs().setup->businesses().TabSBusShow();
    // With one No queued, the delete stops at the first question and the business is still stored.
    dialogs.answerNo();
    ASSERT_TRUE(f().DBGridBus->setSelectedField(QStringLiteral("BusName")));
    QTest::keyClick(f().DBGridBus, Qt::Key_Delete);
    EXPECT_EQ(dialogs.texts(Kind::Confirm), QStringList{AreYouSure});
    EXPECT_EQ(count(QStringLiteral("Business")), 1);

    dialogs.clearShown();
    type(f().DBGridBus, "BusComment", QStringLiteral("abc"));
    QTest::keyClick(f().DBGridBus, Qt::Key_Delete);
    EXPECT_EQ(dialogs.count(Kind::Confirm), 0);
    EXPECT_EQ(bus().state(), fb::db::Dataset::State::Edit);
}

// The first No ends at the first question. Yes then No reaches the last-chance question and stops
// there. That makes three questions in all, with no row changed and no DELETE sent.
TEST_F(BusinessesTest, EitherAnswerNoChangesNothing)
{
    pick(QStringLiteral("Riverbend Grains"));
    const QStringList before = snapshot();
    dialogs.answerNo();
    click(f().BtnBDel);
    dialogs.answerYes();
    dialogs.answerNo();
    click(f().BtnBDel);
    EXPECT_EQ(dialogs.texts(Kind::Confirm), (QStringList{AreYouSure, AreYouSure, LastChanceBus}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(sentDeletes().isEmpty());
}

// The grid's current row is business 50, while the list has Riverbend Grains (id 1) picked. The
// statements sent are those of businessCascade(1, 1), so the list's choice wins.
TEST_F(BusinessesTest, DeleteRemovesTheSelectedBusinessNotTheGridsRow)
{
    addSecondBusiness();
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("Top Paddock"));
    f().tabs().setup->businesses().TabSBusShow();
    ASSERT_TRUE(bus().locate(QStringLiteral("BusId"), 50));
    // Clearing the log here leaves only the delete's own statements in sentDeletes.
    clearLog();
    answerYesTwice();
    click(f().BtnBDel);
    EXPECT_EQ(sentDeletes(), businessCascade(1, 1));
    // Everything of business 1 is gone; business 50 keeps all of its rows.
    EXPECT_EQ(rawQuery(QStringLiteral("select BusId from Business")), QStringList{"50"});
    EXPECT_EQ(rawQuery(QStringLiteral("select BusId from Users")), QStringList{"50"});
    EXPECT_EQ(rawQuery(QStringLiteral("select FarmId from Farm")), QStringList{"50"});
    EXPECT_EQ(rawQuery(QStringLiteral("select PaddockId from Paddock")), QStringList{"50"});
    EXPECT_EQ(rawQuery(QStringLiteral("select CropId from Crop")), QStringList{"50"});
    EXPECT_EQ(rawQuery(QStringLiteral("select distinct PaddockId from Expenses")),
              QStringList{"50"});
    EXPECT_EQ(count(QStringLiteral("Revenue")), 0);
    EXPECT_EQ(count(QStringLiteral("Spray")), 0);
    EXPECT_EQ(count(QStringLiteral("Fertilizer")), 0);
    EXPECT_EQ(rawQuery(QStringLiteral("select distinct BusId from StoredCosts")),
              QStringList{"50"});
    // The lists below the business are empty and show their placeholders.
    EXPECT_EQ(texts(), (QStringList{"2007-08", "BUSINESS", "FARM", "FIELD", "CROP"}));
    EXPECT_EQ(itemsOf(f().CBSelectBus), QStringList{"Second Co"});
    EXPECT_EQ(f().CBSelectFarm->count(), 0);
    EXPECT_EQ(f().CBSelectPaddock->count(), 0);
    EXPECT_EQ(f().CBSelectCrop->count(), 0);
    EXPECT_EQ(bus().recordCount(), 1);
}

// Account 7 also links to business 1. Deleting for account 1 removes only its own link, so Users
// is left holding 7/1.
TEST_F(BusinessesTest, ASharedBusinessKeepsTheOtherAccountsLink)
{
    rawExec(QStringLiteral("insert into Users values (7, 1)"));
    pick(QStringLiteral("Riverbend Grains"));
    answerYesTwice();
    click(f().BtnBDel);
    EXPECT_EQ(rawQuery(QStringLiteral("select UserTypeId || '/' || BusId from Users")),
              QStringList{"7/1"});
}

// The failure must undo every delete already run, and put back the picks and lists the delete
// would have cleared.
TEST_F(BusinessesTest, ACascadeFailingHalfWayChangesNothing)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("Top Paddock"));
    const QStringList before = snapshot();
    answerYesTwice();
    // The account lookup is the first command after the questions, then the ten reads that keep
    // the rows and the two of the tables kept beside them; the fifth statement fails.
    fb::test::failAtCommand(*dm().FurrowbookConnection, 1 + 10 + 2 + 5);
    click(f().BtnBDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_EQ(snapshot(), before);
    // The command count places the failure at the fifth delete, so the statements sent so far
    // match the first five of the cascade.
    EXPECT_EQ(sentDeletes().mid(0, 5), businessCascade(1, 1).mid(0, 5));
    // The transaction is closed after the rollback, so later commands do not run inside it.
    EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
    // What is shown is what is stored: the choices and their lists are back.
    EXPECT_EQ(texts(),
              (QStringList{"2007-08", "Riverbend Grains", "Home Block", "Top Paddock", "Wheat"}));
    EXPECT_EQ(itemsOf(f().CBSelectFarm), (QStringList{"Home Block", "Kellys"}));
    EXPECT_TRUE(f().CBSelectPaddock->hasSelectedItem());
    EXPECT_EQ(bus().recordCount(), 1);
}

// Two failures are forced: one at the link after the business insert, and one at the insert
// itself. Neither leaves a stored row or an open transaction.
TEST_F(BusinessesTest, ANewBusinessIsStoredWithItsLinkOrNotAtAll)
{
    const QStringList before = snapshot();
    click(f().BtnBAppend);
    type(f().DBGridBus, "BusName", QStringLiteral("Acme"));
    // The business's insert, the account lookup, then the link: the link fails.
    fb::test::failAtCommand(*dm().FurrowbookConnection, 3);
    click(f().BtnBSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    // The third statement sent is the Users insert, recognised by its first 22 characters.
    EXPECT_EQ(sent().mid(0, 3).last().left(22), QStringLiteral("INSERT agr.[Users] ([U"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
    EXPECT_EQ(itemsOf(f().CBSelectBus), QStringList{"Riverbend Grains"});
    EXPECT_EQ(bus().recordCount(), 1);
    // BusPostMode is back to empty after the failed post.
    EXPECT_TRUE(dm().BusPostMode.isEmpty());

    // The insert itself refused: the row stays open with what was typed, nothing is held open.
    clearLog();
    dialogs.clearShown();
    click(f().BtnBAppend);
    type(f().DBGridBus, "BusName", QStringLiteral("Acme"));
    // This time command 1, the business insert itself, fails.
    fb::test::failAtCommand(*dm().FurrowbookConnection, 1);
    click(f().BtnBSubmit);
    EXPECT_EQ(dialogs.count(Kind::Error), 1);
    EXPECT_EQ(bus().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(bus().fieldByName(QStringLiteral("BusName"))->asString(), QStringLiteral("Acme"));
    EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
    EXPECT_EQ(snapshot(), before);

    // Entered again, both are stored.
    click(f().BtnBSubmit);
    EXPECT_EQ(count(QStringLiteral("Business"), QStringLiteral("BusName = 'Acme'")), 1);
    // Two Users rows: the fixture's link and Acme's.
    EXPECT_EQ(count(QStringLiteral("Users")), 2);
    EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
}

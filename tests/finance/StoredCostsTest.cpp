/*
 * Tests the Stored Costs tab and the data module lookups that read the same table. Each test picks
 * a business and the tab, enters a price with enter(), and submits or deletes. It then checks the
 * exact SQL text sent, the stored row read back through row(), the names listed, and the messages,
 * questions and errors shown. Further tests cover All categories mode, a consultant limited to one
 * category, Update and Delete acting only on the picked row, and failures injected at a chosen
 * statement.
 */
#include "finance/FinanceFixture.h"

using fb::test::FinanceFixture;

namespace {

// Expected prefix of the insert text; the values follow in order: quoted name, yyyymmdd date,
// cost, category id, business id.
const QString Insert = QStringLiteral("INSERT agr.[StoredCosts] ([ExpName], [StoredCostsDate], "
                                      "[UnitCost],  [ExpCatId], [BusId]) VALUES (");

} // namespace

class StoredCostsTest : public FinanceFixture
{
protected:
    fb::ui::DbGrid* grid() const { return f().DBGridStoredCosts; }

    QStringList names() const
    {
        QStringList out;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            out << cell(grid(), row, "ExpName");
        return out;
    }
    // Fills the whole entry; Ctrl+A in the cost box replaces its previous value, and Return
    // completes the cost.
    void enter(const QString& name, QDate date, const QString& cost)
    {
        f().LabeledEditName->clear();
        QTest::keyClicks(f().LabeledEditName, name);
        f().DateTimePickerSC->setDate(date);
        f().NumEditUnitCost->setFocus();
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().NumEditUnitCost, cost);
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_Return);
    }
    // The name must be listed; it clicks the ExpName cell of that row.
    void pickRow(const QString& name) { clickCell(grid(), int(names().indexOf(name)), "ExpName"); }
    // Name, date, cost, category and business joined with '|' for the rows matching the condition;
    // the tests expect an empty string when none match.
    QString row(const QString& where) const
    {
        return one(QStringLiteral("select ExpName || '|' || StoredCostsDate || '|' || UnitCost || "
                                  "'|' || ExpCatID || '|' || BusId from StoredCosts where ") +
                   where);
    }
};

// The single quote in the name is doubled in both SQL texts and kept single where it is shown and
// stored.
TEST_F(StoredCostsTest, InsertAndUpdateSendTheirExactTextsAndTheLookupsFindTheName)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    enter(QStringLiteral("Grower's Mix"), QDate(2007, 3, 15), QStringLiteral("12.50"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(
        dialogs.texts(Kind::Confirm),
        QStringList{QStringLiteral("Are you sure you want to Insert Grower's Mix Seed data?")});
    // 12.50 is sent as 12.5, 15 March 2007 as '20070315', and Seed as category 1 for business 1.
    EXPECT_EQ(sentStarting(QStringLiteral("INSERT")),
              QStringList{Insert + QStringLiteral("'Grower''s Mix','20070315',12.5,1,1)")});
    const QString mix = QStringLiteral("ExpName = 'Grower''s Mix'");
    EXPECT_EQ(row(mix), QStringLiteral("Grower's Mix|2007-03-15 00:00:00|12.5|1|1"));
    // Sorted by name and shown whole, though the view declares ten characters.
    EXPECT_EQ(names(), (QStringList{"Barley", "Canola", "Field Peas", "Grower's Mix", "Lupins",
                                    "Oats", "Wheat"}));
    // A successful insert clears the name and puts the date back to the current time.
    EXPECT_TRUE(f().LabeledEditName->text().isEmpty());
    EXPECT_EQ(f().DateTimePickerSC->dateTime(), now());

    // Picking a row loads it into the entry, shows the cost as money and switches the button to
    // Update.
    pickRow(QStringLiteral("Grower's Mix"));
    EXPECT_EQ(f().NumEditUnitCost->text(), QStringLiteral("$12.50"));
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Update"));
    enter(QStringLiteral("Grower's Mix"), QDate(2008, 4, 1), QStringLiteral("13.25"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    // The update targets the row's id, read here from the database.
    EXPECT_EQ(
        sentStarting(QStringLiteral("UPDATE")),
        QStringList{QStringLiteral("UPDATE agr.[StoredCosts] SET [ExpName] = 'Grower''s "
                                   "Mix', [StoredCostsDate] = '20080401', [UnitCost] = 13.25 "
                                   "WHERE StoredCostsID = ") +
                    one(QStringLiteral("select StoredCostsId from StoredCosts where ") + mix)});
    EXPECT_EQ(row(mix), QStringLiteral("Grower's Mix|2008-04-01 00:00:00|13.25|1|1"));

    // The lookups the Expenses tab and the diaries use; an open name query keeps its row.
    EXPECT_EQ(dm().GetStoredUnitCost(1, QStringLiteral("Grower's Mix"), 1),
              QStringLiteral("13.25"));
    // An unknown name gives an empty text, not zero.
    EXPECT_EQ(dm().GetStoredUnitCost(1, QStringLiteral("Rye"), 1), QString());
    EXPECT_EQ(dm().GetStoredNames(1, 1).count(QStringLiteral("Grower's Mix")), 1);
    // An id with no stored costs gives the text "Null".
    EXPECT_EQ(dm().GetStoredName(1, 99), QStringLiteral("Null"));
    // After the close, the next call reopens the query; next() then moves it, and the following
    // call reads the moved row without re-running the query.
    dm().ADODataSetGetExpName->close();
    const QString first = dm().GetStoredName(1, 1);
    dm().ADODataSetGetExpName->next();
    EXPECT_NE(dm().GetStoredName(1, 1), first);
    // Sixty characters typed, but the name box keeps 50.
    QTest::keyClicks(f().LabeledEditName, QString(60, u'x'));
    EXPECT_EQ(f().LabeledEditName->text().size(), 50);
}

TEST_F(StoredCostsTest, AllCategoriesUpdatesOnlyThePickedRowAndAnEmptyListIsRefused)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    // All categories puts the tab straight into Update mode and lists all 33 of the business's
    // prices.
    click(f().BitBtnAllCat);
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Update"));
    EXPECT_EQ(priceList().recordCount(), 33);
    // A fingerprint of every row except the one being changed, to prove the update touched nothing
    // else.
    const QString others = QStringLiteral("select group_concat(StoredCostsId || ExpName || "
                                          "StoredCostsDate || UnitCost || ExpCatID || BusId) "
                                          "from StoredCosts where ExpName not like 'Rolling%'");
    const QString before = one(others);
    pickRow(QStringLiteral("Rolling"));
    enter(QStringLiteral("Rolling (hire)"), QDate(2008, 4, 1), QStringLiteral("10"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(row(QStringLiteral("ExpName like 'Rolling%'")),
              QStringLiteral("Rolling (hire)|2008-04-01 00:00:00|10|2|1"));
    EXPECT_EQ(one(others), before);
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Update"));

    // A business without a price list: nothing to update or delete, and nothing is sent.
    rawExec(QStringLiteral("INSERT INTO Business (BusId, BusName) VALUES (2, 'Solo')"));
    rawExec(QStringLiteral("INSERT INTO Users (UserTypeId, BusId) VALUES (1, 2)"));
    f().selection().PopulateBusinesses();
    userPicks(f().CBSelectBus, QStringLiteral("Solo"));
    forget();
    enter(QStringLiteral("Seed wheat"), QDate(2008, 4, 1), QStringLiteral("5"));
    // With nothing picked, neither button sends anything, and the typed entry stays.
    click(f().BtnSubmit);
    click(f().BtnSCDel);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select data to update.", "Please select data to delete."}));
    EXPECT_TRUE(sentStarting(QStringLiteral("UPDATE")).isEmpty());
    EXPECT_EQ(f().LabeledEditName->text(), QStringLiteral("Seed wheat"));
}

TEST_F(StoredCostsTest, ChecksMessagesAndBothDeletes)
{
    showTab(f().TabStoredCosts);
    // A category picked before any business gives no active price list until a business is chosen.
    click(f().BitBtnAllCat);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    EXPECT_FALSE(priceList().isActive());
    f().RefreshActiveTab();
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    ASSERT_EQ(priceList().recordCount(), 6);
    // Submitting with an empty name, then with a cost of 0, then with -2.5 answered No: only the
    // last asks, and none inserts.
    click(f().BtnSubmit);
    enter(QStringLiteral("Vetch"), QDate(2008, 4, 1), QStringLiteral("0"));
    click(f().BtnSubmit);
    enter(QStringLiteral("Vetch"), QDate(2008, 4, 1), QStringLiteral("-2.5"));
    dialogs.answerNo();
    click(f().BtnSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select or create a business.", "Select a Business",
                           "Please enter a Seed name", "Please enter the cost of the Seed"}));
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{QStringLiteral("Are you sure you want to Insert Vetch Seed data?")});
    EXPECT_TRUE(sentStarting(QStringLiteral("INSERT")).isEmpty());

    // The Delete button, then the grid's own Ctrl+Delete; each clears the entry.
    pickRow(QStringLiteral("Oats"));
    // The Delete button asks a yes or no question; Ctrl+Delete in the grid raises one DeleteRecord
    // prompt, answered Ok.
    dialogs.answerYes();
    click(f().BtnSCDel);
    EXPECT_TRUE(f().LabeledEditName->text().isEmpty());
    pickRow(QStringLiteral("Wheat"));
    dialogs.answerOk();
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 1);
    // Oats and Wheat are gone from the list and from the table for Seed.
    EXPECT_EQ(names(), (QStringList{"Barley", "Canola", "Field Peas", "Lupins"}));
    EXPECT_EQ(row(QStringLiteral("ExpCatID = 1 and ExpName in ('Oats', 'Wheat')")), QString());
    EXPECT_TRUE(f().LabeledEditName->text().isEmpty());
    // Each delete clears the entry, and the button returns to Insert.
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Insert"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

// Logs in as a consultant user tied to business 1 instead of the usual login.
class ConsultantStoredCostsTest : public StoredCostsTest
{
protected:
    void start() override
    {
        addLogin(QStringLiteral("advisor"), QStringLiteral("pw"), QStringLiteral("consultant"));
        rawExec(QStringLiteral("INSERT INTO Users (UserTypeId, BusId) SELECT UserTypeId, 1 FROM "
                               "UserType WHERE UserName = 'advisor'"));
        startAs(QStringLiteral("advisor"), QStringLiteral("pw"));
    }
};

TEST_F(ConsultantStoredCostsTest, KeepsToTheFourthCategory)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    // The consultant's category is fixed and cannot be changed or widened to All; its id is 4, as
    // the insert text shows.
    EXPECT_EQ(f().ComboBoxExpCat->currentText(), QStringLiteral("Weed, Pest and Disease"));
    EXPECT_FALSE(f().ComboBoxExpCat->isEnabled());
    EXPECT_FALSE(f().BitBtnAllCat->isEnabled());
    EXPECT_EQ(priceList().recordCount(), 8);
    enter(QStringLiteral("Atrazine"), QDate(2008, 4, 1), QStringLiteral("8.4"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(sentStarting(QStringLiteral("INSERT")),
              QStringList{Insert + QStringLiteral("'Atrazine','20080401',8.4,4,1)")});
}

TEST_F(StoredCostsTest, UpdateAndDeleteActOnlyOnTheRowPickedSinceTheListWasRead)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    const QString all = QStringLiteral("select group_concat(StoredCostsId || ExpName || "
                                       "StoredCostsDate || UnitCost || ExpCatID, ';') from "
                                       "StoredCosts");
    const QString before = one(all);
    // Names of the rows the grid's selection model has highlighted.
    const auto selectedNames = [this] {
        QStringList out;
        for (const QModelIndex& at : grid()->selectionModel()->selectedRows())
            out << cell(grid(), at.row(), "ExpName");
        return out;
    };

    // All categories, nothing picked: the first row is current, but neither shown nor written.
    click(f().BitBtnAllCat);
    EXPECT_TRUE(selectedNames().isEmpty());
    // With nothing picked, Update, the Delete button and Ctrl+Delete each give a message, ask
    // nothing, and write nothing.
    enter(QStringLiteral("Overwritten"), QDate(2008, 4, 1), QStringLiteral("1"));
    click(f().BtnSubmit);
    click(f().BtnSCDel);
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select data to update.", "Please select data to delete.",
                           "Please select data to delete."}));
    EXPECT_EQ(dialogs.count(Kind::Confirm) + dialogs.count(Kind::DeleteRecord), 0);
    EXPECT_EQ(f().LabeledEditName->text(), QStringLiteral("Overwritten"));
    EXPECT_EQ(one(all), before);
    EXPECT_EQ(dialogs.unexpected(), 0);
    dialogs.clearShown();

    // A pick stays highlighted; moving off it with the keys, Update still writes the picked row.
    pickRow(QStringLiteral("Rolling"));
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("Rolling")});
    // Down moves the current row but not the pick, so the update below still writes Rolling.
    QTest::keyClick(grid(), Qt::Key_Down);
    enter(QStringLiteral("Rolling (hire)"), QDate(2008, 4, 1), QStringLiteral("10"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(row(QStringLiteral("ExpName like 'Rolling%'")),
              QStringLiteral("Rolling (hire)|2008-04-01 00:00:00|10|2|1"));
    // Exactly one UPDATE, for the picked row only.
    EXPECT_EQ(sentStarting(QStringLiteral("UPDATE")).size(), 1);

    // Read again after the update: the pick is gone, so is the highlight.
    EXPECT_TRUE(selectedNames().isEmpty());
    const QString afterUpdate = one(all);
    click(f().BtnSCDel);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{"Please select data to delete."});
    EXPECT_EQ(one(all), afterUpdate);

    // One category: after an insert the list is read again, and Delete needs a pick too.
    dialogs.clearShown();
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    enter(QStringLiteral("Vetch"), QDate(2008, 4, 1), QStringLiteral("4.5"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    // The insert re-reads the list and leaves no pick, so Delete refuses and the count stays the
    // same.
    const int seeds = priceList().recordCount();
    click(f().BtnSCDel);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{"Please select data to delete."});
    EXPECT_EQ(priceList().recordCount(), seeds);

    // The picked row goes, whichever row the keys moved to; the grid highlights it first.
    pickRow(QStringLiteral("Vetch"));
    // Up moves the current row off Vetch; the delete still removes Vetch.
    QTest::keyClick(grid(), Qt::Key_Up);
    dialogs.answerYes();
    click(f().BtnSCDel);
    EXPECT_EQ(row(QStringLiteral("ExpName = 'Vetch'")), QString());
    EXPECT_EQ(names(), (QStringList{"Barley", "Canola", "Field Peas", "Lupins", "Oats", "Wheat"}));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(StoredCostsTest, ADatabaseErrorOnInsertUpdateOrDeleteIsShownAndKeepsTheEntryAndTheRow)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    const QString all = QStringLiteral("select group_concat(StoredCostsId || ExpName || "
                                       "StoredCostsDate || UnitCost || ExpCatID, ';') from "
                                       "StoredCosts");
    const QString before = one(all);
    fb::db::Connection& connection = *dm().FurrowbookConnection;
    // The entry as name|cost|date|button text, to check what a failure leaves in the boxes.
    const auto entry = [this] {
        return f().LabeledEditName->text() + u'|' + f().NumEditUnitCost->value().toGeneralString() +
               u'|' + f().DateTimePickerSC->date().toString(Qt::ISODate) + u'|' +
               f().BtnSubmit->text();
    };

    enter(QStringLiteral("Vetch"), QDate(2008, 4, 1), QStringLiteral("4.5"));
    // The first statement, the INSERT itself, fails: nothing is stored and the entry is kept.
    fb::test::failAtCommand(connection, 1);
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(Insert));
    EXPECT_EQ(entry(), QStringLiteral("Vetch|4.5|2008-04-01|Insert"));
    EXPECT_EQ(one(all), before);

    // Stored, but the list cannot be read back: the entry starts over, so a second Insert
    // cannot store the same price twice.
    forget();
    // The second statement, the re-read of the list, fails after the row is already stored.
    fb::test::failAtCommand(connection, 2);
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_EQ(row(QStringLiteral("ExpName = 'Vetch'")),
              QStringLiteral("Vetch|2008-04-01 00:00:00|4.5|1|1"));
    // The entry is back to an empty name, a cost of 0, today's date, and Insert.
    EXPECT_EQ(entry(), QStringLiteral("|0|2008-05-04|Insert"));
    // Picking the category again re-reads the list, which now shows the stored Vetch.
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    EXPECT_TRUE(names().contains(QStringLiteral("Vetch")));
    const QString withVetch = one(all);

    // An update that fails keeps the pick: trying again writes the same row.
    forget();
    pickRow(QStringLiteral("Oats"));
    enter(QStringLiteral("Oats (cleaned)"), QDate(2008, 4, 2), QStringLiteral("0.35"));
    fb::test::failAtCommand(connection, 1);
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("UPDATE agr.[StoredCosts]")));
    EXPECT_EQ(entry(), QStringLiteral("Oats (cleaned)|0.35|2008-04-02|Update"));
    EXPECT_EQ(one(all), withVetch);
    // Home moves the current row off Oats; the retried update still writes Oats, as the pick was
    // kept.
    QTest::keyClick(grid(), Qt::Key_Home);
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(row(QStringLiteral("ExpName like 'Oats%' and ExpCatID = 1")),
              QStringLiteral("Oats (cleaned)|2008-04-02 00:00:00|0.35|1|1"));

    // A delete that fails leaves the row in the list and in the file.
    forget();
    const QString stored = one(all);
    const QStringList shownNames = names();
    pickRow(QStringLiteral("Wheat"));
    // The DELETE itself, after the read that keeps the row.
    fb::test::failAtCommand(connection, 2);
    dialogs.answerYes();
    click(f().BtnSCDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("DELETE FROM agr.StoredCosts")));
    EXPECT_EQ(names(), shownNames);
    // The current row is still Wheat after the failed delete.
    EXPECT_EQ(cell(grid(), priceList().currentIndex(), "ExpName"), QStringLiteral("Wheat"));
    EXPECT_EQ(one(all), stored);
}

#include "finance/FinanceFixture.h"

using fb::test::FinanceFixture;

namespace {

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

    void pickRow(const QString& name)
    {
        const int row = int(names().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(grid(), row, "ExpName");
    }

    QString rowOf(const QString& name) const
    {
        return one(QStringLiteral("select ExpName || '|' || StoredCostsDate || '|' || UnitCost || "
                                  "'|' || ExpCatID || '|' || BusId from StoredCosts where ExpName "
                                  "= '%1'")
                       .arg(QString(name).replace(u'\'', QStringLiteral("''"))));
    }
};

TEST_F(StoredCostsTest, InsertAndUpdateSendTheirExactTextsAndTheLookupsFindTheName)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    EXPECT_EQ(names(), (QStringList{"Barley", "Canola", "Field Peas", "Lupins", "Oats", "Wheat"}));
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Insert"));

    forget();
    enter(QStringLiteral("Grower's Mix"), QDate(2007, 3, 15), QStringLiteral("12.50"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(
        dialogs.texts(Kind::Confirm),
        QStringList{QStringLiteral("Are you sure you want to Insert Grower's Mix Seed data?")});
    EXPECT_EQ(sentStarting(QStringLiteral("INSERT")),
              QStringList{Insert + QStringLiteral("'Grower''s Mix','20070315',12.5,1,1)")});
    EXPECT_EQ(rowOf(QStringLiteral("Grower's Mix")),
              QStringLiteral("Grower's Mix|2007-03-15 00:00:00|12.5|1|1"));
    // Sorted by name and shown whole, though the view declares ten characters.
    EXPECT_EQ(names(), (QStringList{"Barley", "Canola", "Field Peas", "Grower's Mix", "Lupins",
                                    "Oats", "Wheat"}));
    EXPECT_TRUE(f().LabeledEditName->text().isEmpty());
    EXPECT_EQ(f().NumEditUnitCost->value(), fb::Money());
    EXPECT_EQ(f().DateTimePickerSC->dateTime(), now());

    // Picked, changed and written back to that row only.
    const QString id = one(QStringLiteral("select StoredCostsId from StoredCosts where ExpName = "
                                          "'Grower''s Mix'"));
    pickRow(QStringLiteral("Grower's Mix"));
    EXPECT_EQ(f().LabeledEditName->text(), QStringLiteral("Grower's Mix"));
    EXPECT_EQ(f().DateTimePickerSC->date(), QDate(2007, 3, 15));
    EXPECT_EQ(f().NumEditUnitCost->text(), QStringLiteral("$12.50"));
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Update"));
    forget();
    enter(QStringLiteral("Grower's Mix"), QDate(2008, 4, 1), QStringLiteral("13.25"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(sentStarting(QStringLiteral("UPDATE")),
              QStringList{QStringLiteral("UPDATE agr.[StoredCosts] SET [ExpName] = 'Grower''s "
                                         "Mix', [StoredCostsDate] = '20080401', [UnitCost] = "
                                         "13.25 WHERE StoredCostsID = ") +
                          id});
    EXPECT_EQ(rowOf(QStringLiteral("Grower's Mix")),
              QStringLiteral("Grower's Mix|2008-04-01 00:00:00|13.25|1|1"));
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Insert"));

    // The lookups the Expenses tab and the diaries use.
    EXPECT_EQ(dm().GetStoredUnitCost(1, QStringLiteral("Grower's Mix"), 1),
              QStringLiteral("13.25"));
    EXPECT_EQ(dm().GetStoredUnitCost(1, QStringLiteral("Nothing stored"), 1), QString());
    EXPECT_EQ(dm().GetStoredNames(1, 1).count(QStringLiteral("Grower's Mix")), 1);
    dm().ADODataSetGetExpName->close();
    EXPECT_EQ(dm().GetStoredName(1, 99), QStringLiteral("Null"));
    // An open query is not run again and keeps its row.
    dm().ADODataSetGetExpName->close();
    const QString first = dm().GetStoredName(1, 1);
    dm().ADODataSetGetExpName->next();
    const QString second = dm().GetStoredName(1, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(dm().GetStoredName(1, 1), second);

    // The entry holds what the column holds, no more.
    f().LabeledEditName->clear();
    QTest::keyClicks(f().LabeledEditName, QString(60, u'x'));
    EXPECT_EQ(f().LabeledEditName->text().size(), 50);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(StoredCostsTest, AllCategoriesUpdatesOnlyThePickedRowAndAnEmptyListIsRefused)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    showTab(f().TabStoredCosts);
    click(f().BitBtnAllCat);
    EXPECT_EQ(f().ComboBoxExpCat->currentText(), QStringLiteral("All Categories"));
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Update"));
    EXPECT_EQ(priceList().recordCount(),
              one(QStringLiteral("select count(*) from StoredCosts where BusId = 1")).toInt());

    const QString id =
        one(QStringLiteral("select StoredCostsId from StoredCosts where ExpName = 'Rolling'"));
    const QString others = QStringLiteral("select group_concat(StoredCostsId || ExpName || "
                                          "StoredCostsDate || UnitCost || ExpCatID || BusId) "
                                          "from StoredCosts where StoredCostsId <> ") +
                           id;
    const QString before = one(others);
    pickRow(QStringLiteral("Rolling"));
    enter(QStringLiteral("Rolling (hire)"), QDate(2008, 4, 1), QStringLiteral("10"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{QStringLiteral(
                  "Are you sure you want to Update Rolling (hire) All Categories data?")});
    EXPECT_EQ(rowOf(QStringLiteral("Rolling (hire)")),
              QStringLiteral("Rolling (hire)|2008-04-01 00:00:00|10|2|1"));
    EXPECT_EQ(one(others), before);
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Update"));

    // A business without a price list: nothing to update or delete, and nothing is sent.
    rawExec(QStringLiteral("INSERT INTO Business (BusId, BusName) VALUES (2, 'Solo')"));
    rawExec(QStringLiteral("INSERT INTO Users (UserTypeId, BusId) VALUES (1, 2)"));
    f().selection().PopulateBusinesses();
    userPicks(f().CBSelectBus, QStringLiteral("Solo"));
    EXPECT_EQ(priceList().recordCount(), 0);
    forget();
    enter(QStringLiteral("Seed wheat"), QDate(2008, 4, 1), QStringLiteral("5"));
    click(f().BtnSubmit);
    click(f().BtnSCDel);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select data to update.", "Please select data to delete."}));
    EXPECT_TRUE(sentStarting(QStringLiteral("UPDATE")).isEmpty());
    EXPECT_EQ(f().LabeledEditName->text(), QStringLiteral("Seed wheat"));
    EXPECT_EQ(dialogs.count(Kind::Confirm), 0);
}

TEST_F(StoredCostsTest, ChecksMessagesAndBothDeletes)
{
    showTab(f().TabStoredCosts);
    click(f().BitBtnAllCat);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    EXPECT_FALSE(priceList().isActive());
    EXPECT_FALSE(f().BtnSubmit->isEnabled());
    f().RefreshActiveTab();
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select or create a business.", "Select a Business"}));

    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    ASSERT_EQ(priceList().recordCount(), 6);
    EXPECT_TRUE(f().BtnSubmit->isEnabled());
    forget();
    click(f().BtnSubmit);
    enter(QStringLiteral("Vetch"), QDate(2008, 4, 1), QStringLiteral("0"));
    click(f().BtnSubmit);
    enter(QStringLiteral("Vetch"), QDate(2008, 4, 1), QStringLiteral("-2.5"));
    dialogs.answerNo();
    click(f().BtnSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please enter a Seed name", "Please enter the cost of the Seed"}));
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{QStringLiteral("Are you sure you want to Insert Vetch Seed data?")});
    EXPECT_TRUE(sentStarting(QStringLiteral("INSERT")).isEmpty());
    EXPECT_EQ(f().LabeledEditName->text(), QStringLiteral("Vetch"));

    // The Delete button, then the grid's own Ctrl+Delete; each clears the entry.
    pickRow(QStringLiteral("Oats"));
    dialogs.answerYes();
    click(f().BtnSCDel);
    EXPECT_EQ(one(QStringLiteral("select count(*) from StoredCosts where ExpName = 'Oats'")),
              QStringLiteral("0"));
    EXPECT_TRUE(f().LabeledEditName->text().isEmpty());
    pickRow(QStringLiteral("Wheat"));
    dialogs.answerOk();
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 1);
    EXPECT_EQ(names(), (QStringList{"Barley", "Canola", "Field Peas", "Lupins"}));
    EXPECT_TRUE(f().LabeledEditName->text().isEmpty());
    EXPECT_EQ(f().BtnSubmit->text(), QStringLiteral("Insert"));
    // The list only shows: no key adds a row to it.
    QTest::keyClick(grid(), Qt::Key_End);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Insert);
    QTest::keyClicks(grid(), QStringLiteral("x"));
    EXPECT_EQ(priceList().state(), fb::db::Dataset::State::Browse);
    EXPECT_EQ(priceList().recordCount(), 4);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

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
    EXPECT_EQ(f().ComboBoxExpCat->currentText(), QStringLiteral("Weed, Pest and Disease"));
    EXPECT_FALSE(f().ComboBoxExpCat->isEnabled());
    EXPECT_FALSE(f().BitBtnAllCat->isEnabled());
    EXPECT_EQ(priceList().recordCount(),
              one(QStringLiteral("select count(*) from StoredCosts where ExpCatID = 4")).toInt());
    enter(QStringLiteral("Atrazine"), QDate(2008, 4, 1), QStringLiteral("8.4"));
    dialogs.answerYes();
    click(f().BtnSubmit);
    EXPECT_EQ(sentStarting(QStringLiteral("INSERT")),
              QStringList{Insert + QStringLiteral("'Atrazine','20080401',8.4,4,1)")});
    EXPECT_TRUE(names().contains(QStringLiteral("Atrazine")));
}

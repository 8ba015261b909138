/*
 * Checks that a level delete on the Setup tab leaves a record that can put every removed row back.
 * Each delete helper picks the business, farm and field, shows the page, runs its show handler,
 * locates the row by name, queues two Yes answers and presses delete. everyRow() dumps the whole
 * database file so a restore can be compared with the data before the delete; recordFiles() lists
 * the deletion record files and listed() the entries the window shows, with putBack() restoring
 * one of them by its line. The tests cover each level, rows in side tables, a restore refused
 * because an id is in use again, a delete failing at each command in turn, and two records put
 * back in reverse order.
 */
#include "platform/rtl/Clock.h"
#include "setup/CropsTab.h"
#include "setup/SetupFixture.h"
#include "support/DeletedRecords.h"
#include "support/ScratchDatabase.h"

#include <QFile>

using fb::test::SetupFixture;

class UndeleteTest : public SetupFixture
{
protected:
    // Lists every row of the open database file, so comparing two results compares the whole
    // contents.
    QStringList everyRow() const { return fb::test::everyRow(databasePath()); }

    QStringList recordFiles() const { return fb::test::deletionRecordFiles(); }
    QStringList listed() { return fb::test::listedDeletions(f()); }
    // Shown dialogs are cleared first, so what is checked afterwards belongs to this restore only.
    void putBack(int line)
    {
        dialogs.clearShown();
        fb::test::putBackLine(f(), line);
    }

    void deleteCrop(const QString& field, const QString& crop)
    {
        pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"), field);
        showPage(f().TabCrop);
        f().tabs().setup->crops().TabSCropShow();
        // A crop that cannot be found stops the helper before any answer is queued or delete
        // pressed.
        ASSERT_TRUE(dm().ADODataSetCrop->locate(QStringLiteral("CropName"), crop));
        // The delete asks twice, and both answers must be Yes for it to go through.
        answerYesTwice();
        click(f().BtnCDel);
    }

    void deleteField(const QString& farm, const QString& field)
    {
        pick(QStringLiteral("Riverbend Grains"), farm, field);
        showPage(f().TabPaddock);
        f().tabs().setup->fields().TabSPaddockShow();
        ASSERT_TRUE(dm().ADODataSetPad->locate(QStringLiteral("PaddockName"), field));
        answerYesTwice();
        click(f().BtnPDel);
    }

    void deleteFarm(const QString& farm)
    {
        pick(QStringLiteral("Riverbend Grains"), farm);
        showPage(f().TabFarm);
        f().tabs().setup->farms().TabSFarmShow();
        ASSERT_TRUE(dm().ADODataSetFarm->locate(QStringLiteral("FarmName"), farm));
        answerYesTwice();
        click(f().BtnFDel);
    }

    void deleteBusiness()
    {
        pick(QStringLiteral("Riverbend Grains"));
        showPage(f().TabBus);
        answerYesTwice();
        click(f().BtnBDel);
    }
};

TEST_F(UndeleteTest, EachLevelDeleteIsPutBackExactlyAsItWas)
{
    const QStringList original = everyRow();
    struct Case
    {
        std::function<void()> remove;
        QString listed;
        QString table;
    };
    // Each case is put back before the next runs, so each delete starts from the original data.
    const QList<Case> cases{
        {[this] { deleteCrop(QStringLiteral("Top Paddock"), QStringLiteral("Wheat")); },
         QStringLiteral("Crop: Wheat"), QStringLiteral("Crop")},
        {[this] { deleteField(QStringLiteral("Kellys"), QStringLiteral("Back Creek")); },
         QStringLiteral("Field: Back Creek"), QStringLiteral("Paddock")},
        {[this] { deleteFarm(QStringLiteral("Kellys")); }, QStringLiteral("Farm: Kellys"),
         QStringLiteral("Farm")},
        {[this] { deleteBusiness(); }, QStringLiteral("Business: Riverbend Grains"),
         QStringLiteral("Business")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.toStdString());
        c.remove();
        EXPECT_EQ(dialogs.count(Kind::Error), 0)
            << dialogs.texts(Kind::Error).join(u'\n').toStdString();
        const QStringList afterDelete = everyRow();
        ASSERT_NE(afterDelete, original);
        // The number of rows the delete removed; for example 120 rows before and 113 after gives
        // 7, which both the listed entry and the put-back message must show.
        const int gone = int(original.size() - afterDelete.size());
        // Exactly one deletion record is written per delete.
        ASSERT_EQ(recordFiles().size(), 1);

        // The window names the record, who deleted it and how many rows went with it.
        EXPECT_EQ(listed(),
                  QStringList{c.listed + QStringLiteral("/trial/") + QString::number(gone)});
        putBack(0);
        EXPECT_EQ(dialogs.texts(Kind::Message),
                  QStringList{QStringLiteral("Put back: %1 (%2 rows).").arg(c.listed).arg(gone)});
        // The restore must bring back every row exactly, not only the deleted record.
        EXPECT_EQ(everyRow(), original);
        EXPECT_TRUE(recordFiles().isEmpty());
        EXPECT_TRUE(listed().isEmpty());
        // The selection bar lists the business again after its own restore.
        EXPECT_TRUE(itemsOf(f().CBSelectBus).contains(QStringLiteral("Riverbend Grains")));
    }
    // The day's copy of the file was made before its first change.
    const QString copy = fb::data::dailyCopiesFolder() + QStringLiteral("/furrowbook-") +
                         fb::Clock::today().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".db");
    ASSERT_TRUE(QFile::exists(copy));
    // The daily copy must equal the data from before the first delete.
    EXPECT_EQ(fb::test::everyRow(copy), original);
    // The business came back with its farms: the selection bar lists them again.
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    EXPECT_EQ(itemsOf(f().CBSelectFarm), (QStringList{"Home Block", "Kellys"}));
}

TEST_F(UndeleteTest, AFarmComesBackWithItsDetailsAndItsSpraysConditions)
{
    // Doubled quotes inside the SQL text stand for a single quote in the stored name.
    rawExec(QStringLiteral("insert into FarmDetails (FarmId, PropertyAddress, Occupier) select "
                           "FarmId, '12 Creek Rd, Kellys', 'J. O''Brien' from Farm where "
                           "FarmName = 'Kellys'"));
    // Adds spray conditions for every spray on Kellys' fields, so they sit two levels below the
    // farm.
    rawExec(QStringLiteral(
        "insert into SprayConditions (SprayId, WindSpeed, WindDirection) select SprayId, 8, 'SW' "
        "from Spray where PaddockId in (select PaddockId from Paddock where FarmId = (select "
        "FarmId from Farm where FarmName = 'Kellys'))"));
    // Yields one text of the form "details/conditions", for example "1/3".
    const QString beside =
        QStringLiteral("select (select count(*) from FarmDetails) || '/' || (select count(*) "
                       "from SprayConditions)");
    const QStringList before = rawQuery(beside);
    // Both inserts must have added rows; the second check makes sure Kellys had at least one spray
    // to hang conditions on.
    ASSERT_NE(before, QStringList{"0/0"});
    ASSERT_NE(before.value(0).section(u'/', 1), QStringLiteral("0"));
    const QStringList original = everyRow();

    deleteFarm(QStringLiteral("Kellys"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0)
        << dialogs.texts(Kind::Error).join(u'\n').toStdString();
    // Deleting the farm must also remove its details and the conditions of its sprays.
    EXPECT_EQ(rawQuery(beside), QStringList{"0/0"});
    putBack(0);
    EXPECT_EQ(dialogs.count(Kind::Error), 0)
        << dialogs.texts(Kind::Error).join(u'\n').toStdString();
    // Putting back the farm restores those side rows too.
    EXPECT_EQ(everyRow(), original);
}

TEST_F(UndeleteTest, ARestoreWhoseIdIsTakenAgainIsRefusedAndChangesNothing)
{
    deleteFarm(QStringLiteral("Kellys"));
    ASSERT_EQ(recordFiles().size(), 1);
    // Another client has since stored a field under the id one of Kellys' fields had.
    rawExec(QStringLiteral("insert into Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                           "values (5, 'New Ground', 10, 1)"));
    const QStringList before = everyRow();
    putBack(0);
    // The refusal names the table and id in use and says nothing was changed.
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("This record cannot be put back: Paddock 5 is in use "
                                         "again.\r\nNothing was changed.")});
    // The database, the record file and the listed entry are all left as they were.
    EXPECT_EQ(everyRow(), before);
    EXPECT_EQ(recordFiles().size(), 1);
    EXPECT_EQ(listed().size(), 1);

    // Once the id is free again the record goes back whole.
    rawExec(QStringLiteral("delete from Paddock where PaddockId = 5"));
    putBack(0);
    // With the id free again the farm comes back, making two farms, and its record file is
    // removed.
    EXPECT_EQ(count(QStringLiteral("Farm")), 2);
    EXPECT_TRUE(recordFiles().isEmpty());
}

TEST_F(UndeleteTest, ADeleteThatFailsLeavesNoDeletionRecord)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Kellys"));
    showPage(f().TabFarm);
    f().tabs().setup->farms().TabSFarmShow();
    const QStringList before = everyRow();
    // Each command in turn: the capture reads, then the deletes themselves.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Caps the loop so a delete that never succeeds cannot run forever.
        ASSERT_LT(n, 40);
        // Located again on each pass, because a failed delete may have moved the dataset's current
        // row.
        ASSERT_TRUE(
            dm().ADODataSetFarm->locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
        clearLog();
        dialogs.clearShown();
        answerYesTwice();
        // The nth command sent on the connection fails.
        fb::test::failAtCommand(*dm().FurrowbookConnection, n);
        click(f().BtnFDel);
        // The observer is removed at once, so the everyRow() and count() reads below are not
        // failed.
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        // The delete went through whole, record kept, or not at all, with no record; a read
        // after the commit may still fail.
        if (everyRow() == before) {
            // A delete that changed nothing must show only the injected error and leave no record.
            EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{"Injected failure"});
            EXPECT_TRUE(recordFiles().isEmpty());
        } else {
            // A delete that went through leaves one record and one farm; the first ten commands
            // must all have led to a full rollback before any change was kept.
            EXPECT_EQ(recordFiles().size(), 1);
            EXPECT_EQ(count(QStringLiteral("Farm")), 1);
            EXPECT_GT(n, 10);
            break;
        }
    }
}

TEST_F(UndeleteTest, TwoDeletesArePutBackInTheReverseOrder)
{
    const QStringList original = everyRow();
    deleteCrop(QStringLiteral("Top Paddock"), QStringLiteral("Wheat"));
    deleteField(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    ASSERT_EQ(recordFiles().size(), 2);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_TRUE(listed().first().startsWith(QStringLiteral("Field: Top Paddock/")));

    // The crop first would have no field to stand on.
    putBack(1);
    ASSERT_EQ(dialogs.count(Kind::Message), 1);
    EXPECT_EQ(dialogs.texts(Kind::Message).first(),
              QStringLiteral("This record cannot be put back: Crop 1 belongs to Paddock 2, which "
                             "is gone.\r\nNothing was changed."));
    putBack(0);
    putBack(0);
    EXPECT_EQ(everyRow(), original);
    EXPECT_TRUE(recordFiles().isEmpty());
}

/*
 * Tests a dataset that writes in a transaction. Its post or delete, together with whatever its
 * before and after rules write through the same connection, is committed whole or rolled back
 * whole. A failed call leaves the dataset's state and typed values as they were before it.
 * unitFarms gives each test an open farms dataset with that setting, and logFarm writes a paddock
 * row so a rule's own write can be counted. afterPostCommit hooks run once a unit has committed,
 * and the tests also check how a row appended by such a hook interacts with later navigation and
 * appends.
 */
#include "DbFixture.h"
#include "platform/db/DatabaseError.h"
#include "support/FailAtCommand.h"

using namespace fb::db;
using fb::test::DbFixture;

namespace {

/** A dataset whose post and delete are units with what their rules write. */
class DatasetUnitTest : public DbFixture
{
protected:
    // Writes in a transaction must be switched on before open; each call returns a fresh dataset
    // over the two BusId 7 farms.
    Dataset* unitFarms()
    {
        Dataset* ds = farms();
        ds->setWritesInTransaction(true);
        ds->open();
        return ds;
    }
    // Adds a paddock on farm 1 through the connection under test, standing for a rule's side
    // effect that must join the dataset's unit.
    void logFarm(const QString& name)
    {
        connection.execute(
            QStringLiteral("INSERT INTO agr.Paddock (PaddockName, FarmId) VALUES ('%1', 1)")
                .arg(name));
    }
    // Counts afterPostCommit calls; it must stay 0 while every post fails.
    int committed = 0;
};

TEST_F(DatasetUnitTest, AFailingAfterPostRuleUndoesTheWriteAndRestoresTheTypedRow)
{
    Dataset* ds = unitFarms();
    // Both counts joined as "farms/paddocks", for example "3/3", so one comparison covers both
    // tables.
    const QString before = raw(QStringLiteral("select count(*) from Farm")) + u'/' +
                           raw(QStringLiteral("select count(*) from Paddock"));
    bool fail = true;
    // The rule writes a paddock and only then throws, so the rollback must remove both the farm
    // insert and the paddock.
    ds->afterPost = [&](Dataset& d) {
        logFarm(d.fieldByName(QStringLiteral("FarmName"))->asString());
        if (fail)
            throw DatabaseError(QStringLiteral("refused"));
    };
    ds->afterPostCommit = [&](Dataset&) { ++committed; };
    ds->append();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Typed"));
    ds->fieldByName(QStringLiteral("BusId"))->setAsInteger(7);
    EXPECT_THROW(ds->post(), DatabaseError);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")) + u'/' +
                  raw(QStringLiteral("select count(*) from Paddock")),
              before);
    // After the failure the row is still a pending insert with its typed values, and FarmId, which
    // the insert would have filled, is null again.
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    EXPECT_TRUE(ds->isModified());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("FarmName"))->asString(), QStringLiteral("Typed"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("FarmId"))->isNull());
    // The rollback leaves no transaction open, and afterPostCommit has not run.
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(committed, 0);

    fail = false;
    // The same typed row posts once the rule stops throwing, and its paddock is kept this time.
    ds->post();
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Paddock where PaddockName = 'Typed'")),
              QStringLiteral("1"));

    // An edit that fails is an edit again, with its change.
    fail = true;
    ds->edit();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Renamed"));
    EXPECT_THROW(ds->post(), DatabaseError);
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("FarmName"))->asString(), QStringLiteral("Renamed"));
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm where FarmName = 'Typed'")),
              QStringLiteral("1"));
}

TEST_F(DatasetUnitTest, ADeleteIsUndoneWithItsRuleAndAPostRuleMayOpenTheNextRow)
{
    Dataset* ds = unitFarms();
    ds->beforeDelete = [&](Dataset&) { logFarm(QStringLiteral("gone")); };
    // With failAtCommand set to 2 the delete throws; the checks below show that neither the farm
    // delete nor the rule's paddock stayed.
    fb::test::failAtCommand(connection, 2);
    EXPECT_THROW(ds->deleteRecord(), DatabaseError);
    // Clears the command observer so that later commands in this test are not failed.
    connection.setCommandObserver(nullptr);
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Paddock where PaddockName = 'gone'")),
              QStringLiteral("0"));

    // A fresh row begun once a post is committed stays current: moving on does not leave it.
    ds->afterPostCommit = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("FarmName"))->asString() == QLatin1String("Next"))
            d.append();
    };
    ds->edit();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Next"));
    // Moving posts the pending edit first. The rule's append then leaves the dataset in Insert at
    // index 2, past the two stored rows, instead of on the first row.
    ds->first();
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    EXPECT_EQ(ds->currentIndex(), 2);
}

TEST_F(DatasetUnitTest, AddingARowAfterAPostRuleBeganOneKeepsThatRowAndNoOther)
{
    Dataset* ds = unitFarms();
    // As a diary's New Entry: storing a new row begins the next one.
    ds->afterPostCommit = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("FarmName"))->asString() != QLatin1String("Fresh")) {
            d.append();
            d.fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Fresh"));
        }
    };
    // Two passes, one ending the pending row with insert() and one with append(). With 2 seeded
    // rows, the first pass goes from 2 to 4 rows and the second from 4 to 6.
    for (const bool atEnd : {false, true}) {
        SCOPED_TRACE(atEnd ? "append" : "insert");
        const int stored = ds->recordCount();
        if (!ds->isEditing())
            ds->append();
        ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Pending"));
        ds->fieldByName(QStringLiteral("BusId"))->setAsInteger(7);
        // Adding a row while "Pending" is unposted posts it first; the rule then begins "Fresh",
        // and the insert or append adds no third row of its own.
        atEnd ? ds->append() : ds->insert();
        // One row more than was stored, and it is the one the rule began.
        EXPECT_EQ(ds->recordCount(), stored + 2);
        EXPECT_EQ(ds->state(), Dataset::State::Insert);
        // The rule's row sits last, at index stored + 1, even when insert() was the call.
        EXPECT_EQ(ds->currentIndex(), stored + 1);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("FarmName"))->asString(), QStringLiteral("Fresh"));
        ds->fieldByName(QStringLiteral("BusId"))->setAsInteger(7);
        // Posting "Fresh" does not start another row, because the rule skips rows with that name.
        ds->post();
        EXPECT_EQ(ds->recordCount(), stored + 2);
        // The database holds the seeded rows plus "Pending" and "Fresh": 4 after the first pass, 6
        // after the second.
        EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm where BusId = 7")),
                  QString::number(stored + 2));
    }
    // What is shown is what is stored.
    ds->close();
    // Reopening reads from the database again, so the dataset must list the 2 seeded rows plus the
    // four posted ones.
    ds->open();
    EXPECT_EQ(ds->recordCount(), 6);
}

} // namespace

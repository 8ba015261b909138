// The tables kept beside the given ones: a file made before them gains them when it is opened,
// keeps its format mark, and reads their times as the server does from then on.

#include "data/EmbeddedConnection.h"
#include "data/schema/SchemaFixture.h"
#include "platform/db/Connection.h"
#include "support/ScratchDatabase.h"

using fb::test::AttachedFile;
using fb::test::StoreFile;

TEST(AddedTablesTest, AFileMadeBeforeTheAddedTablesGainsThemWhenOpened)
{
    StoreFile file(true);
    fb::test::rawExec(file.path(), QStringLiteral("DROP TABLE SprayConditions"));
    fb::test::rawExec(file.path(), QStringLiteral("DROP TABLE FarmDetails"));
    const auto tables = [&file] {
        return fb::test::rawQuery(file.path(),
                                  QStringLiteral("SELECT name FROM sqlite_master WHERE name IN "
                                                 "('SprayConditions', 'FarmDetails') ORDER BY "
                                                 "name"));
    };
    ASSERT_EQ(tables(), QStringList());

    fb::db::Connection connection;
    fb::data::openEmbeddedForAdministration(connection, file.path());
    EXPECT_EQ(tables(), (QStringList{"FarmDetails", "SprayConditions"}));
    EXPECT_EQ(fb::test::rawQuery(file.path(), QStringLiteral("PRAGMA user_version")),
              QStringList{"1"});
    // The times of the new table are read as the server reads 'yyyymmdd hh:mm'.
    connection.run(QStringLiteral("INSERT INTO agr.SprayConditions (SprayId, StartTime, "
                                  "FinishTime) VALUES (1, '20070506 07:05', '20070506 18:40')"));
    EXPECT_EQ(
        fb::test::rawQuery(file.path(), QStringLiteral("SELECT StartTime || ' ' || FinishTime FROM "
                                                       "SprayConditions")),
        QStringList{"2007-05-06 07:05:00 2007-05-06 18:40:00"});
    EXPECT_THROW(connection.run(QStringLiteral("INSERT INTO agr.SprayConditions (SprayId, "
                                               "StartTime) VALUES (2, '20070506 25:00')")),
                 fb::db::DatabaseError);
    connection.close();

    // Opened again, the file is not written to: it has them.
    EXPECT_FALSE(fb::data::EmbeddedStore::upgrade(file.path()));
}

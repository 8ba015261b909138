/*
 * Tests the embedded database's file backups. A copy taken while another thread keeps writing must
 * be intact and hold every row committed before it began. A daily copy is made once per date, with
 * only the newest seven kept. A missing source throws without creating the target. The helpers use
 * raw sqlite3 handles with a busy wait, apart from the application's connection classes.
 */
#include "platform/db/embedded/EmbeddedBackup.h"

#include "platform/db/DatabaseError.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

sqlite3* openDb(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // A 5000 ms busy wait makes each handle wait for the other's lock instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    // ASSERT_EQ inside a helper returns only from the helper; the calling test records the failure
    // and carries on.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

/** The first column of the first row. */
QString scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK);
    QString out;
    if (sqlite3_step(statement) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return out;
}

} // namespace

TEST(EmbeddedBackupTest, ACopyMadeWhileAnotherConnectionWritesHoldsEveryCommittedRow)
{
    fb::test::TempDir dir;
    const QString source = dir.file(QStringLiteral("farm.db"));
    sqlite3* writer = openDb(source);
    // In WAL mode the writer can keep committing while the copy reads.
    exec(writer, "PRAGMA journal_mode=WAL");
    exec(writer, "CREATE TABLE Line (Id INTEGER PRIMARY KEY, Note TEXT)");
    // Enough pages that the copy takes a while and the writer gets between its steps.
    exec(writer, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO Line (Note) SELECT printf('%0200d', i) FROM n");

    std::atomic<bool> stop{false};
    // Starts at the 5000 seeded rows and adds one for each further insert that returns SQLITE_OK.
    std::atomic<int> committed{5000};
    std::thread writes([&] {
        while (!stop) {
            // A failed insert is just tried again on the next turn of the loop.
            if (sqlite3_exec(writer, "INSERT INTO Line (Note) VALUES ('more')", nullptr, nullptr,
                             nullptr) == SQLITE_OK)
                ++committed;
        }
    });
    // The snapshots before and after the copy bracket its row count.
    const int before = committed;
    const QString copy = dir.file(QStringLiteral("copy.db"));
    fb::db::embedded::backUpDatabaseFile(source, copy);
    const int after = committed;
    stop = true;
    writes.join();
    sqlite3_close(writer);

    sqlite3* db = openDb(copy);
    EXPECT_EQ(scalar(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // Every row committed before the copy began, none half-written, and no gaps.
    const int rows = scalar(db, "SELECT count(*) FROM Line").toInt();
    EXPECT_GE(rows, before);
    EXPECT_LE(rows, after);
    // Ids run from 1 with no gaps, so max(Id) equals the count only if no committed row in the
    // middle is missing.
    EXPECT_EQ(scalar(db, "SELECT max(Id) FROM Line").toInt(), rows);
    sqlite3_close(db);
    // No file is left behind under the copy's name with ".part" added.
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));
}

TEST(EmbeddedBackupTest, DailyCopiesAreMadeOnceADayAndTheLastSevenKept)
{
    fb::test::TempDir dir;
    const QString source = dir.file(QStringLiteral("farm.db"));
    sqlite3* db = openDb(source);
    exec(db, "CREATE TABLE Line (Id INTEGER PRIMARY KEY)");
    exec(db, "INSERT INTO Line DEFAULT VALUES");
    const QString folder = dir.file(QStringLiteral("backups"));
    const QDate first(2026, 3, 1);
    // Nine dates, the 1st to the 9th of March, with seven kept, so the copies for the 1st and 2nd
    // are removed.
    for (int day = 0; day < 9; ++day)
        fb::db::embedded::keepDailyCopy(source, folder, first.addDays(day), 7);
    // A second write the same day keeps the morning's copy.
    exec(db, "INSERT INTO Line DEFAULT VALUES");
    // A second call on the 9th returns the existing copy, which still holds only the row from
    // before the second insert.
    const QString last = fb::db::embedded::keepDailyCopy(source, folder, first.addDays(8), 7);
    sqlite3_close(db);
    const QStringList copies = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), 7);
    EXPECT_EQ(copies.first(), QStringLiteral("farm-2026-03-03.db"));
    EXPECT_EQ(copies.last(), QStringLiteral("farm-2026-03-09.db"));
    sqlite3* copy = openDb(last);
    EXPECT_EQ(scalar(copy, "SELECT count(*) FROM Line"), QStringLiteral("1"));
    sqlite3_close(copy);
}

TEST(EmbeddedBackupTest, AMissingSourceIsAnErrorAndWritesNothing)
{
    fb::test::TempDir dir;
    const QString target = dir.file(QStringLiteral("copy.db"));
    EXPECT_THROW(fb::db::embedded::backUpDatabaseFile(dir.file(QStringLiteral("none.db")), target),
                 fb::db::DatabaseError);
    EXPECT_FALSE(QFile::exists(target));
}

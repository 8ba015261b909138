/*
 * Writes deletion records as JSON files into a temporary folder, then lists them for one database
 * and prunes them by age. Listing must skip records of other databases and files that do not
 * parse, and must put the newest record first. Pruning must delete only the stale record and leave
 * the unreadable file where it is. Each record holds one kept row, so every listed summary counts
 * one row.
 */
#include "data/DeletionRecords.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds a record that keeps one agr.Farm row and writes its JSON to folder/fileName. A failed
// open returns from this helper only, but gtest still marks the calling test as failed.
void writeRecord(const QString& folder, const QString& fileName, const QString& database,
                 const QString& name, const QDateTime& when)
{
    // A single row is why the loop below expects rows == 1 for every summary.
    const fb::db::KeptRows rows{QStringLiteral("agr.Farm"),
                                {{QStringLiteral("FarmId"), fb::db::FieldType::Integer, 0}},
                                {{qint64(7)}}};
    QFile file(QDir(folder).filePath(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fb::db::DeletionRecord::toJson(
        {database, QStringLiteral("Farm"), name, when, QStringLiteral("jane")}, {rows}));
}

} // namespace

TEST(DeletionRecordsTest, ListsADatabasesRecordsNewestFirstAndClearsOutTheOldOnes)
{
    fb::test::TempDir dir;
    const QString folder = dir.path();
    const QDateTime now(QDate(2026, 6, 30), QTime(12, 0));
    const QString mine = QStringLiteral("/farms/home.db");
    // Ages of 91 and 89 days fall on either side of the pruning limit, so pruning at now removes
    // Old alone.
    writeRecord(folder, QStringLiteral("a.json"), mine, QStringLiteral("Old"), now.addDays(-91));
    writeRecord(folder, QStringLiteral("b.json"), mine, QStringLiteral("Recent"), now.addDays(-89));
    writeRecord(folder, QStringLiteral("c.json"), mine, QStringLiteral("Newest"), now.addSecs(-60));
    // This record is for another database, so listing by mine must leave it out.
    writeRecord(folder, QStringLiteral("d.json"), QStringLiteral("/farms/other.db"),
                QStringLiteral("Elsewhere"), now);
    // The same moment twice: the second file of it is the later one.
    writeRecord(folder, QStringLiteral("e.json"), mine, QStringLiteral("First"), now.addSecs(-30));
    writeRecord(folder, QStringLiteral("e-2.json"), mine, QStringLiteral("Second"),
                now.addSecs(-30));
    QFile damaged(QDir(folder).filePath(QStringLiteral("f.json")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ not a record");
    damaged.close();

    QStringList names;
    for (const fb::data::DeletionSummary& record : fb::data::listDeletionRecords(folder, mine)) {
        names << record.header.name;
        EXPECT_EQ(record.rows, 1);
        EXPECT_EQ(record.header.by, QStringLiteral("jane"));
    }
    // Second comes before First even though both have the same timestamp. Elsewhere and the
    // damaged f.json are absent.
    EXPECT_EQ(names, (QStringList{"Second", "First", "Newest", "Recent", "Old"}));

    // The return value counts the files that were deleted.
    EXPECT_EQ(fb::data::pruneDeletionRecords(folder, now), 1);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("a.json"))));
    EXPECT_EQ(fb::data::listDeletionRecords(folder, mine).size(), 4);
    // A damaged file is left for a person to look at.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("f.json"))));
}

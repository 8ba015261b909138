/*
 * Drives the admin tool as a separate process against a scratch embedded database that SetUp
 * creates with --demo, inside a temporary folder the fixture owns. deleteCrop deletes a crop
 * through the data layer itself and writes a deletion record into the test's own records folder.
 * The tests then check the deleted, undelete and backup commands end to end, through exit codes,
 * standard output and error, and row counts read back with raw queries.
 */
#include "data/DeletionRecords.h"
#include "data/EmbeddedConnection.h"
#include "data/SetupStatements.h"
#include "platform/db/Connection.h"
#include "support/ProgramRun.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using ToolRun = fb::test::ProgramRun;

// Runs the tool whose path the build passes in as FURROWBOOK_ADMIN_TOOL; the tests read exitCode,
// out and err from the result.
ToolRun admin(const QStringList& args)
{
    return fb::test::runProgram(QStringLiteral(FURROWBOOK_ADMIN_TOOL), args);
}

class AdminUndeleteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fields are initialised before SetUp runs, so file already names farm.db in the temporary
        // folder; the demo business supplies the crop and expense rows that the tests delete and
        // count, and a failed create stops the test here.
        ASSERT_EQ(admin({QStringLiteral("create"), file, QStringLiteral("--demo")}).exitCode, 0);
    }

    /** Deletes a crop with its lines and diaries as the Crops page does, keeping a record. */
    void deleteCrop(int cropId)
    {
        fb::db::Connection connection;
        fb::data::openEmbeddedForAdministration(connection, file);
        // The database name is derived from the connection string exactly as the tool's databaseOf
        // does it, so the tool's listing and putting back match this record to the file.
        fb::db::DeletionRecord record(
            records, {fb::data::deletionDatabaseName(fb::data::embeddedConnectionString(file)),
                      QStringLiteral("Crop"), QStringLiteral("Oats"),
                      QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)), QStringLiteral("trial")});
        QStringList statements;
        // Crop comes last in the list, so the crop's own row is captured and deleted after the
        // rows of the other four tables.
        for (const char* table : {"Expenses", "Revenue", "Fertilizer", "Spray", "Crop"})
            statements << fb::data::setup::deleteOfCrop(QLatin1String(table), cropId);
        for (const QString& statement : statements)
            record.capture(connection, statement);
        record.write();
        for (const QString& statement : statements)
            connection.execute(statement);
        record.keep();
    }

    QString count(const QString& where) const
    {
        // Returns the first column of the first row as text, so counts compare as strings such as
        // "1"; where is a table name, optionally followed by a where clause.
        return fb::test::rawQuery(file, QStringLiteral("select count(*) from ") + where).value(0);
    }

    // dir must stay declared before file and records, because their initialisers call dir.file.
    fb::test::TempDir dir;
    QString file = dir.file(QStringLiteral("farm.db"));
    QString records = dir.file(QStringLiteral("deleted"));
};

// Deleting crop 12 leaves exactly one record, whose listed line is split on tabs: the file name,
// the time formatted from the header, "Crop: Oats" because the name is not empty, "trial", and a
// row count above 1 for the crop and its lines.
TEST_F(AdminUndeleteTest, ListsTheRecordsAndPutsOneBackOrSaysWhyNot)
{
    const QString crops = count(QStringLiteral("Crop"));
    const QString expenses = count(QStringLiteral("Expenses"));
    deleteCrop(12);
    ASSERT_NE(count(QStringLiteral("Crop")), crops);
    const QStringList names = QDir(records).entryList(QDir::Files);
    ASSERT_EQ(names.size(), 1);

    const ToolRun listed =
        admin({QStringLiteral("deleted"), file, QStringLiteral("--records"), records});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList line = listed.out.trimmed().split(u'\t');
    ASSERT_EQ(line.size(), 5) << listed.out.toStdString();
    EXPECT_EQ(line[0], names.first());
    EXPECT_EQ(line[1], QStringLiteral("2026-05-06 07:08:09"));
    EXPECT_EQ(line[2], QStringLiteral("Crop: Oats"));
    EXPECT_EQ(line[3], QStringLiteral("trial"));
    EXPECT_GT(line[4].toInt(), 1);

    // An id taken again refuses the restore, says which, and changes nothing.
    const QString expensesAfterDelete = count(QStringLiteral("Expenses"));
    // Reinserting CropId 12 makes that id in use again; the unchanged Expenses count shows the
    // refused restore wrote no row at all.
    fb::test::rawExec(file, QStringLiteral("insert into Crop (CropId, CropName, YearId, PaddockId, "
                                           "CropSize) values (12, 'Sorghum', 9, 6, 20)"));
    const ToolRun refused = admin(
        {QStringLiteral("undelete"), file, names.first(), QStringLiteral("--records"), records});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Crop 12 is in use again")))
        << refused.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Expenses")), expensesAfterDelete);
    EXPECT_EQ(count(QStringLiteral("Crop where CropId = 12")), QStringLiteral("1"));
    // Removing the blocking row lets the same record go back whole.
    fb::test::rawExec(file, QStringLiteral("delete from Crop where CropId = 12"));

    const ToolRun restored = admin(
        {QStringLiteral("undelete"), file, names.first(), QStringLiteral("--records"), records});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // After the restore the counts match those taken before the delete, the record file is gone,
    // listing prints nothing, and a second undelete of the same name fails with 1.
    EXPECT_EQ(count(QStringLiteral("Crop")), crops);
    EXPECT_EQ(count(QStringLiteral("Expenses")), expenses);
    EXPECT_TRUE(QDir(records).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(admin({QStringLiteral("deleted"), file, QStringLiteral("--records"), records}).out,
              QString());
    EXPECT_EQ(admin({QStringLiteral("undelete"), file, names.first(), QStringLiteral("--records"),
                     records})
                  .exitCode,
              1);
}

TEST_F(AdminUndeleteTest, BacksUpTheFileToACopyThatOpensLikeAnyOther)
{
    const QString copy = dir.file(QStringLiteral("copy.db"));
    const ToolRun run = admin({QStringLiteral("backup"), file, copy});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The copy must pass SQLite's integrity check and open through the tool like any other file;
    // the test expects exit code 1 for a backup onto its own source and for a missing source.
    EXPECT_EQ(fb::test::rawQuery(copy, QStringLiteral("pragma integrity_check")),
              QStringList{"ok"});
    const ToolRun names =
        admin({QStringLiteral("sql"), copy, QStringLiteral("select BusName from agr.Business")});
    EXPECT_EQ(names.out, QStringLiteral("BusName\nRiverbend Grains\n"));
    EXPECT_EQ(admin({QStringLiteral("backup"), file, file}).exitCode, 1);
    EXPECT_EQ(admin({QStringLiteral("backup"), dir.file(QStringLiteral("none.db")), copy}).exitCode,
              1);
}

} // namespace

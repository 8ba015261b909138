// The admin tool's report export: what it refuses, and that a refused launch writes nothing.

#include "AdminExport.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using fb::test::AdminExportFixture;

namespace {

// The demonstration business that every export here names with --business.
const QString Business = QStringLiteral("Riverbend Grains");

} // namespace

class ReportExportTest : public AdminExportFixture
{
protected:
    // Both output options, pointing at the fixture's pdf and csv paths.
    QStringList out() const { return {QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv}; }
    // A refused run must leave neither path behind, so either file existing counts as written.
    bool wroteAnything() const { return QFile::exists(pdf) || QFile::exists(csv); }
};

TEST_F(ReportExportTest, AMissingSelectionPrintsTheLaunchersMessageAndWritesNothing)
{
    // Season and business are given but no farm. The tool prints the launcher's selection message
    // and exits with 1.
    const fb::test::AdminRun farm =
        exportReport(QStringLiteral("farm-summary"),
                     QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                 QStringLiteral("--business"), Business} +
                         out());
    // In these tests, exit code 1 follows a launch that the launcher, the database or the file
    // writing refused. Exit code 2 follows names or options that the tool cannot resolve.
    EXPECT_EQ(farm.exitCode, 1);
    EXPECT_EQ(farm.err, QStringLiteral("furrowbook-admin: Please select a year and a farm\n"));
    EXPECT_FALSE(wroteAnything());

    // Letter case is ignored, as the selection bar's lists ignore it.
    const fb::test::AdminRun field =
        exportReport(QStringLiteral("output-history"),
                     QStringList{QStringLiteral("--business"), QStringLiteral("riverbend grains"),
                                 QStringLiteral("--farm"), QStringLiteral("kellys")} +
                         out());
    EXPECT_EQ(field.exitCode, 1);
    EXPECT_EQ(field.err, QStringLiteral("furrowbook-admin: Please select a farm and paddock\n"));
    EXPECT_FALSE(wroteAnything());

    // Without a crop the gross margin says what the Expenses tab's action would.
    const fb::test::AdminRun crop =
        exportReport(QStringLiteral("gross-margin"),
                     QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                 QStringLiteral("--business"), Business, QStringLiteral("--farm"),
                                 QStringLiteral("Kellys"), QStringLiteral("--field"),
                                 QStringLiteral("Back Creek")} +
                         out());
    EXPECT_EQ(crop.exitCode, 1);
    EXPECT_EQ(crop.err, QStringLiteral("furrowbook-admin: Please select a crop\n"));
    EXPECT_FALSE(wroteAnything());
}

TEST_F(ReportExportTest, UnknownNamesAndTextsSayWhatIsKnown)
{
    // "gross" is only a prefix of "gross-margin" and is not matched. The message lists all eleven
    // names in registry order.
    const fb::test::AdminRun report = exportReport(QStringLiteral("gross"), out());
    EXPECT_EQ(report.exitCode, 2);
    EXPECT_EQ(
        report.err,
        QStringLiteral("furrowbook-admin: no report \"gross\"; known: gross-margin, "
                       "farm-summary, field-history, output-history, crop-summary, "
                       "business-summary, spray-record, spray-diary, fert-diary, season-overview, "
                       "spray-legal\n"));

    // "North" is not a farm of this business, so the message lists the farms it does have.
    const fb::test::AdminRun farm =
        exportReport(QStringLiteral("farm-summary"),
                     QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                 QStringLiteral("--business"), Business, QStringLiteral("--farm"),
                                 QStringLiteral("North")} +
                         out());
    EXPECT_EQ(farm.exitCode, 2);
    EXPECT_EQ(farm.err, QStringLiteral("furrowbook-admin: no farm \"North\" in business "
                                       "\"Riverbend Grains\"; known: Home Block, Kellys\n"));

    // A field without --business is refused before any lookup, because fields are found within a
    // business.
    const fb::test::AdminRun field =
        exportReport(QStringLiteral("field-history"),
                     QStringList{QStringLiteral("--field"), QStringLiteral("Back Creek")} + out());
    EXPECT_EQ(field.exitCode, 2);
    EXPECT_EQ(field.err, QStringLiteral("furrowbook-admin: a field is found within a business: "
                                        "give --business as well\n"));

    // Only the start of the message is checked. crop-summary accepts no --sort.
    const fb::test::AdminRun option =
        exportReport(QStringLiteral("crop-summary"),
                     QStringList{QStringLiteral("--sort"), QStringLiteral("Field")} + out());
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_TRUE(option.err.startsWith(
        QStringLiteral("furrowbook-admin: crop-summary takes no option \"--sort\"")))
        << option.err.toStdString();
    // None of the four refused runs above may have left a file.
    EXPECT_FALSE(wroteAnything());
}

TEST_F(ReportExportTest, AReportQueryTheDatabaseRefusesFailsAndWritesNothing)
{
    {
        // A separately named connection edits the file. The QSqlDatabase object is destroyed at
        // the end of the block, before removeDatabase, so the connection is no longer in use when
        // it is removed.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("ReportExportTest"));
        file.setDatabaseName(database);
        ASSERT_TRUE(file.open());
        // Without the view, the crop-summary query fails inside the database rather than in
        // argument checking.
        ASSERT_TRUE(QSqlQuery(file).exec(QStringLiteral("DROP VIEW \"Crop Summary\"")));
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ReportExportTest"));
    const fb::test::AdminRun run =
        exportReport(QStringLiteral("crop-summary"),
                     QStringList{QStringLiteral("--season"), QStringLiteral("2008-09"),
                                 QStringLiteral("--business"), Business} +
                         out());
    EXPECT_EQ(run.exitCode, 1);
    // The database's error reaches stderr and names the missing view.
    EXPECT_TRUE(run.err.contains(QLatin1String("Crop Summary"))) << run.err.toStdString();
    EXPECT_FALSE(wroteAnything());
}

/**
 * The PDF and the CSV are written both or neither: a CSV that cannot be written leaves no PDF,
 * also none written over an earlier one.
 */
TEST_F(ReportExportTest, BothFilesOrNeither)
{
    const QStringList farm{QStringLiteral("--season"),   QStringLiteral("2007-08"),
                           QStringLiteral("--business"), Business,
                           QStringLiteral("--farm"),     QStringLiteral("Home Block")};
    // The "missing" folder is not created, so the CSV cannot be opened for writing.
    const QString nowhere = dir.file(QStringLiteral("missing/report.csv"));
    const fb::test::AdminRun failed = exportReport(
        QStringLiteral("farm-summary"),
        farm + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(
        failed.err.startsWith(QStringLiteral("furrowbook-admin: Could not write %1").arg(nowhere)))
        << failed.err.toStdString();
    // The PDF that the same run was asked for is not left behind either.
    EXPECT_FALSE(QFile::exists(pdf));

    {
        // An existing PDF with known contents lets the next failed run show that it is not
        // overwritten.
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    EXPECT_EQ(exportReport(QStringLiteral("farm-summary"),
                           farm + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"),
                                              nowhere})
                  .exitCode,
              1);
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The failed run left the earlier bytes exactly as they were.
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    kept.close();

    // One path for both outputs is refused as an argument error (exit 2), and the shared path is
    // not created.
    const fb::test::AdminRun same = exportReport(
        QStringLiteral("farm-summary"),
        farm + QStringList{QStringLiteral("--pdf"), csv, QStringLiteral("--csv"), csv});
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_FALSE(QFile::exists(csv));

    // With two writable paths, the same farm summary succeeds and writes both files.
    const fb::test::AdminRun written = exportReport(QStringLiteral("farm-summary"), farm + out());
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf) && QFile::exists(csv));
}

/**
 * Two records of one name where the selection bar would list them (two crops "Wheat" on one
 * field in one season): refused with both listed, since taking the first would be a guess.
 */
TEST_F(ReportExportTest, TwoRecordsOfOneNameAreListedNotGuessed)
{
    {
        // Adds crop 901 named "wheat" in YearId 8 on PaddockId 2. The expected message shows that,
        // next to crop 1 "Wheat", it matches field "Top Paddock" and the season, and that the name
        // is compared without letter case.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("ReportExportTwins"));
        file.setDatabaseName(database);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(QSqlQuery(file).exec(
            QStringLiteral("INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                           "VALUES (901, 'wheat', 8, 2, 5)")));
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ReportExportTwins"));
    const fb::test::AdminRun run =
        exportReport(QStringLiteral("gross-margin"),
                     QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                 QStringLiteral("--business"), Business, QStringLiteral("--farm"),
                                 QStringLiteral("Home Block"), QStringLiteral("--field"),
                                 QStringLiteral("Top Paddock"), QStringLiteral("--crop"),
                                 QStringLiteral("Wheat")} +
                         out());
    EXPECT_EQ(run.exitCode, 2);
    // The message lists both records with their ids and stored spelling, instead of choosing one.
    EXPECT_EQ(run.err, QStringLiteral("furrowbook-admin: 2 crops are called \"Wheat\" in field "
                                      "\"Top Paddock\" and season: \"Wheat\" (id 1), \"wheat\" "
                                      "(id 901); give each its own name to choose one\n"));
    EXPECT_FALSE(wroteAnything());
}

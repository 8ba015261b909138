// The legal spray record exported by the admin tool from a farm made by hand: which sprays it
// lists, in which order, and what each record lacks.

#include "AdminExport.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using fb::test::AdminExportFixture;

// Seeds one farm, Gum Creek, with two fields, their crops, seven sprays and the farm's details,
// then runs the spray-legal export against it; csvText reads back what the export wrote to csv.
class SprayLegalExportTest : public AdminExportFixture
{
protected:
    void SetUp() override
    {
        // Parents go in before children: farm, fields, crops, sprays, then the conditions and farm
        // details keyed on them. Spray 92 has no SprayConditions row, so every conditions column
        // is blank for it, and none of sprays 93 to 96 appears in the first test's expected CSV.
        const QStringList rows = {
            "insert into Farm (FarmId, FarmName, FarmComment, BusId) values (90, 'Gum Creek', "
            "'', 1)",
            "insert into Paddock (PaddockId, PaddockName, PaddockSize, FarmId) values (90, "
            "'North', 20, 90), (91, 'South', 15, 90)",
            "insert into Crop (CropId, CropName, YearId, PaddockId, CropSize) values (90, "
            "'Wheat', 8, 90, 20), (91, 'Barley', 8, 91, 15)",
            // Complete; second field of its day.
            "insert into Spray (SprayId, PaddockId, SpraySprayedDate, SprayOperator, SprayName, "
            "SprayRate, SprayArea, YearId, CropId) values (90, 90, '2007-09-10 00:00:00', "
            "'Dale', 'Glyphosate 450', 1.2, 20, 8, 90)",
            // Earlier the same day, no phone.
            "insert into Spray (SprayId, PaddockId, SpraySprayedDate, SprayOperator, SprayName, "
            "SprayRate, SprayArea, YearId, CropId) values (91, 91, '2007-09-10 00:00:00', "
            "'Sam', 'MCPA 750', 0.5, 15, 8, 91)",
            // Nothing but the diary's row, and no operator.
            "insert into Spray (SprayId, PaddockId, SpraySprayedDate, SprayName, SprayRate, "
            "SprayArea, YearId, CropId) values (92, 90, '2007-08-01 00:00:00', 'Dimethoate', "
            "0.1, 20, 8, 90)",
            // Left out: on the first date itself, before it, planned, another season.
            "insert into Spray (SprayId, PaddockId, SpraySprayedDate, SprayName, YearId, CropId) "
            "values (93, 90, '2007-01-01 00:00:00', 'On the day', 8, 90), (94, 90, "
            "'2006-12-31 00:00:00', 'Before', 8, 90), (95, 90, NULL, 'Planned', 8, 90), (96, 90, "
            "'2008-09-01 00:00:00', 'Next season', 9, 90)",
            "insert into SprayConditions (SprayId, StartTime, FinishTime, WindSpeed, "
            "WindDirection, Temperature, Humidity, Rain, Equipment, PaddockOrder, "
            "ApplicatorAddress, ApplicatorPhone) values (90, '2007-09-10 08:00:00', "
            "'2007-09-10 09:30:00', 10, 'SE', 21.5, 55, 'None', 'Boom, 24 m', 2, '3 Mill St, "
            "Narrabri', '02 6792 0000'), (91, '2007-09-10 06:30:00', NULL, 8, 'E', NULL, NULL, "
            "NULL, NULL, 1, '3 Mill St, Narrabri', NULL)",
            "insert into FarmDetails (FarmId, PropertyAddress, Occupier) values (90, '7 Gum "
            "Creek Rd, Narrabri NSW 2390', 'G. Creek Pastoral')",
        };
        for (const QString& row : rows)
            fb::test::rawExec(database, row);
    }

    // Every run names the same season, business and farm; more carries the per-test options and is
    // appended after them. The result carries the exit code and the stderr text.
    fb::test::AdminRun gumCreek(const QStringList& more) const
    {
        return exportReport(QStringLiteral("spray-legal"),
                            QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                        QStringLiteral("--business"),
                                        QStringLiteral("Riverbend Grains"),
                                        QStringLiteral("--farm"), QStringLiteral("Gum Creek")} +
                                more);
    }
    QString csvText() const
    {
        QFile file(csv);
        // A file that cannot be opened yields an empty string, so an export that wrote nothing
        // fails the comparisons instead of stopping the test.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Rows end in CRLF, fields holding commas are quoted, and order is by date, with the 06:30 spray
// ahead of the 08:00 one on 10 September. Quantity is rate times area: 0.1 × 20 = 2, 0.5 × 15 =
// 7.5, 1.2 × 20 = 24. Dimethoate's Missing lists Start, wind, operator and applicator items but
// not its equally blank Finish, Temperature, Humidity, Rain or Equipment. Spray 93, dated on the
// first date 01/01/2007, is absent, so that date is exclusive.
TEST_F(SprayLegalExportTest, EveryDatedSprayAfterTheFirstDateWithWhatItLacks)
{
    const fb::test::AdminRun run =
        gumCreek({QStringLiteral("--from"), QStringLiteral("01/01/2007"), QStringLiteral("--csv"),
                  csv, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(csvText(),
              QStringLiteral(
                  "Date,Start,Finish,Field,Crop,Product,Rate,Area,Quantity,Wind Speed,Wind "
                  "Direction,Temperature,Humidity,Rain,Equipment,Operator,Applicator "
                  "Address,Applicator Phone,Missing\r\n"
                  "2007-08-01,,,North,Wheat,Dimethoate,0.1,20,2,,,,,,,,,,Start; Wind Speed; "
                  "Wind Direction; Operator; Applicator Address; Applicator Phone\r\n"
                  "2007-09-10,06:30,,South,Barley,MCPA 750,0.5,15,7.5,8,E,,,,,Sam,\"3 Mill St, "
                  "Narrabri\",,Applicator Phone\r\n"
                  "2007-09-10,08:00,09:30,North,Wheat,Glyphosate 450,1.2,20,24,10,SE,21.5,55,"
                  "None,\"Boom, 24 m\",Dale,\"3 Mill St, Narrabri\",02 6792 0000,\r\n"));

    // The page header names the property and its occupier.
    QProcess text;
    // -layout keeps the header on one line padded with spaces, which the ' +' in the pattern
    // absorbs; '-' sends the text to stdout.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If pdftotext is absent or hangs, pages stays empty and the checks below fail with that empty
    // text printed.
    text.waitForFinished(60000);
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral(
        "Property: 7 Gum Creek Rd, Narrabri NSW 2390 +Occupier: G. Creek Pastoral"))))
        << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("Spray Record (legal)")));

    // A later first date leaves the August spray out; a first date that is no date is refused.
    ASSERT_EQ(gumCreek({QStringLiteral("--from"), QStringLiteral("01/09/2007"),
                        QStringLiteral("--csv"), csv})
                  .exitCode,
              0);
    // The header plus the two 10 September sprays.
    EXPECT_EQ(csvText().count(QStringLiteral("\r\n")), 3);
    EXPECT_FALSE(csvText().contains(QStringLiteral("Dimethoate")));
    // An ISO date is refused with exit code 1 and one stderr line prefixed with the program name.
    const fb::test::AdminRun refused = gumCreek(
        {QStringLiteral("--from"), QStringLiteral("2007-09-01"), QStringLiteral("--csv"), csv});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("furrowbook-admin: The first date must be written DD/MM/YYYY.\n"));
}

TEST_F(SprayLegalExportTest, AFarmWithoutItsPropertyAddressSaysSoOnEveryRecord)
{
    fb::test::rawExec(database, QStringLiteral("delete from FarmDetails"));
    ASSERT_EQ(gumCreek({QStringLiteral("--csv"), csv}).exitCode, 0);
    // SkipEmptyParts drops the empty piece after the final CRLF, leaving the header and three
    // records.
    const QStringList lines = csvText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // The Glyphosate record is otherwise complete, so Property Address is its only missing item;
    // on the MCPA record it comes before Applicator Phone.
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(",Property Address"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",Property Address; Applicator Phone")));
}

// The admin tool's export of the farm diaries: their sort and first date as options.

#include "AdminExport.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QProcess>

using fb::test::AdminExportFixture;

// Runs the admin tool's diary exports for one fixed season, business and farm, and reads back the
// CSV they write.
class DiaryReportExportTest : public AdminExportFixture
{
protected:
    // The fixed selection and the CSV path come first and the test's own options after them, so an
    // option given twice would be passed twice.
    fb::test::AdminRun farmDiary(const char* report, const QStringList& options) const
    {
        return exportReport(QLatin1String(report),
                            QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                        QStringLiteral("--business"),
                                        QStringLiteral("Riverbend Grains"),
                                        QStringLiteral("--farm"), QStringLiteral("Home Block"),
                                        QStringLiteral("--csv"), csv} +
                                options);
    }
    QStringList csvLines() const
    {
        QFile file(csv);
        // A run that was refused writes no CSV, and this then returns an empty list, so a
        // comparison against expected rows fails rather than erroring.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Blank lines are dropped and each line is trimmed, so a trailing newline or CRLF line
        // endings do not change the comparison.
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    }
};

TEST_F(DiaryReportExportTest, SortAndFirstDateAreCheckedAndFilterAsTheFootersDo)
{
    // No sort, a sort that is no item, a first date that is no date: refused, nothing written.
    const QString sortMessage =
        QStringLiteral("furrowbook-admin: Please select an item from the drop down box\n");
    EXPECT_EQ(farmDiary("spray-diary", {}).err, sortMessage);
    // Matching is case-sensitive: a lowercase spelling of a real sort item gets the same refusal
    // as no sort at all.
    EXPECT_EQ(farmDiary("spray-diary", {"--sort", "displayed crop"}).err, sortMessage);
    // The date has the right shape, but 31 February does not exist, so the check must be on the
    // calendar date and not just the pattern.
    const fb::test::AdminRun badDate =
        farmDiary("fert-diary", {"--sort", "Date Applied", "--from", "31/02/2008"});
    EXPECT_EQ(badDate.exitCode, 1);
    EXPECT_EQ(badDate.err,
              QStringLiteral("furrowbook-admin: The first date must be written DD/MM/YYYY.\n"));
    // The fixture makes a fresh folder, so this proves that none of the three refused runs wrote a
    // CSV.
    EXPECT_FALSE(QFile::exists(csv));

    // From the day of the Windmill's first spray: that spray is left out.
    const fb::test::AdminRun sprays =
        farmDiary("spray-diary", {"--sort", "Date Sprayed", "--from", "20/06/2007"});
    ASSERT_EQ(sprays.exitCode, 0) << sprays.err.toStdString();
    // Of the season's sprays, only those on or after 20/06/2007 remain, ordered by spray date. The
    // header names Spray Date and Visit Date separately.
    EXPECT_EQ(csvLines(),
              (QStringList{"Field,Crop,Spray Date,Visit Date,Area,Chemical,Spray,Water",
                           "Top Paddock,Wheat,2007-07-14,2007-07-10,40,MCPA,0.7,100",
                           "Windmill,Canola,2007-09-02,2007-08-28,33.2,Dimethoate,0.1,100"}));

    // Without --from, the pickers' first date: every application of the season, by field.
    const fb::test::AdminRun ferts = farmDiary("fert-diary", {"--sort", "Field"});
    ASSERT_EQ(ferts.exitCode, 0) << ferts.err.toStdString();
    // Sorted by field name only. River Flat comes before Top Paddock alphabetically, and Top
    // Paddock's two rows appear in date order.
    EXPECT_EQ(csvLines(), (QStringList{"Field,Crop,Applied Date,Area,Fertiliser Name,Fert Rate",
                                       "River Flat,Oats,2007-05-20,12.5,Super,120",
                                       "Top Paddock,Wheat,2007-05-18,40,MAP,80",
                                       "Top Paddock,Wheat,2007-07-20,40,Urea,60",
                                       "Windmill,Canola,2007-05-10,33.2,DAP,90"}));
}

/** "Displayed Crop" prints the crop's spray record, as the Spray Diary button does. */
TEST_F(DiaryReportExportTest, DisplayedCropPrintsTheCropsSprayRecord)
{
    // This sort needs a single field and crop, which the farm-wide options do not give.
    const fb::test::AdminRun noCrop = farmDiary("spray-diary", {"--sort", "Displayed Crop"});
    EXPECT_EQ(noCrop.exitCode, 1);
    EXPECT_EQ(noCrop.err, QStringLiteral("furrowbook-admin: Please select a field and crop\n"));
    EXPECT_FALSE(QFile::exists(csv));

    // Naming the field and crop, and asking for a PDF alongside the CSV, lets the printed heading
    // be checked as well.
    const fb::test::AdminRun record =
        farmDiary("spray-diary", {"--sort", "Displayed Crop", "--field", "Top Paddock", "--crop",
                                  "Wheat", "--pdf", pdf});
    ASSERT_EQ(record.exitCode, 0) << record.err.toStdString();
    const QStringList lines = csvLines();
    ASSERT_FALSE(lines.isEmpty());
    // The crop's spray record has its own columns, unlike the farm-wide diary's header.
    EXPECT_EQ(lines.first(),
              QStringLiteral("Spray Date,Spray Area (Ha),Chemical,Chemical Rate,Water Rate,Cost"));
    // One header line and two sprays for Wheat on Top Paddock.
    EXPECT_EQ(lines.size(), 3);
    QProcess text;
    // pdftotext with "-" writes the PDF's text to standard output, so the heading can be searched
    // without a temporary file.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput())
                    .contains(QStringLiteral("Home Block, Top Paddock, Wheat (40 HA)")));
}

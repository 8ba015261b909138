// The admin tool's export of the farm diaries: their sort and first date as options.

#include "AdminExport.h"
#include "support/QtPrinters.h"

#include <QFile>

using fb::test::AdminExportFixture;

class DiaryReportExportTest : public AdminExportFixture
{
protected:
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
        if (!file.open(QIODevice::ReadOnly))
            return {};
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
    EXPECT_EQ(farmDiary("spray-diary", {"--sort", "Displayed Crop"}).err, sortMessage);
    const fb::test::AdminRun badDate =
        farmDiary("fert-diary", {"--sort", "Date Applied", "--from", "31/02/2008"});
    EXPECT_EQ(badDate.exitCode, 1);
    EXPECT_EQ(badDate.err,
              QStringLiteral("furrowbook-admin: The first date must be written DD/MM/YYYY.\n"));
    EXPECT_FALSE(QFile::exists(csv));

    // From the day of the Windmill's first spray: that spray is left out.
    const fb::test::AdminRun sprays =
        farmDiary("spray-diary", {"--sort", "Date Sprayed", "--from", "20/06/2007"});
    ASSERT_EQ(sprays.exitCode, 0) << sprays.err.toStdString();
    EXPECT_EQ(csvLines(),
              (QStringList{"Field,Crop,Spray Date,Visit Date,Area,Chemical,Spray,Water",
                           "Top Paddock,Wheat,2007-07-14,2007-07-10,40,MCPA,0.7,100",
                           "Windmill,Canola,2007-09-02,2007-08-28,33.2,Dimethoate,0.1,100"}));

    // Without --from, the pickers' first date: every application of the season, by field.
    const fb::test::AdminRun ferts = farmDiary("fert-diary", {"--sort", "Field"});
    ASSERT_EQ(ferts.exitCode, 0) << ferts.err.toStdString();
    EXPECT_EQ(csvLines(), (QStringList{"Field,Crop,Applied Date,Area,Fertiliser Name,Fert Rate",
                                       "River Flat,Oats,2007-05-20,12.5,Super,120",
                                       "Top Paddock,Wheat,2007-05-18,40,MAP,80",
                                       "Top Paddock,Wheat,2007-07-20,40,Urea,60",
                                       "Windmill,Canola,2007-05-10,33.2,DAP,90"}));
}

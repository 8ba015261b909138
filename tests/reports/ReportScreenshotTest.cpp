// Renders the Reports tab and the first page of each report it launches, painted from its page
// model, to PNG files for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R ReportScreenshot   (default: <build>/screenshots)

#include "ReportsFixture.h"
#include "platform/report/PagePainter.h"
#include "support/PrintedRows.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

// Renders the Reports tab to a PNG, then clicks each of six report launchers with 2007-08, Kellys,
// Back Creek and Barley chosen, checks the captured page model's title band and first printed row,
// and paints that first page to a PNG named after the captured report. The fixture's preview
// records each launched report instead of showing it, so it is cleared before every click and must
// hold exactly one model afterwards. Pages are painted with paintPage at a fixed resolution, and
// the test fails if any error dialog appeared.
class ReportScreenshotTest : public fb::test::ReportsFixture
{};

TEST_F(ReportScreenshotTest, RendersTheTabAndEachReportsFirstPage)
{
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    // mkpath also succeeds when the folder already exists; a failure stops the test before any
    // file is written.
    ASSERT_TRUE(QDir().mkpath(folder));

    const QPixmap tab = form().grab();
    ASSERT_FALSE(tab.isNull());
    EXPECT_TRUE(tab.save(folder + QStringLiteral("/TabReport.png")));

    choose(QStringLiteral("2007-08"), QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    userPicks(f().CBSelectCrop, QStringLiteral("Barley"));
    // 110 dots per inch expressed per millimetre, about 4.33; paperSize is multiplied by it, so a
    // 210 mm wide page becomes int(909.4) = 909 pixels.
    constexpr double DotsPerMm = 110 / 25.4;
    // Each picture is of the page a user would check: its title band and its first line.
    const struct
    {
        QPushButton* button;
        QStringList title;
        const char* band;
        QStringList firstLine;
    } reports[] = {
        {f().BitBtnReport,
         {"Furrowbook", "Season:", "2007-08", "Farm/Paddock/Crop:", "Kellys/Back Creek/Barley",
          "Hectares:", "30"},
         "QRSubDetailTrans",
         {"Barley Malt", "01/12/2007", "3.20", "30.00", "$305.50", "$29,328.00", "$977.60"}},
        {f().BtnFarmReport,
         {"Farm Summary Report", "Kellys 2007-08"},
         "DetailBand1",
         {"Back Creek", "Barley", "30.0", "$977.60", "$232.72", "$744.88"}},
        {f().BtnFieldReport,
         {"Field History Report", "Kellys Back Creek"},
         "DetailBand1",
         {"2007-08", "Barley", "30.0", "$977.60", "$232.72", "$744.88"}},
        {f().BtnOutputReport,
         {"Output Field History Report", "Kellys Back Creek"},
         "DetailBand1",
         {"2007-08", "Barley Malt", "30.0", "3.2", "96.0"}},
        {f().BtnCropSummary,
         {"Crop Summary Report", "Riverbend Grains 2007-08"},
         "DetailBand1",
         {"Barley Malt", "30.0", "3.2", "96.0", "$305.50", "$29,328.00"}},
        {f().BtnBusinessSummary,
         {"Business Summary Report", "Riverbend Grains"},
         "DetailBand1",
         {"2007-08", "$138,194.59", "$44,875.28", "$93,319.31"}},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.button->objectName().toStdString());
        // Cleared so that count() and last() describe only the report this click launches.
        preview.clear();
        click(report.button);
        ASSERT_EQ(preview.count(), 1);
        const fb::report::PageModel model = preview.last();
        const fb::report::Page& first = model.pages.front();
        // Only as many leading texts as the expected title holds are compared, so any later texts
        // in the band are not checked.
        EXPECT_EQ(first.textsOfBand(QStringLiteral("TitleBand1")).mid(0, report.title.size()),
                  report.title);
        const QList<QStringList> lines = fb::test::printedRows(first, QLatin1String(report.band));
        ASSERT_FALSE(lines.isEmpty());
        // Keeps only cells that contain at least one character other than a newline, which drops
        // the empty cells between columns.
        EXPECT_EQ(lines.first().filter(QRegularExpression(QStringLiteral("."))), report.firstLine);
        QImage page(QSize(int(model.paperSize.width() * DotsPerMm),
                          int(model.paperSize.height() * DotsPerMm)),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        // 4.3307 dots per mm times 1000 truncates to 4330 dots per metre, which records the page's
        // resolution in the saved file.
        page.setDotsPerMeterX(int(DotsPerMm * 1000));
        page.setDotsPerMeterY(int(DotsPerMm * 1000));
        QPainter painter(&page);
        fb::report::paintPage(painter, first, DotsPerMm);
        // Painting is finished before the image is saved.
        painter.end();
        // Each file is named after the report name that the capturing preview recorded for this
        // click.
        const QString file =
            folder + u'/' + preview.captures().last().report + QStringLiteral(".png");
        EXPECT_TRUE(page.save(file)) << file.toStdString();
    }
    // This counts error dialogs across all six clicks together.
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

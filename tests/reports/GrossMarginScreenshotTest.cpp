// Renders the first page of the gross-margin report of a demonstration crop to a PNG file, for
// the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R GrossMarginScreenshot   (default: <build>/screenshots)

#include "platform/report/PagePainter.h"
#include "reports/GrossMarginFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// The test adds nothing to the fixture; it relies on the fixture's pickCrop, BitBtnReportClick and
// capturing preview.
class GrossMarginScreenshotTest : public fb::test::GrossMarginFixture
{};

TEST_F(GrossMarginScreenshotTest, RendersTheFirstPage)
{
    pickCrop(QStringLiteral("Wheat"), QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    BitBtnReportClick();
    ASSERT_EQ(preview.count(), 1);
    const fb::report::PageModel model = preview.last();
    ASSERT_GE(model.pageCount(), 1);

    // An unset or empty variable falls back to a screenshots folder under the working directory.
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The paper size is multiplied by this value, so it is taken in millimetres. For example, 210
    // × 297 mm becomes a 1050 × 1485 image, and 5000 dots per metre records the same density in
    // the PNG.
    constexpr double DotsPerMm = 5;
    QImage image(
        QSize(int(model.paperSize.width() * DotsPerMm), int(model.paperSize.height() * DotsPerMm)),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(int(DotsPerMm * 1000));
    image.setDotsPerMeterY(int(DotsPerMm * 1000));
    image.fill(Qt::white);
    {
        // The painter is scoped to this block, so it has finished with the image before save runs.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        fb::report::paintPage(painter, model.pages.front(), DotsPerMm);
    }
    const QString file = folder + QStringLiteral("/GrossMarginReport.png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

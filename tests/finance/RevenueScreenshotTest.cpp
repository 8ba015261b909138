// Renders the Revenue tab with some revenue lines to a PNG file, for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R RevenueScreenshot   (default: <build>/screenshots)

#include "finance/RevenueFixture.h"

#include <QDir>
#include <QPixmap>

class RevenueScreenshotTest : public fb::test::RevenueFixture
{};

TEST_F(RevenueScreenshotTest, RendersTheTabWithLines)
{
    storeLine(Wheat, QStringLiteral("Wheat APW"), QStringLiteral("2007-12-10"), "8", "2.8",
              "285.50", "6395.2", "799.4");
    storeLine(Wheat, QStringLiteral("Wheat ASW"), QStringLiteral("2007-12-12"), "4", "2.4", "262",
              "2515.2", "628.8");
    storeLine(Wheat, QStringLiteral("Wheat Feed (O'Brien's)"), QStringLiteral("2008-01-15"), "0.5",
              "1.9", "198.25", "188.3375", "376.675");
    pickCrop(QStringLiteral("Wheat"));
    // One more through the tab itself, left selected as a user would see it after Enter.
    click(f().BtnNewRev);
    type("RevName", QStringLiteral("Wheat screenings"));
    type("RevPadSize", QStringLiteral("12.5"));
    type("RevYield", QStringLiteral("0.12"));
    type("UnitCost", QStringLiteral("95"));
    click(f().BtnRSubmit);
    EXPECT_EQ(dialogs.shown().size(), 0);
    EXPECT_EQ(lines().recordCount(), 4);

    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The layout follows the crop-area label's new text once the event loop has run.
    QApplication::processEvents();
    const QPixmap shot = form().grab();
    ASSERT_FALSE(shot.isNull());
    const QString file = folder + QStringLiteral("/TabRevenue.png");
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

// Renders the Analysis tab with a built table to a PNG file, for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R AnalysisScreenshot   (default: <build>/screenshots)

#include "AnalysisFixture.h"

#include <QDir>
#include <QPixmap>

class AnalysisScreenshotTest : public fb::test::AnalysisFixture
{};

TEST_F(AnalysisScreenshotTest, RendersTheTabWithATable)
{
    storeRevenue(Wheat, QStringLiteral("Wheat APW"), "2.8", "285.50");
    storeRevenue(Wheat, QStringLiteral("Wheat ASW"), "2.4", "262");
    storeExpenses(Wheat, "5937.5"); // 475.00 per hectare
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Wheat APW"));
    EXPECT_EQ(dialogs.shown().size(), 0);
    EXPECT_EQ(gridText(3, 3), QStringLiteral("324")); // 2.80 x 285.50 - 475 = 324.4

    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    QApplication::processEvents();
    const QPixmap shot = form().grab();
    ASSERT_FALSE(shot.isNull());
    const QString file = folder + QStringLiteral("/TabSheetAnalysis.png");
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

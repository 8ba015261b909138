// Renders the four Setup pages with the demonstration data to PNG files, for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R SetupScreenshot   (default: <build>/screenshots)

#include "setup/SetupFixture.h"

#include <QDir>
#include <QPixmap>

class SetupScreenshotTest : public fb::test::SetupFixture
{};

TEST_F(SetupScreenshotTest, RendersEveryPage)
{
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Kellys"),
         QStringLiteral("Back Creek"));
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (QWidget* page : {f().TabBus, f().TabFarm, f().TabPaddock, f().TabCrop}) {
        showPage(page);
        EXPECT_EQ(dialogs.count(Kind::Error), 0);
        const QPixmap shot = form().grab();
        ASSERT_FALSE(shot.isNull());
        const QString file = folder + u'/' + page->objectName() + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    }
    EXPECT_EQ(dm().ADODataSetCrop->recordCount(), 2);
}

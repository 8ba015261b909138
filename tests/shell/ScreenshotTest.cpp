// Renders the main window's tabs to PNG files offscreen, for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R Screenshot   (default: <build>/screenshots)

#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

// No setup of its own; the test starts the program itself.
class ScreenshotTest : public fb::test::MainWindowFixture
{};

TEST_F(ScreenshotTest, RendersEveryTab)
{
    startAsTrial();
    userPicks(form().CBSelectBus, QStringLiteral("Riverbend Grains"));
    userPicks(form().CBSelectFarm, QStringLiteral("Home Block"));
    userPicks(form().CBSelectPaddock, QStringLiteral("Top Paddock"));
    // Output folder from FURROWBOOK_SCREENSHOTS, or "screenshots" under the current directory when
    // unset.
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < form().PageControlMain->count(); ++i) {
        form().PageControlMain->setCurrentIndex(i);
        QWidget* page = form().PageControlMain->widget(i);
        // The whole window is grabbed, so each image shows the tab inside the full window, of the
        // window's size.
        const QPixmap shot = form().grab();
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), form().size());
        // Each file is named after the page's object name, one per tab.
        const QString file = folder + u'/' + page->objectName() + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    }
}

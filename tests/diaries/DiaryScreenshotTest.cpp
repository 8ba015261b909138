// Renders both diaries with the demonstration data to PNG files, for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R DiaryScreenshot   (default: <build>/screenshots)

#include "diaries/DiaryFixture.h"

#include <QDir>
#include <QPixmap>

class DiaryScreenshotTest : public fb::test::DiaryFixture
{};

TEST_F(DiaryScreenshotTest, RendersBothDiaries)
{
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto save = [&](QWidget* page) {
        EXPECT_EQ(dialogs.count(Kind::Error), 0);
        const QPixmap shot = form().grab();
        ASSERT_FALSE(shot.isNull());
        const QString file = folder + u'/' + page->objectName() + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    };

    // Wide enough for every column of either grid, as a grower keeps the window.
    form().resize(1200, 520);
    // Back Creek's canola of 2008-09: a sprayed and a planned spray, a spread and a planned
    // top-dressing.
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"), QString(),
           QStringLiteral("2008-09"));
    showTab(f().TabSprayDiary);
    ASSERT_EQ(sprays().recordCount(), 2);
    f().DBGridSpray->setSelectedField(QStringLiteral("SprayName"));
    save(f().TabSprayDiary);

    showTab(f().TabFertDiary);
    ASSERT_EQ(ferts().recordCount(), 2);
    f().DBGridFert->setSelectedField(QStringLiteral("FertName"));
    save(f().TabFertDiary);
}

// Renders the first page of a farm spray diary of the demonstration data to a PNG file, for the
// documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R DiaryReportScreenshot   (default: <build>/screenshots)

#include "diaries/DiaryFixture.h"
#include "platform/report/CapturingPreview.h"
#include "platform/report/PagePainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>

class DiaryReportScreenshotTest : public fb::test::DiaryFixture
{};

TEST_F(DiaryReportScreenshotTest, RendersAFarmSprayDiary)
{
    fb::report::CapturingPreview preview;
    choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    showTab(f().TabSprayDiary);
    f().CBSort->setEditText(QStringLiteral("Field"));
    click(f().BtnSprayDiary);
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    const fb::report::PageModel model = preview.last();

    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    constexpr double DotsPerMm = 5;
    QImage image(
        QSize(int(model.paperSize.width() * DotsPerMm), int(model.paperSize.height() * DotsPerMm)),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(int(DotsPerMm * 1000));
    image.setDotsPerMeterY(int(DotsPerMm * 1000));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        fb::report::paintPage(painter, model.pages.front(), DotsPerMm);
    }
    const QString file = folder + QStringLiteral("/SprayDiaryReport.png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

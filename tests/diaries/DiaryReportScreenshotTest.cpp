// Renders the first page of each diary report of the demonstration data to PNG files, for the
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

TEST_F(DiaryReportScreenshotTest, RendersTheFirstPageOfEachDiaryReport)
{
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    fb::report::CapturingPreview preview;
    const auto save = [&] {
        ASSERT_EQ(preview.count(), 1);
        EXPECT_EQ(dialogs.count(Kind::Error), 0);
        const fb::report::PageModel model = preview.last();
        constexpr double DotsPerMm = 5;
        QImage image(QSize(int(model.paperSize.width() * DotsPerMm),
                           int(model.paperSize.height() * DotsPerMm)),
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
        const QString file =
            folder + u'/' + preview.captures().last().report + QStringLiteral(".png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        preview.clear();
    };

    // Back Creek's canola of 2008-09 has a planned spray and an undated fertiliser row.
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"), QStringLiteral("Canola"),
           QStringLiteral("2008-09"));
    showTab(f().TabSprayDiary);
    f().CBSort->setEditText(QStringLiteral("Field"));
    click(f().BtnSprayDiary);
    save();
    f().CBSort->setEditText(QStringLiteral("Displayed Crop"));
    click(f().BtnSprayDiary);
    save();
    showTab(f().TabFertDiary);
    f().CBSortF->setEditText(QStringLiteral("Date Applied"));
    click(f().BtnFertDiary);
    save();
}

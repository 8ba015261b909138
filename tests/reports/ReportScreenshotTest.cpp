// Renders the Reports tab and the first page of each report it launches, painted from its page
// model, to PNG files for the documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R ReportScreenshot   (default: <build>/screenshots)

#include "ReportsFixture.h"
#include "platform/report/PagePainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>

class ReportScreenshotTest : public fb::test::ReportsFixture
{};

TEST_F(ReportScreenshotTest, RendersTheTabAndEachReportsFirstPage)
{
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));

    const QPixmap tab = form().grab();
    ASSERT_FALSE(tab.isNull());
    EXPECT_TRUE(tab.save(folder + QStringLiteral("/TabReport.png")));

    choose(QStringLiteral("2007-08"), QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    userPicks(f().CBSelectCrop, QStringLiteral("Barley"));
    constexpr double DotsPerMm = 110 / 25.4;
    for (QPushButton* button : {f().BitBtnReport, f().BtnFarmReport, f().BtnFieldReport,
                                f().BtnOutputReport, f().BtnCropSummary, f().BtnBusinessSummary}) {
        SCOPED_TRACE(button->objectName().toStdString());
        preview.clear();
        click(button);
        ASSERT_EQ(preview.count(), 1);
        const fb::report::PageModel model = preview.last();
        QImage page(QSize(int(model.paperSize.width() * DotsPerMm),
                          int(model.paperSize.height() * DotsPerMm)),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(int(DotsPerMm * 1000));
        page.setDotsPerMeterY(int(DotsPerMm * 1000));
        QPainter painter(&page);
        fb::report::paintPage(painter, model.pages.front(), DotsPerMm);
        painter.end();
        const QString file =
            folder + u'/' + preview.captures().last().report + QStringLiteral(".png");
        EXPECT_TRUE(page.save(file)) << file.toStdString();
    }
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

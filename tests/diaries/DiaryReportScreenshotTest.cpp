// Renders the first page of each diary report of the demonstration data to PNG files, for the
// documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R DiaryReportScreenshot   (default: <build>/screenshots)

#include "diaries/DiaryFixture.h"
#include "platform/report/CapturingPreview.h"
#include "platform/report/PagePainter.h"
#include "support/PrintedRows.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// Screenshot fixture; it adds nothing to the diary fixture, so each picture starts from that
// fixture's demonstration data.
class DiaryReportScreenshotTest : public fb::test::DiaryFixture
{};

TEST_F(DiaryReportScreenshotTest, RendersTheFirstPageOfEachDiaryReport)
{
    // An unset or empty variable falls back to a screenshots folder under the working directory.
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    // mkpath also succeeds when the folder already exists, so a rerun overwrites the earlier
    // pictures.
    ASSERT_TRUE(QDir().mkpath(folder));
    fb::report::CapturingPreview preview;
    // Each picture is of the page a user would check: its title, its context and first row.
    const auto save = [&](const QStringList& title, const QStringList& firstRow) {
        // Exactly one report must be captured since the last save, because the lambda clears the
        // preview at its end.
        ASSERT_EQ(preview.count(), 1);
        EXPECT_EQ(dialogs.count(Kind::Error), 0);
        const fb::report::PageModel model = preview.last();
        ASSERT_FALSE(model.pages.empty());
        EXPECT_EQ(model.pages.front().textsOfBand(QStringLiteral("TitleBand1")), title);
        const QList<QStringList> rows = fb::test::printedRows(model.pages.front());
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), firstRow);
        // At 5 dots per millimetre, a page 210 mm wide becomes 1050 pixels, and 5000 dots per
        // metre stores that scale in the PNG.
        constexpr double DotsPerMm = 5;
        QImage image(QSize(int(model.paperSize.width() * DotsPerMm),
                           int(model.paperSize.height() * DotsPerMm)),
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(int(DotsPerMm * 1000));
        image.setDotsPerMeterY(int(DotsPerMm * 1000));
        image.fill(Qt::white);
        {
            // The painter lives in its own block, so painting ends before the image is saved.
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
    // The sort is set by its edit text, which the launcher reads when the button is clicked.
    f().CBSort->setEditText(QStringLiteral("Field"));
    click(f().BtnSprayDiary);
    save({"Spray Diary", "Kellys 2008-09"},
         {"Back Creek", "Canola", "", "28/08/2008", "55.0", "Dimethoate", "0.10", "100"});
    // The same crop with "Displayed Crop" launches the crop's spray record instead of the farm
    // diary.
    f().CBSort->setEditText(QStringLiteral("Displayed Crop"));
    click(f().BtnSprayDiary);
    save({"Spray Report", "Kellys, Back Creek, Canola (55 HA)"},
         {"20/05/2008", "55.0", "Simazine", "1.10", "80", "$338.80"});
    showTab(f().TabFertDiary);
    f().CBSortF->setEditText(QStringLiteral("Date Applied"));
    click(f().BtnFertDiary);
    save({"Fertiliser Diary", "Kellys 2008-09"},
         {"Back Creek", "Canola", "", "55.0", "Urea", "50.00"});
}

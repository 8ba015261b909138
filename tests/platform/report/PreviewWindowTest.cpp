#include "platform/preview/PreviewWindow.h"

#include "ReportFixture.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/ui/ModalWatcher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

namespace {

using fb::report::PreviewSession;
using fb::report::PreviewWindow;
using fb::report::ReportFileDialog;
using fb::test::CropListReport;
using fb::test::pdfInfo;

using PreviewWindowTest = fb::test::ReportFixture;

QStringList statusTexts(const PreviewWindow& window)
{
    QStringList out;
    for (const QLabel* label : window.findChild<QStatusBar*>()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            out << label->text();
    }
    return out;
}

TEST_F(PreviewWindowTest, OffersItsActionsInOrderAndWalksThePages)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    PreviewWindow window{PreviewSession(report)};
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Preview"));
    QStringList actions;
    for (const QAction* a : window.findChild<QToolBar*>()->actions()) {
        if (!a->isSeparator() && !a->text().isEmpty())
            actions << a->text();
    }
    EXPECT_EQ(actions, QStringList({"Zoom to fit", "100%", "Zoom to width", "First page",
                                    "Previous page", "Next page", "Last page", "Printer setup",
                                    "Print", "Save Report", "Load Report"}));
    auto* close = window.findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));

    EXPECT_EQ(statusTexts(window).first(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(window.action(QStringLiteral("First page"))->isEnabled());
    EXPECT_FALSE(window.action(QStringLiteral("Previous page"))->isEnabled());
    window.action(QStringLiteral("Next page"))->trigger();
    EXPECT_EQ(statusTexts(window).first(), QStringLiteral("Page 2 of 3"));
    EXPECT_TRUE(window.action(QStringLiteral("Previous page"))->isEnabled());
    window.action(QStringLiteral("Last page"))->trigger();
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_FALSE(window.action(QStringLiteral("Next page"))->isEnabled());
    window.action(QStringLiteral("First page"))->trigger();
    EXPECT_EQ(window.currentPage(), 0);

    window.action(QStringLiteral("100%"))->trigger();
    EXPECT_DOUBLE_EQ(window.zoom(), 1.0);
    EXPECT_EQ(statusTexts(window).last(), QStringLiteral("100%"));
    window.action(QStringLiteral("Zoom to fit"))->trigger();
    const QWidget* viewport = window.findChild<QScrollArea*>()->viewport();
    const QWidget* page = window.findChild<QScrollArea*>()->widget();
    EXPECT_LE(page->height(), viewport->height());
    EXPECT_LE(page->width(), viewport->width());
    window.action(QStringLiteral("Zoom to width"))->trigger();
    EXPECT_LE(page->width(), viewport->width());
    EXPECT_GT(page->width(), viewport->width() * 3 / 4);
    EXPECT_EQ(statusTexts(window).last(), QStringLiteral("%1%").arg(qRound(window.zoom() * 100)));
    // The page paints from the model without trouble at any zoom.
    EXPECT_FALSE(window.grab().isNull());
}

TEST_F(PreviewWindowTest, SaveReportWritesPdfOrCsvThroughTheFileDialog)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    PreviewWindow window{PreviewSession(report)};
    fb::test::TempDir dir;

    ReportFileDialog::setNextFileName(dir.file(QStringLiteral("crops.pdf")));
    window.action(QStringLiteral("Save Report"))->trigger();
    EXPECT_EQ(pdfInfo(dir.file(QStringLiteral("crops.pdf")), QStringLiteral("Pages")),
              QStringLiteral("3"));

    ReportFileDialog::setNextFileName(dir.file(QStringLiteral("rows")));
    ReportFileDialog::setNextFilter(QStringLiteral("CSV files (*.csv)"));
    window.action(QStringLiteral("Save Report"))->trigger();
    QFile csv(dir.file(QStringLiteral("rows.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().count("\r\n"), 61);

    ReportFileDialog::setNextFileName(QString()); // Cancel
    window.action(QStringLiteral("Save Report"))->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    // A failure is shown, and the window stays.
    fb::test::ScriptedDialogs dialogs;
    ReportFileDialog::setNextFileName(dir.file(QStringLiteral("missing/crops.pdf")));
    window.action(QStringLiteral("Save Report"))->trigger();
    ASSERT_EQ(dialogs.texts(fb::test::ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Could not write")));
}

TEST_F(PreviewWindowTest, LoadReportReopensSavedPagesAndPrintCarriesTheTitle)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    fb::test::TempDir dir;
    const QString saved = dir.file(QStringLiteral("crops.json"));
    PreviewSession(report).save(saved, PreviewSession::FileFormat::Pages);

    crops.close();
    scratch.rawExec(QStringLiteral("DELETE FROM Crops"));
    crops.open();
    PreviewWindow window{PreviewSession(report)};
    EXPECT_EQ(statusTexts(window).first(), QStringLiteral("Page 1 of 1"));
    ReportFileDialog::setNextFileName(saved);
    window.action(QStringLiteral("Load Report"))->trigger();
    EXPECT_EQ(statusTexts(window).first(), QStringLiteral("Page 1 of 3"));

    const QString printed = dir.file(QStringLiteral("printed.pdf"));
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(printed);
    window.action(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Title")), QStringLiteral("Furrowbook"));
}

TEST_F(PreviewWindowTest, PreviewIsModalAndTheLauncherReturnsWhenItCloses)
{
    addCrops(3);
    crops.open();
    CropListReport report(&crops);
    fb::report::installWindowPreview();
    QString caption;
    QString status;
    fb::test::whenModal([&](QWidget* w) {
        caption = w->windowTitle();
        if (auto* window = qobject_cast<PreviewWindow*>(w))
            status = statusTexts(*window).first();
        if (auto* close = w->findChild<QPushButton*>())
            close->click();
    });
    report.preview();
    EXPECT_EQ(caption, QStringLiteral("Print Preview"));
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
    EXPECT_FALSE(report.isPreviewing());
}

} // namespace

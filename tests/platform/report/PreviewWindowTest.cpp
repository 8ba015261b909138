/*
 * Tests the print preview window over a crop list report of 60 rows, which lays out as three
 * pages. Each test builds a PreviewWindow from a PreviewSession of the report and drives it
 * through its toolbar actions. ReportFileDialog, ReportPrintDialog and ScriptedDialogs return
 * answers set beforehand, so no dialog waits for a user, and they record what was asked or shown.
 * The tests then check the outcome in the status bar, the zoom and page widgets, and the files
 * written, which are read back through pdfinfo and pdftotext. The last test checks that the
 * preview runs modally and that report.preview() returns once the window is closed.
 */
#include "platform/preview/PreviewWindow.h"

#include "ReportFixture.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/preview/ReportPrintDialog.h"
#include "platform/ui/ModalWatcher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

namespace {

using fb::report::PreviewSession;
using fb::report::PreviewWindow;
using fb::report::ReportFileDialog;
using fb::report::ReportPrintDialog;
using fb::test::CropListReport;
using fb::test::pdfInfo;
using fb::test::pdfText;

using PreviewWindowTest = fb::test::ReportFixture;

// Returns the non-empty texts of the status bar's labels in child order. The tests take the first
// as the page position ("Page 1 of 3") and the last as the zoom percentage.
QStringList statusTexts(const PreviewWindow& window)
{
    QStringList out;
    for (const QLabel* label : window.findChild<QStatusBar*>()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            out << label->text();
    }
    return out;
}

// The 60 rows fill three pages (26, 29 and 5 rows), so the window opens on "Page 1 of 3" with
// First and Previous disabled.
TEST_F(PreviewWindowTest, OffersItsActionsInOrderAndWalksThePages)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    PreviewWindow window{PreviewSession(report)};
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Preview"));
    QStringList actions;
    // Separators and actions without text are skipped, so only the named commands are compared, in
    // toolbar order.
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
    // currentPage() counts from zero, so the last of three pages is 2, while the status bar counts
    // from one.
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_FALSE(window.action(QStringLiteral("Next page"))->isEnabled());
    window.action(QStringLiteral("First page"))->trigger();
    EXPECT_EQ(window.currentPage(), 0);

    window.action(QStringLiteral("100%"))->trigger();
    EXPECT_DOUBLE_EQ(window.zoom(), 1.0);
    EXPECT_EQ(statusTexts(window).last(), QStringLiteral("100%"));
    // Zoom to fit must leave the whole page inside the viewport in both directions.
    window.action(QStringLiteral("Zoom to fit"))->trigger();
    const QWidget* viewport = window.findChild<QScrollArea*>()->viewport();
    const QWidget* page = window.findChild<QScrollArea*>()->widget();
    EXPECT_LE(page->height(), viewport->height());
    EXPECT_LE(page->width(), viewport->width());
    // Zoom to width fills between three quarters and all of the viewport width, and the status bar
    // shows the zoom rounded to a whole percent, for example 0.873 gives "87%".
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

    // The scripted file dialog returns this name instead of asking, and with no filter set the
    // report is written as PDF.
    ReportFileDialog::setNextFileName(dir.file(QStringLiteral("crops.pdf")));
    window.action(QStringLiteral("Save Report"))->trigger();
    EXPECT_EQ(pdfInfo(dir.file(QStringLiteral("crops.pdf")), QStringLiteral("Pages")),
              QStringLiteral("3"));

    // With the CSV filter a name without a suffix gets ".csv". The 61 CRLF line ends are one
    // caption line plus the 60 rows.
    ReportFileDialog::setNextFileName(dir.file(QStringLiteral("rows")));
    ReportFileDialog::setNextFilter(QStringLiteral("CSV files (*.csv)"));
    window.action(QStringLiteral("Save Report"))->trigger();
    QFile csv(dir.file(QStringLiteral("rows.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().count("\r\n"), 61);

    // An empty name stands for Cancel: nothing is written, so the folder still holds just the two
    // earlier files.
    ReportFileDialog::setNextFileName(QString()); // Cancel
    window.action(QStringLiteral("Save Report"))->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    // A failure is shown, and the window stays.
    fb::test::ScriptedDialogs dialogs;
    // The folder "missing" does not exist, so the write fails and one error message is recorded
    // instead of the window closing.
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
    // The pages are saved while the table still has 60 rows. The table is then emptied, so a fresh
    // session lays out just one page. Loading shows the three saved pages, not the current data.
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
    // Pointing the printer at a PDF file lets Print write pages that can be checked. The PDF's
    // title metadata carries the report's title.
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(printed);
    ReportPrintDialog::setNextAnswer({}); // Print, to the file already chosen
    window.action(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Title")), QStringLiteral("Furrowbook"));
}

/**
 * Print asks through the print dialog. Without a printer it says so and prints nothing, and the
 * printer still takes a later choice: Printer setup's "Print to File (PDF)", which the next Print
 * writes, the pages laid out anew. A file that cannot be written says why.
 */
TEST_F(PreviewWindowTest, PrintSaysWhenThereIsNoPrinterAndPrintsToTheFileChosen)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    PreviewWindow window{PreviewSession(report)};
    fb::test::ScriptedDialogs dialogs;
    fb::test::TempDir dir;

    // What the printer is on a computer without printers: a PDF printer with no file.
    window.printer().setPrinterName(QString());
    // An empty printer name is expected to leave the printer in PDF format with no output file,
    // which the window treats as having no printer.
    ASSERT_EQ(window.printer().outputFormat(), QPrinter::PdfFormat);
    ReportPrintDialog::setNextAnswer({});
    window.action(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(ReportPrintDialog::lastCaption(), QStringLiteral("Print"));
    // Exactly one message appears, and it is informational, not an error. The printer stays idle
    // and the folder stays empty.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts().first().startsWith(QStringLiteral("No printer is set up on this computer")))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(dialogs.count(fb::test::ScriptedDialogs::Kind::Error), 0);
    EXPECT_EQ(window.printer().printerState(), QPrinter::Idle);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString printed = dir.file(QStringLiteral("crops.pdf"));
    // The answer accepts the dialog with a file to print to. Printer setup only stores that choice
    // on the printer.
    ReportPrintDialog::setNextAnswer({true, printed});
    window.action(QStringLiteral("Printer setup"))->trigger();
    EXPECT_EQ(ReportPrintDialog::lastCaption(), QStringLiteral("Printer setup"));
    EXPECT_FALSE(QFile::exists(printed)); // setting up prints nothing
    EXPECT_EQ(window.printer().outputFileName(), printed);

    crops.close();
    // The rows are renamed after setup, so "Printed 1 " in the output proves that Print lays the
    // pages out again rather than reusing the earlier layout.
    scratch.rawExec(QStringLiteral("UPDATE Crops SET CropName = 'Printed ' || CropId"));
    crops.open();
    ReportPrintDialog::setNextAnswer({});
    window.action(QStringLiteral("Print"))->trigger();
    // No new message is shown: the count is still the one from the first, printerless Print.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("3"));
    const QString text = pdfText(printed);
    EXPECT_TRUE(text.contains(QStringLiteral("Printed 1 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("End of list")));
    EXPECT_EQ(window.statusMessage(),
              QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(printed)));

    // Cancel prints nothing; a folder that does not exist is named in the error.
    QFile::remove(printed);
    // A rejected answer prints nothing, so the removed file stays absent.
    ReportPrintDialog::setNextAnswer({false, QString()});
    window.action(QStringLiteral("Print"))->trigger();
    EXPECT_FALSE(QFile::exists(printed));
    const QString nowhere = dir.file(QStringLiteral("missing/crops.pdf"));
    // Printing into a folder that does not exist gives exactly one error, and its text names the
    // full path.
    ReportPrintDialog::setNextAnswer({true, nowhere});
    window.action(QStringLiteral("Print"))->trigger();
    ASSERT_EQ(dialogs.texts(fb::test::ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(fb::test::ScriptedDialogs::Kind::Error)
                    .first()
                    .startsWith(QStringLiteral("Could not write %1").arg(nowhere)));
}

/**
 * The window opens on the screen, frame and title bar included, with the page filling its width;
 * Save Report offers the report's own name in the folder last saved to, and the status bar says
 * where the file went.
 */
TEST_F(PreviewWindowTest, OpensOnScreenAtTheWidthOfThePageAndSavesWhereItWasLastAsked)
{
    // Three rows fit on one page, and processEvents lets the shown window take its final geometry
    // before it is measured.
    addCrops(3);
    crops.open();
    CropListReport report(&crops);
    PreviewWindow window{PreviewSession(report)};
    window.show();
    QApplication::processEvents();

    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    // Room for a window manager's frame, whatever the platform says of it.
    const int above = window.frameGeometry().top() - available.top();
    const int below = available.bottom() - window.frameGeometry().bottom();
    // At least 32 pixels are left free above and below the frame combined, so the window fits
    // whatever frame the window manager adds.
    EXPECT_GE(above + below, 32);
    const QWidget* viewport = window.findChild<QScrollArea*>()->viewport();
    const QWidget* page = window.findChild<QScrollArea*>()->widget();
    EXPECT_LE(page->width(), viewport->width());
    // On opening, the page takes more than 95% of the viewport width and never more than all of
    // it.
    EXPECT_GT(page->width(), viewport->width() * 19 / 20);
    EXPECT_EQ(statusTexts(window).last(), QStringLiteral("%1%").arg(qRound(window.zoom() * 100)));

    fb::test::TempDir dir;
    const QString first = dir.file(QStringLiteral("first.pdf"));
    ReportFileDialog::setNextFileName(first);
    window.action(QStringLiteral("Save Report"))->trigger();
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_EQ(window.statusMessage(),
              QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(first)));
    // A cancelled save still records the name it offered: the folder of the last save plus the
    // report title with ".pdf".
    ReportFileDialog::setNextFileName(QString());
    window.action(QStringLiteral("Save Report"))->trigger();
    EXPECT_EQ(ReportFileDialog::lastOffered(), dir.file(QStringLiteral("Furrowbook.pdf")));

    // Each of / : " ? becomes "-" and the trailing dot is dropped. A name left with nothing
    // usable, such as " ... ", falls back to "Report".
    EXPECT_EQ(ReportFileDialog::fileNameFor(QStringLiteral("Spray Report - A/B: \"C\"? 2.5 HA.")),
              QStringLiteral("Spray Report - A-B- -C-- 2.5 HA"));
    EXPECT_EQ(ReportFileDialog::fileNameFor(QStringLiteral(" ... ")), QStringLiteral("Report"));
}

TEST_F(PreviewWindowTest, PreviewIsModalAndTheLauncherReturnsWhenItCloses)
{
    addCrops(3);
    crops.open();
    CropListReport report(&crops);
    // After this call, report.preview() opens a PreviewWindow.
    fb::report::installWindowPreview();
    QString caption;
    QString status;
    // The callback runs once the modal window shows. It records the caption and page status, then
    // clicks Close so that preview() can return.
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

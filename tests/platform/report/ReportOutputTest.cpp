/*
 * Tests the report output path from layout to files. A crop list report over the fixture's crop
 * table is laid out into a PageModel. Its rows become CSV, and its pages are shown through a
 * capturing preview, printed to PDF, or saved as PDF, CSV or a JSON page file and reopened. Each
 * test adds rows, opens the table and only then builds CropListReport. A PreviewSession either
 * wraps a live report or is read back from a saved page file, and bad input or output paths raise
 * ReportFileError.
 */
#include "ReportFixture.h"
#include "platform/report/CapturingPreview.h"
#include "platform/report/CsvWriter.h"
#include "platform/report/PreviewSession.h"
#include "platform/report/ReportFileError.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFontInfo>
#include <QPrinter>

namespace {

using fb::report::CapturingPreview;
using fb::report::PageModel;
using fb::report::PreviewSession;
using fb::test::CropListReport;
using fb::test::pdfInfo;
using fb::test::pdfText;

using ReportOutputTest = fb::test::ReportFixture;

// Three rows cover the CSV edge cases. A comma in a name forces quoting, embedded double quotes
// are doubled inside the quotes, and NULL becomes an empty field. A midnight timestamp drops to a
// bare date while 06:30 keeps its time.
TEST_F(ReportOutputTest, CsvHoldsTheRowsInPlainFormQuotedAsRfc4180)
{
    addCrop(1, QStringLiteral("2,4-D Amine"), QStringLiteral("0.5"), QStringLiteral("1234567.5"),
            QStringLiteral("'2008-03-25 00:00:00'"));
    addCrop(2, QStringLiteral("Say \"when\""), QStringLiteral("12"), QStringLiteral("0.75"),
            QStringLiteral("NULL"));
    addCrop(3, QStringLiteral("Oats"), QStringLiteral("NULL"), QStringLiteral("-3"),
            QStringLiteral("'2008-12-01 06:30:00'"));
    crops.open();
    CropListReport report(&crops);

    // The page text carries the currency form $1,234,567.50, while csvText works from the rows and
    // writes the plain 1234567.5.
    const PageModel model = report.layout();
    EXPECT_TRUE(model.pages[0].textStrings().contains(QStringLiteral("$1,234,567.50")));
    EXPECT_EQ(fb::report::csvText(model.rows),
              QByteArray("Crop,Crop Area,Revenue/Ha,Sown\r\n"
                         "\"2,4-D Amine\",0.5,1234567.5,2008-03-25\r\n"
                         "\"Say \"\"when\"\"\",12,0.75,\r\n"
                         "Oats,,-3,2008-12-01 06:30:00\r\n"));

    // Labels may carry the value behind their text.
    EXPECT_EQ(fb::report::csvCellText(QVariant::fromValue(fb::Money::fromInt(4000))),
              QStringLiteral("4000"));
    // A Label given a value beside its text returns that value's plain form from plainText.
    // Setting text alone leaves plainText returning the text as shown.
    fb::report::Label label(QStringLiteral("Total"), QString());
    label.setText(QStringLiteral("$4,000.00"), QVariant::fromValue(fb::Money::fromInt(4000)));
    EXPECT_EQ(label.plainText({}), QStringLiteral("4000"));
    label.setText(QStringLiteral("n/a"));
    EXPECT_EQ(label.plainText({}), QStringLiteral("n/a"));
}

// preview() lays the report out once, and printing from inside the open preview lays it out again.
// The printed model must still equal what the preview captured.
TEST_F(ReportOutputTest, PrintingLaysOutAgainAndGivesThePreviewsPages)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    int passes = 0;
    // Counts layout passes through the beforeLayout hook.
    report.beforeLayout = [&] { ++passes; };
    fb::test::TempDir dir;
    const QString printed = dir.file(QStringLiteral("printed.pdf"));
    const QString saved = dir.file(QStringLiteral("saved.pdf"));

    CapturingPreview preview;
    PageModel printedModel;
    // whileOpen runs while the preview is on show, so the report reports isPreviewing. The nested
    // preview() call adds no capture, which keeps the count at 1 below.
    preview.whileOpen = [&](PreviewSession& session) {
        EXPECT_TRUE(report.isPreviewing());
        report.preview(); // a report already on show is not shown twice
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setFullPage(true);
        printedModel = session.print(printer);
        session.save(saved, PreviewSession::FileFormat::Pdf);
    };
    report.preview();

    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.captures()[0].report, QStringLiteral("CropList"));
    EXPECT_FALSE(report.isPreviewing());
    // One pass for the preview and one for session.print.
    EXPECT_EQ(passes, 2);
    const PageModel shown = preview.last();
    // Sixty crops fill exactly three pages.
    EXPECT_EQ(shown.pageCount(), 3);
    EXPECT_EQ(printedModel, shown);

    // The printed and the saved PDF must both hold three A4 pages, the last page number, a
    // currency value and the last crop.
    for (const QString& pdf : {printed, saved}) {
        SCOPED_TRACE(pdf.toStdString());
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
        EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Page No. 3")));
        EXPECT_TRUE(text.contains(QStringLiteral("$1,000.25")));
        EXPECT_TRUE(text.contains(QStringLiteral("Crop 60")));
    }
    EXPECT_EQ(pdfInfo(saved, QStringLiteral("Title")), QStringLiteral("Furrowbook"));
}

// A Pages save writes JSON that reopens to an equal model. The reopened session yields the same
// CSV as the original rows.
TEST_F(ReportOutputTest, SavedPagesReopenAsTheyWereAndOtherFilesAreRefused)
{
    addCrops(30);
    crops.open();
    CropListReport report(&crops);
    PreviewSession session(report);
    fb::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("crops.json"));
    session.save(path, PreviewSession::FileFormat::Pages);

    PreviewSession reopened(path);
    EXPECT_EQ(reopened.model(), session.model());
    // A reopened session has no live report behind it, only the saved model and title.
    EXPECT_EQ(reopened.report(), nullptr);
    EXPECT_EQ(reopened.title(), QStringLiteral("Furrowbook"));

    const QString csv = dir.file(QStringLiteral("crops.csv"));
    reopened.save(csv, PreviewSession::FileFormat::Csv);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fb::report::csvText(session.model().rows));

    // A file with the expected format and version but an empty page list is still refused, with a
    // message naming the path.
    QFile junk(dir.file(QStringLiteral("junk.json")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(R"({"format":"banded-report-pages","version":1,"title":"x","pages":[]})");
    junk.close();
    try {
        PreviewSession bad(junk.fileName());
        ADD_FAILURE() << "a file without pages was read";
    } catch (const fb::report::ReportFileError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), junk.fileName() + " is not a saved report.");
    }
    // A missing input file and an output path in a folder that does not exist both raise
    // ReportFileError.
    EXPECT_THROW(PreviewSession(dir.file(QStringLiteral("missing.json"))),
                 fb::report::ReportFileError);
    EXPECT_THROW(session.save(dir.file(QStringLiteral("no/such/folder.pdf")),
                              PreviewSession::FileFormat::Pdf),
                 fb::report::ReportFileError);
}

// The file's extension decides the format, and the chosen filter applies only when there is no
// extension. With neither, the format is PDF. withExtension appends the format's extension only to
// a bare path, so /t/a.pdf stays as it is.
TEST_F(ReportOutputTest, SaveFormatFollowsTheExtensionThenTheChosenFilter)
{
    using Format = PreviewSession::FileFormat;
    const QStringList filters = PreviewSession::saveFilters().split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0], QStringLiteral("PDF files (*.pdf)"));
    EXPECT_EQ(filters[1], QStringLiteral("CSV files (*.csv)"));
    // The extension match ignores case: a.CSV is CSV even with the PDF filter chosen.
    EXPECT_EQ(PreviewSession::formatFor(QStringLiteral("a.CSV"), filters[0]), Format::Csv);
    EXPECT_EQ(PreviewSession::formatFor(QStringLiteral("a"), filters[1]), Format::Csv);
    EXPECT_EQ(PreviewSession::formatFor(QStringLiteral("a"), QString()), Format::Pdf);
    EXPECT_EQ(PreviewSession::formatFor(QStringLiteral("a.json"), filters[0]), Format::Pages);
    EXPECT_EQ(PreviewSession::withExtension(QStringLiteral("/t/a"), Format::Csv),
              QStringLiteral("/t/a.csv"));
    EXPECT_EQ(PreviewSession::withExtension(QStringLiteral("/t/a.pdf"), Format::Csv),
              QStringLiteral("/t/a.pdf"));
}

// The requested face must resolve to itself or to the one accepted substitute, and a failure
// prints the family actually used.
TEST(ReportFonts, ArialResolvesToAMetricCompatibleFace)
{
    const QFontInfo info(fb::report::ReportFont::arial(10).toFont());
    EXPECT_TRUE(info.family() == QStringLiteral("Arial") ||
                info.family() == QStringLiteral("Liberation Sans"))
        << info.family().toStdString();
}

} // namespace

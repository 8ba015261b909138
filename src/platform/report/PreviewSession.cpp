/*
 * Holds the page model a preview shows and turns it into printed pages or files; static helpers
 * map a dialog's chosen path and filter to a format and extension. A session made from a report
 * keeps the report and lays it out again for every print. One reopened from a JSON file prints its
 * stored model. save always writes the pages on show, not a new layout.
 */
#include "platform/report/PreviewSession.h"

#include "platform/report/CsvWriter.h"
#include "platform/report/PageModelFile.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportFileError.h"
#include "platform/report/ReportForm.h"

#include <QFileInfo>

namespace fb::report {

namespace {

const QString PdfFilter = QStringLiteral("PDF files (*.pdf)");
const QString CsvFilter = QStringLiteral("CSV files (*.csv)");
const QString PagesFilter = QStringLiteral("Report pages (*.json)");

} // namespace

QString PreviewSession::saveFilters()
{
    // Qt file dialogs separate filters with ";;"; PDF comes first, so it is the default.
    return PdfFilter + QStringLiteral(";;") + CsvFilter + QStringLiteral(";;") + PagesFilter;
}

QString PreviewSession::openFilter()
{
    return PagesFilter;
}

PreviewSession::FileFormat PreviewSession::formatFor(const QString& path,
                                                     const QString& selectedFilter)
{
    // The extension decides first, ignoring case: "Report.PDF" with the CSV filter selected is
    // PDF. An unknown extension such as "x.txt" falls through to the filter, and a filter matching
    // none of the three gives PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return FileFormat::Pdf;
    if (suffix == QLatin1String("csv"))
        return FileFormat::Csv;
    if (suffix == QLatin1String("json"))
        return FileFormat::Pages;
    if (selectedFilter == CsvFilter)
        return FileFormat::Csv;
    if (selectedFilter == PagesFilter)
        return FileFormat::Pages;
    return FileFormat::Pdf;
}

QString PreviewSession::withExtension(const QString& path, FileFormat format)
{
    // Any suffix prevents adding one, even an unrelated one like "notes.txt"; "out" with Csv
    // becomes "out.csv".
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    switch (format) {
    case FileFormat::Pdf:
        return path + QStringLiteral(".pdf");
    case FileFormat::Csv:
        return path + QStringLiteral(".csv");
    case FileFormat::Pages:
        return path + QStringLiteral(".json");
    }
    return path;
}

PreviewSession::PreviewSession(ReportForm& report)
    : m_report(&report)
    , m_model(report.layout())
    , m_documentName(report.documentName())
{}

PreviewSession::PreviewSession(const QString& savedReport)
    : m_model(loadPageModel(savedReport))
    , m_documentName(QFileInfo(savedReport).completeBaseName())
{}

PageModel PreviewSession::pagesToPrint()
{
    // For a report this is a fresh layout pass (beforeLayout runs and the print time is taken
    // anew), so the printed pages can differ from the ones on show.
    return m_report ? m_report->layout() : m_model;
}

PageModel PreviewSession::print(QPagedPaintDevice& device)
{
    PageModel printed = pagesToPrint();
    if (!paintDocument(printed, device))
        throw ReportFileError(QStringLiteral("The report could not be printed."));
    return printed;
}

PageModel PreviewSession::printToPdf(const QString& path)
{
    PageModel printed = pagesToPrint();
    writePdf(printed, path);
    return printed;
}

void PreviewSession::save(const QString& path, FileFormat format) const
{
    switch (format) {
    case FileFormat::Pdf:
        // Uses the stored pages rather than a new layout, so the file matches what the preview
        // shows.
        writePdf(m_model, path);
        return;
    case FileFormat::Csv:
        writeCsv(m_model.rows, path);
        return;
    case FileFormat::Pages:
        savePageModel(m_model, path);
        return;
    }
}

void PreviewSession::load(const QString& path)
{
    m_model = loadPageModel(path);
    // Dropping the report makes later prints use the loaded pages instead of laying a report out
    // again.
    m_report = nullptr;
    m_documentName = QFileInfo(path).completeBaseName();
}

} // namespace fb::report

#pragma once

#include "platform/report/PageModel.h"

#include <QString>

class QPagedPaintDevice;

namespace fb::report {

class ReportForm;

/**
 * What the preview holds, without any window: the pages on show, the report behind them (none
 * for a report reopened from a file), printing and saving. The preview window and the capturing
 * preview of the tests both work through one.
 */
class PreviewSession
{
public:
    enum class FileFormat
    {
        Pdf,
        Csv,
        Pages, ///< the page model, to reopen in the preview
    };

    /** The file dialog's filters, in the order offered; the first is the default. */
    static QString saveFilters();
    static QString openFilter();
    /** The format a chosen file is written in: by its extension, else by the chosen filter. */
    static FileFormat formatFor(const QString& path, const QString& selectedFilter);
    /** The path with the format's extension added when it has none. */
    static QString withExtension(const QString& path, FileFormat format);

    /** Lays the report out once. */
    explicit PreviewSession(ReportForm& report);
    /** Pages from a file (see loadPageModel); ReportFileError when it is not one. */
    explicit PreviewSession(const QString& savedReport);

    const PageModel& model() const { return m_model; }
    ReportForm* report() const { return m_report; }
    QString title() const { return m_model.title; }
    /** What the pages are called where a copy is saved: the report's document name, or the
     * name of the file they were reopened from. */
    QString documentName() const { return m_documentName; }
    int pageCount() const { return m_model.pageCount(); }

    /**
     * Prints every page on the device: a report's pages are laid out again for it (so the
     * report starts from its initial state), reopened pages print as they are. Returns the pages
     * printed. ReportFileError when the device cannot be painted on.
     */
    PageModel print(QPagedPaintDevice& device);
    /** Prints every page, laid out as for a printer, into a PDF file; ReportFileError naming the
     * file and the cause when it cannot be written. */
    PageModel printToPdf(const QString& path);
    /** Saves the pages on show in the format. ReportFileError when it cannot. */
    void save(const QString& path, FileFormat format) const;
    /** Replaces the pages on show with a saved report's; the report is no longer behind them. */
    void load(const QString& path);

private:
    /** The pages a print gets: laid out anew for a report, as they are when reopened. */
    PageModel pagesToPrint();

    ReportForm* m_report = nullptr;
    PageModel m_model;
    QString m_documentName;
};

} // namespace fb::report

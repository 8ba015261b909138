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
    int pageCount() const { return m_model.pageCount(); }

    /**
     * Prints every page on the device: a report's pages are laid out again for it (so the
     * report starts from its initial state), reopened pages print as they are. Returns the pages
     * printed. ReportFileError when the device cannot be painted on.
     */
    PageModel print(QPagedPaintDevice& device);
    /** Saves the pages on show in the format. ReportFileError when it cannot. */
    void save(const QString& path, FileFormat format) const;
    /** Replaces the pages on show with a saved report's; the report is no longer behind them. */
    void load(const QString& path);

private:
    ReportForm* m_report = nullptr;
    PageModel m_model;
};

} // namespace fb::report

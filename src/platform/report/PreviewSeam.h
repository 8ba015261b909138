#pragma once

namespace fb::report {

class ReportForm;

/**
 * Showing a report preview. The application uses the preview window; a test or a headless
 * export installs another implementation and receives the report's pages instead of a window.
 */
class PreviewSeam
{
public:
    virtual ~PreviewSeam() = default;

    /** Lays the report out and shows it; returns when the preview has been closed. Errors of
     * the layout reach the caller before anything is shown. */
    virtual void showPreview(ReportForm& report) = 0;

    /** The installed implementation; the preview window unless something else was installed. */
    static PreviewSeam& current();
    /** Installs an implementation (not owned); nullptr returns to the preview window. */
    static void install(PreviewSeam* seam);
};

} // namespace fb::report

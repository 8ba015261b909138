#pragma once

namespace fb::report {

class ReportForm;

/**
 * Showing a report preview. The application installs the preview window as the fallback; a
 * test or a headless export installs another implementation and receives the report's pages
 * instead of a window.
 */
class PreviewSeam
{
public:
    virtual ~PreviewSeam() = default;

    /** Lays the report out and shows it; returns when the preview has been closed. Errors of
     * the layout reach the caller before anything is shown. */
    virtual void showPreview(ReportForm& report) = 0;

    /** The installed implementation, else the fallback; std::logic_error when there is neither
     * (a program without windows that did not say where previews go). */
    static PreviewSeam& current();
    /** Installs an implementation (not owned); nullptr returns to the fallback. */
    static void install(PreviewSeam* seam);
    /** The implementation installed, nullptr when the fallback is in use. */
    static PreviewSeam* installed();
    /** The implementation used while none is installed (not owned): the preview window. */
    static void setFallback(PreviewSeam* seam);
};

} // namespace fb::report

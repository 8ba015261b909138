/*
 * Captures reports instead of showing them: construction installs it as the preview seam and
 * destruction puts back the seam installed before it.
 */
#include "platform/report/CapturingPreview.h"

#include "platform/report/PreviewSession.h"
#include "platform/report/ReportForm.h"

namespace fb::report {

CapturingPreview::CapturingPreview()
    : m_previous(PreviewSeam::installed())
{
    PreviewSeam::install(this);
}

CapturingPreview::~CapturingPreview()
{
    PreviewSeam::install(m_previous);
}

PageModel CapturingPreview::last() const
{
    return m_captures.isEmpty() ? PageModel() : m_captures.last().model;
}

void CapturingPreview::showPreview(ReportForm& report)
{
    // The whileOpen callback acts on this same session, after its pages are captured.
    PreviewSession session(report);
    m_captures.append(Capture{report.objectName(), session.model()});
    if (whileOpen)
        whileOpen(session);
}

} // namespace fb::report

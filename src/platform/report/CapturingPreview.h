#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/PreviewSeam.h"

#include <QList>
#include <QString>

#include <functional>

namespace fb::report {

class PreviewSession;

/**
 * A preview without a window: keeps the pages of every report shown and closes at once.
 * Installed for its lifetime (the previous implementation comes back on destruction), so that
 * tests, and exports that need no screen, receive the page model a launcher shows.
 */
class CapturingPreview : public PreviewSeam
{
public:
    struct Capture
    {
        QString report; ///< the report form's name
        PageModel model;
    };

    CapturingPreview();
    ~CapturingPreview() override;
    CapturingPreview(const CapturingPreview&) = delete;
    CapturingPreview& operator=(const CapturingPreview&) = delete;

    /** Runs while the preview is open, as a user would act in the window (print, save). */
    std::function<void(PreviewSession&)> whileOpen;

    const QList<Capture>& captures() const { return m_captures; }
    /** The pages of the last report shown; an empty model when none was. */
    PageModel last() const;
    int count() const { return int(m_captures.size()); }
    void clear() { m_captures.clear(); }

    void showPreview(ReportForm& report) override;

private:
    PreviewSeam* m_previous;
    QList<Capture> m_captures;
};

} // namespace fb::report

#pragma once

#include "platform/report/PreviewSeam.h"
#include "platform/report/PreviewSession.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QLabel;
class QScrollArea;

namespace fb::report {

class PageView;

/**
 * The print preview: a tool bar (zoom, page navigation, printer setup, print, save, load and
 * Close) above the page view and a status bar with the page, the zoom and what the last print
 * or save did. It opens on the screen of its parent, frame and all, with the page filling its
 * width. Modal: exec() returns when it is closed.
 */
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* Caption = "Print Preview";

    PreviewWindow(PreviewSession session, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const PreviewSession& session() const { return m_session; }
    /** The printer Print prints on, as Printer setup left it. */
    QPrinter& printer() { return m_printer; }
    /** What the last print or save did, as the status bar says it; empty before. */
    QString statusMessage() const;
    /** 0-based page on show. */
    int currentPage() const { return m_page; }
    double zoom() const;

    /** The tool bar's action with this text (nullptr when there is none). */
    QAction* action(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class ZoomMode
    {
        Fit,
        Actual,
        Width
    };

    void placeOnScreen(int toolBarWidth);
    void setZoomMode(ZoomMode mode);
    void showStatus(const QString& message);
    void showPage(int page);
    void refresh();
    void printerSetup();
    void print();
    void saveReport();
    void loadReport();

    PreviewSession m_session;
    QPrinter m_printer{QPrinter::HighResolution};
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::Width;
    PageView* m_view;
    QScrollArea* m_scroll;
    QLabel* m_pageLabel;
    QLabel* m_zoomLabel;
    QLabel* m_messageLabel;
    QList<QAction*> m_actions;
};

/** The application's preview: the modal preview window over the main window. */
class WindowPreview : public PreviewSeam
{
public:
    void showPreview(ReportForm& report) override;
};

/** Makes the preview window the fallback of the preview seam (programs with windows). */
void installWindowPreview();

} // namespace fb::report

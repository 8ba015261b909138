#include "platform/preview/PreviewWindow.h"

#include "platform/preview/PageView.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fb::report {

namespace {

const QString SaveCaption = QStringLiteral("Save Report");
const QString LoadCaption = QStringLiteral("Load Report");

} // namespace

PreviewWindow::PreviewWindow(PreviewSession session, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_session(std::move(session))
    , m_view(new PageView)
    , m_scroll(new QScrollArea)
    , m_pageLabel(new QLabel)
    , m_zoomLabel(new QLabel)
{
    setWindowTitle(QString::fromLatin1(Caption));
    setObjectName(QStringLiteral("PrintPreview"));

    auto* toolBar = new QToolBar;
    const auto add = [this, toolBar](const QString& text, auto handler) {
        QAction* a = toolBar->addAction(text);
        connect(a, &QAction::triggered, this, [handler] { ui::runGuarded([&] { handler(); }); });
        m_actions.append(a);
        return a;
    };
    add(QStringLiteral("Zoom to fit"), [this] { setZoomMode(ZoomMode::Fit); });
    add(QStringLiteral("100%"), [this] { setZoomMode(ZoomMode::Actual); });
    add(QStringLiteral("Zoom to width"), [this] { setZoomMode(ZoomMode::Width); });
    toolBar->addSeparator();
    add(QStringLiteral("First page"), [this] {
        showPage(0);
    })->setShortcut(QKeySequence::MoveToStartOfDocument);
    add(QStringLiteral("Previous page"), [this] {
        showPage(m_page - 1);
    })->setShortcut(QKeySequence::MoveToPreviousPage);
    add(QStringLiteral("Next page"), [this] {
        showPage(m_page + 1);
    })->setShortcut(QKeySequence::MoveToNextPage);
    add(QStringLiteral("Last page"), [this] {
        showPage(m_session.pageCount() - 1);
    })->setShortcut(QKeySequence::MoveToEndOfDocument);
    toolBar->addSeparator();
    add(QStringLiteral("Printer setup"), [this] { printerSetup(); });
    add(QStringLiteral("Print"), [this] { print(); })->setShortcut(QKeySequence::Print);
    toolBar->addSeparator();
    add(SaveCaption, [this] { saveReport(); })->setShortcut(QKeySequence::Save);
    add(LoadCaption, [this] { loadReport(); })->setShortcut(QKeySequence::Open);
    toolBar->addSeparator();
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    toolBar->addWidget(close);

    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* status = new QStatusBar;
    status->addWidget(m_pageLabel);
    status->addWidget(m_zoomLabel);
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(status);

    m_printer.setDocName(m_session.title());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Wide enough for the whole tool bar, so Close is never behind the overflow arrow.
        const int width = std::max(900, toolBar->sizeHint().width());
        resize(std::min(width, available.width()), available.height() * 9 / 10);
    }
    refresh();
}

PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::action(const QString& text) const
{
    for (QAction* a : m_actions) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

double PreviewWindow::zoom() const
{
    return m_view->zoom();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    setZoomMode(m_zoomMode);
}

void PreviewWindow::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    const QSizeF paper = m_view->paperPixels();
    if (paper.isEmpty())
        return;
    // Room for the page with a little margin, and for a scroll bar where one will show.
    const QSizeF room = QSizeF(m_scroll->viewport()->size()) - QSizeF(16, 16);
    double zoom = 1;
    if (mode == ZoomMode::Fit)
        zoom = std::min(room.width() / paper.width(), room.height() / paper.height());
    else if (mode == ZoomMode::Width)
        zoom = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / paper.width();
    m_view->setZoom(std::max(zoom, 0.1));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_view->zoom() * 100)));
}

void PreviewWindow::showPage(int page)
{
    m_page = std::clamp(page, 0, std::max(m_session.pageCount() - 1, 0));
    refresh();
}

void PreviewWindow::refresh()
{
    const int count = m_session.pageCount();
    m_page = std::clamp(m_page, 0, std::max(count - 1, 0));
    m_view->setPage(count > 0 ? &m_session.model().pages[std::size_t(m_page)] : nullptr,
                    m_session.model().paperSize);
    setZoomMode(m_zoomMode);
    m_pageLabel->setText(
        QStringLiteral("Page %1 of %2").arg(count > 0 ? m_page + 1 : 0).arg(count));
    action(QStringLiteral("First page"))->setEnabled(m_page > 0);
    action(QStringLiteral("Previous page"))->setEnabled(m_page > 0);
    action(QStringLiteral("Next page"))->setEnabled(m_page < count - 1);
    action(QStringLiteral("Last page"))->setEnabled(m_page < count - 1);
}

void PreviewWindow::printerSetup()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QStringLiteral("Printer setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.exec();
}

void PreviewWindow::print()
{
    if (m_printer.outputFormat() == QPrinter::NativeFormat && !m_printer.isValid()) {
        ui::Dialogs::current().message(QStringLiteral("No printer is available."));
        return;
    }
    m_printer.setDocName(m_session.title());
    m_printer.setFullPage(true);
    m_session.print(m_printer);
}

void PreviewWindow::saveReport()
{
    QString filter;
    const QString path = ReportFileDialog::getSaveFileName(this, SaveCaption,
                                                           PreviewSession::saveFilters(), &filter);
    if (path.isEmpty())
        return;
    const PreviewSession::FileFormat format = PreviewSession::formatFor(path, filter);
    m_session.save(PreviewSession::withExtension(path, format), format);
}

void PreviewWindow::loadReport()
{
    const QString path =
        ReportFileDialog::getOpenFileName(this, LoadCaption, PreviewSession::openFilter());
    if (path.isEmpty())
        return;
    m_session.load(path);
    m_page = 0;
    refresh();
}

void WindowPreview::showPreview(ReportForm& report)
{
    PreviewSession session(report);
    PreviewWindow window(std::move(session), ui::Dialogs::parentWindow());
    window.exec();
}

void installWindowPreview()
{
    static WindowPreview window;
    PreviewSeam::setFallback(&window);
}

} // namespace fb::report

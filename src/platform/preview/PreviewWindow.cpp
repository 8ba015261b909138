/*
 * Runs the print preview dialog over a PreviewSession: tool bar actions drive zoom, page moves,
 * printing, saving and loading, and each change ends in refresh() or setZoomMode(). refresh()
 * clamps the page, hands it and the paper size to the PageView, reapplies the zoom mode and
 * updates the labels and navigation actions. Resizes of the scroll area recompute the zoom, so the
 * fit and width modes follow the window.
 */
#include "platform/preview/PreviewWindow.h"

#include "platform/preview/PageView.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/preview/ReportPrintDialog.h"
#include "platform/report/ReportFileError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fb::report {

namespace {

const QString SaveCaption = QStringLiteral("Save Report");
const QString LoadCaption = QStringLiteral("Load Report");
const QString NoPrinterMessage = QStringLiteral(
    "No printer is set up on this computer, so the report cannot be printed here. To keep it as "
    "a PDF file, choose \"Print to File (PDF)\" in the print dialog, or use Save Report.");

} // namespace

PreviewWindow::PreviewWindow(PreviewSession session, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_session(std::move(session))
    , m_view(new PageView)
    , m_scroll(new QScrollArea)
    , m_pageLabel(new QLabel)
    , m_zoomLabel(new QLabel)
    , m_messageLabel(new QLabel)
{
    setWindowTitle(QString::fromLatin1(Caption));
    setObjectName(QStringLiteral("PrintPreview"));

    auto* toolBar = new QToolBar;
    // Each handler runs inside ui::runGuarded rather than directly in the slot; each action is
    // kept in m_actions, where action() finds it by text, so refresh()'s lookups depend on these
    // texts.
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
    // Close is a plain button, outside m_actions; turning autoDefault off keeps it from becoming
    // the default button that Enter presses.
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    toolBar->addWidget(close);

    m_scroll->setWidget(m_view);
    m_scroll->installEventFilter(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* status = new QStatusBar;
    status->addWidget(m_pageLabel);
    status->addWidget(m_zoomLabel);
    status->addWidget(m_messageLabel, 1);
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(status);

    m_printer.setDocName(m_session.title());
    placeOnScreen(toolBar->sizeHint().width());
    refresh();
}

void PreviewWindow::placeOnScreen(int toolBarWidth)
{
    // The dialog goes on the screen of the window it belongs to, else the primary screen; with no
    // screen at all it keeps its default size.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window manager's frame is not known before the window is shown: the main window's
    // tells, else allow for a usual title bar.
    QMargins frame(4, 32, 4, 4);
    if (owner && owner->isVisible() && owner->frameGeometry() != owner->geometry()) {
        const QRect outer = owner->frameGeometry();
        const QRect inner = owner->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const int roomWidth = available.width() - frame.left() - frame.right();
    const int roomHeight = available.height() - frame.top() - frame.bottom();
    // Wide enough for the whole tool bar, so Close is never behind the overflow arrow.
    const int width = std::min(std::max(900, toolBarWidth), roomWidth);
    const int height = roomHeight * 19 / 20;
    resize(width, height);
    // move() places the frame's top left corner, so the title bar stays on the screen.
    move(available.left() + (roomWidth - width) / 2, available.top() + (roomHeight - height) / 2);
}

PreviewWindow::~PreviewWindow() = default;

// Searches by exact text; it returns null when no action matches.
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

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The page follows the room the scroll area gets, once the layout has given it.
    if (watched == m_scroll && event->type() == QEvent::Resize)
        setZoomMode(m_zoomMode);
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    const QSizeF paper = m_view->paperPixels();
    // Before a page model gives a paper size, paperPixels() is empty and nothing is zoomed; the
    // mode is still stored, so the next refresh uses it.
    if (paper.isEmpty())
        return;
    // Room for the page with a little margin, whichever scroll bars show now; a page as wide as
    // the room is taller than it, so leave the vertical scroll bar its place.
    const QSizeF room = QSizeF(m_scroll->maximumViewportSize()) - QSizeF(8, 8);
    double zoom = 1;
    if (mode == ZoomMode::Fit) {
        // Fit takes the smaller ratio so the whole page shows: a room of 800 by 600 against paper
        // of 794 by 1123 gives min(1.01, 0.53) = 0.53.
        zoom = std::min(room.width() / paper.width(), room.height() / paper.height());
    } else if (mode == ZoomMode::Width) {
        const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                       m_scroll->verticalScrollBar());
        zoom = (room.width() - bar) / paper.width();
    }
    // The zoom never goes below 10%, which also keeps a room smaller than the margin from giving a
    // zero or negative zoom; Actual keeps 1.
    m_view->setZoom(std::max(zoom, 0.1));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_view->zoom() * 100)));
}

void PreviewWindow::showPage(int page)
{
    // Clamps to the last page, and to 0 when the session has no pages, so the navigation actions
    // can pass any index.
    m_page = std::clamp(page, 0, std::max(m_session.pageCount() - 1, 0));
    refresh();
}

void PreviewWindow::refresh()
{
    const int count = m_session.pageCount();
    // Clamping again keeps m_page inside a page count that may have changed; with a count of 0 the
    // view gets no page and paints only white.
    m_page = std::clamp(m_page, 0, std::max(count - 1, 0));
    m_view->setPage(count > 0 ? &m_session.model().pages[std::size_t(m_page)] : nullptr,
                    m_session.model().paperSize);
    // setPage() sizes the view at the old zoom, so the mode is reapplied for the new paper size.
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
    ReportPrintDialog::exec(m_printer, this, QStringLiteral("Printer setup"));
}

void PreviewWindow::print()
{
    if (!ReportPrintDialog::exec(m_printer, this, QStringLiteral("Print")))
        return;
    // A printer without a file to print into is what Qt falls back on when there is no printer:
    // painting on it would fail and leave it unable to take another choice.
    const bool toFile = m_printer.outputFormat() == QPrinter::PdfFormat;
    // A PDF choice needs a file name and a printer choice needs a valid printer; if either is
    // missing, the no-printer message is shown instead of painting.
    if ((toFile && m_printer.outputFileName().isEmpty()) || (!toFile && !m_printer.isValid())) {
        ui::Dialogs::current().message(NoPrinterMessage);
        return;
    }
    if (toFile) {
        const QString file = m_printer.outputFileName();
        m_session.printToPdf(file);
        showStatus(QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(file)));
        return;
    }
    // setFullPage(true) puts the painter's origin at the paper's corner rather than at the
    // printable area's.
    m_printer.setDocName(m_session.title());
    m_printer.setFullPage(true);
    try {
        m_session.print(m_printer);
    } catch (const ReportFileError&) {
        throw ReportFileError(
            QStringLiteral("The report could not be printed on the printer \"%1\". Check that "
                           "it is switched on and connected, or print to a PDF file instead.")
                .arg(m_printer.printerName()));
    }
    showStatus(QStringLiteral("Sent to the printer %1").arg(m_printer.printerName()));
}

void PreviewWindow::saveReport()
{
    // filter receives the filter the user picked; formatFor() uses it together with the path, and
    // withExtension() gives the file that format's extension.
    QString filter;
    const QString proposed =
        ReportFileDialog::fileNameFor(m_session.documentName()) + QStringLiteral(".pdf");
    const QString path = ReportFileDialog::getSaveFileName(this, SaveCaption, proposed,
                                                           PreviewSession::saveFilters(), &filter);
    if (path.isEmpty())
        return;
    const PreviewSession::FileFormat format = PreviewSession::formatFor(path, filter);
    const QString file = PreviewSession::withExtension(path, format);
    m_session.save(file, format);
    showStatus(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(file)));
}

void PreviewWindow::showStatus(const QString& message)
{
    m_messageLabel->setText(message);
}

QString PreviewWindow::statusMessage() const
{
    return m_messageLabel->text();
}

void PreviewWindow::loadReport()
{
    const QString path =
        ReportFileDialog::getOpenFileName(this, LoadCaption, PreviewSession::openFilter());
    if (path.isEmpty())
        return;
    m_session.load(path);
    // A loaded report starts at its first page, and refresh() refits the zoom to its paper.
    m_page = 0;
    refresh();
}

// The session is moved into a window that lives only for the modal exec().
void WindowPreview::showPreview(ReportForm& report)
{
    PreviewSession session(report);
    PreviewWindow window(std::move(session), ui::Dialogs::parentWindow());
    window.exec();
}

void installWindowPreview()
{
    // The static object lives for the whole program, so the pointer handed to PreviewSeam stays
    // valid.
    static WindowPreview window;
    PreviewSeam::setFallback(&window);
}

} // namespace fb::report

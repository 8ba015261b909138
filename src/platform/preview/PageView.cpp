/*
 * Paints one report page at paper size times a zoom; the widget's fixed size follows the paper and
 * the zoom, and only a pointer to the page is kept, so the page must stay alive while it is set.
 */
#include "platform/preview/PageView.h"

#include "platform/report/PageModel.h"
#include "platform/report/PagePainter.h"

#include <QPainter>

namespace fb::report {

PageView::PageView(QWidget* parent)
    : QWidget(parent)
{
    // Opaque painting is allowed because paintEvent fills the whole rectangle with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(const Page* page, const QSizeF& paperMm)
{
    m_page = page;
    m_paperMm = paperMm;
    setFixedSize((paperPixels() * m_zoom).toSize());
    update();
}

void PageView::setZoom(double zoom)
{
    m_zoom = zoom;
    setFixedSize((paperPixels() * m_zoom).toSize());
    update();
}

QSizeF PageView::paperPixels() const
{
    return m_paperMm * (logicalDpiX() / 25.4);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_page)
        return;
    painter.scale(m_zoom, m_zoom);
    paintPage(painter, *m_page, logicalDpiX() / 25.4);
}

} // namespace fb::report

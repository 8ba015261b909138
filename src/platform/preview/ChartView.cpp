/*
 * Shows a report chart by laying it out in millimetres on a one-page report page and painting that
 * page at the screen's dots per millimetre; without a chart it draws the reason text centred
 * instead.
 */
#include "platform/preview/ChartView.h"

#include "platform/report/PagePainter.h"
#include "platform/report/TextMeasure.h"

#include <QPainter>

namespace fb::preview {

namespace {

/** Millimetres between the widget's edge and the chart. */
constexpr double Margin = 2;

} // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(220);
}

void ChartView::setChart(report::Chart chart)
{
    m_chart = std::move(chart);
    m_reason.clear();
    update();
}

void ChartView::clearChart(const QString& reason)
{
    m_chart.reset();
    m_reason = reason;
    update();
}

double ChartView::dotsPerMm() const
{
    // Logical dots per inch divided by 25.4 mm per inch; at 96 dpi this gives about 3.78 dots per
    // millimetre.
    return logicalDpiX() / 25.4;
}

report::Page ChartView::chartPage(std::vector<report::ChartFrame>* frames) const
{
    report::Page page;
    page.number = 1;
    if (!m_chart)
        return page;
    const double scale = dotsPerMm();
    // The box is the widget's size in millimetres less the 2 mm margin on each side: a 520 px wide
    // widget at 96 dpi is about 137.6 mm, so the box is 133.6 mm wide.
    const QRectF box(Margin, Margin, width() / scale - 2 * Margin, height() / scale - 2 * Margin);
    report::TextMeasure measure;
    std::vector<report::ChartFrame> drawn = report::drawChart(*m_chart, box, page, measure);
    if (frames)
        *frames = std::move(drawn);
    return page;
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_chart) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_reason);
        return;
    }
    report::paintPage(painter, chartPage(), dotsPerMm());
}

} // namespace fb::preview

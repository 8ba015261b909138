/*
 * Prints a chart in a band: print turns the stored pixel box into page millimetres and hands it,
 * with the chart last set, to drawChart.
 */
#include "platform/report/ChartElement.h"

#include "platform/report/PageModel.h"

namespace fb::report {

ChartElement::ChartElement(const QString& name, const QRectF& box, QObject* parent)
    : ReportElement(name, parent)
    , m_box(box)
{}

void ChartElement::print(BandPlacement& placement) const
{
    // The box's corner is offset from the band origin, while width and height only change unit,
    // e.g. 96 px becomes 25.4 mm.
    const QRectF box(placement.origin.x() + pixelsToMillimetres(m_box.left()),
                     placement.origin.y() + pixelsToMillimetres(m_box.top()),
                     pixelsToMillimetres(m_box.width()), pixelsToMillimetres(m_box.height()));
    drawChart(m_chart, box, placement.page, placement.measure, placement.band, objectName());
}

} // namespace fb::report

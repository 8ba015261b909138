/*
 * Turns a line or rectangle element into page items: a line becomes one line item, a rectangle an
 * optional fill plus four edge lines. Its box is kept in pixels relative to the band and converted
 * to millimetres when printed, offset by the band's origin; a full-width shape ignores the box's
 * left and width and spans the placement's width.
 */
#include "platform/report/Shape.h"

#include "platform/report/PageModel.h"

namespace fb::report {

Shape::Shape(const QString& name, Kind kind, const QRectF& box, double penWidth, QObject* parent)
    : ReportElement(name, parent)
    , m_kind(kind)
    , m_box(box)
    , m_penWidth(penWidth)
{}

void Shape::print(BandPlacement& placement) const
{
    const double left = m_fullWidth ? 0 : pixelsToMillimetres(m_box.left());
    const double width = m_fullWidth ? placement.width : pixelsToMillimetres(m_box.width());
    const QRectF box(placement.origin.x() + left,
                     placement.origin.y() + pixelsToMillimetres(m_box.top()), width,
                     pixelsToMillimetres(m_box.height()));
    const double pen = pixelsToMillimetres(m_penWidth);
    if (m_kind == Kind::Line) {
        // The line runs corner to corner of the box, so a box of zero height gives a horizontal
        // line and zero width a vertical one.
        placement.page.lines.push_back(LineItem{box.topLeft(), box.bottomRight(), pen, m_penColor});
        return;
    }
    // The fill item is added before the outline segments.
    if (m_brush.isValid())
        placement.page.fills.push_back(FillItem{box, m_brush});
    // Four separate segments, clockwise from the top left corner, all with the same pen and
    // colour.
    if (m_penWidth > 0) {
        for (const auto& [from, to] : {std::pair{box.topLeft(), box.topRight()},
                                       std::pair{box.topRight(), box.bottomRight()},
                                       std::pair{box.bottomRight(), box.bottomLeft()},
                                       std::pair{box.bottomLeft(), box.topLeft()}})
            placement.page.lines.push_back(LineItem{from, to, pen, m_penColor});
    }
}

} // namespace fb::report

#include "platform/report/ReportText.h"

#include "platform/report/PageModel.h"
#include "platform/report/TextMeasure.h"

namespace fb::report {

void ReportText::placeAt(double left, double top)
{
    m_anchor = left;
    m_top = top;
    m_width = 0;
    m_alignment = Qt::AlignLeft;
}

void ReportText::placeRightAt(double right, double top)
{
    m_anchor = right;
    m_top = top;
    m_width = 0;
    m_alignment = Qt::AlignRight;
}

void ReportText::placeCentredAt(double centre, double top)
{
    m_anchor = centre;
    m_top = top;
    m_width = 0;
    m_alignment = Qt::AlignHCenter;
}

void ReportText::placeIn(double left, double top, double width, Qt::Alignment alignment)
{
    m_anchor = left;
    m_top = top;
    m_width = width;
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
}

void ReportText::print(BandPlacement& placement) const
{
    TextItem item;
    item.text = text(placement.context);
    item.alignment = m_alignment;
    item.font = m_font;
    item.color = m_color;
    item.band = placement.band;
    item.element = objectName();

    const double height =
        m_height > 0 ? pixelsToMillimetres(m_height) : placement.measure.lineHeightMm(m_font);
    double left = pixelsToMillimetres(m_anchor);
    double width = pixelsToMillimetres(m_width);
    if (m_width <= 0) {
        width = placement.measure.widthMm(m_font, item.text);
        if (m_alignment & Qt::AlignRight)
            left -= width;
        else if (m_alignment & Qt::AlignHCenter)
            left -= width / 2;
    }
    item.rect = QRectF(placement.origin.x() + left,
                       placement.origin.y() + pixelsToMillimetres(m_top), width, height);
    placement.page.texts.push_back(std::move(item));
}

} // namespace fb::report

/*
 * Positions a report text inside its band and turns it into a text item on the page. The place
 * methods set anchor, top, width and alignment together; a width of zero means the box is sized to
 * the measured text and anchored by alignment. print asks the subclass for the text, fits it to a
 * given box by the overflow rule, converts the pixel geometry to millimetres and offsets it by the
 * band's origin before adding it to the page.
 */
#include "platform/report/ReportText.h"

#include "platform/report/PageModel.h"
#include "platform/report/TextMeasure.h"

#include <tuple>

namespace fb::report {

// Each of the three sized-to-text placements clears the width, so a box set earlier by placeIn is
// dropped and print measures the text instead.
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
    // Only horizontal flags are kept; print places the text vertically from its top and height
    // alone.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
}

void ReportText::setOverflow(Overflow overflow, double minimumPointSize)
{
    m_overflow = overflow;
    m_minimumPointSize = minimumPointSize;
}

std::pair<QString, ReportFont> ReportText::fitted(const QString& text, double widthMm,
                                                  TextMeasure& measure) const
{
    ReportFont font = m_font;
    // Spill never changes text or font; otherwise a text that already fits at its own size is
    // returned unchanged.
    if (m_overflow == Overflow::Spill || measure.fits(font, text, widthMm))
        return {text, font};
    if (m_overflow == Overflow::Shrink) {
        constexpr double Step = 0.5;
        // Steps down half a point while the next size is still at or above the minimum; the
        // tolerance keeps a minimum exactly one step away from being missed by rounding. Example:
        // 10 pt with minimum 8 tries 9.5, 9, 8.5 and 8, then stops.
        while (font.pointSize - Step >= m_minimumPointSize - 1e-9) {
            font.pointSize -= Step;
            if (measure.fits(font, text, widthMm))
                return {text, font};
        }
    }
    // Elide, or Shrink that never fitted: the text is cut at the last font tried, so a shrunk text
    // can be both smaller and elided.
    return {measure.elided(font, text, widthMm), font};
}

void ReportText::print(BandPlacement& placement) const
{
    TextItem item;
    item.text = text(placement.context);
    item.alignment = m_alignment;
    item.font = m_font;
    // Only a given box fits the text; a text sized to itself keeps its whole text and font
    // whatever the overflow.
    if (m_width > 0)
        std::tie(item.text, item.font) =
            fitted(item.text, pixelsToMillimetres(m_width), placement.measure);
    item.color = m_color;
    item.band = placement.band;
    item.element = objectName();

    double top = pixelsToMillimetres(m_top);
    double height = pixelsToMillimetres(m_height);
    // With no height set, the box is one line of the font actually used.
    if (m_height <= 0) {
        height = placement.measure.lineHeightMm(item.font);
        // A shrunk text keeps the middle of the line it was given.
        if (!(item.font == m_font))
            top += (placement.measure.lineHeightMm(m_font) - height) / 2;
    }
    // When sized to the text the anchor is the right edge or centre for those alignments, so the
    // measured width moves the left edge: anchor at 100 mm and a 20 mm text gives 80 to 100
    // right-aligned, 90 to 110 centred.
    double left = pixelsToMillimetres(m_anchor);
    double width = pixelsToMillimetres(m_width);
    if (m_width <= 0) {
        width = placement.measure.widthMm(item.font, item.text);
        if (m_alignment & Qt::AlignRight)
            left -= width;
        else if (m_alignment & Qt::AlignHCenter)
            left -= width / 2;
    }
    // The origin is in millimetres on the page, while the text's own coordinates are relative to
    // the band.
    item.rect = QRectF(placement.origin.x() + left, placement.origin.y() + top, width, height);
    placement.page.texts.push_back(std::move(item));
}

} // namespace fb::report

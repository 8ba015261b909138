#pragma once

#include "platform/report/ReportElement.h"
#include "platform/report/ReportFont.h"

#include <QColor>

namespace fb::report {

/**
 * A text of a band. Its box is either given (left and width, the text aligned inside it) or
 * sized to the text: anchored at its left edge, its right edge or its centre by alignment.
 */
class ReportText : public ReportElement
{
    Q_OBJECT

public:
    using ReportElement::ReportElement;

    /** Left-aligned, sized to the text, starting at left. */
    void placeAt(double left, double top);
    /** Right-aligned, sized to the text, ending at right. */
    void placeRightAt(double right, double top);
    /** Centred on centre, sized to the text. */
    void placeCentredAt(double centre, double top);
    /** A fixed box; the text aligned inside it. */
    void placeIn(double left, double top, double width, Qt::Alignment alignment);
    void setTop(double top) { m_top = top; }
    /** Height of the box; 0 (the default) is the font's line height. */
    void setHeight(double height) { m_height = height; }

    double left() const { return m_anchor; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    Qt::Alignment alignment() const { return m_alignment; }

    ReportFont font() const { return m_font; }
    void setFont(const ReportFont& font) { m_font = font; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    /** The text as printed. */
    virtual QString text(const PrintContext& context) const = 0;
    /** The value in the plain form a spreadsheet reads (the CSV cell). */
    virtual QString plainText(const PrintContext& context) const { return text(context); }

    void print(BandPlacement& placement) const override;

private:
    double m_anchor = 0; ///< left edge, right edge or centre by alignment when sized to the text
    double m_top = 0;
    double m_width = 0; ///< 0: sized to the text
    double m_height = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    ReportFont m_font;
    QColor m_color = Qt::black;
};

} // namespace fb::report

#pragma once

#include "platform/report/ReportElement.h"
#include "platform/report/ReportFont.h"

#include <QColor>

#include <utility>

namespace fb::report {

/**
 * A text of a band. Its box is either given (left and width, the text aligned inside it) or
 * sized to the text: anchored at its left edge, its right edge or its centre by alignment.
 * What a text wider than its given box does is its overflow.
 */
class ReportText : public ReportElement
{
    Q_OBJECT

public:
    enum class Overflow
    {
        Spill,  ///< printed whole, past the box (figures, which must never be cut)
        Elide,  ///< cut to the box, ending in "..."
        Shrink, ///< a smaller font down to the minimum size, then cut as Elide
    };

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

    Overflow overflow() const { return m_overflow; }
    /** For Shrink, minimumPointSize is the smallest the font gets. Only a given box clips. */
    void setOverflow(Overflow overflow, double minimumPointSize = 0);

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
    /** The text and font that fit the box (widthMm > 0) by the overflow. */
    std::pair<QString, ReportFont> fitted(const QString& text, double widthMm,
                                          TextMeasure& measure) const;

    double m_anchor = 0; ///< left edge, right edge or centre by alignment when sized to the text
    double m_top = 0;
    double m_width = 0; ///< 0: sized to the text
    double m_height = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    Overflow m_overflow = Overflow::Spill;
    double m_minimumPointSize = 0;
    ReportFont m_font;
    QColor m_color = Qt::black;
};

} // namespace fb::report

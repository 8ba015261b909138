#pragma once

#include "platform/report/ReportElement.h"

#include <QColor>
#include <QRectF>

namespace fb::report {

/** A line or a rectangle (filled, outlined or both) of a band. */
class Shape : public ReportElement
{
    Q_OBJECT

public:
    enum class Kind
    {
        Line,      ///< from the box's top left corner to its bottom right corner
        Rectangle, ///< the box, filled with the brush and outlined with the pen
    };

    /** Box in pixels from the band's corner; a pen of 0 draws no outline. */
    Shape(const QString& name, Kind kind, const QRectF& box, double penWidth = 1,
          QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    QRectF box() const { return m_box; }
    void setBox(const QRectF& box) { m_box = box; }
    double penWidth() const { return m_penWidth; }
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor& color) { m_penColor = color; }
    /** Invalid (the default) for no fill. */
    QColor brush() const { return m_brush; }
    void setBrush(const QColor& color) { m_brush = color; }
    /** Stretches the box over the band's whole width. */
    bool isFullWidth() const { return m_fullWidth; }
    void setFullWidth(bool on) { m_fullWidth = on; }

    void print(BandPlacement& placement) const override;

private:
    Kind m_kind;
    QRectF m_box;
    double m_penWidth;
    QColor m_penColor = Qt::black;
    QColor m_brush;
    bool m_fullWidth = false;
};

} // namespace fb::report

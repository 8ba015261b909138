/*
 * Paints the Reports tab's decorative picture with QPainter at any requested size: a sky gradient,
 * a sun, three paddocks and a printed report sheet. Every position and stroke width is a fraction
 * of the pixmap's width or height, so the picture keeps its proportions at any size. The paddocks
 * are painted from top to bottom so that each lower one covers the seam of the one above, and the
 * sheet is painted last, over them all.
 */
#include "reports/ReportsPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fb::reports {

namespace {

// This palette is shared by the paddocks and by the bars of the sheet's chart.
const QColor SkyTop(0x8e, 0xc1, 0xe8);
const QColor SkyLow(0xe8, 0xf1, 0xf6);
const QColor Wheat(0xd8, 0xb8, 0x5a);
const QColor Pasture(0x5d, 0x8c, 0x3e);
const QColor Fallow(0x8a, 0x6a, 0x45);

/** A paddock between two curved edges, with furrows following its lower edge. */
void drawPaddock(QPainter& p, const QSizeF& size, qreal top, qreal bottom, qreal bend,
                 const QColor& colour)
{
    QPainterPath paddock;
    // The path starts 10 pixels left of the pixmap and ends 10 pixels right of it, so the ends of
    // the curved edges fall outside the visible area.
    paddock.moveTo(-10, top);
    // The control point sits bend above the midpoint, so the edge bows upward. The bottom edge
    // uses the same bend, so the paddock keeps the same height across its width.
    paddock.quadTo(size.width() * 0.5, top - bend, size.width() + 10, top);
    paddock.lineTo(size.width() + 10, bottom);
    paddock.quadTo(size.width() * 0.5, bottom - bend, -10, bottom);
    paddock.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(paddock);

    // The furrow pen is at least 1 pixel wide, otherwise a 260th of the height; at a height of 480
    // it is about 1.85.
    p.setPen(QPen(colour.darker(118), qMax<qreal>(1, size.height() / 260)));
    p.setBrush(Qt::NoBrush);
    const int furrows = 6;
    // i runs from 1 to 5, so five furrows split the paddock into six equal bands and none of them
    // lies on an edge.
    for (int i = 1; i < furrows; ++i) {
        const qreal y = top + (bottom - top) * i / furrows;
        QPainterPath furrow;
        furrow.moveTo(-10, y);
        furrow.quadTo(size.width() * 0.5, y - bend, size.width() + 10, y);
        p.drawPath(furrow);
    }
}

/** A report page with a coloured title band, ruled rows and a small bar chart. */
void drawReportSheet(QPainter& p, const QRectF& sheet)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // The shadow is moved by 3% of the width on both axes, so it sits at an equal offset right and
    // down even on a tall sheet.
    p.drawRect(sheet.translated(sheet.width() * 0.03, sheet.width() * 0.03));
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1));
    p.drawRect(sheet);

    const qreal pad = sheet.width() * 0.08;
    const QRectF title(sheet.left() + pad, sheet.top() + pad, sheet.width() - 2 * pad,
                       sheet.height() * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(166, 202, 240));
    p.drawRect(title);
    p.setBrush(QColor(192, 220, 192));
    p.drawRect(
        QRectF(title.left(), title.bottom() + pad * 0.4, title.width(), title.height() * 0.45));

    p.setPen(QPen(QColor(0xb8, 0xb8, 0xb8), qMax<qreal>(1, sheet.height() / 180)));
    // The ruled rows start 0.35 of a title height below the green band, which ends at 0.45 of a
    // title height past its own top.
    const qreal rowsTop = title.bottom() + pad * 0.4 + title.height() * 0.8;
    for (int i = 0; i < 7; ++i) {
        const qreal y = rowsTop + i * sheet.height() * 0.05;
        p.drawLine(QPointF(title.left(), y), QPointF(title.right(), y));
    }

    const qreal chartBottom = sheet.bottom() - pad;
    // The chart starts one row step below the last ruled line and ends at the bottom padding.
    const qreal chartTop = rowsTop + 7 * sheet.height() * 0.05;
    // The title width is split into nine slots; the bars fill slots 1, 3, 5 and 7, so slots 0, 2,
    // 4, 6 and 8 stay empty as gaps and margins.
    const qreal barWidth = title.width() / 9;
    const qreal heights[] = {0.45, 0.7, 0.55, 0.9};
    const QColor bars[] = {Pasture, Wheat, Fallow, QColor(0, 128, 128)};
    for (int i = 0; i < 4; ++i) {
        // Each bar's height is a fraction of the chart's height, measured up from its bottom.
        const qreal h = (chartBottom - chartTop) * heights[i];
        p.setPen(Qt::NoPen);
        p.setBrush(bars[i]);
        p.drawRect(QRectF(title.left() + barWidth * (1 + 2 * i), chartBottom - h, barWidth, h));
    }
}

} // namespace

QPixmap reportsPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s(size);

    // The gradient reaches only 45% of the height, so below that the fill stays SkyLow, and most
    // of that area is covered by the paddocks.
    QLinearGradient sky(0, 0, 0, s.height() * 0.45);
    sky.setColorAt(0, SkyTop);
    sky.setColorAt(1, SkyLow);
    p.fillRect(QRectF(0, 0, s.width(), s.height()), sky);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe0, 0x82));
    const qreal sun = s.height() * 0.09;
    p.drawEllipse(QPointF(s.width() * 0.18, s.height() * 0.17), sun, sun);

    const qreal bend = s.height() * 0.08;
    // Each paddock starts 2% of the height above the bottom of the one before, so the later
    // paddock covers the seam.
    drawPaddock(p, s, s.height() * 0.40, s.height() * 0.58, bend, Pasture);
    drawPaddock(p, s, s.height() * 0.56, s.height() * 0.76, bend, Wheat);
    // The lowest bottom edge is pushed bend plus 10 below the pixmap. Its middle rises by only
    // half of bend, so that edge never shows.
    drawPaddock(p, s, s.height() * 0.74, s.height() + bend + 10, bend, Fallow);

    const qreal sheetHeight = s.height() * 0.72;
    // The sheet is 72% of the height tall and 72% of that wide. At 720×480 it is 345.6 by about
    // 248.8, starting at x 403.2.
    drawReportSheet(p,
                    QRectF(s.width() * 0.56, s.height() * 0.14, sheetHeight * 0.72, sheetHeight));
    return pixmap;
}

} // namespace fb::reports

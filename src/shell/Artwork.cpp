/*
 * Paints the product's pictures with QPainter at the size asked for: a splash image of a vertical
 * gradient with faint furrows and two centred text lines, and a square tile of a rounded field
 * with furrows and a bold letter. Both share the drawFurrows helper and the two file-level
 * colours.
 */
#include "shell/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fb::shell {

namespace {

const QColor Field(0x2f, 0x5d, 0x34);
const QColor Stubble(0xc9, 0xa6, 0x46);

// Draws count arcs spaced evenly up from the bottom: with height 100 and count 3 the bases lie 0,
// 25 and 50 above the bottom. Each arc bows up by 0.55 of the height and starts and ends 10 pixels
// outside the area, so the round caps fall off its sides.
void drawFurrows(QPainter& p, const QRectF& area, int count, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const qreal base = area.bottom() - i * area.height() / (count + 1);
        QPainterPath path;
        path.moveTo(area.left() - 10, base);
        path.quadTo(area.center().x(), base - area.height() * 0.55, area.right() + 10, base);
        p.drawPath(path);
    }
}

} // namespace

QPixmap splashPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs top to bottom over the full height and covers the whole pixmap, so no
    // earlier fill is needed.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, Field);
    sky.setColorAt(1, Stubble);
    p.fillRect(pixmap.rect(), sky);
    drawFurrows(p, QRectF(0, size.height() * 0.45, size.width(), size.height() * 0.55), 5,
                QColor(255, 255, 255, 40), 3);

    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(36);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The text rows sit at fixed heights (60 and 110), whatever size is asked for.
    p.drawText(QRect(0, 60, size.width(), 50), Qt::AlignCenter, QStringLiteral("Furrowbook"));
    QFont line(QStringLiteral("Verdana"));
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(QColor(0xf3, 0xec, 0xd2));
    p.drawText(QRect(0, 110, size.width(), 24), Qt::AlignCenter,
               QStringLiteral("Crop records and gross margins"));
    return pixmap;
}

QPixmap productPicture(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(side * 0.04, side * 0.04, side * 0.92, side * 0.92);
    p.setPen(Qt::NoPen);
    p.setBrush(Field);
    p.drawRoundedRect(box, side * 0.18, side * 0.18);
    // The pen width never falls below 1.5: side 160 gives 8, side 20 gives 1.5.
    drawFurrows(p, box.adjusted(side * 0.1, side * 0.3, -side * 0.1, -side * 0.12), 3, Stubble,
                qMax<qreal>(1.5, side * 0.05));
    QFont letter(QStringLiteral("Verdana"));
    // Integer arithmetic with a floor of 8: side 160 gives 64 pixels, and side 16 gives 6, raised
    // to 8.
    letter.setPixelSize(qMax(8, side * 2 / 5));
    letter.setBold(true);
    p.setFont(letter);
    p.setPen(Qt::white);
    p.drawText(box.adjusted(0, -side * 0.2, 0, 0), Qt::AlignCenter, QStringLiteral("F"));
    return pixmap;
}

} // namespace fb::shell

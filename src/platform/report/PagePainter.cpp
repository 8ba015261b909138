/*
 * Turns a laid-out page model into painted output, scaling its millimetre coordinates by
 * dotsPerMm. paintPage draws one page: fills first, then lines, polylines and finally texts, so
 * text sits on top of band backgrounds. paintDocument sets the device's page layout from the model
 * and paints each page on its own sheet. writePdf and pdfDocument send that same painting through
 * a QPdfWriter, into a file that is replaced only on commit or into an in-memory buffer.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/PageModel.h"
#include "platform/report/ReportFileError.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSaveFile>

namespace fb::report {

namespace {

// Every coordinate is multiplied by the same factor; at 300 dpi dotsPerMm is about 11.81, so a
// rectangle 10 mm wide becomes about 118 device units wide.
QRectF scaled(const QRectF& mm, double dotsPerMm)
{
    return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm,
                  mm.height() * dotsPerMm);
}

QPageLayout pageLayoutOf(const PageModel& model)
{
    const QSizeF paper = model.paperSize;
    const bool landscape = paper.width() > paper.height();
    // The model's paper size is already oriented (landscape has width greater than height), but
    // QPageSize takes the portrait dimensions, so a 297x210 model becomes a 210x297 page with
    // Landscape orientation.
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter);
    // Zero margins put the painter origin at the paper's top-left corner, where the model's
    // coordinates, which already include the report margins, expect it.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    // Saving and restoring the painter keeps the hints, pens and font set here from reaching the
    // caller's later painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const FillItem& fill : page.fills)
        painter.fillRect(scaled(fill.rect, dotsPerMm), fill.color);
    for (const LineItem& line : page.lines) {
        QPen pen(line.color);
        pen.setWidthF(line.width * dotsPerMm);
        // Flat caps end a ruled line exactly at its endpoints instead of extending it by half the
        // pen width.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.from.x() * dotsPerMm, line.from.y() * dotsPerMm),
                         QPointF(line.to.x() * dotsPerMm, line.to.y() * dotsPerMm));
    }
    for (const PolylineItem& polyline : page.polylines) {
        QPen pen(polyline.color);
        pen.setWidthF(polyline.width * dotsPerMm);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        QPolygonF points;
        points.reserve(qsizetype(polyline.points.size()));
        for (const QPointF& p : polyline.points)
            points << QPointF(p.x() * dotsPerMm, p.y() * dotsPerMm);
        painter.drawPolyline(points);
    }
    // Rows repeat a handful of fonts and colours; switching only on a change keeps long reports
    // quick to paint.
    const ReportFont* font = nullptr;
    // These pointers into page.texts stay valid because the vector is not changed while the loop
    // runs.
    const QColor* color = nullptr;
    for (const TextItem& text : page.texts) {
        // ReportFont only has operator== (defaulted), so the test is a negated equality.
        if (!font || !(*font == text.font)) {
            font = &text.font;
            painter.setFont(font->toFont());
        }
        if (!color || *color != text.color) {
            color = &text.color;
            painter.setPen(*color);
        }
        // AlignTop is added to the item's own alignment; TextSingleLine keeps the text on one line
        // and TextDontClip lets it run past its rectangle rather than being cut off.
        painter.drawText(scaled(text.rect, dotsPerMm),
                         int(text.alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                         text.text);
    }
    painter.restore();
}

bool paintDocument(const PageModel& model, QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayoutOf(model));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Logical dpi divided by 25.4 mm per inch; a 1200 dpi device gives about 47.24 units per
    // millimetre.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        // The device starts on a sheet, so newPage is called only between pages; an empty model
        // still begins and ends the painter without painting anything.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, model.pages[i], dotsPerMm);
    }
    // end() reports whether the device finished writing, so a late failure still returns false.
    return painter.end();
}

namespace {

bool writePdfTo(const PageModel& model, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setTitle(model.title);
    return paintDocument(model, writer);
}

} // namespace

void writePdf(const PageModel& model, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportFileError(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    if (!writePdfTo(model, file))
        throw ReportFileError(QStringLiteral("Could not write %1").arg(path));
    if (!file.commit())
        throw ReportFileError(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}

QByteArray pdfDocument(const PageModel& model)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Painting goes into bytes through the buffer; the writer is destroyed inside writePdfTo, so
    // its output is complete by the time it returns.
    buffer.open(QIODevice::WriteOnly);
    if (!writePdfTo(model, buffer))
        throw ReportFileError(QStringLiteral("The report could not be written as PDF."));
    buffer.close();
    return bytes;
}

} // namespace fb::report

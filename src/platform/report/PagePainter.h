#pragma once

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace fb::report {

struct Page;
struct PageModel;

/**
 * Paints a page of the model with painter coordinates in device units whose origin is the
 * paper's top left corner; dotsPerMm converts millimetres to them. Fonts are given in points,
 * so dotsPerMm must match the device's logical resolution (extra scaling, such as a preview's
 * zoom, goes into the painter's transform).
 */
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

/**
 * Paints every page of the model on a paged device (a printer in full-page mode, a PDF writer),
 * one sheet per page, after setting the device's paper and zero margins. False when the device
 * could not be painted on.
 */
bool paintDocument(const PageModel& model, QPagedPaintDevice& device);

/** Writes the model to a PDF file titled with the report title; ReportFileError when it cannot. */
void writePdf(const PageModel& model, const QString& path);
/** The PDF document writePdf writes, in memory; ReportFileError when it cannot be painted. */
QByteArray pdfDocument(const PageModel& model);

} // namespace fb::report

#pragma once

#include "platform/report/BandKind.h"
#include "platform/report/ReportFont.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace fb::report {

/** Band and element geometry is given in screen pixels at 96 dots per inch. */
inline double pixelsToMillimetres(double pixels)
{
    return pixels * 25.4 / 96.0;
}
inline double millimetresToPixels(double millimetres)
{
    return millimetres * 96.0 / 25.4;
}

// Everything below is in millimetres from the top left corner of the paper.

struct TextItem
{
    QString text;
    QRectF rect; ///< the box the text is aligned in
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportFont font;
    QColor color = Qt::black;
    QString band;    ///< name of the band that printed it
    QString element; ///< name of the label or field, when it has one

    bool operator==(const TextItem&) const = default;
};

struct LineItem
{
    QPointF from;
    QPointF to;
    double width = 0; ///< pen width
    QColor color = Qt::black;

    bool operator==(const LineItem&) const = default;
};

/** Joined line segments through the points, in order (a chart's line). */
struct PolylineItem
{
    std::vector<QPointF> points;
    double width = 0; ///< pen width
    QColor color = Qt::black;

    bool operator==(const PolylineItem&) const = default;
};

struct FillItem
{
    QRectF rect;
    QColor color;

    bool operator==(const FillItem&) const = default;
};

/** Where a band was printed, for anyone who wants to know what a page holds. */
struct PlacedBand
{
    QString name;
    BandKind kind = BandKind::Detail;
    QRectF rect;

    bool operator==(const PlacedBand&) const = default;
};

/** One page: painted fills first, then lines, then polylines, then texts. */
struct Page
{
    int number = 0; ///< 1-based
    std::vector<PlacedBand> bands;
    std::vector<FillItem> fills;
    std::vector<LineItem> lines;
    std::vector<PolylineItem> polylines;
    std::vector<TextItem> texts;

    QStringList textStrings() const;
    QStringList bandNames() const;
    /** Texts printed by one band, in printing order. */
    QStringList textsOfBand(const QString& band) const;

    bool operator==(const Page&) const = default;
};

/** The report's rows as a table: the column captions and, per printed row band, its cells. */
struct ReportRows
{
    QStringList captions;
    /** Cells in plain form: numbers with a point and no grouping or sign of currency, dates
     * yyyy-mm-dd, text as it stands. */
    QList<QStringList> rows;

    bool operator==(const ReportRows&) const = default;
};

/** The laid-out report that the preview, the printer and the PDF writer all paint. */
struct PageModel
{
    QString title;
    QSizeF paperSize; ///< as oriented: width and height of the page
    QMarginsF margins;
    std::vector<Page> pages;
    ReportRows rows;

    int pageCount() const { return int(pages.size()); }

    bool operator==(const PageModel&) const = default;
};

} // namespace fb::report

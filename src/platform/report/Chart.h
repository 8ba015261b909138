#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace fb::report {

struct Page;
class TextMeasure;

/** One set of figures of a chart: a row of bars of one colour, or one line. */
struct ChartSeries
{
    QString name;
    QColor color;
    /** Pen width of a line, millimetres. */
    double lineWidth = 0.5;
    /** Bars: one per group, none leaving the bar out. Lines: the y of each point. */
    std::vector<std::optional<double>> values;
    /** Bars: the text printed at the end of each bar (the figure as the report shows it). */
    QStringList valueTexts;
};

/** A series without figures yet. */
ChartSeries chartSeries(const QString& name, const QColor& color, double lineWidth = 0.5);

/** A mark across the plot at x, with its text at the top (a line chart with a numeric x). */
struct ChartMarker
{
    double x = 0;
    QString text;
};

/**
 * What a chart shows, as numbers for drawing only (figures are formatted by whoever owns them).
 * The value scale always holds 0, and a line across the plot marks it.
 */
struct Chart
{
    enum class Kind
    {
        Bars,  ///< grouped bars, one group per category, one bar per series
        Lines, ///< one line per series through its points
    };

    Kind kind = Kind::Bars;
    /** Bars: the label under each group ("\n" breaks it in two lines). Lines: under each x. */
    QStringList categories;
    /** Lines: the x of every point; empty for categories evenly spaced. */
    std::vector<double> xs;
    QString xTitle;
    QString yTitle;
    /** The text of a value tick; a whole number with thousands grouping unless set. */
    std::function<QString(double)> yTickText;
    std::vector<ChartSeries> series;
    std::vector<ChartMarker> markers;
    /** Bars: the most groups on one row; more start further rows on the same scale. 0: one row. */
    int groupsPerRow = 0;
};

/** Where a chart drew one row of its plot, to map figures onto the page. */
struct ChartFrame
{
    QRectF plot; ///< millimetres on the page
    double xFrom = 0;
    double xTo = 1;
    double yFrom = 0;
    double yTo = 1;

    /** The point on the page of a figure; bars have group i's centre at x = i + 0.5. */
    QPointF at(double x, double y) const;
};

/** The number of rows a bar chart of so many groups takes. */
int chartRows(const Chart& chart);

/**
 * Puts the chart's items on the page, filling box (millimetres): the value axis with its ticks
 * and title, the bars or lines, the category labels, the markers and a legend under the plot.
 * Returns the frame of each row (one for a line chart).
 */
std::vector<ChartFrame> drawChart(const Chart& chart, const QRectF& box, Page& page,
                                  TextMeasure& measure, const QString& band = {},
                                  const QString& element = {});

} // namespace fb::report

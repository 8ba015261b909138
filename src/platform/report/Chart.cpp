/*
 * Lays out a bar or line chart in millimetres as fills, lines, polylines and texts on a page.
 * drawChart computes one value scale for all series, measures the tick texts to size the value
 * axis, then splits the box into a title line, one or more rows of plots, an optional x title and
 * a legend. Each row gets a ChartFrame whose at() maps data coordinates to page points, and the
 * helpers draw axes, categories, bars or lines and markers through Writer, which tags every text
 * with the band and element names. The frames are returned so callers know where each plot sits.
 */
#include "platform/report/Chart.h"

#include "platform/report/PageModel.h"
#include "platform/report/TextMeasure.h"
#include "platform/rtl/DisplayFormat.h"

#include <algorithm>
#include <cmath>

namespace fb::report {

namespace {

// Font sizes are in points, while every position and length in this file is in millimetres.
const ReportFont TickFont = ReportFont::arial(6.5);
const ReportFont TitleFont = ReportFont::arial(7, true);
const ReportFont CategoryFont = ReportFont::arial(7);
const ReportFont LegendFont = ReportFont::arial(7);
const ReportFont MarkerFont = ReportFont::arial(6.5);
// Bar figures start at 6 points, and drawBarValue shrinks them by half points down to 4.5 until
// they fit.
constexpr double ValuePointSize = 6;
constexpr double SmallestValuePointSize = 4.5;

const QColor AxisColour(64, 64, 64);
const QColor GridColour(222, 222, 222);
const QColor MarkerColour(96, 96, 96);

constexpr double Gap = 1;            ///< millimetres between a text and what it labels
constexpr double TickLength = 1;     ///< a value tick's mark left of the axis
constexpr double LegendSwatch = 2.5; ///< a legend's colour square or line
constexpr double LegendSpacing = 4;  ///< between two legend entries
constexpr double BarShare = 0.8;     ///< of a group's slot that its bars fill
// niceStep divides the range by this many, though rounding the step can give a few more or fewer
// intervals.
constexpr int TickCount = 5;

// A value range with ticks every step; valueScale keeps from and to on whole steps.
struct Scale
{
    double from = 0;
    double to = 1;
    double step = 1;
};

// Rounds a fifth of the range up to 1, 2, 2.5, 5 or 10 times a power of ten: a range of 37 gives
// raw 7.4, magnitude 1 and fraction 7.4, so a step of 10. The range must be positive and finite,
// which valueScale ensures.
double niceStep(double range)
{
    const double raw = range / TickCount;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    const double nice = fraction <= 1     ? 1
                        : fraction <= 2   ? 2
                        : fraction <= 2.5 ? 2.5
                        : fraction <= 5   ? 5
                                          : 10;
    return nice * magnitude;
}

/** A scale holding 0 and every finite value, with round ticks. */
Scale valueScale(const Chart& chart)
{
    // Starting both ends at 0 keeps zero on the scale, so bars always have a base; values that are
    // all positive give low 0.
    double low = 0;
    double high = 0;
    for (const ChartSeries& series : chart.series) {
        for (const std::optional<double>& v : series.values) {
            if (v && std::isfinite(*v)) {
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
        }
    }
    // A chart without finite values, all-zero values or a non-finite span get a span of one, so
    // niceStep never takes the logarithm of zero; 0 to 1 then goes in steps of 0.2.
    if (high - low <= 0 || !std::isfinite(high - low))
        high = low + 1;
    Scale scale;
    scale.step = niceStep(high - low);
    // Both ends widen outward to whole steps: low -12 and high 37 give step 10, from -20 and to
    // 40.
    scale.from = std::floor(low / scale.step) * scale.step;
    scale.to = std::ceil(high / scale.step) * scale.step;
    if (scale.to <= scale.from)
        scale.to = scale.from + scale.step;
    return scale;
}

// One tick per step from the scale's start to its end, both ends included.
std::vector<double> ticksOf(const Scale& scale)
{
    std::vector<double> ticks;
    // Rounding absorbs floating error in the division, so -20 to 40 by 10 gives 6 intervals and 7
    // ticks.
    const int count = int(std::lround((scale.to - scale.from) / scale.step));
    for (int i = 0; i <= count; ++i) {
        const double tick = scale.from + i * scale.step;
        // -0 would print with its sign.
        ticks.push_back(std::abs(tick) < scale.step / 1e6 ? 0.0 : tick);
    }
    return ticks;
}

QString defaultTickText(double value)
{
    return formatFloat(u"#,##0", value);
}

/** Puts texts on the page, all of one band and element. */
struct Writer
{
    Page& page;
    TextMeasure& measure;
    QString band;
    QString element;

    /** A one-line text: x is its left edge, centre or right edge by alignment, y its top. */
    void text(const QString& text, const ReportFont& font, double x, double y,
              Qt::Alignment alignment, const QColor& color = Qt::black)
    {
        // Empty texts add nothing, so optional titles can be passed on without a check.
        if (text.isEmpty())
            return;
        // The item's box is exactly the measured width, so the alignment is turned into a left
        // edge here: centred text at x 50 that is 10 wide starts at 45.
        const double width = measure.widthMm(font, text);
        double left = x;
        if (alignment & Qt::AlignHCenter)
            left = x - width / 2;
        else if (alignment & Qt::AlignRight)
            left = x - width;
        page.texts.push_back(TextItem{text, QRectF(left, y, width, measure.lineHeightMm(font)),
                                      alignment, font, color, band, element});
    }
    void line(QPointF from, QPointF to, double width, const QColor& color)
    {
        page.lines.push_back(LineItem{from, to, width, color});
    }
};

/** The legend, centred on one line at top. */
void drawLegend(const Chart& chart, Writer& out, double centre, double top)
{
    const double lineHeight = out.measure.lineHeightMm(LegendFont);
    // The total sums swatch, gap, name and spacing for each series, less the spacing after the
    // last, so the row centres exactly: two names 3 mm wide give 10.5 twice minus 4, which is 17
    // mm.
    double total = 0;
    for (const ChartSeries& series : chart.series)
        total += LegendSwatch + Gap + out.measure.widthMm(LegendFont, series.name) + LegendSpacing;
    total -= LegendSpacing;
    double x = centre - total / 2;
    for (const ChartSeries& series : chart.series) {
        const double middle = top + lineHeight / 2;
        // Bars show a filled square in the series colour, lines a short stroke in the series' own
        // width.
        if (chart.kind == Chart::Kind::Bars) {
            out.page.fills.push_back(FillItem{
                QRectF(x, middle - LegendSwatch / 2, LegendSwatch, LegendSwatch), series.color});
        } else {
            out.line(QPointF(x, middle), QPointF(x + LegendSwatch, middle), series.lineWidth,
                     series.color);
        }
        x += LegendSwatch + Gap;
        out.text(series.name, LegendFont, x, top, Qt::AlignLeft);
        x += out.measure.widthMm(LegendFont, series.name) + LegendSpacing;
    }
}

/** The value axis of one row: ticks, their texts and, for lines, the grid. */
void drawValueAxis(const Chart& chart, const ChartFrame& frame, const std::vector<double>& ticks,
                   Writer& out)
{
    // The chart's own tick formatter wins over the default; drawChart makes the same choice when
    // it sizes the axis, so the two must stay alike.
    const auto tickText = chart.yTickText ? chart.yTickText : defaultTickText;
    const double halfLine = out.measure.lineHeightMm(TickFont) / 2;
    const QRectF& plot = frame.plot;
    for (double tick : ticks) {
        // Only the y of the mapping is used here, so any x in range serves.
        const double y = frame.at(frame.xFrom, tick).y();
        // Line charts get a light grid at each tick except zero, which gets the heavier zero line
        // drawn below.
        if (chart.kind == Chart::Kind::Lines && tick != 0.0)
            out.line(QPointF(plot.left(), y), QPointF(plot.right(), y), 0.15, GridColour);
        out.line(QPointF(plot.left() - TickLength, y), QPointF(plot.left(), y), 0.2, AxisColour);
        // Tick texts end half a gap left of the tick mark and are raised half a line so their
        // middle sits on the tick.
        out.text(tickText(tick), TickFont, plot.left() - TickLength - Gap / 2, y - halfLine,
                 Qt::AlignRight);
    }
    out.line(plot.topLeft(), plot.bottomLeft(), 0.2, AxisColour);
    // The line at zero: where bars start and margins turn to losses.
    const double zero = frame.at(frame.xFrom, 0).y();
    out.line(QPointF(plot.left(), zero), QPointF(plot.right(), zero), 0.3, AxisColour);
}

/** A category's label under its slot, cut to the slot's width, in one or two lines. */
void drawCategory(const QString& label, double centre, double width, double top, Writer& out)
{
    const double lineHeight = out.measure.lineHeightMm(CategoryFont);
    const QStringList lines = label.split(u'\n');
    // At most two lines of a label show, matching the strip height categoryLines reserves; further
    // lines are dropped.
    for (int i = 0; i < std::min<int>(2, int(lines.size())); ++i) {
        // Half a gap less than the slot width keeps neighbouring labels apart.
        out.text(out.measure.elided(CategoryFont, lines[i], width - Gap / 2), CategoryFont, centre,
                 top + i * lineHeight, Qt::AlignHCenter);
    }
}

// The tallest label sets the category strip for every row: 1 line when no label breaks, 2 when any
// holds a newline.
int categoryLines(const Chart& chart)
{
    int most = 1;
    for (const QString& label : chart.categories)
        most = std::max(most, std::min<int>(2, int(label.count(u'\n')) + 1));
    return most;
}

/** The figure's text over (or, for a loss, under) its bar, as small as it must be to fit. */
void drawBarValue(const QString& text, const QRectF& bar, bool below, double slack, Writer& out)
{
    // Shrinks by half points from 6 to 4.5 while the text is wider than the bar plus the slot
    // margin beside it; at 4.5 it is drawn even if it still overflows.
    ReportFont font = ReportFont::arial(ValuePointSize);
    while (font.pointSize > SmallestValuePointSize &&
           out.measure.widthMm(font, text) > bar.width() + slack)
        font.pointSize -= 0.5;
    const double height = out.measure.lineHeightMm(font);
    // 0.3 mm clears the end of the bar: above its top for a gain, below its bottom for a loss.
    const double top = below ? bar.bottom() + 0.3 : bar.top() - height - 0.3;
    out.text(text, font, bar.center().x(), top, Qt::AlignHCenter);
}

} // namespace

ChartSeries chartSeries(const QString& name, const QColor& color, double lineWidth)
{
    ChartSeries series;
    series.name = name;
    series.color = color;
    series.lineWidth = lineWidth;
    return series;
}

// Maps data to page millimetres with y growing upward, measured from the plot's bottom. An empty x
// span puts every point in the middle and an empty y span on the bottom; with xFrom 0, xTo 4 and a
// plot 100 wide at left 20, x 1 lands at 45.
QPointF ChartFrame::at(double x, double y) const
{
    const double fx = xTo == xFrom ? 0.5 : (x - xFrom) / (xTo - xFrom);
    const double fy = yTo == yFrom ? 0 : (y - yFrom) / (yTo - yFrom);
    return QPointF(plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height());
}

// Only bar charts wrap: 7 categories with groupsPerRow 3 give 3 rows by the rounded-up division,
// while lines, an unset groupsPerRow or no categories stay on one row.
int chartRows(const Chart& chart)
{
    const int groups = int(chart.categories.size());
    if (chart.kind != Chart::Kind::Bars || chart.groupsPerRow <= 0 || groups == 0)
        return 1;
    return (groups + chart.groupsPerRow - 1) / chart.groupsPerRow;
}

std::vector<ChartFrame> drawChart(const Chart& chart, const QRectF& box, Page& page,
                                  TextMeasure& measure, const QString& band, const QString& element)
{
    Writer out{page, measure, band, element};
    const Scale scale = valueScale(chart);
    const std::vector<double> ticks = ticksOf(scale);
    const auto tickText = chart.yTickText ? chart.yTickText : defaultTickText;

    // The axis takes the widest tick text plus the tick mark and a gap, so the plots start right
    // of their labels.
    double axisWidth = 0;
    for (double tick : ticks)
        axisWidth = std::max(axisWidth, measure.widthMm(TickFont, tickText(tick)));
    axisWidth += TickLength + Gap;

    const double titleHeight = measure.lineHeightMm(TitleFont);
    const double categoryHeight = categoryLines(chart) * measure.lineHeightMm(CategoryFont);
    const double legendHeight = measure.lineHeightMm(LegendFont);
    const double xTitleHeight = chart.xTitle.isEmpty() ? 0 : measure.lineHeightMm(CategoryFont);
    // Room for the figures printed beyond the ends of the bars, or for half the top tick's text,
    // so that it stays clear of the value axis's title.
    const double valueRoom = chart.kind == Chart::Kind::Bars
                                 ? measure.lineHeightMm(ReportFont::arial(ValuePointSize))
                                 : measure.lineHeightMm(TickFont) / 2 + Gap / 2;
    const double edge = chart.kind == Chart::Kind::Lines ? 4 : 1;

    out.text(chart.yTitle, TitleFont, box.left(), box.top(), Qt::AlignLeft);
    const int rows = chartRows(chart);
    // Rows share equally what lies between the title line and the legend and x title; each row
    // gets at least 1 mm, so even a tiny box yields frames.
    const double rowsTop = box.top() + titleHeight + Gap;
    const double rowsBottom =
        box.bottom() - legendHeight - Gap - (xTitleHeight > 0 ? xTitleHeight + Gap : 0);
    const double rowHeight = std::max(1.0, (rowsBottom - rowsTop) / rows);

    const int groups = int(chart.categories.size());
    // Every bar row holds groupsPerRow slots even when the last row is short, so slot widths match
    // across rows; line charts put all categories in one row.
    const int perRow = chart.kind == Chart::Kind::Bars && chart.groupsPerRow > 0
                           ? chart.groupsPerRow
                           : std::max(1, groups);
    std::vector<ChartFrame> frames;
    for (int row = 0; row < rows; ++row) {
        const double top = rowsTop + row * rowHeight;
        ChartFrame frame;
        // The plot is inset by valueRoom above and below and leaves the category strip and a gap
        // under it; its width and height never drop below 1 mm.
        frame.plot = QRectF(box.left() + axisWidth, top + valueRoom,
                            std::max(1.0, box.width() - axisWidth - edge),
                            std::max(1.0, rowHeight - valueRoom * 2 - categoryHeight - Gap));
        frame.yFrom = scale.from;
        frame.yTo = scale.to;
        if (chart.kind == Chart::Kind::Bars) {
            // Bar x runs over slot indices, from 0 to the slot count of a row.
            frame.xFrom = 0;
            frame.xTo = perRow;
        } else if (chart.xs.empty()) {
            // Without xs, category i sits at x i, and the half-unit pads keep the first and last
            // points off the plot's edges.
            frame.xFrom = -0.5;
            frame.xTo = std::max(1, groups) - 0.5;
        } else {
            // With xs the x range is their span; when all are equal it widens by one.
            const auto [low, high] = std::minmax_element(chart.xs.begin(), chart.xs.end());
            frame.xFrom = *low;
            frame.xTo = *high > *low ? *high : *low + 1;
        }
        drawValueAxis(chart, frame, ticks, out);
        const double labelsTop = frame.plot.bottom() + valueRoom + Gap / 2;

        if (chart.kind == Chart::Kind::Bars) {
            // Each slot spends BarShare on bars split among the series and the rest as margins on
            // both sides: a 20 mm slot with 2 series gives 8 mm bars and 2 mm margins.
            const double slot = frame.plot.width() / perRow;
            const int seriesCount = std::max(1, int(chart.series.size()));
            const double barWidth = slot * BarShare / seriesCount;
            const double zero = frame.at(0, 0).y();
            // Row r draws the groups from r times perRow up to the next row's first, stopping at
            // the last category.
            for (int g = row * perRow; g < std::min(groups, (row + 1) * perRow); ++g) {
                const int slotIndex = g - row * perRow;
                const double slotLeft = frame.plot.left() + slotIndex * slot;
                for (int s = 0; s < int(chart.series.size()); ++s) {
                    const ChartSeries& series = chart.series[std::size_t(s)];
                    // A missing or non-finite value leaves a gap in its group, while the other
                    // bars keep their places by series index.
                    if (g >= int(series.values.size()) || !series.values[std::size_t(g)] ||
                        !std::isfinite(*series.values[std::size_t(g)]))
                        continue;
                    const double end = frame.at(0, *series.values[std::size_t(g)]).y();
                    // A bar spans from the zero line to its value on whichever side that lies, so
                    // losses hang below zero.
                    const QRectF bar(slotLeft + slot * (1 - BarShare) / 2 + s * barWidth,
                                     std::min(zero, end), barWidth, std::abs(end - zero));
                    page.fills.push_back(FillItem{bar, series.color});
                    // Figures print only for groups that have a value text; an end below the zero
                    // line on the page means a negative value, so its text goes under the bar.
                    if (g < series.valueTexts.size())
                        drawBarValue(series.valueTexts[g], bar, end > zero,
                                     slot * (1 - BarShare) / 2, out);
                }
                drawCategory(chart.categories[g], slotLeft + slot / 2, slot, labelsTop, out);
            }
        } else {
            for (int i = 0; i < groups; ++i) {
                // Categories without their own xs entry fall at the right end of the range.
                const double x = chart.xs.empty()           ? double(i)
                                 : i < int(chart.xs.size()) ? chart.xs[std::size_t(i)]
                                                            : frame.xTo;
                const double centre = frame.at(x, 0).x();
                out.line(QPointF(centre, frame.plot.bottom()),
                         QPointF(centre, frame.plot.bottom() + TickLength), 0.2, AxisColour);
                drawCategory(chart.categories[i], centre, frame.plot.width() / std::max(1, groups),
                             labelsTop, out);
            }
            for (const ChartSeries& series : chart.series) {
                PolylineItem polyline{{}, series.lineWidth, series.color};
                for (std::size_t i = 0; i < series.values.size(); ++i) {
                    // Skipped values leave no break: the polyline joins the points on either side
                    // of them.
                    if (!series.values[i] || !std::isfinite(*series.values[i]))
                        continue;
                    const double x = chart.xs.empty()      ? double(i)
                                     : i < chart.xs.size() ? chart.xs[i]
                                                           : frame.xTo;
                    polyline.points.push_back(frame.at(x, *series.values[i]));
                }
                // A point of its own (one season) shows as its mark alone.
                const double mark = series.lineWidth * 2.2;
                for (const QPointF& p : polyline.points) {
                    page.fills.push_back(FillItem{
                        QRectF(p.x() - mark / 2, p.y() - mark / 2, mark, mark), series.color});
                }
                page.polylines.push_back(std::move(polyline));
            }
            for (const ChartMarker& marker : chart.markers) {
                if (!std::isfinite(marker.x) || marker.x < frame.xFrom || marker.x > frame.xTo) {
                    // Beyond the plot: said in its corner instead.
                    out.text(marker.text, MarkerFont, frame.plot.right(), frame.plot.top(),
                             Qt::AlignRight, MarkerColour);
                    continue;
                }
                const double x = frame.at(marker.x, 0).x();
                out.line(QPointF(x, frame.plot.top()), QPointF(x, frame.plot.bottom()), 0.25,
                         MarkerColour);
                // Marker labels sit on the side facing the middle of the plot, so they stay inside
                // it.
                const bool leftHalf = x < frame.plot.center().x();
                out.text(marker.text, MarkerFont, leftHalf ? x + Gap : x - Gap,
                         frame.plot.top() + 0.3, leftHalf ? Qt::AlignLeft : Qt::AlignRight,
                         MarkerColour);
            }
        }
        frames.push_back(frame);
    }

    // The x title goes under the last row, centred below its plot.
    const double bottomTop = rowsTop + rows * rowHeight;
    if (!chart.xTitle.isEmpty()) {
        const ChartFrame& last = frames.back();
        out.text(chart.xTitle, CategoryFont, last.plot.center().x(), bottomTop, Qt::AlignHCenter);
    }
    // rows is at least 1, so frames always has a last entry, and the legend centres under that
    // last plot at the bottom of the box.
    drawLegend(chart, out, frames.back().plot.center().x(), box.bottom() - legendHeight);
    return frames;
}

} // namespace fb::report

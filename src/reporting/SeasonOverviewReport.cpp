/*
 * Lays out the season overview: one row per crop of a farm's season, then a bold total row, under
 * a bar chart of per-hectare revenue, expenses and gross margin. Each row shows area, revenue,
 * expenses and gross margin, plus each figure per hectare. The constructor sizes the number
 * columns by measuring their text. setCrops stores the crops and picks the page orientation and
 * chart layout. The band's data callback then walks the crops and one extra step for the total; a
 * reset runs before each layout. cropFigures derives the figures for the chart, the rows and the
 * total alike.
 */
#include "reporting/SeasonOverviewReport.h"

#include "data/LineRules.h"
#include "platform/report/Band.h"
#include "platform/report/ChartElement.h"
#include "platform/report/Label.h"
#include "platform/report/TextMeasure.h"
#include "platform/rtl/DisplayFormat.h"

#include <algorithm>

namespace fb::reporting {

namespace {

using report::ReportFont;

const ReportFont CaptionFont = ReportFont::arial(8, true);
const ReportFont RowFont = ReportFont::arial(8);
const ReportFont TotalFont = ReportFont::arial(8, true);

// Pixels at 96 dpi.
constexpr double RowHeight = 22;
// Top of every cell within its detail row.
constexpr double RowTop = 5;
constexpr double CaptionTop = 8;
// The unit line of a number caption sits below its first line.
constexpr double CaptionSecondTop = 24;
constexpr double ColumnGap = 9;
constexpr double FieldWidth = 100;
constexpr double CropWidth = 80;
// A chart with one row keeps this height. With more rows, each row gets FurtherRowChartHeight, so
// 2 rows give 300.
constexpr double OneRowChartHeight = 230;
constexpr double FurtherRowChartHeight = 150;

const QString NotApplicable = QStringLiteral("n/a");

// Table figures keep cents, while chart bars use whole dollars.
QString dollars(Money value)
{
    return formatMoney(u"$#,##0.00", value);
}

/** A bar's figure, whole dollars so that it fits over a narrow bar. */
QString barText(Money value)
{
    return formatMoney(u"$#,##0", value);
}

// A number column's heading has two lines, first and second. Its width fits both lines and the
// widest figure it is made for.
struct NumberColumn
{
    const char* caption; ///< for the export
    const char* first;   ///< printed, over
    const char* second;
    const char* widest; ///< the widest figure it is made for
};

const NumberColumn AreaColumn{"Area", "Area", "ha", "88,888.8"};
const std::array<NumberColumn, 6> FigureColumns{{
    {"Revenue", "Revenue", "$", "$8,888,888.88"},
    {"Expenses", "Expenses", "$", "$8,888,888.88"},
    {"Gross Margin", "Gross Margin", "$", "$8,888,888.88"},
    {"Revenue/Ha", "Revenue", "$/ha", "$88,888.88"},
    {"Expenses/Ha", "Expenses", "$/ha", "$88,888.88"},
    {"Gross Margin/Ha", "Gross Margin", "$/ha", "$88,888.88"},
}};

// A missing figure stays missing rather than being drawn as zero.
std::optional<double> forDrawing(const std::optional<Money>& value)
{
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

QString barTextOf(const std::optional<Money>& value)
{
    // A missing figure gets empty bar text, so each series keeps one text per category.
    return value ? barText(*value) : QString();
}

report::Chart overviewChart(const std::vector<data::SeasonCrop>& crops, int perRow)
{
    report::Chart chart;
    chart.kind = report::Chart::Kind::Bars;
    chart.yTitle = QStringLiteral("$/ha");
    chart.yTickText = [](double value) { return formatFloat(u"$#,##0", value); };
    // groupsPerRow is the value chosen in setCrops, and the chart's row count follows from it.
    chart.groupsPerRow = perRow;
    chart.series = {report::chartSeries(QStringLiteral("Revenue/ha"), QColor(46, 125, 50)),
                    report::chartSeries(QStringLiteral("Expenses/ha"), QColor(198, 40, 40)),
                    report::chartSeries(QStringLiteral("Gross margin/ha"), QColor(21, 101, 192))};
    for (const data::SeasonCrop& crop : crops) {
        // Each category label has two lines, paddock then crop.
        chart.categories << crop.paddockName + u'\n' + crop.cropName;
        const CropFigures figures = cropFigures(crop.cropSize, crop.revenue, crop.expenses);
        const std::array<const std::optional<Money>*, 3> perHa{
            &figures.revenuePerHa, &figures.expensesPerHa, &figures.grossMarginPerHa};
        // The series index follows the perHa order: revenue, expenses, gross margin. Each crop
        // adds exactly one value and one text to every series, so the series stay aligned with the
        // categories.
        for (std::size_t s = 0; s < perHa.size(); ++s) {
            chart.series[s].values.push_back(forDrawing(*perHa[s]));
            chart.series[s].valueTexts << barTextOf(*perHa[s]);
        }
    }
    return chart;
}

} // namespace

CropFigures cropFigures(double area, Money revenue, Money expenses)
{
    CropFigures figures;
    figures.area = area;
    figures.revenue = revenue;
    figures.expenses = expenses;
    // Gross margin is revenue minus expenses. Each per-hectare figure is the optional result of
    // lines::perHectare with the crop's area.
    figures.grossMargin = revenue - expenses;
    figures.revenuePerHa = lines::perHectare(revenue, area);
    figures.expensesPerHa = lines::perHectare(expenses, area);
    figures.grossMarginPerHa = lines::perHectare(figures.grossMargin, area);
    return figures;
}

CropFigures totalFigures(const std::vector<data::SeasonCrop>& crops)
{
    // The total divides summed money by summed area; it does not average the crops' per-hectare
    // figures. For example, 10 ha at $1,000 and 30 ha at $9,000 give $10,000 / 40 ha = $250/ha,
    // not the $200 mean of $100 and $300.
    double area = 0;
    Money revenue;
    Money expenses;
    for (const data::SeasonCrop& crop : crops) {
        area += crop.cropSize;
        revenue += crop.revenue;
        expenses += crop.expenses;
    }
    return cropFigures(area, revenue, expenses);
}

TSeasonOverview::TSeasonOverview(QObject* parent)
    : StandardReport(
          QStringLiteral("SeasonOverview"),
          {QStringLiteral("Season Overview"), QColor(200, 230, 201), QColor(225, 232, 240)}, parent)
{
    // The chart starts at the one-row height, and setCrops resizes it for the actual crops.
    QRChart = addTitleChart(OneRowChartHeight);
    DetailBand->setHeight(RowHeight);

    report::TextMeasure measure;
    // Text widths are measured in millimetres and converted to pixels, the unit of every layout
    // constant.
    const auto pixels = [&measure](const ReportFont& font, const QString& text) {
        return report::millimetresToPixels(measure.widthMm(font, text));
    };
    const auto caption = [this](const QString& name, const QString& text, double left, double top,
                                double width, Qt::Alignment alignment) {
        report::Label* label = ColumnHeaderBand->addLabel(name, text);
        label->setFont(CaptionFont);
        label->placeIn(left, top, width, alignment);
    };
    const auto cell = [this](const QString& name, const QString& exportCaption, double left,
                             double width, Qt::Alignment alignment) {
        report::Label* label = DetailBand->addLabel(name);
        label->setFont(RowFont);
        label->placeIn(left, RowTop, width, alignment);
        // The cell is also registered as a column of the row export, under the export caption.
        ReportForm::addColumn(exportCaption, label);
        return label;
    };

    double left = 6;
    caption(QStringLiteral("QRFieldCaption"), QStringLiteral("Field"), left, CaptionTop, FieldWidth,
            Qt::AlignLeft);
    m_field =
        cell(QStringLiteral("QRField"), QStringLiteral("Field"), left, FieldWidth, Qt::AlignLeft);
    m_field->setOverflow(report::ReportText::Overflow::Elide);
    left += FieldWidth + ColumnGap;
    caption(QStringLiteral("QRCropCaption"), QStringLiteral("Crop"), left, CaptionTop, CropWidth,
            Qt::AlignLeft);
    m_crop = cell(QStringLiteral("QRCrop"), QStringLiteral("Crop"), left, CropWidth, Qt::AlignLeft);
    m_crop->setOverflow(report::ReportText::Overflow::Elide);
    left += CropWidth + ColumnGap;

    const auto numberColumn = [&](const NumberColumn& column, const QString& name) {
        // The width is the widest of the two caption lines in the caption font and the widest
        // figure in the bold total font. Each column then advances left by its width plus
        // ColumnGap.
        const double width = std::max({pixels(CaptionFont, QLatin1String(column.first)),
                                       pixels(CaptionFont, QLatin1String(column.second)),
                                       pixels(TotalFont, QLatin1String(column.widest))});
        caption(name + QStringLiteral("Caption"), QLatin1String(column.first), left, CaptionTop,
                width, Qt::AlignRight);
        caption(name + QStringLiteral("Unit"), QLatin1String(column.second), left, CaptionSecondTop,
                width, Qt::AlignRight);
        report::Label* label =
            cell(name, QLatin1String(column.caption), left, width, Qt::AlignRight);
        left += width + ColumnGap;
        return label;
    };
    m_area = numberColumn(AreaColumn, QStringLiteral("QRArea"));
    // These names follow FigureColumns' order. m_figures[0..2] hold the money figures and [3..5]
    // the per-hectare figures, and show() indexes them that way.
    const std::array<const char*, 6> names{"QRRevenue",   "QRExpenses",   "QRGrossMargin",
                                           "QRRevenueHa", "QRExpensesHa", "QRGrossMarginHa"};
    for (std::size_t i = 0; i < FigureColumns.size(); ++i)
        m_figures[i] = numberColumn(FigureColumns[i], QLatin1String(names[i]));

    // The rule line shows only on the total row; setRowFont switches it.
    m_totalLine = DetailBand->addHorizontalLine(QStringLiteral("QRTotalLine"), 1);
    m_totalLine->setVisible(false);

    needData = [this](bool& more) { loadRow(more); };
    // Resetting m_next before each layout makes every layout start again from the first crop.
    beforeLayout = [this] { m_next = 0; };
}

void TSeasonOverview::setCrops(std::vector<data::SeasonCrop> crops)
{
    m_crops = std::move(crops);
    const int groups = int(m_crops.size());
    const bool landscape = groups > PortraitGroups;
    // In portrait, a row holds at least 4 groups, so 2 crops still get 4 slots.
    int perRow = std::max(groups, 4);
    if (landscape) {
        // In landscape, the number of rows is groups / LandscapeGroups rounded up. The groups are
        // then spread evenly over those rows. For example, LandscapeGroups + 1 groups give 2 rows
        // of (groups + 1) / 2.
        const int rows = (groups + LandscapeGroups - 1) / LandscapeGroups;
        perRow = std::max(groups <= LandscapeGroups ? groups : (groups + rows - 1) / rows, 1);
    }
    report::Chart chart = overviewChart(m_crops, perRow);
    const int rows = report::chartRows(chart);
    setPageLandscape(landscape);
    // The height follows the chart's own row count, not the estimate made above.
    setTitleChartHeight(rows == 1 ? OneRowChartHeight : rows * FurtherRowChartHeight);
    QRChart->setChart(std::move(chart));
}

void TSeasonOverview::setRowFont(bool total)
{
    // The same labels are reused for every row, so each row sets its font, either bold for the
    // total or plain.
    for (report::Label* label : {m_field, m_crop, m_area})
        label->setFont(total ? TotalFont : RowFont);
    for (report::Label* label : m_figures)
        label->setFont(total ? TotalFont : RowFont);
    m_totalLine->setVisible(total);
}

void TSeasonOverview::show(const CropFigures& figures)
{
    // The second argument is the export's value: the plain number rather than the formatted text.
    m_area->setText(formatFloat(u"#,##0.0", figures.area), figures.area);
    const std::array<Money, 3> money{figures.revenue, figures.expenses, figures.grossMargin};
    for (std::size_t i = 0; i < money.size(); ++i)
        m_figures[i]->setText(dollars(money[i]), QVariant::fromValue(money[i]));
    const std::array<const std::optional<Money>*, 3> perHa{
        &figures.revenuePerHa, &figures.expensesPerHa, &figures.grossMarginPerHa};
    for (std::size_t i = 0; i < perHa.size(); ++i) {
        // No area, no figure per hectare: the export's cell stays empty.
        if (*perHa[i])
            m_figures[i + 3]->setText(dollars(**perHa[i]), QVariant::fromValue(**perHa[i]));
        else
            m_figures[i + 3]->setText(NotApplicable, QString());
    }
}

void TSeasonOverview::loadRow(bool& more)
{
    // m_next runs from 0 to size. Index size is the total row, and one step past it ends the band.
    // With no crops, the total row still prints once.
    if (m_next > m_crops.size()) {
        more = false;
        return;
    }
    if (m_next < m_crops.size()) {
        const data::SeasonCrop& crop = m_crops[m_next];
        setRowFont(false);
        m_field->setText(crop.paddockName);
        m_crop->setText(crop.cropName);
        show(cropFigures(crop.cropSize, crop.revenue, crop.expenses));
    } else {
        setRowFont(true);
        m_field->setText(QStringLiteral("Total"));
        m_crop->setText(QString());
        show(totalFigures(m_crops));
    }
    ++m_next;
    more = true;
}

ReportDefinition seasonOverviewReport()
{
    ReportDefinition definition;
    definition.name = QStringLiteral("season-overview");
    definition.formClass = QStringLiteral("TSeasonOverview");
    definition.makeForm = []() -> std::unique_ptr<report::ReportForm> {
        return std::make_unique<TSeasonOverview>();
    };
    definition.checks = {
        needsSelection({Level::Season, Level::Business, Level::Farm},
                       QStringLiteral("Please select a year, a business and a farm")),
        needsConnection()};
    definition.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                         const LaunchContext& context) {
        // The form is the one makeForm made for this report, so the cast matches.
        auto& report = dynamic_cast<TSeasonOverview&>(form);
        report.setCrops(
            data::seasonCrops(dm, *context.id(Level::Season), *context.id(Level::Farm)));
        // The database caption shows the farm's text followed by the season's.
        report.QRDatabase->setText(context.text(Level::Farm) + u' ' + context.text(Level::Season));
    };
    return definition;
}

} // namespace fb::reporting

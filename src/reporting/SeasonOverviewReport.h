#pragma once

#include "data/SeasonCrops.h"
#include "platform/report/Chart.h"
#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

#include <array>
#include <optional>
#include <vector>

namespace fb::report {
class ChartElement;
class Label;
class Shape;
} // namespace fb::report

namespace fb::reporting {

/** What one crop's lines (or the farm's crops together) make, in dollars and per hectare. */
struct CropFigures
{
    double area = 0;
    Money revenue;
    Money expenses;
    Money grossMargin;
    /** Per hectare of the area; none for 0 ha. */
    std::optional<Money> revenuePerHa;
    std::optional<Money> expensesPerHa;
    std::optional<Money> grossMarginPerHa;
};

CropFigures cropFigures(double area, Money revenue, Money expenses);
/** The farm's totals: dollars added up, per hectare of the crops' total area. */
CropFigures totalFigures(const std::vector<data::SeasonCrop>& crops);

/**
 * The season at a glance: a bar chart of revenue, expenses and gross margin per hectare of
 * every crop of a farm in a season, then a table of each crop's figures and the farm's totals.
 * The page turns to landscape when the crops' bars do not fit across a portrait one.
 */
class TSeasonOverview : public StandardReport
{
    Q_OBJECT

public:
    /** Groups of bars on one portrait row; more turn the page. */
    static constexpr int PortraitGroups = 6;
    /** Groups of bars on one landscape row; more start a second row. */
    static constexpr int LandscapeGroups = 9;

    explicit TSeasonOverview(QObject* parent = nullptr);

    /** The crops printed next, in their order; sets the page and the chart. */
    void setCrops(std::vector<data::SeasonCrop> crops);
    const std::vector<data::SeasonCrop>& crops() const { return m_crops; }

    report::ChartElement* QRChart;

private:
    /** The next row of the table: a crop, then the totals. */
    void loadRow(bool& more);
    void show(const CropFigures& figures);
    void setRowFont(bool total);

    std::vector<data::SeasonCrop> m_crops;
    std::size_t m_next = 0;
    report::Label* m_field;
    report::Label* m_crop;
    report::Label* m_area;
    std::array<report::Label*, 6> m_figures{};
    report::Shape* m_totalLine;
};

/** "season-overview": its checks and how it fills its form. */
ReportDefinition seasonOverviewReport();

} // namespace fb::reporting

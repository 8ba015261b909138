#pragma once

#include "platform/report/Chart.h"
#include "platform/report/ReportElement.h"

#include <QRectF>

namespace fb::report {

/** A chart a band prints in its box, drawn as the page's own vector items. */
class ChartElement : public ReportElement
{
    Q_OBJECT

public:
    /** Box in pixels from the band's corner. */
    ChartElement(const QString& name, const QRectF& box, QObject* parent = nullptr);

    QRectF box() const { return m_box; }
    void setBox(const QRectF& box) { m_box = box; }
    const Chart& chart() const { return m_chart; }
    /** What the next printing shows; a report sets it when it is filled. */
    void setChart(Chart chart) { m_chart = std::move(chart); }

    void print(BandPlacement& placement) const override;

private:
    QRectF m_box;
    Chart m_chart;
};

} // namespace fb::report

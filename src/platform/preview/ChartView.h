#pragma once

#include "platform/report/Chart.h"
#include "platform/report/PageModel.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace fb::preview {

/**
 * A chart on screen, drawn by the report engine's chart geometry and page painter, so that it
 * looks as it prints. Without a chart it shows why there is none.
 */
class ChartView : public QWidget
{
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    void setChart(report::Chart chart);
    /** No chart; reason (possibly empty) is shown in its place. */
    void clearChart(const QString& reason = {});

    bool hasChart() const { return m_chart.has_value(); }
    QString reason() const { return m_reason; }
    /** The chart's items as they paint at the widget's present size, and its frames. */
    report::Page chartPage(std::vector<report::ChartFrame>* frames = nullptr) const;

    QSize sizeHint() const override { return {520, 280}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dotsPerMm() const;

    std::optional<report::Chart> m_chart;
    QString m_reason;
};

} // namespace fb::preview

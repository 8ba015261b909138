#pragma once

#include "platform/report/ReportFont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>

namespace fb::report {

/**
 * Measures report texts in millimetres, on a fine device so that the result does not depend on
 * the screen. Keeps the metrics of every font it has seen.
 */
class TextMeasure
{
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    double widthMm(const ReportFont& font, const QString& text);
    /** Ascent plus descent: the height a one-line text takes. */
    double lineHeightMm(const ReportFont& font);

private:
    const QFontMetricsF& metrics(const ReportFont& font);

    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
};

} // namespace fb::report

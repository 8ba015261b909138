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
    /** Whether the text fits a box boxWidthMm wide. */
    bool fits(const ReportFont& font, const QString& text, double boxWidthMm);
    /** Ascent plus descent: the height a one-line text takes. */
    double lineHeightMm(const ReportFont& font);
    /**
     * The text as it fits a box boxWidthMm wide: whole when it fits, else its longest beginning
     * that fits followed by "..." (only the dots when not even one character does, nothing when
     * they do not fit either).
     */
    QString elided(const ReportFont& font, const QString& text, double boxWidthMm);

private:
    const QFontMetricsF& metrics(const ReportFont& font);

    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
};

} // namespace fb::report

#include "platform/report/TextMeasure.h"

#include <QImage>

namespace fb::report {

namespace {

constexpr int DotsPerMetre = 47244; // 1200 dots per inch

const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(DotsPerMetre);
        image.setDotsPerMeterY(DotsPerMetre);
        return image;
    }();
    return device;
}

constexpr double dotsPerMillimetre()
{
    return DotsPerMetre / 1000.0;
}

QString key(const ReportFont& font)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(font.family)
        .arg(font.pointSize)
        .arg(int(font.bold))
        .arg(int(font.italic));
}

} // namespace

TextMeasure::TextMeasure() = default;
TextMeasure::~TextMeasure() = default;

const QFontMetricsF& TextMeasure::metrics(const ReportFont& font)
{
    const QString k = key(font);
    auto it = m_metrics.find(k);
    if (it == m_metrics.end())
        it =
            m_metrics.insert(k, std::make_shared<QFontMetricsF>(font.toFont(), &measuringDevice()));
    return *it.value();
}

double TextMeasure::widthMm(const ReportFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / dotsPerMillimetre();
}

double TextMeasure::lineHeightMm(const ReportFont& font)
{
    return metrics(font).height() / dotsPerMillimetre();
}

} // namespace fb::report

/*
 * Measures text width and line height in millimetres through font metrics bound to a one-pixel
 * image with a fixed resolution, so results do not follow the screen. Metrics are cached per font
 * under a key of family, size, bold and italic. fits compares widths with a small tolerance, and
 * elided binary-searches the longest beginning of the text that fits together with three dots.
 */
#include "platform/report/TextMeasure.h"

#include <QImage>

namespace fb::report {

namespace {

constexpr int DotsPerMetre = 47244; // 1200 dots per inch

const QImage& measuringDevice()
{
    // Built once on first use and shared by every TextMeasure; only its resolution matters, not
    // its pixel.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(DotsPerMetre);
        image.setDotsPerMeterY(DotsPerMetre);
        return image;
    }();
    return device;
}

// Millimetres computed from pixels may miss an exact fit by a hair.
constexpr double FitTolerance = 1e-6;

constexpr double dotsPerMillimetre()
{
    return DotsPerMetre / 1000.0;
}

// Only these four fields select the cached metrics.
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
    // Metrics report device dots; dividing by 47.244 dots per millimetre gives millimetres.
    return metrics(font).horizontalAdvance(text) / dotsPerMillimetre();
}

double TextMeasure::lineHeightMm(const ReportFont& font)
{
    return metrics(font).height() / dotsPerMillimetre();
}

bool TextMeasure::fits(const ReportFont& font, const QString& text, double boxWidthMm)
{
    return widthMm(font, text) <= boxWidthMm + FitTolerance;
}

QString TextMeasure::elided(const ReportFont& font, const QString& text, double boxWidthMm)
{
    const auto fitsBox = [&](const QString& candidate) {
        return fits(font, candidate, boxWidthMm);
    };
    if (fitsBox(text))
        return text;
    const QString dots = QStringLiteral("...");
    // The longest beginning that fits with the dots: widths grow with the length.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        // Rounding the middle up lets low = middle always move, so the loop ends; low ends as the
        // longest length whose beginning plus dots fits, or 0.
        const qsizetype middle = (low + high + 1) / 2;
        if (fitsBox(text.left(middle) + dots))
            low = middle;
        else
            high = middle - 1;
    }
    // Never split a character made of two code units.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    QString kept = text.left(low);
    // Spaces before the dots are dropped: "Total amount" cut after six characters gives "Total..."
    // rather than "Total ...".
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    const QString result = kept + dots;
    // When even the bare dots are too wide, the empty string is returned.
    return fitsBox(result) ? result : QString();
}

} // namespace fb::report

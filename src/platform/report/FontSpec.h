#pragma once

#include <QFont>
#include <QString>

namespace fb::report {

/** A font as a report names it; the family is substituted where it is not installed. */
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;

    static FontSpec arial(double pointSize, bool bold = false)
    {
        return FontSpec{QStringLiteral("Arial"), pointSize, bold, false};
    }

    /** The font to measure and paint with (unhinted, so that every device sees one shape). */
    QFont toFont() const;

    bool operator==(const FontSpec&) const = default;
};

/**
 * Reports name Arial; where it is missing, Liberation Sans (metric-compatible) stands in, so
 * that positions measured in Arial hold. Safe to call more than once.
 */
void installReportFontSubstitutes();

} // namespace fb::report

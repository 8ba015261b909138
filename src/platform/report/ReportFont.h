#pragma once

#include <QFont>
#include <QString>

namespace fb::report {

/** A font as a report names it; the family is substituted where it is not installed. */
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;

    static ReportFont arial(double pointSize, bool bold = false)
    {
        return ReportFont{QStringLiteral("Arial"), pointSize, bold, false};
    }

    /** The font to measure and paint with (unhinted, so that every device sees one shape). */
    QFont toFont() const;

    bool operator==(const ReportFont&) const = default;
};

/**
 * Reports name Arial; where it is missing, Liberation Sans (metric-compatible) stands in, so
 * that positions measured in Arial hold. Safe to call more than once.
 */
void installReportFontSubstitutes();

} // namespace fb::report

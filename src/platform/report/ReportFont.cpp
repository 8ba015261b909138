/*
 * Builds the QFont for a ReportFont and, once per process, maps Arial to Liberation Sans when
 * Arial is not installed. toFont sets up the substitution before it creates a font, so every font
 * it returns is made after the mapping exists.
 */
#include "platform/report/ReportFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace fb::report {

QFont ReportFont::toFont() const
{
    installReportFontSubstitutes();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void installReportFontSubstitutes()
{
    // A function-local static runs its initialiser only once, and that initialisation is
    // thread-safe, so later calls do nothing.
    static const bool installed = [] {
        const QString arial = QStringLiteral("Arial");
        if (!QFontDatabase::families().contains(arial, Qt::CaseInsensitive))
            QFont::insertSubstitution(arial, QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace fb::report

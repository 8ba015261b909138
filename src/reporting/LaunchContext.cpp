/*
 * Keeps each selection level's text and id in a fixed array indexed by the level's enum value, and
 * treats a level whose text equals its placeholder as having no choice at all.
 */
#include "reporting/LaunchContext.h"

namespace fb::reporting {

QString placeholderOf(Level level)
{
    switch (level) {
    case Level::Season:
        return QStringLiteral("YEAR");
    case Level::Business:
        return QStringLiteral("BUSINESS");
    case Level::Farm:
        return QStringLiteral("FARM");
    case Level::Field:
        return QStringLiteral("FIELD");
    case Level::Crop:
        return QStringLiteral("CROP");
    }
    return QString();
}

LaunchContext::LaunchContext()
    : m_cropAreaText(QStringLiteral("Select a Crop"))
{
    for (Level level : AllLevels)
        m_choices[index(level)].text = placeholderOf(level);
}

void LaunchContext::set(Level level, const QString& text, std::optional<int> id)
{
    m_choices[index(level)] = Choice{text, id};
}

QString LaunchContext::text(Level level) const
{
    return m_choices[index(level)].text;
}

std::optional<int> LaunchContext::id(Level level) const
{
    // The placeholder wins over a stored id: after set(Level::Farm, "FARM", 5), id(Level::Farm) is
    // empty.
    if (showsPlaceholder(level))
        return std::nullopt;
    return m_choices[index(level)].id;
}

bool LaunchContext::showsPlaceholder(Level level) const
{
    return text(level) == placeholderOf(level);
}

} // namespace fb::reporting

#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace fb::reporting {

/** The five choices of the selection bar, season first. */
enum class Level
{
    Season,
    Business,
    Farm,
    Field,
    Crop
};

/** The five levels in the bar's order. */
inline constexpr std::array<Level, 5> AllLevels{Level::Season, Level::Business, Level::Farm,
                                                Level::Field, Level::Crop};

/** "YEAR", "BUSINESS", "FARM", "FIELD" or "CROP": the text that means nothing is chosen. */
QString placeholderOf(Level level);

/**
 * What a report launch knows of the context, without any window: each level's text and the id
 * of the chosen record, the crop-area label's text, and the options of the reports that take
 * some (a sort order, a first date). The Reports tab copies it from the selection bar, the admin
 * tool resolves it from its command line.
 */
class LaunchContext
{
public:
    /** Every level shows its placeholder, with no id. */
    LaunchContext();

    void set(Level level, const QString& text, std::optional<int> id);
    QString text(Level level) const;
    /** The chosen record; none for the placeholder or a text that matches no record. */
    std::optional<int> id(Level level) const;
    /** The level's text is exactly its placeholder (letter case counts). */
    bool showsPlaceholder(Level level) const;

    /** The crop-area label's text: the area and " HA", or "Select a Crop". */
    QString cropAreaText() const { return m_cropAreaText; }
    void setCropAreaText(const QString& text) { m_cropAreaText = text; }

    /** A report's own option by name ("sort", "from"); empty when not given. */
    QString option(const QString& name) const { return m_options.value(name); }
    void setOption(const QString& name, const QString& value) { m_options.insert(name, value); }

private:
    struct Choice
    {
        QString text;
        std::optional<int> id;
    };
    static std::size_t index(Level level) { return std::size_t(level); }

    std::array<Choice, 5> m_choices;
    QString m_cropAreaText;
    QMap<QString, QString> m_options;
};

} // namespace fb::reporting

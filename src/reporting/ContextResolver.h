#pragma once

#include "reporting/LaunchContext.h"

#include <QString>

#include <array>
#include <stdexcept>

namespace fb::data {
class TMainDataModule;
}

namespace fb::reporting {

/** A text that names no record where the selection bar would list it, or more than one; says
 * what is there. */
class UnknownChoice : public std::runtime_error
{
public:
    explicit UnknownChoice(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

/**
 * The launch context for texts as a user would pick them in the selection bar: a season, a
 * business, a farm within that business, a field within the farm, a crop within the field and
 * season. Letter case is ignored and the record's own text is kept. An empty text leaves its
 * level at the placeholder; a text that names no record, or several (two crops "Wheat" on one
 * field in one season), raises UnknownChoice. With a crop, the
 * crop-area text is the crop's area and " HA", as the crop-area labels show it.
 */
LaunchContext resolveLaunchContext(data::TMainDataModule& dm,
                                   const std::array<QString, 5>& textsSeasonFirst);

} // namespace fb::reporting

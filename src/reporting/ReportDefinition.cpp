/*
 * Builds the common launch checks. Each check pairs a name, reported as the refuser, with a
 * closure. The closure returns a message to refuse the launch, or nothing to allow it.
 */
#include "reporting/ReportDefinition.h"

#include "data/MainDataModule.h"

namespace fb::reporting {

LaunchCheck needsSelection(std::vector<Level> levels, const QString& message)
{
    // The levels are moved into the closure and the message is copied. The first level without a
    // record id refuses, so an empty level list never refuses.
    return LaunchCheck{QStringLiteral("selection"),
                       [levels = std::move(levels), message](const LaunchContext& context,
                                                             data::TMainDataModule&) {
                           // A typed text that matches no record is no choice either.
                           for (Level level : levels) {
                               if (!context.id(level))
                                   return std::optional<QString>(message);
                           }
                           return std::optional<QString>();
                       }};
}

LaunchCheck needsConnection()
{
    return LaunchCheck{
        QStringLiteral("connection"), [](const LaunchContext&, data::TMainDataModule& dm) {
            // A missing connection object refuses just as a closed connection does.
            if (dm.FurrowbookConnection && dm.FurrowbookConnection->isOpen())
                return std::optional<QString>();
            return std::optional<QString>(QStringLiteral("You are not connected to the database."));
        }};
}

LaunchCheck needsOneOf(const QString& option, const QStringList& choices, const QString& message)
{
    return LaunchCheck{
        option, [option, choices, message](const LaunchContext& context, data::TMainDataModule&) {
            // The option's value must equal one of the choices exactly. For example, choices
            // {"Date"} with the value "date" refuses, and an empty choice list refuses every
            // value.
            if (choices.contains(context.option(option), Qt::CaseSensitive))
                return std::optional<QString>();
            return std::optional<QString>(message);
        }};
}

} // namespace fb::reporting

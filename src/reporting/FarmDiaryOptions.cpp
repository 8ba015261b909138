/*
 * Provides the farm diary reports' shared pieces: the pickers' first date, the reading of the from
 * option, the season, farm and first-date checks, and the sort box's refusal text.
 */
#include "reporting/FarmDiaryOptions.h"

namespace fb::reporting {

QDate firstRecordsDate()
{
    return QDate(2007, 1, 1);
}

std::optional<QDate> farmDiaryFrom(const LaunchContext& context)
{
    const QString text = context.option(FromOption);
    if (text.isEmpty())
        return firstRecordsDate();
    // Expects day, month and four-digit year separated by slashes. Any other shape, or a day the
    // month lacks, gives an invalid date and so no date.
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

LaunchCheck needsFirstDate()
{
    return LaunchCheck{FromOption, [](const LaunchContext& context, data::TMainDataModule&) {
                           // The check passes whenever farmDiaryFrom gives a date, including when
                           // no from option is set.
                           if (farmDiaryFrom(context))
                               return std::optional<QString>();
                           return std::optional<QString>(
                               QStringLiteral("The first date must be written DD/MM/YYYY."));
                       }};
}

LaunchCheck needsSeason()
{
    return needsSelection({Level::Season}, QStringLiteral("Please select a year"));
}

LaunchCheck needsFarm()
{
    return needsSelection({Level::Farm}, QStringLiteral("Please select a farm"));
}

QString chooseSortMessage()
{
    return QStringLiteral("Please select an item from the drop down box");
}

} // namespace fb::reporting

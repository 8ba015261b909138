#pragma once

#include "reporting/ReportDefinition.h"

#include <QDate>
#include <QString>

#include <optional>

namespace fb::reporting {

// What the diary tabs' footers give their reports: the sort box's text and the first date of
// the farm diaries, written day first as the date pickers show it.

/** The option holding the sort box's text. */
inline const QString SortOption = QStringLiteral("sort");
/** The option holding the first date, "DD/MM/YYYY"; without it, the pickers' first date. */
inline const QString FromOption = QStringLiteral("from");
/** The date pickers' first (and earliest) date: 1 January 2007. */
QDate firstRecordsDate();
/** The spray diary's sort item that prints the spray record of the displayed crop instead. */
inline const QString DisplayedCrop = QStringLiteral("Displayed Crop");

/** The first date of a farm diary: the option read day first, the pickers' first date when it
 * is not given, none when it is no date. */
std::optional<QDate> farmDiaryFrom(const LaunchContext& context);
/** Refuses a first date that is no date (only a typed option can be one). */
LaunchCheck needsFirstDate();
/** Refuses with "Please select a year" when no season is chosen. */
LaunchCheck needsSeason();
/** Refuses with "Please select a farm" when no farm is chosen. */
LaunchCheck needsFarm();
/** "Please select an item from the drop down box": the sort box's refusal. */
QString chooseSortMessage();

} // namespace fb::reporting

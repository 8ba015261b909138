#pragma once

#include "reporting/ReportDefinition.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb::data {
struct FarmDiarySort;
}
namespace fb::db {
class Dataset;
}

namespace fb::reporting {

class StandardReport;

// What the diary tabs' footers give their reports: the sort box's text and the first date of
// the farm diaries, written day first as the date pickers show it.

/** The option holding the sort box's text. */
inline const QString SortOption = QStringLiteral("sort");
/** The option holding the first date, "DD/MM/YYYY"; without it, the pickers' first date. */
inline const QString FromOption = QStringLiteral("from");
/** The spray diary's sort item that prints the spray record of the displayed crop instead. */
inline const QString DisplayedCrop = QStringLiteral("Displayed Crop");
/** The spray diary's sort item that prints the farm's spray record as the law asks for it. */
inline const QString LegalSprayRecord = QStringLiteral("Spray Record (legal)");

/** The date pickers' first (and earliest) date: 1 January 2007. */
QDate firstRecordsDate();
/** The first date of a farm diary: the option read day first, the pickers' first date when it
 * is not given, none when it is no date. */
std::optional<QDate> farmDiaryFrom(const LaunchContext& context);
/** Refuses with "Please select a year" when no season is chosen. */
LaunchCheck needsSeason();
/** Refuses with "Please select a farm" when no farm is chosen. */
LaunchCheck needsFarm();
/** Refuses a first date that is not written DD/MM/YYYY. */
LaunchCheck needsFirstDate();

/** What makes a farm diary the spray or the fertiliser diary. */
struct FarmDiary
{
    QString name;
    QString formClass;
    std::function<std::unique_ptr<StandardReport>()> makeForm;
    /** The farm, season and connection checks in the diary's order; the sort and the first date
     * are checked after them. */
    std::vector<LaunchCheck> checks;
    const QList<data::FarmDiarySort>& sorts;
    /** Reopens the dataset with the diary's statement (data/DiaryReportStatements). */
    std::function<void(data::TMainDataModule&, int yearId, int farmId, QDate from,
                       const data::FarmDiarySort&)>
        open;
    db::Dataset* data::TMainDataModule::*dataset;
};

/**
 * One season's applications on every field of a farm, dated after the first date or undated,
 * in the chosen sort: the diary's checks, then the sort (a text that is no item is refused with
 * "Please select an item from the drop down box") and the first date; the context label is the
 * farm and the season.
 */
ReportDefinition farmDiaryReport(FarmDiary diary);

} // namespace fb::reporting

/*
 * Turns typed names of a season, business, farm, field and crop into a LaunchContext. It opens the
 * same record lists the selection bar uses and matches each name in them. Levels are resolved in a
 * fixed order, season and business first, because the farm, field and crop lists are opened with
 * the ids already chosen above them. Every failure, whether no match, several matches or a missing
 * parent level, raises UnknownChoice with text saying what the list holds.
 */
#include "reporting/ContextResolver.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "platform/db/Dataset.h"
#include "platform/rtl/NumberText.h"

#include <optional>
#include <utility>
#include <vector>

namespace fb::reporting {

namespace {

using Records = std::vector<std::pair<QString, int>>;

// Walks every row of the open dataset from the first, pairing the text field with the integer id
// field; an empty dataset gives no records.
Records recordsOf(db::Dataset& rows, const char* textField, const char* idField)
{
    Records records;
    for (rows.first(); !rows.eof(); rows.next())
        records.emplace_back(rows.fieldByName(QLatin1String(textField))->asString(),
                             rows.fieldByName(QLatin1String(idField))->asInteger());
    return records;
}

// Lower-cases the level's placeholder and replaces every "year" with "season", so a placeholder
// containing "Year" reads as a season in messages.
QString levelName(Level level)
{
    return placeholderOf(level).toLower().replace(QStringLiteral("year"), QStringLiteral("season"));
}

/**
 * Picks text among records as the bar's list would, or says what the list holds; a text that
 * more than one record carries is refused with those records, since taking one would be a guess.
 */
std::pair<QString, int> pick(Level level, const QString& text, const Records& records,
                             const QString& where)
{
    // known collects every record's text, matching or not, for the message when nothing matches.
    QStringList known;
    Records matching;
    for (const auto& record : records) {
        if (record.first.compare(text, Qt::CaseInsensitive) == 0)
            matching.push_back(record);
        known << record.first;
    }
    // Exactly one case-insensitive match wins, and its own spelling is returned, so "wheat" yields
    // "Wheat".
    if (matching.size() == 1)
        return matching.front();
    // E.g. "Oats" among "Wheat" and "Barley" gives: no <level> "Oats"<where>; known: Wheat,
    // Barley. An empty list says "known: none".
    if (matching.empty())
        throw UnknownChoice(QStringLiteral("no %1 \"%2\"%3; known: %4")
                                .arg(levelName(level), text, where,
                                     known.isEmpty() ? QStringLiteral("none") : known.join(u", ")));
    QStringList same;
    for (const auto& record : matching)
        same << QStringLiteral("\"%1\" (id %2)").arg(record.first).arg(record.second);
    const QString name = levelName(level);
    // A name ending in s gets "es", any other name gets "s".
    const QString plural = name.endsWith(u's') ? name + QStringLiteral("es") : name + u's';
    throw UnknownChoice(QStringLiteral("%1 %2 are called \"%3\"%4: %5; give each its own name "
                                       "to choose one")
                            .arg(matching.size())
                            .arg(plural, text, where, same.join(u", ")));
}

} // namespace

LaunchContext resolveLaunchContext(data::TMainDataModule& dm, const std::array<QString, 5>& texts)
{
    LaunchContext context;
    std::array<std::optional<std::pair<QString, int>>, 5> chosen;
    // choose skips a level with empty text, leaving it at its placeholder. Otherwise it calls
    // listRecords only then, so a list is opened only for a level actually given. The pick is
    // stored both in chosen, for later ids, and in the context.
    const auto choose = [&](Level level, const QString& where, auto&& listRecords) {
        const QString& text = texts[std::size_t(level)];
        if (text.isEmpty())
            return;
        const auto record = pick(level, text, listRecords(), where);
        chosen[std::size_t(level)] = record;
        context.set(level, record.first, record.second);
    };
    // idOf returns the id chosen for a parent level. If that level was not chosen, it refuses and
    // names both levels, asking for the parent as a --option.
    const auto idOf = [&](Level level, Level needed) {
        const auto& record = chosen[std::size_t(needed)];
        if (!record)
            throw UnknownChoice(QStringLiteral("a %1 is found within a %2: give --%2 as well")
                                    .arg(levelName(level), levelName(needed)));
        return record->second;
    };
    // in reads chosen without a check; each call below comes after idOf has confirmed that level.
    const auto in = [&](Level level) {
        return QStringLiteral(" in %1 \"%2\"")
            .arg(levelName(level), chosen[std::size_t(level)]->first);
    };

    // Season and business need no parent, so they come first and their where text is empty.
    choose(Level::Season, QString(), [&] {
        data::openSeasons(dm);
        return recordsOf(*dm.ADODataSetGetSeason, "HarvestYear", "YearId");
    });
    choose(Level::Business, QString(), [&] { return data::allBusinesses(dm); });
    // Parent ids are read before choose, so a missing parent is reported before the level's own
    // list is opened.
    if (!texts[std::size_t(Level::Farm)].isEmpty()) {
        const int busId = idOf(Level::Farm, Level::Business);
        choose(Level::Farm, in(Level::Business), [&] {
            data::openFarms(dm, busId);
            return recordsOf(*dm.ADODataSetFarm, "FarmName", "FarmId");
        });
    }
    if (!texts[std::size_t(Level::Field)].isEmpty()) {
        const int busId = idOf(Level::Field, Level::Business);
        const int farmId = idOf(Level::Field, Level::Farm);
        choose(Level::Field, in(Level::Farm), [&] {
            data::openFields(dm, busId, farmId);
            return recordsOf(*dm.ADODataSetPad, "PaddockName", "PaddockId");
        });
    }
    if (!texts[std::size_t(Level::Crop)].isEmpty()) {
        // A crop needs all four levels above it. The season is checked first, so when several are
        // missing the season is named.
        const int yearId = idOf(Level::Crop, Level::Season);
        const int busId = idOf(Level::Crop, Level::Business);
        const int farmId = idOf(Level::Crop, Level::Farm);
        const int padId = idOf(Level::Crop, Level::Field);
        choose(Level::Crop, in(Level::Field) + QStringLiteral(" and season"), [&] {
            data::openCrops(dm, yearId, busId, farmId, padId);
            return recordsOf(*dm.ADODataSetCrop, "CropName", "CropId");
        });
        // chosen holds the crop here, since its text is not empty and pick either returned or
        // threw.
        const int cropId = chosen[std::size_t(Level::Crop)]->second;
        // The area from GetCropSize is written by floatToStr with " HA" appended, e.g. 12.5
        // becomes "12.5 HA".
        context.setCropAreaText(floatToStr(dm.GetCropSize(cropId)) + QStringLiteral(" HA"));
    }
    return context;
}

} // namespace fb::reporting

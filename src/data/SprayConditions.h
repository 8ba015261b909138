#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

/**
 * The conditions of a spray that a legal spray record holds beyond the diary's row, kept in
 * agr.SprayConditions beside agr.Spray (one row per spray, keyed by its SprayId).
 */
namespace fb::data {

class TMainDataModule;

struct SprayConditions
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> finish;
    std::optional<double> windSpeed;   ///< km/h
    QString windDirection;             ///< one of compassPoints(), or empty
    std::optional<double> temperature; ///< degrees Celsius
    std::optional<double> humidity;    ///< per cent
    QString rain;                      ///< one of rainLevels(), or empty
    QString equipment;
    std::optional<int> paddockOrder; ///< its place in the day's sequence of fields
    QString applicatorAddress;
    QString applicatorPhone;

    bool isEmpty() const;
    bool operator==(const SprayConditions&) const = default;
};

/** The 16 points of the compass, N to NNW clockwise. */
const QStringList& compassPoints();
/** "None", "Light", "Heavy". */
const QStringList& rainLevels();

/**
 * What is wrong with conditions that cannot be stored, in words for the grower; empty when
 * they can be.
 */
QString conditionsProblem(const SprayConditions& conditions);

namespace sprayconditions {

/** The conditions of every spray of a crop, with their SprayId first. */
QString cropQuery(int yearId, int padId, int cropId);
QString deleteText(int sprayId);
QString insertText(int sprayId, const SprayConditions& conditions);

} // namespace sprayconditions

/** The stored conditions of a crop's sprays, by SprayId. */
QHash<int, SprayConditions> readSprayConditions(TMainDataModule& dm, int yearId, int padId,
                                                int cropId);
/**
 * Replaces the conditions of a spray with these (none stored when they are empty), through the
 * statement runner: inside a diary post's transaction, they go with the row or not at all.
 */
void storeSprayConditions(TMainDataModule& dm, int sprayId, const SprayConditions& conditions);
/** Removes the conditions of a spray that is deleted. */
void removeSprayConditions(TMainDataModule& dm, int sprayId);

/** Reads a result row of the conditions' columns, from column first on (StartTime first). */
SprayConditions conditionsFromRow(const QVariantList& row, int first);

} // namespace fb::data

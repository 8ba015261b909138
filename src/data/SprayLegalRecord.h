#pragma once

#include "data/SprayConditions.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace fb::db {
class Dataset;
}

/**
 * The spray record the law asks for: what a dated spray must name to be complete, when an
 * incomplete one is overdue, and the farm's record of a season as a dataset.
 */
namespace fb::data {

/** What a dated spray's record holds, from its diary row, its conditions and its farm. */
struct SprayRecordEntry
{
    QDate date;
    QString product;
    QString crop;
    std::optional<double> rate;
    std::optional<double> area;
    QString operatorName;
    QString propertyAddress;
    SprayConditions conditions;
};

/**
 * The fields the record lacks, by the names of the report's columns ("Start", "Wind Speed",
 * "Property Address"), in the order the record lists them; empty when it is complete.
 */
QStringList missingFields(const SprayRecordEntry& entry);

/** How long after a spray its record may still be completed. */
constexpr int RecordWithinHours = 48;
/**
 * Whether an incomplete record is past its time at now: more than 48 hours after the start of
 * the spray (its start time, or the beginning of its day without one).
 */
bool isOverdue(const SprayRecordEntry& entry, const QDateTime& now);

/** The start and finish times taken to the spray's own day; none without a date or time. */
std::optional<QDateTime> onSprayDay(QDate date, const std::optional<QDateTime>& time);

namespace sprayrecord {

/**
 * A season's dated sprays on every field of a farm, sprayed after from, by date, start time,
 * place in the day and field, each with its conditions where it has them.
 */
QString farmText(int yearId, int farmId, QDate from);

} // namespace sprayrecord

/** Declares the record's fields on an unopened dataset, Quantity and Missing calculated. */
void declareSprayRecordFields(db::Dataset& rows);
/**
 * Reopens rows with the farm's record; Quantity and Missing are worked out for every row,
 * Missing naming the farm's property address too when propertyAddress is empty.
 */
void openSprayRecord(db::Dataset& rows, int yearId, int farmId, QDate from,
                     const QString& propertyAddress);

} // namespace fb::data

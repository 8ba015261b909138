#pragma once

#include <QHash>
#include <QString>

#include <optional>

/**
 * The property of a farm as its spray records name it, kept in agr.FarmDetails beside
 * agr.Farm (one row per farm, keyed by its FarmId).
 */
namespace fb::data {

class TMainDataModule;

struct FarmDetails
{
    QString propertyAddress;
    QString occupier;

    bool isEmpty() const { return propertyAddress.isEmpty() && occupier.isEmpty(); }
    bool operator==(const FarmDetails&) const = default;
};

/** Why the details cannot be stored, in words; empty when they can be. */
QString farmDetailsProblem(const FarmDetails& details);

namespace farmdetails {

QString farmQuery(int farmId);
/** The details of every farm of a business, with their FarmId first. */
QString businessQuery(int busId);
QString deleteText(int farmId);
QString insertText(int farmId, const FarmDetails& details);

} // namespace farmdetails

/** The stored details of a farm; empty ones when it has none. */
FarmDetails readFarmDetails(TMainDataModule& dm, int farmId);
/** The stored details of a business's farms, by FarmId. */
QHash<int, FarmDetails> readBusinessFarmDetails(TMainDataModule& dm, int busId);
/** Replaces the details of a farm (none stored when empty), through the statement runner. */
void storeFarmDetails(TMainDataModule& dm, int farmId, const FarmDetails& details);

} // namespace fb::data

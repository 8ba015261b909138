#pragma once

#include <QString>
#include <QStringList>

/**
 * The statements of the setup pages: the account link of a new business and the level deletes,
 * which take everything under a business, farm, field or crop. They are sent as built, one at a
 * time, so their text is kept exactly as the server has always received it.
 */
namespace fb::data::setup {

/** Links a new business to the account that made it. */
QString linkBusiness(int userTypeId, int busId);

/** A table's rows on the fields of a business's farms (expense and revenue lines, diaries, crops).
 */
QString deleteUnderBusiness(const QString& table, int busId);
QString deleteStoredCostsOfBusiness(int busId);
QString deleteFieldsOfBusiness(int busId);
QString deleteFarmsOfBusiness(int busId);
QString deleteAccountLink(int busId, int userTypeId);
QString deleteBusiness(int busId);

/** A table's rows on the fields of a farm. */
QString deleteOnFarm(const QString& table, int farmId);
QString deleteFieldsOfFarm(int farmId);
QString deleteFarm(int farmId);

/** A table's rows of a field (its crops, lines, diaries and the field itself). */
QString deleteOfField(const QString& table, int padId);
/** A table's rows of a crop. */
QString deleteOfCrop(const QString& table, int cropId);

/**
 * Sent after a level's delete, in its transaction: the rows kept beside the given tables (a
 * spray's conditions, a farm's property details) whose spray or farm is gone.
 */
QStringList deleteBesideOrphans();

} // namespace fb::data::setup

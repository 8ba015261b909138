#pragma once

#include <QList>
#include <QString>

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

/** Rows kept beside the given tables that a level's delete may leave without their owner. */
struct BesideOrphans
{
    QString count;  ///< how many there are: one row, one number
    QString remove; ///< the statement that removes them
};
/**
 * Checked after a level's delete, in its transaction: a spray's conditions whose spray is gone,
 * a farm's property details whose farm is gone. Only what is there is deleted, so a level
 * without them sends its statements as it always has.
 */
QList<BesideOrphans> besideOrphans();

} // namespace fb::data::setup

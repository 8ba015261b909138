/*
 * Builds the text of the setup pages' statements: the link of a business to an account, and the
 * deletes by business, farm, field or crop. Ids are spliced in through sql::id, and table names
 * through QString::arg as given. The business and farm deletes reach a table's rows through joins
 * to agr.Paddock and agr.Farm, so they must run before the fields and farms they join through are
 * deleted. besideOrphans pairs a count with a delete for rows those deletes can leave behind.
 */
#include "data/SetupStatements.h"

#include "data/SqlText.h"

namespace fb::data::setup {

QString linkBusiness(int userTypeId, int busId)
{
    // linkBusiness(3, 7) gives the insert prefix, then the two ids as sql::id writes them,
    // separated by a comma and closed by ")".
    return QStringLiteral("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (") +
           sql::id(userTypeId) + u',' + sql::id(busId) + u')';
}

QString deleteUnderBusiness(const QString& table, int busId)
{
    // arg fills all four %1 with the same table name. The rows are found through the business's
    // fields and farms, so this must run before deleteFieldsOfBusiness and deleteFarmsOfBusiness.
    return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock, agr.farm where  "
                          "agr.Farm.FarmId = agr.Paddock.FarmId and agr.Paddock.PaddockId =  "
                          "agr.%1.PaddockId and agr.Farm.BusId = ")
               .arg(table) +
           sql::id(busId);
}

QString deleteStoredCostsOfBusiness(int busId)
{
    return QStringLiteral("DELETE FROM agr.StoredCosts where  [BusId] = ") + sql::id(busId);
}

QString deleteFieldsOfBusiness(int busId)
{
    // Fields are matched through their farm's BusId, so this must come before
    // deleteFarmsOfBusiness.
    return QStringLiteral("DELETE agr.Paddock FROM agr.Paddock, agr.farm where  "
                          "agr.Farm.FarmId = agr.Paddock.FarmId and agr.Farm.BusId = ") +
           sql::id(busId);
}

QString deleteFarmsOfBusiness(int busId)
{
    return QStringLiteral("DELETE FROM agr.Farm WHERE [BusId] = ") + sql::id(busId);
}

QString deleteAccountLink(int busId, int userTypeId)
{
    return QStringLiteral("DELETE FROM agr.Users WHERE [BusId] = ") + sql::id(busId) +
           QStringLiteral(" and [UserTypeId] = ") + sql::id(userTypeId);
}

QString deleteBusiness(int busId)
{
    return QStringLiteral("DELETE FROM agr.[Business] WHERE [BusId] = ") + sql::id(busId);
}

QString deleteOnFarm(const QString& table, int farmId)
{
    // Rows are matched through agr.Paddock.FarmId, so the farm's fields must still exist when this
    // runs.
    return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock where  "
                          "agr.Paddock.PaddockId = agr.%1.PaddockId and agr.Paddock.FarmId = ")
               .arg(table) +
           sql::id(farmId);
}

QString deleteFieldsOfFarm(int farmId)
{
    return QStringLiteral("DELETE agr.Paddock FROM agr.Paddock where  agr.Paddock.FarmId = ") +
           sql::id(farmId);
}

QString deleteFarm(int farmId)
{
    return QStringLiteral("DELETE FROM agr.Farm WHERE [FarmId] = ") + sql::id(farmId);
}

QString deleteOfField(const QString& table, int padId)
{
    // There is no join: rows are matched on the table's own PaddockId column.
    return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.PaddockId = ").arg(table) +
           sql::id(padId);
}

QString deleteOfCrop(const QString& table, int cropId)
{
    // Rows are matched on the table's own CropID column, so only tables that carry it can be
    // given.
    return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.CropID = ").arg(table) +
           sql::id(cropId);
}

QList<BesideOrphans> besideOrphans()
{
    // There are two pairs, each a COUNT(*) that yields one number and a DELETE with the same NOT
    // IN condition. A caller can therefore send the delete only when the count is above zero.
    return {{QStringLiteral("SELECT COUNT(*) FROM agr.SprayConditions WHERE SprayId NOT IN "
                            "(SELECT SprayId FROM agr.Spray)"),
             QStringLiteral("DELETE FROM agr.SprayConditions WHERE SprayId NOT IN (SELECT "
                            "SprayId FROM agr.Spray)")},
            {QStringLiteral("SELECT COUNT(*) FROM agr.FarmDetails WHERE FarmId NOT IN (SELECT "
                            "FarmId FROM agr.Farm)"),
             QStringLiteral("DELETE FROM agr.FarmDetails WHERE FarmId NOT IN (SELECT FarmId FROM "
                            "agr.Farm)")}};
}

} // namespace fb::data::setup

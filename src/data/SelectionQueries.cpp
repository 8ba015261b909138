/*
 * Reopens the datasets behind the selection hierarchy (seasons, businesses, farms, fields and
 * crops) with the ids of the current choice. It also lists every business straight from the
 * connection.
 */
#include "data/SelectionQueries.h"

#include "data/MainDataModule.h"

namespace fb::data {

void openSeasons(TMainDataModule& dm)
{
    dm.ADODataSetGetSeason->close();
    dm.ADODataSetGetSeason->open();
}

// Closing before setting the parameter makes the next open run the query again with the new
// account id, instead of keeping the rows of the last one.
void openBusinesses(TMainDataModule& dm, int userTypeId)
{
    db::Dataset& businesses = *dm.ADODataSetBus;
    businesses.close();
    businesses.setParameter(QStringLiteral("UserTypeId"), userTypeId);
    businesses.open();
}

void openFarms(TMainDataModule& dm, int busId)
{
    db::Dataset& farms = *dm.ADODataSetFarm;
    farms.close();
    farms.setParameter(QStringLiteral("BusId"), busId);
    farms.open();
}

void openFields(TMainDataModule& dm, int busId, int farmId)
{
    db::Dataset& fields = *dm.ADODataSetPad;
    fields.close();
    fields.setParameter(QStringLiteral("BusId"), busId);
    fields.setParameter(QStringLiteral("FarmId"), farmId);
    fields.open();
}

// The crop list is narrowed by season as well as by business, farm and field, so all four ids are
// set before the open.
void openCrops(TMainDataModule& dm, int yearId, int busId, int farmId, int padId)
{
    db::Dataset& crops = *dm.ADODataSetCrop;
    crops.close();
    crops.setParameter(QStringLiteral("YearId"), yearId);
    crops.setParameter(QStringLiteral("BusId"), busId);
    crops.setParameter(QStringLiteral("FarmId"), farmId);
    crops.setParameter(QStringLiteral("PadId"), padId);
    crops.open();
}

// Reads agr.Business without any filter by account and with no order clause, so the pairs come in
// whatever order the server returns. No dataset of the module is touched.
std::vector<std::pair<QString, int>> allBusinesses(TMainDataModule& dm)
{
    const db::ResultSet result =
        dm.FurrowbookConnection->run(QStringLiteral("select BusName, BusId from agr.Business"));
    std::vector<std::pair<QString, int>> businesses;
    for (const QVariantList& row : result.rows)
        businesses.emplace_back(row.value(0).toString(), row.value(1).toInt());
    return businesses;
}

} // namespace fb::data

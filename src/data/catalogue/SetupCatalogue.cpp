/*
 * Builds the datasets behind the farm hierarchy (businesses, farms, fields and crops), joined down
 * through their ids, plus the size lookup for one field. Fields are kept to one business and farm
 * through integer parameters, and crops also to one field and season. Farms and businesses leave
 * their single parameter untyped.
 */
#include "data/catalogue/SetupCatalogue.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"

namespace fb::data::catalogue {

using db::Dataset;

Dataset* paddocks(CatalogueBuilder& b)
{
    // Paddock is joined to Farm so the business can be tested. Select * returns both tables'
    // columns, of which four are declared.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetPad"),
                            {QStringLiteral("select * from agr.Paddock, agr.Farm"),
                             QStringLiteral("where agr.Paddock.FarmId = agr.Farm.FarmId "),
                             QStringLiteral("and agr.Farm.BusId = :BusId"),
                             QStringLiteral("and agr.Paddock.FarmId = :FarmId")});
    integerParams(ds, {"BusId", "FarmId"});
    keyField(ds, "PaddockId");
    textField(ds, "PaddockName");
    floatField(ds, "PaddockSize", OneDecimal);
    intField(ds, "FarmId");
    return ds;
}

Dataset* paddockSize(CatalogueBuilder& b)
{
    // One column, PaddockSize, with no declared field or format.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetGetPadSize"),
                            {QStringLiteral("select PaddockSize from agr.Paddock"),
                             QStringLiteral("where PaddockID = :PadId")});
    integerParams(ds, {"PadId"});
    return ds;
}

Dataset* farms(CatalogueBuilder& b)
{
    // No declared fields: the columns of agr.Farm; BusId untyped.
    return b.dataset(QStringLiteral("ADODataSetFarm"),
                     {QStringLiteral("select * from agr.Farm where BusId = :BusId")});
}

Dataset* crops(CatalogueBuilder& b)
{
    // Crop, Paddock and Farm are joined so that business and farm can be tested alongside field
    // and season. Only crop columns are declared.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetCrop"),
                            {QStringLiteral("select * from agr.Crop, agr.Paddock, agr.Farm "),
                             QStringLiteral("where agr.Crop.PaddockId = agr.Paddock.PaddockId "),
                             QStringLiteral("and agr.Paddock.FarmId = agr.Farm.FarmId "),
                             QStringLiteral("and agr.Crop.YearId = :YearId"),
                             QStringLiteral("and agr.Farm.BusId = :BusId"),
                             QStringLiteral("and agr.Paddock.FarmId = :FarmId  "),
                             QStringLiteral("and agr.Paddock.PaddockId = :PadId")});
    integerParams(ds, {"YearId", "BusId", "FarmId", "PadId"});
    keyField(ds, "CropId");
    textField(ds, "CropName");
    intField(ds, "YearId");
    intField(ds, "PaddockId");
    floatField(ds, "CropSize", OneDecimal);
    return ds;
}

Dataset* businesses(CatalogueBuilder& b)
{
    // UserTypeId untyped.
    Dataset* ds = b.dataset(
        QStringLiteral("ADODataSetBus"),
        {QStringLiteral("select * from agr.Business, agr.users where agr.Business.BusId = "
                        "agr.Users.BusId and UserTypeId = :UserTypeId")});
    // Business is joined to users on BusId; the key and two text columns are declared.
    keyField(ds, "BusId");
    textField(ds, "BusName");
    textField(ds, "BusComment");
    return ds;
}

} // namespace fb::data::catalogue

/*
 * Builds the selection bar's season list and the lookup of one crop's area; the lookup has a typed
 * CropId parameter and a single one-decimal float field.
 */
#include "data/catalogue/SelectionCatalogue.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"

namespace fb::data::catalogue {

using db::Dataset;

Dataset* seasons(CatalogueBuilder& b)
{
    // No parameters and no declared fields: every distinct row of agr.Year.
    return b.dataset(QStringLiteral("ADODataSetGetSeason"),
                     {QStringLiteral("Select distinct * from agr.Year")});
}

Dataset* cropSize(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetGetCropSize"),
                            {QStringLiteral("select CropSize from agr.Crop"),
                             QStringLiteral("where CropID = :CropId")});
    integerParams(ds, {"CropId"});
    floatField(ds, "CropSize", OneDecimal);
    return ds;
}

} // namespace fb::data::catalogue

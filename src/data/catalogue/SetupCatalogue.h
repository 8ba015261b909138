#pragma once

namespace fb::db {
class Dataset;
}

namespace fb::data::catalogue {

class CatalogueBuilder;

// The farm hierarchy: its grids on the Setup tab, and the selection bar's lists.

/** ADODataSetPad: the fields of a farm. */
db::Dataset* paddocks(CatalogueBuilder& b);
/** ADODataSetGetPadSize: a field's size, which a new crop starts with. */
db::Dataset* paddockSize(CatalogueBuilder& b);
/** ADODataSetFarm: the farms of a business. */
db::Dataset* farms(CatalogueBuilder& b);
/** ADODataSetCrop: the crops of a field in a season. */
db::Dataset* crops(CatalogueBuilder& b);
/** ADODataSetBus: the businesses of an account. */
db::Dataset* businesses(CatalogueBuilder& b);

} // namespace fb::data::catalogue

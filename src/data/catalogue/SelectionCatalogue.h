#pragma once

namespace fb::db {
class Dataset;
}

namespace fb::data::catalogue {

class CatalogueBuilder;

// The selection bar's own lookups.

/** ADODataSetGetSeason: the seasons. */
db::Dataset* seasons(CatalogueBuilder& b);
/** ADODataSetGetCropSize: a crop's own area (GetCropSize). */
db::Dataset* cropSize(CatalogueBuilder& b);

} // namespace fb::data::catalogue

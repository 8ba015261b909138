#pragma once

namespace fb::db {
class Dataset;
}

namespace fb::data::catalogue {

class CatalogueBuilder;

// The summary and history reports, each reading one view.

/** ADOFarmReport: agr.[Farm Summary] of a farm in a season. */
db::Dataset* farmSummary(CatalogueBuilder& b);
/** ADOFieldHistory: agr.[Field History] of a field. */
db::Dataset* fieldHistory(CatalogueBuilder& b);
/** ADOOutputHistory: agr.[Output Field History] of a field. */
db::Dataset* outputHistory(CatalogueBuilder& b);
/** ADOCropSummary: agr.[Crop Summary] of a business in a season. */
db::Dataset* cropSummary(CatalogueBuilder& b);
/** ADOBusinessSummary: agr.[Business Summary] of a business. */
db::Dataset* businessSummary(CatalogueBuilder& b);

} // namespace fb::data::catalogue

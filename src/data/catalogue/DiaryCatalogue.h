#pragma once

namespace fb::db {
class Command;
class Dataset;
} // namespace fb::db

namespace fb::data::catalogue {

class CatalogueBuilder;

// The spray and fertiliser diaries, the expense lines they keep in step, their reports.

/** ADODataSetSpray: the spray rows of the selected crop. */
db::Dataset* sprays(CatalogueBuilder& b);
/** ADOChangeSprayExp: runs the spray diary's expense-line statements. */
db::Command* sprayExpenseChange(CatalogueBuilder& b);
/** ADODataSetFert: the fertiliser rows of the selected crop. */
db::Dataset* fertilisers(CatalogueBuilder& b);
/** ADOChangeFertExp: runs the fertiliser diary's expense-line statements. */
db::Command* fertExpenseChange(CatalogueBuilder& b);
/** ADODSIsSprayIdInExp: whether a spray row has its expense line; text set before each use. */
db::Dataset* sprayExpenseLookup(CatalogueBuilder& b);
/** ADODSIsFertIdInExp: the same for fertiliser rows. */
db::Dataset* fertExpenseLookup(CatalogueBuilder& b);
/** ADOSprayReport: the sprayed rows of the selected crop, for its spray report. */
db::Dataset* sprayReport(CatalogueBuilder& b);
/** ADOSprayDiary: the farm spray diary; text built by its report. */
db::Dataset* farmSprayDiary(CatalogueBuilder& b);
/** ADOFertDiary: the farm fertiliser diary; text built by its report. */
db::Dataset* farmFertDiary(CatalogueBuilder& b);

} // namespace fb::data::catalogue

#pragma once

namespace fb::db {
class Dataset;
class Table;
} // namespace fb::db

namespace fb::data::catalogue {

class CatalogueBuilder;

// The price list, the expense and revenue lines and the sensitivity analysis.

/** ADOTableStoredCosts: the price list, read whole and filtered on the client. */
db::Table* storedCosts(CatalogueBuilder& b);
/** ADODataSetGetCat: the expense categories. */
db::Dataset* expenseCategories(CatalogueBuilder& b);
/** ADODataSetCDExp: the expense lines of the selection; its text is set by PopulateExpenses. */
db::Dataset* expenseLines(CatalogueBuilder& b);
/** ADODataSetRev: the revenue lines of the selected crop. */
db::Dataset* revenueLines(CatalogueBuilder& b);
db::Dataset* revenueSubTotal(CatalogueBuilder& b);
db::Dataset* expenseSubTotal(CatalogueBuilder& b);
/** ADODataSetGetExpName: the price list's names in a category. */
db::Dataset* storedNames(CatalogueBuilder& b);
/** ADODataSetGetUnitCost: the price list's unit cost of a name. */
db::Dataset* storedUnitCost(CatalogueBuilder& b);
db::Dataset* expenseTotal(CatalogueBuilder& b);
/** ADODataSetRevName, ADODataSetRevUC, ADODataSetGetYield: the analysis's revenue lookups. */
db::Dataset* revenueNames(CatalogueBuilder& b);
db::Dataset* revenueUnitCost(CatalogueBuilder& b);
db::Dataset* revenueYield(CatalogueBuilder& b);

} // namespace fb::data::catalogue

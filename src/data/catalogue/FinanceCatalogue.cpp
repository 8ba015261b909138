/*
 * Builds the price list, the expense and revenue line datasets, and the lookups and totals that go
 * with them. storedCosts is a table over agr.StoredCosts. The rest are datasets whose text, where
 * given, filters by season, field, crop, category or business parameters. Sums and single-column
 * lookups declare no fields. The line datasets declare their stored columns, their calculated
 * Cost, Exp, Rev, QuantityCalc or Diary fields, and their display formats.
 */
#include "data/catalogue/FinanceCatalogue.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace fb::data::catalogue {

using db::Dataset;

db::Table* storedCosts(CatalogueBuilder& b)
{
    // The table is passed to the field helpers where a Dataset is expected, so its columns are
    // declared the same way as a query's.
    db::Table* t =
        b.table(QStringLiteral("ADOTableStoredCosts"), QStringLiteral("agr.StoredCosts"));
    // The index is on ExpName, the column that storedNames lists and storedUnitCost filters by.
    t->setIndexFieldNames(QStringLiteral("ExpName"));
    keyField(t, "StoredCostsId");
    // ExpName is 10 characters wide here, against NameWidth's 50 elsewhere.
    textField(t, "ExpName", 10)->setDisplayLabel(QStringLiteral("Name"));
    dateField(t, "StoredCostsDate", QStringLiteral("dd/MM/yyyy"))
        ->setDisplayLabel(QStringLiteral("Date"));
    moneyField(t, "UnitCost", DollarsPlain)->setDisplayLabel(QStringLiteral("Unit Cost"));
    intField(t, "ExpCatID");
    return t;
}

Dataset* expenseCategories(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetGetCat"),
                            {QStringLiteral("select * from agr.ExpCategory")});
    textField(ds, "ExpCatName");
    keyField(ds, "ExpCatID");
    return ds;
}

Dataset* expenseLines(CatalogueBuilder& b)
{
    // Calculated Cost and Exp sit beside the stored ExpCost and Expenses, in the order listed.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetCDExp"));
    keyField(ds, "ExpenseID");
    intField(ds, "ExpCatID");
    intField(ds, "PaddockID");
    textField(ds, "ExpName");
    floatField(ds, "ExpPadSize");
    floatField(ds, "ExpQuantity");
    calcMoney(ds, "Cost", Dollars);
    moneyField(ds, "ExpCost", Dollars);
    moneyField(ds, "Expenses", Dollars);
    calcMoney(ds, "Exp", Dollars);
    moneyField(ds, "UnitCost", Dollars);
    dateField(ds, "ExpDate", DayFirst);
    intField(ds, "YearId");
    intField(ds, "CropId");
    // Read, never written here: a line the diaries keep names its diary row, and is changed there.
    intField(ds, "SprayId")->setReadOnly(true);
    intField(ds, "FertId")->setReadOnly(true);
    calcText(ds, "Diary")->setDisplayLabel(QStringLiteral("From"));
    return ds;
}

Dataset* revenueLines(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetRev"),
                            {QStringLiteral("select * from agr.Revenue "),
                             QStringLiteral("where YearId = :YearId"),
                             QStringLiteral("and PaddockId = :PadId"),
                             QStringLiteral("and CropId = :CropId order by RevDate")});
    // Typed in the text's order, YearId, PadId, CropId; rows come back by RevDate.
    integerParams(ds, {"YearId", "PadId", "CropId"});
    keyField(ds, "RevenueId");
    textField(ds, "RevName");
    floatField(ds, "RevQuantity");
    floatField(ds, "RevYield", TwoDecimals);
    moneyField(ds, "UnitCost", Dollars);
    moneyField(ds, "Revenue", Dollars);
    // Rev, Cost and QuantityCalc are calculated, and the other fields here are stored columns.
    calcMoney(ds, "Rev", Dollars);
    moneyField(ds, "RevCost", Dollars);
    intField(ds, "PaddockID");
    intField(ds, "RevCatId");
    calcMoney(ds, "Cost", Dollars);
    calcFloat(ds, "QuantityCalc", TwoDecimals);
    // The date field takes an edit mask as well as the DayFirst format.
    dateField(ds, "RevDate", DayFirst)->setEditMask(QStringLiteral("!99/99/00;1;_"));
    floatField(ds, "RevPadSize");
    intField(ds, "YearId");
    intField(ds, "CropId");
    return ds;
}

Dataset* revenueSubTotal(CatalogueBuilder& b)
{
    // The result is a single aggregate column, RevSubTot, with no declared fields. With no
    // matching rows, SQL's sum gives NULL rather than 0.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetRevSubTotal"),
                            {QStringLiteral("select sum(Revenue) as RevSubTot from agr.Revenue "),
                             QStringLiteral("where YearId = :YearId"),
                             QStringLiteral("and PaddockId = :PadId "),
                             QStringLiteral("and CropId = :CropId")});
    integerParams(ds, {"YearId", "PadId", "CropId"});
    return ds;
}

Dataset* expenseSubTotal(CatalogueBuilder& b)
{
    // This is expenseTotal narrowed to one expense category by CatId; both name their sum
    // ExpSubTot.
    Dataset* ds = b.dataset(
        QStringLiteral("ADODataSetExpSubTotal"),
        {QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses "),
         QStringLiteral("where YearId = :YearId"), QStringLiteral("AND PaddockId = :PadId"),
         QStringLiteral("AND CropId = :CropId"), QStringLiteral("AND ExpCatID = :CatId")});
    integerParams(ds, {"YearId", "PadId", "CropId", "CatId"});
    return ds;
}

Dataset* storedNames(CatalogueBuilder& b)
{
    // BusId stays untyped: it is bound as given.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetGetExpName"),
                            {QStringLiteral("select Distinct ExpName from agr.StoredCosts "),
                             QStringLiteral("where ExpCatID = :CatId and BusId = :BusId")});
    // Distinct folds repeated names, such as one name priced on several StoredCostsDate rows, into
    // one row.
    integerParams(ds, {"CatId"});
    return ds;
}

Dataset* storedUnitCost(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetGetUnitCost"),
                            {QStringLiteral("select Distinct UnitCost from agr.StoredCosts"),
                             QStringLiteral("where ExpCatID = :CatID"),
                             QStringLiteral("and ExpName = :SName and BusId = :SBusId")});
    // CatID is spelled as in this text, not as storedNames' CatId. SName is typed as text 50 wide,
    // and SBusId stays untyped. A name with several different prices still gives several rows.
    integerParams(ds, {"CatID"});
    textParam(ds, QStringLiteral("SName"), NameWidth);
    return ds;
}

Dataset* expenseTotal(CatalogueBuilder& b)
{
    // This has the same sum and alias as expenseSubTotal but no category filter, so it covers
    // every category of the crop.
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetExpTotal"),
                            {QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses "),
                             QStringLiteral("where YearId = :YearId"),
                             QStringLiteral("and PaddockId = :PadId"),
                             QStringLiteral("and CropId = :CropId")});
    integerParams(ds, {"YearId", "PadId", "CropId"});
    return ds;
}

Dataset* revenueNames(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetRevName"),
                            {QStringLiteral("select Distinct RevName from agr.Revenue"),
                             QStringLiteral("where YearId = :YearId"),
                             QStringLiteral("and PaddockId = :PadId")});
    // Distinct revenue names of a field in a season, across all its crops, since CropId is not a
    // filter.
    integerParams(ds, {"YearId", "PadId"});
    return ds;
}

Dataset* revenueUnitCost(CatalogueBuilder& b)
{
    Dataset* ds =
        b.dataset(QStringLiteral("ADODataSetRevUC"),
                  {QStringLiteral("select distinct UnitCost from agr.Revenue"),
                   QStringLiteral("where PaddockID = :PadID"),
                   QStringLiteral("and RevName = :RName"), QStringLiteral("and YearId = :YearId")});
    // The parameters are typed in the order the text uses them, in separate calls because RName is
    // text.
    integerParams(ds, {"PadID"});
    textParam(ds, QStringLiteral("RName"), NameWidth);
    integerParams(ds, {"YearId"});
    return ds;
}

Dataset* revenueYield(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetGetYield"),
                            {QStringLiteral("select RevYield from agr.Revenue"),
                             QStringLiteral("where RevName = :RName"),
                             QStringLiteral("and PaddockID = :PadId"),
                             QStringLiteral("and YearId = :YearId")});
    // RevYield is selected without distinct, so a name with several lines gives one row per line.
    textParam(ds, QStringLiteral("RName"), NameWidth);
    integerParams(ds, {"PadId", "YearId"});
    return ds;
}

} // namespace fb::data::catalogue

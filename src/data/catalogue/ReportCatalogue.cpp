/*
 * Builds the report datasets, each selecting every column of one view in the agr schema, whose
 * bracketed names contain spaces. Integer parameters choose a farm, field, season or business. The
 * declared fields give the views' columns their types and formats, mostly Dollars or
 * ShortOneDecimal. Columns with spaces in their names, such as Gross Margin, are declared under
 * those exact names.
 */
#include "data/catalogue/ReportCatalogue.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"

namespace fb::data::catalogue {

using db::Dataset;

Dataset* farmSummary(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADOFarmReport"),
                            {QStringLiteral("select * from agr.[Farm Summary]"),
                             QStringLiteral("where YearId = :YearId"),
                             QStringLiteral("and FarmId = :FarmId order by PaddockName")});
    // Rows of one farm in one season, ordered by field name.
    integerParams(ds, {"YearId", "FarmId"});
    textField(ds, "CropName");
    floatField(ds, "CropSize", ShortOneDecimal);
    textField(ds, "PaddockName");
    floatField(ds, "PaddockSize", ShortOneDecimal);
    moneyField(ds, "SumOfRevCost", Dollars);
    moneyField(ds, "SumOfExpCost", Dollars);
    moneyField(ds, "Gross Margin", Dollars);
    intField(ds, "YearId");
    intField(ds, "FarmId");
    intField(ds, "CropId");
    return ds;
}

Dataset* fieldHistory(CatalogueBuilder& b)
{
    // The view's per-hectare figures are float columns.
    Dataset* ds =
        b.dataset(QStringLiteral("ADOFieldHistory"),
                  {QStringLiteral("select * from agr.[Field History]"),
                   QStringLiteral("where FarmId = :FarmId"),
                   QStringLiteral("and PaddockId = :PadId"), QStringLiteral("order by YearId")});
    // FarmId and PadId choose one field, and its rows come in YearId order.
    integerParams(ds, {"FarmId", "PadId"});
    textField(ds, "HarvestYear");
    textField(ds, "PaddockName");
    // PaddockSize has no format here, unlike farmSummary's ShortOneDecimal.
    floatField(ds, "PaddockSize");
    textField(ds, "CropName");
    floatField(ds, "CropSize", ShortOneDecimal);
    // The revenue, expense and margin figures are float fields shown with the Dollars format,
    // where farmSummary declares the same columns as money.
    floatField(ds, "SumOfRevCost", Dollars);
    floatField(ds, "SumOfExpCost", Dollars);
    floatField(ds, "Gross Margin", Dollars);
    intField(ds, "FarmId");
    intField(ds, "PaddockId");
    intField(ds, "YearId");
    return ds;
}

Dataset* outputHistory(CatalogueBuilder& b)
{
    // YearId is the season's identity.
    Dataset* ds =
        b.dataset(QStringLiteral("ADOOutputHistory"),
                  {QStringLiteral("select * from agr.[Output Field History]"),
                   QStringLiteral("where FarmId = :FarmId"),
                   QStringLiteral("and PaddockId = :PadId"), QStringLiteral("order by YearId")});
    integerParams(ds, {"FarmId", "PadId"});
    textField(ds, "HarvestYear");
    keyField(ds, "YearId");
    textField(ds, "PaddockName");
    floatField(ds, "RevPadSize", ShortOneDecimal);
    floatField(ds, "RevQuantity", ShortOneDecimal);
    textField(ds, "RevName");
    floatField(ds, "RevYield", ShortOneDecimal);
    intField(ds, "FarmId");
    intField(ds, "PaddockId");
    floatField(ds, "CropSize", ShortOneDecimal);
    intField(ds, "CropId");
    return ds;
}

Dataset* cropSummary(CatalogueBuilder& b)
{
    Dataset* ds =
        b.dataset(QStringLiteral("ADOCropSummary"),
                  {QStringLiteral("Select * from agr.[Crop Summary] "),
                   QStringLiteral("where YearId = :YearId"), QStringLiteral("and BusId = :BusId")});
    // BusId is typed here, unlike in farms and storedNames, where it stays untyped.
    integerParams(ds, {"YearId", "BusId"});
    textField(ds, "RevName");
    floatField(ds, "TotalCropArea", ShortOneDecimal);
    floatField(ds, "CropYield", ShortOneDecimal);
    floatField(ds, "TotalQuantity", ShortOneDecimal);
    // The average revenue per unit of quantity is a float shown with Dollars, while TotalRevenue
    // is a money field.
    floatField(ds, "AveRevPerQuantity", Dollars);
    moneyField(ds, "TotalRevenue", Dollars);
    intField(ds, "BusId");
    textField(ds, "HarvestYear");
    // As in outputHistory, YearId is declared as the key field.
    keyField(ds, "YearId");
    return ds;
}

Dataset* businessSummary(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADOBusinessSummary"),
                            {QStringLiteral("select * from agr.[Business Summary]"),
                             QStringLiteral("where agr.[Business Summary].ExpbusID = :ExpBusID"),
                             QStringLiteral("and agr.[Business Summary].RevbusID = :RevBusId"),
                             QStringLiteral("order by agr.[Business Summary].HarvestYear")});
    // The parameter is ExpBusID while the field below is ExpBusId, and each keeps its own
    // spelling. The text qualifies every column with the view's name.
    integerParams(ds, {"ExpBusID", "RevBusId"});
    textField(ds, "HarvestYear");
    intField(ds, "RevBusId");
    intField(ds, "ExpBusId");
    moneyField(ds, "Total Revenue", Dollars);
    moneyField(ds, "Total Expenses", Dollars);
    moneyField(ds, "Gross Profit", Dollars);
    return ds;
}

} // namespace fb::data::catalogue

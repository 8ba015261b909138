/*
 * Builds the spray and fertiliser diary datasets, two named commands, two text-less lookups, the
 * spray report and the farm diary reports. Each function asks the builder for its object, which
 * the builder records in creation order. It then types the parameters of the command text and adds
 * fields in the order they are listed. The spray dataset and the spray report share their columns
 * through sprayColumns, while the fertiliser dataset lists its own. The lookups and farm diaries
 * get no text here, so their text has to be set before they are opened.
 */
#include "data/catalogue/DiaryCatalogue.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace fb::data::catalogue {

using db::Dataset;

namespace {

/** The columns of agr.Spray as the spray datasets declare them, calculated ones aside. */
void sprayColumns(Dataset* ds, bool report)
{
    keyField(ds, "SprayId");
    intField(ds, "PaddockId");
    dateField(ds, "SprayVisitDate", DayFirst);
    textField(ds, "SprayConsultant");
    dateField(ds, "SpraySprayedDate", DayFirst);
    intField(ds, "SprayLoad");
    textField(ds, "SprayOperator");
    textField(ds, "SprayName");
    floatField(ds, "SprayRate", TwoDecimals);
    intField(ds, "SprayWaterRate");
    // The report flag changes only SprayArea: the report shows it with OneDecimal, and the
    // editable dataset gives it no format of its own.
    floatField(ds, "SprayArea", report ? OneDecimal : QString());
    moneyField(ds, "UnitCost", DollarsZero);
    moneyField(ds, "SprayCost", Dollars);
    textField(ds, "SprayComments");
    textField(ds, "SprayWeather");
    intField(ds, "YearId");
}

} // namespace

Dataset* sprays(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(
        QStringLiteral("ADODataSetSpray"),
        {QStringLiteral("select * from agr.Spray "), QStringLiteral("where YearId = :YearId"),
         QStringLiteral("and PaddockId = :PadId"), QStringLiteral("and CropId = :CropId")});
    // The three parameters are typed in the order the text uses them; PadId is compared with the
    // PaddockId column.
    integerParams(ds, {"YearId", "PadId", "CropId"});
    // This is the only dataset in the catalogue given a command timeout.
    ds->setCommandTimeout(1);
    sprayColumns(ds, false);
    // Cost and Exp are calculated and follow the stored spray columns. After them come the stored
    // SprayExpense and, last, CropId.
    calcMoney(ds, "Cost", Dollars);
    calcMoney(ds, "Exp", Dollars);
    moneyField(ds, "SprayExpense", Dollars);
    intField(ds, "CropId");
    return ds;
}

db::Command* sprayExpenseChange(CatalogueBuilder& b)
{
    return b.command(QStringLiteral("ADOChangeSprayExp"));
}

Dataset* fertilisers(CatalogueBuilder& b)
{
    // The field comes first here, unlike the spray dataset.
    Dataset* ds =
        b.dataset(QStringLiteral("ADODataSetFert"),
                  {QStringLiteral("select * from agr.Fertilizer "),
                   QStringLiteral("where PaddockId = :PadId"),
                   QStringLiteral("and YearId = :YearId"), QStringLiteral("and CropId = :CropId")});
    integerParams(ds, {"PadId", "YearId", "CropId"});
    keyField(ds, "FertId");
    intField(ds, "PaddockId");
    dateField(ds, "FertDate", DayFirst);
    textField(ds, "FertOperator");
    textField(ds, "FertName");
    floatField(ds, "FertRate", TwoDecimals);
    floatField(ds, "FertArea");
    moneyField(ds, "UnitCost", DollarsZero);
    textField(ds, "FertComments");
    textField(ds, "FertWeather");
    moneyField(ds, "FertExpense", Dollars);
    moneyField(ds, "FertCost", Dollars);
    intField(ds, "YearId");
    calcMoney(ds, "Cost", DollarsPlain);
    calcMoney(ds, "Exp", DollarsPlain);
    intField(ds, "CropId");
    return ds;
}

db::Command* fertExpenseChange(CatalogueBuilder& b)
{
    return b.command(QStringLiteral("ADOChangeFertExp"));
}

Dataset* sprayExpenseLookup(CatalogueBuilder& b)
{
    // Neither text nor fields are declared here.
    return b.dataset(QStringLiteral("ADODSIsSprayIdInExp"));
}

Dataset* fertExpenseLookup(CatalogueBuilder& b)
{
    return b.dataset(QStringLiteral("ADODSIsFertIdInExp"));
}

Dataset* sprayReport(CatalogueBuilder& b)
{
    // Only rows with a sprayed date are read, in sprayed-date order. Unlike sprays, this dataset
    // adds no Cost or Exp field and sets no timeout.
    Dataset* ds = b.dataset(
        QStringLiteral("ADOSprayReport"),
        {QStringLiteral("select * from agr.Spray"), QStringLiteral("where YearId = :YearId"),
         QStringLiteral("and PaddockId = :PadId"), QStringLiteral("and CropId = :CropId"),
         QStringLiteral("and SpraySprayedDate is not NULL"),
         QStringLiteral("order by SpraySprayedDate")});
    integerParams(ds, {"YearId", "PadId", "CropId"});
    sprayColumns(ds, true);
    moneyField(ds, "SprayExpense", Dollars);
    intField(ds, "CropId");
    return ds;
}

Dataset* farmSprayDiary(CatalogueBuilder& b)
{
    // No key field is declared, only the columns the farm spray diary shows.
    Dataset* ds = b.dataset(QStringLiteral("ADOSprayDiary"));
    textField(ds, "PaddockName");
    textField(ds, "CropName");
    dateField(ds, "SprayVisitDate", DayFirst);
    textField(ds, "SprayConsultant");
    dateField(ds, "SpraySprayedDate", DayFirst);
    // The returned field takes a display width of 35 in place of its default.
    textField(ds, "SprayName")->setDisplayWidth(35);
    floatField(ds, "SprayRate", TwoDecimals);
    intField(ds, "SprayWaterRate");
    floatField(ds, "SprayArea", OneDecimal);
    return ds;
}

Dataset* farmFertDiary(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADOFertDiary"));
    textField(ds, "PaddockName");
    textField(ds, "CropName");
    dateField(ds, "FertDate", DayFirst);
    textField(ds, "FertName");
    floatField(ds, "FertRate", TwoDecimals);
    floatField(ds, "FertArea", OneDecimal);
    return ds;
}

} // namespace fb::data::catalogue

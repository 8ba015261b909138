#include "data/MainDataModule.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/FieldType.h"

#include <initializer_list>

namespace fb::data {

TMainDataModule* MainDataModule = nullptr;

namespace {

using fb::db::Dataset;
using fb::db::Field;
using fb::db::FieldType;

const QString Dollars = QStringLiteral("$#,###.00");
const QString DollarsZero = QStringLiteral("$#,##0.00");
const QString DollarsPlain = QStringLiteral("$0.00");
const QString OneDecimal = QStringLiteral("0.0");
const QString TwoDecimals = QStringLiteral("0.00");
const QString ShortOneDecimal = QStringLiteral("#.0");
const QString DayFirst = QStringLiteral("dd/mm/yyyy");

// Widths of the character columns the datasets declare.
constexpr int NameWidth = 50;

void integerParams(Dataset* ds, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        ds->parameters().byName(QString::fromLatin1(name)).type = FieldType::Integer;
}

void textParam(Dataset* ds, const QString& name, int size)
{
    fb::db::Parameter& p = ds->parameters().byName(name);
    p.type = FieldType::Text;
    p.size = size;
}

Field* withFormat(Field* field, const QString& format)
{
    if (!format.isEmpty())
        field->setDisplayFormat(format);
    return field;
}

Field* keyField(Dataset* ds, const QString& name)
{
    return ds->addField(name, FieldType::AutoInc);
}

Field* intField(Dataset* ds, const QString& name)
{
    return ds->addField(name, FieldType::Integer);
}

Field* floatField(Dataset* ds, const QString& name, const QString& format = {})
{
    return withFormat(ds->addField(name, FieldType::Float), format);
}

Field* moneyField(Dataset* ds, const QString& name, const QString& format = {})
{
    return withFormat(ds->addField(name, FieldType::Money), format);
}

Field* dateField(Dataset* ds, const QString& name, const QString& format = {})
{
    return withFormat(ds->addField(name, FieldType::DateTime), format);
}

Field* textField(Dataset* ds, const QString& name, int size = NameWidth)
{
    return ds->addField(name, FieldType::Text, size);
}

Field* calcMoney(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addCalculatedField(name, FieldType::Money), format);
}

Field* calcFloat(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addCalculatedField(name, FieldType::Float), format);
}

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
    floatField(ds, "SprayArea", report ? OneDecimal : QString());
    moneyField(ds, "UnitCost", DollarsZero);
    moneyField(ds, "SprayCost", Dollars);
    textField(ds, "SprayComments");
    textField(ds, "SprayWeather");
    intField(ds, "YearId");
}

} // namespace

TMainDataModule::TMainDataModule(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("MainDataModule"));
    FurrowbookConnection = new fb::db::Connection(this);
    FurrowbookConnection->setObjectName(QStringLiteral("FurrowbookConnection"));
    buildCatalogue();
    buildDataSources();
    MainDataModule = this;
}

TMainDataModule::~TMainDataModule()
{
    if (MainDataModule == this)
        MainDataModule = nullptr;
    // Datasets detach from the connection as they go, so they go first.
    for (qsizetype i = m_datasets.size() - 1; i >= 0; --i)
        delete m_datasets[i];
    m_datasets.clear();
    delete FurrowbookConnection;
    FurrowbookConnection = nullptr;
}

Dataset* TMainDataModule::addDataset(const QString& name, const QStringList& lines)
{
    auto* ds = new Dataset(FurrowbookConnection, name, this);
    if (!lines.isEmpty())
        ds->setCommandLines(lines);
    m_datasets.append(ds);
    m_catalogueNames.append(name);
    return ds;
}

fb::db::Command* TMainDataModule::addCommand(const QString& name)
{
    m_commands.push_back(std::make_unique<fb::db::Command>(FurrowbookConnection, name));
    m_catalogueNames.append(name);
    return m_commands.back().get();
}

fb::db::DataSource* TMainDataModule::addDataSource(const QString& name, Dataset* dataset)
{
    m_dataSources.push_back(std::make_unique<fb::db::DataSource>(name, dataset));
    return m_dataSources.back().get();
}

QList<fb::db::DataSource*> TMainDataModule::dataSources() const
{
    QList<fb::db::DataSource*> out;
    for (const auto& ds : m_dataSources)
        out.append(ds.get());
    return out;
}

void TMainDataModule::buildCatalogue()
{
    // 1. The price list, read whole and filtered on the client.
    {
        auto* t =
            new fb::db::Table(FurrowbookConnection, QStringLiteral("ADOTableStoredCosts"), this);
        t->setTableName(QStringLiteral("agr.StoredCosts"));
        t->setIndexFieldNames(QStringLiteral("ExpName"));
        keyField(t, "StoredCostsId");
        textField(t, "ExpName", 10)->setDisplayLabel(QStringLiteral("Name"));
        dateField(t, "StoredCostsDate", QStringLiteral("dd/MM/yyyy"))
            ->setDisplayLabel(QStringLiteral("Date"));
        moneyField(t, "UnitCost", DollarsPlain)->setDisplayLabel(QStringLiteral("Unit Cost"));
        intField(t, "ExpCatID");
        ADOTableStoredCosts = t;
        m_datasets.append(t);
        m_catalogueNames.append(t->name());
    }

    // 2.
    ADOQuerySubmit = addCommand(QStringLiteral("ADOQuerySubmit"));

    // 3.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetGetCat"),
                                 {QStringLiteral("select * from agr.ExpCategory")});
        textField(ds, "ExpCatName");
        keyField(ds, "ExpCatID");
        ADODataSetGetCat = ds;
    }

    // 4. Command text set by PopulateExpenses.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetCDExp"));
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
        ADODataSetCDExp = ds;
    }

    // 5.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetPad"),
                                 {QStringLiteral("select * from agr.Paddock, agr.Farm"),
                                  QStringLiteral("where agr.Paddock.FarmId = agr.Farm.FarmId "),
                                  QStringLiteral("and agr.Farm.BusId = :BusId"),
                                  QStringLiteral("and agr.Paddock.FarmId = :FarmId")});
        integerParams(ds, {"BusId", "FarmId"});
        keyField(ds, "PaddockId");
        textField(ds, "PaddockName");
        floatField(ds, "PaddockSize", OneDecimal);
        intField(ds, "FarmId");
        ADODataSetPad = ds;
    }

    // 6.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetRev"),
                                 {QStringLiteral("select * from agr.Revenue "),
                                  QStringLiteral("where YearId = :YearId"),
                                  QStringLiteral("and PaddockId = :PadId"),
                                  QStringLiteral("and CropId = :CropId order by RevDate")});
        integerParams(ds, {"YearId", "PadId", "CropId"});
        keyField(ds, "RevenueId");
        textField(ds, "RevName");
        floatField(ds, "RevQuantity");
        floatField(ds, "RevYield", TwoDecimals);
        moneyField(ds, "UnitCost", Dollars);
        moneyField(ds, "Revenue", Dollars);
        calcMoney(ds, "Rev", Dollars);
        moneyField(ds, "RevCost", Dollars);
        intField(ds, "PaddockID");
        intField(ds, "RevCatId");
        calcMoney(ds, "Cost", Dollars);
        calcFloat(ds, "QuantityCalc", TwoDecimals);
        dateField(ds, "RevDate", DayFirst)->setEditMask(QStringLiteral("!99/99/00;1;_"));
        floatField(ds, "RevPadSize");
        intField(ds, "YearId");
        intField(ds, "CropId");
        ADODataSetRev = ds;
    }

    // 7.
    {
        Dataset* ds = addDataset(
            QStringLiteral("ADODataSetRevSubTotal"),
            {QStringLiteral("select sum(Revenue) as RevSubTot from agr.Revenue "),
             QStringLiteral("where YearId = :YearId"), QStringLiteral("and PaddockId = :PadId "),
             QStringLiteral("and CropId = :CropId")});
        integerParams(ds, {"YearId", "PadId", "CropId"});
        ADODataSetRevSubTotal = ds;
    }

    // 8.
    {
        Dataset* ds = addDataset(
            QStringLiteral("ADODataSetExpSubTotal"),
            {QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses "),
             QStringLiteral("where YearId = :YearId"), QStringLiteral("AND PaddockId = :PadId"),
             QStringLiteral("AND CropId = :CropId"), QStringLiteral("AND ExpCatID = :CatId")});
        integerParams(ds, {"YearId", "PadId", "CropId", "CatId"});
        ADODataSetExpSubTotal = ds;
    }

    // 9. BusId stays untyped: it is bound as given.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetGetExpName"),
                                 {QStringLiteral("select Distinct ExpName from agr.StoredCosts "),
                                  QStringLiteral("where ExpCatID = :CatId and BusId = :BusId")});
        integerParams(ds, {"CatId"});
        ADODataSetGetExpName = ds;
    }

    // 10.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetGetUnitCost"),
                                 {QStringLiteral("select Distinct UnitCost from agr.StoredCosts"),
                                  QStringLiteral("where ExpCatID = :CatID"),
                                  QStringLiteral("and ExpName = :SName and BusId = :SBusId")});
        integerParams(ds, {"CatID"});
        textParam(ds, QStringLiteral("SName"), NameWidth);
        ADODataSetGetUnitCost = ds;
    }

    // 11.
    {
        Dataset* ds = addDataset(
            QStringLiteral("ADODataSetExpTotal"),
            {QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses "),
             QStringLiteral("where YearId = :YearId"), QStringLiteral("and PaddockId = :PadId"),
             QStringLiteral("and CropId = :CropId")});
        integerParams(ds, {"YearId", "PadId", "CropId"});
        ADODataSetExpTotal = ds;
    }

    // 12.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetRevName"),
                                 {QStringLiteral("select Distinct RevName from agr.Revenue"),
                                  QStringLiteral("where YearId = :YearId"),
                                  QStringLiteral("and PaddockId = :PadId")});
        integerParams(ds, {"YearId", "PadId"});
        ADODataSetRevName = ds;
    }

    // 13.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetRevUC"),
                                 {QStringLiteral("select distinct UnitCost from agr.Revenue"),
                                  QStringLiteral("where PaddockID = :PadID"),
                                  QStringLiteral("and RevName = :RName")});
        integerParams(ds, {"PadID"});
        textParam(ds, QStringLiteral("RName"), NameWidth);
        ADODataSetRevUC = ds;
    }

    // 14.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetGetPadSize"),
                                 {QStringLiteral("select PaddockSize from agr.Paddock"),
                                  QStringLiteral("where PaddockID = :PadId")});
        integerParams(ds, {"PadId"});
        ADODataSetGetPadSize = ds;
    }

    // 15.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetGetYield"),
                                 {QStringLiteral("select RevYield from agr.Revenue"),
                                  QStringLiteral("where RevName = :RName"),
                                  QStringLiteral("and PaddockID = :PadId")});
        textParam(ds, QStringLiteral("RName"), NameWidth);
        integerParams(ds, {"PadId"});
        ADODataSetGetYield = ds;
    }

    // 16. No declared fields: the columns of agr.Farm; BusId untyped.
    ADODataSetFarm = addDataset(QStringLiteral("ADODataSetFarm"),
                                {QStringLiteral("select * from agr.Farm where BusId = :BusId")});

    // 17.
    ADODataSetGetSeason = addDataset(QStringLiteral("ADODataSetGetSeason"),
                                     {QStringLiteral("Select distinct * from agr.Year")});

    // 18.
    {
        Dataset* ds = addDataset(
            QStringLiteral("ADODataSetSpray"),
            {QStringLiteral("select * from agr.Spray "), QStringLiteral("where YearId = :YearId"),
             QStringLiteral("and PaddockId = :PadId"), QStringLiteral("and CropId = :CropId")});
        integerParams(ds, {"YearId", "PadId", "CropId"});
        ds->setCommandTimeout(1);
        sprayColumns(ds, false);
        calcMoney(ds, "Cost", Dollars);
        calcMoney(ds, "Exp", Dollars);
        moneyField(ds, "SprayExpense", Dollars);
        intField(ds, "CropId");
        ADODataSetSpray = ds;
    }

    // 19.
    ADOChangeSprayExp = addCommand(QStringLiteral("ADOChangeSprayExp"));

    // 20.
    {
        Dataset* ds = addDataset(QStringLiteral("ADOFarmReport"),
                                 {QStringLiteral("select * from agr.[Farm Summary]"),
                                  QStringLiteral("where YearId = :YearId"),
                                  QStringLiteral("and FarmId = :FarmId order by PaddockName")});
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
        ADOFarmReport = ds;
    }

    // 21. The field comes first here, unlike the spray dataset.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetFert"),
                                 {QStringLiteral("select * from agr.Fertilizer "),
                                  QStringLiteral("where PaddockId = :PadId"),
                                  QStringLiteral("and YearId = :YearId"),
                                  QStringLiteral("and CropId = :CropId")});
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
        ADODataSetFert = ds;
    }

    // 22.
    ADOChangeFertExp = addCommand(QStringLiteral("ADOChangeFertExp"));

    // 23., 24. Texts set before each use.
    ADODSIsSprayIdInExp = addDataset(QStringLiteral("ADODSIsSprayIdInExp"));
    ADODSIsFertIdInExp = addDataset(QStringLiteral("ADODSIsFertIdInExp"));

    // 25.
    {
        Dataset* ds =
            addDataset(QStringLiteral("ADODataSetCrop"),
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
        ADODataSetCrop = ds;
    }

    // 26.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetGetCropSize"),
                                 {QStringLiteral("select CropSize from agr.Crop"),
                                  QStringLiteral("where CropID = :CropId")});
        integerParams(ds, {"CropId"});
        floatField(ds, "CropSize", OneDecimal);
        ADODataSetGetCropSize = ds;
    }

    // 27. The view's per-hectare figures are float columns.
    {
        Dataset* ds = addDataset(QStringLiteral("ADOFieldHistory"),
                                 {QStringLiteral("select * from agr.[Field History]"),
                                  QStringLiteral("where FarmId = :FarmId"),
                                  QStringLiteral("and PaddockId = :PadId"),
                                  QStringLiteral("order by YearId")});
        integerParams(ds, {"FarmId", "PadId"});
        textField(ds, "HarvestYear");
        textField(ds, "PaddockName");
        floatField(ds, "PaddockSize");
        textField(ds, "CropName");
        floatField(ds, "CropSize", ShortOneDecimal);
        floatField(ds, "SumOfRevCost", Dollars);
        floatField(ds, "SumOfExpCost", Dollars);
        floatField(ds, "Gross Margin", Dollars);
        intField(ds, "FarmId");
        intField(ds, "PaddockId");
        intField(ds, "YearId");
        ADOFieldHistory = ds;
    }

    // 28.
    {
        Dataset* ds = addDataset(
            QStringLiteral("ADOSprayReport"),
            {QStringLiteral("select * from agr.Spray"), QStringLiteral("where YearId = :YearId"),
             QStringLiteral("and PaddockId = :PadId"), QStringLiteral("and CropId = :CropId"),
             QStringLiteral("and SpraySprayedDate is not NULL"),
             QStringLiteral("order by SpraySprayedDate")});
        integerParams(ds, {"YearId", "PadId", "CropId"});
        sprayColumns(ds, true);
        moneyField(ds, "SprayExpense", Dollars);
        intField(ds, "CropId");
        ADOSprayReport = ds;
    }

    // 29. UName untyped: bound as the login name's text.
    ADODataSetGetUserTypeId = addDataset(
        QStringLiteral("ADODataSetGetUserTypeId"),
        {QStringLiteral("select * from agr.UserType"), QStringLiteral("where UserName = :UName")});

    // 30. UserTypeId untyped.
    {
        Dataset* ds = addDataset(
            QStringLiteral("ADODataSetBus"),
            {QStringLiteral("select * from agr.Business, agr.users where agr.Business.BusId = "
                            "agr.Users.BusId and UserTypeId = :UserTypeId")});
        keyField(ds, "BusId");
        textField(ds, "BusName");
        textField(ds, "BusComment");
        ADODataSetBus = ds;
    }

    // 31. Text built by the farm spray diary report.
    {
        Dataset* ds = addDataset(QStringLiteral("ADOSprayDiary"));
        textField(ds, "PaddockName");
        textField(ds, "CropName");
        dateField(ds, "SprayVisitDate", DayFirst);
        textField(ds, "SprayConsultant");
        dateField(ds, "SpraySprayedDate", DayFirst);
        textField(ds, "SprayName")->setDisplayWidth(35);
        floatField(ds, "SprayRate", TwoDecimals);
        intField(ds, "SprayWaterRate");
        floatField(ds, "SprayArea", OneDecimal);
        ADOSprayDiary = ds;
    }

    // 32. Text built by the farm fertiliser diary report.
    {
        Dataset* ds = addDataset(QStringLiteral("ADOFertDiary"));
        textField(ds, "PaddockName");
        textField(ds, "CropName");
        dateField(ds, "FertDate", DayFirst);
        textField(ds, "FertName");
        floatField(ds, "FertRate", TwoDecimals);
        floatField(ds, "FertArea", OneDecimal);
        ADOFertDiary = ds;
    }

    // 33.
    {
        Dataset* ds = addDataset(QStringLiteral("ADODataSetVersion"),
                                 {QStringLiteral("Select VersionNo from agr.version")});
        textField(ds, "VersionNo", 10);
        ADODataSetVersion = ds;
    }

    // 34. YearId is the season's identity.
    {
        Dataset* ds = addDataset(QStringLiteral("ADOOutputHistory"),
                                 {QStringLiteral("select * from agr.[Output Field History]"),
                                  QStringLiteral("where FarmId = :FarmId"),
                                  QStringLiteral("and PaddockId = :PadId"),
                                  QStringLiteral("order by YearId")});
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
        ADOOutputHistory = ds;
    }

    // 35.
    {
        Dataset* ds = addDataset(QStringLiteral("ADOCropSummary"),
                                 {QStringLiteral("Select * from agr.[Crop Summary] "),
                                  QStringLiteral("where YearId = :YearId"),
                                  QStringLiteral("and BusId = :BusId")});
        integerParams(ds, {"YearId", "BusId"});
        textField(ds, "RevName");
        floatField(ds, "TotalCropArea", ShortOneDecimal);
        floatField(ds, "CropYield", ShortOneDecimal);
        floatField(ds, "TotalQuantity", ShortOneDecimal);
        floatField(ds, "AveRevPerQuantity", Dollars);
        moneyField(ds, "TotalRevenue", Dollars);
        intField(ds, "BusId");
        textField(ds, "HarvestYear");
        keyField(ds, "YearId");
        ADOCropSummary = ds;
    }

    // 36.
    {
        Dataset* ds =
            addDataset(QStringLiteral("ADOBusinessSummary"),
                       {QStringLiteral("select * from agr.[Business Summary]"),
                        QStringLiteral("where agr.[Business Summary].ExpbusID = :ExpBusID"),
                        QStringLiteral("and agr.[Business Summary].RevbusID = :RevBusId"),
                        QStringLiteral("order by agr.[Business Summary].HarvestYear")});
        integerParams(ds, {"ExpBusID", "RevBusId"});
        textField(ds, "HarvestYear");
        intField(ds, "RevBusId");
        intField(ds, "ExpBusId");
        moneyField(ds, "Total Revenue", Dollars);
        moneyField(ds, "Total Expenses", Dollars);
        moneyField(ds, "Gross Profit", Dollars);
        ADOBusinessSummary = ds;
    }
}

void TMainDataModule::buildDataSources()
{
    DataSourceStoredCosts =
        addDataSource(QStringLiteral("DataSourceStoredCosts"), ADOTableStoredCosts);
    DataSourceGetCat = addDataSource(QStringLiteral("DataSourceGetCat"), ADODataSetGetCat);
    DataSourceCDExp = addDataSource(QStringLiteral("DataSourceCDExp"), ADODataSetCDExp);
    DataSourcePad = addDataSource(QStringLiteral("DataSourcePad"), ADODataSetPad);
    DataSourceExpSubTotal =
        addDataSource(QStringLiteral("DataSourceExpSubTotal"), ADODataSetExpSubTotal);
    DataSourceRev = addDataSource(QStringLiteral("DataSourceRev"), ADODataSetRev);
    DataSourceRevSubTotal =
        addDataSource(QStringLiteral("DataSourceRevSubTotal"), ADODataSetRevSubTotal);
    DataSourceGetExpName =
        addDataSource(QStringLiteral("DataSourceGetExpName"), ADODataSetGetExpName);
    DataSourceGetUnitCost =
        addDataSource(QStringLiteral("DataSourceGetUnitCost"), ADODataSetGetUnitCost);
    DataSourceExpTotal = addDataSource(QStringLiteral("DataSourceExpTotal"), ADODataSetExpTotal);
    DataSourceRevName = addDataSource(QStringLiteral("DataSourceRevName"), ADODataSetRevName);
    DataSourceRevUC = addDataSource(QStringLiteral("DataSourceRevUC"), ADODataSetRevUC);
    DataSourceGetPadSize =
        addDataSource(QStringLiteral("DataSourceGetPadSize"), ADODataSetGetPadSize);
    DataSourceGetYield = addDataSource(QStringLiteral("DataSourceGetYield"), ADODataSetGetYield);
    DataSourceFarm = addDataSource(QStringLiteral("DataSourceFarm"), ADODataSetFarm);
    DataSourceGetSeason = addDataSource(QStringLiteral("DataSourceGetSeason"), ADODataSetGetSeason);
    DataSourceSpray = addDataSource(QStringLiteral("DataSourceSpray"), ADODataSetSpray);
    DataSourceFert = addDataSource(QStringLiteral("DataSourceFert"), ADODataSetFert);
    DataSourceCrop = addDataSource(QStringLiteral("DataSourceCrop"), ADODataSetCrop);
    DataSourceBus = addDataSource(QStringLiteral("DataSourceBus"), ADODataSetBus);
}

void TMainDataModule::openUserType(const QString& userName)
{
    Dataset* ds = ADODataSetGetUserTypeId;
    ds->close();
    ds->setParameter(QStringLiteral("UName"), userName);
    ds->open();
    if (ds->isEmpty())
        throw fb::db::DatabaseError(
            QStringLiteral("The login \"%1\" has no account (no agr.UserType row).").arg(userName));
    ds->first();
}

int TMainDataModule::GetUserTypeId(const QString& userName)
{
    openUserType(userName);
    return ADODataSetGetUserTypeId->fieldByName(QStringLiteral("UserTypeId"))->asInteger();
}

QString TMainDataModule::GetUserType(const QString& userName)
{
    openUserType(userName);
    return ADODataSetGetUserTypeId->fieldByName(QStringLiteral("UserType"))->asString();
}

double TMainDataModule::GetCropSize(int cropId)
{
    Dataset* ds = ADODataSetGetCropSize;
    ds->close();
    ds->setParameter(QStringLiteral("CropId"), cropId);
    ds->open();
    if (ds->isEmpty())
        throw fb::db::DatabaseError(QStringLiteral("There is no crop with the id %1.").arg(cropId));
    ds->first();
    Field* size = ds->fieldByName(QStringLiteral("CropSize"));
    if (size->isNull())
        throw fb::db::DatabaseError(
            QStringLiteral("The crop with the id %1 has no crop area.").arg(cropId));
    return size->asFloat();
}

double TMainDataModule::GetPaddockSize(int padId)
{
    Dataset* ds = ADODataSetGetPadSize;
    ds->close();
    ds->setParameter(QStringLiteral("PadId"), padId);
    ds->open();
    if (ds->isEmpty())
        throw fb::db::DatabaseError(QStringLiteral("There is no field with the id %1.").arg(padId));
    ds->first();
    Field* size = ds->fieldByName(QStringLiteral("PaddockSize"));
    if (size->isNull())
        throw fb::db::DatabaseError(
            QStringLiteral("The field with the id %1 has no size.").arg(padId));
    return size->asFloat();
}

void TMainDataModule::Reconnect(const QString& baseConnectionString)
{
    const QString userName = LoginUserName;
    const QString password = LoginPassword;
    const auto restore = [&] {
        LoginUserName = userName;
        LoginPassword = password;
    };
    FurrowbookConnection->close();
    // The values are quoted, so a password with ";" or "=" logs in as typed and adds no key.
    FurrowbookConnection->setConnectionString(baseConnectionString + QStringLiteral(";User ID=") +
                                              db::ConnectionString::quoteValue(userName) +
                                              QStringLiteral(";Password=") +
                                              db::ConnectionString::quoteValue(password));
    FurrowbookConnection->setLoginPromptEnabled(false);
    try {
        FurrowbookConnection->open();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TMainDataModule::Submit(const QString& statement)
{
    ADOQuerySubmit->clear();
    ADOQuerySubmit->addLine(statement);
    ADOQuerySubmit->execute();
}

} // namespace fb::data

/*
 * Checks that TMainDataModule declares thirty-six objects, thirty-three datasets and three
 * statement objects, exactly as a static table gives them. The table records each object's name,
 * kind, command text, parameters, stored and calculated fields and timeout. A value-parameterized
 * test runs once per table entry: it finds the object through a name-to-member map and compares it
 * with the entry item by item. Separate tests cover the order of the whole list, the stored-costs
 * table settings, where calculated fields sit among stored ones, how data sources pair with
 * datasets, the global module pointer's lifetime, and lookups on a closed connection.
 */
#include "data/MainDataModule.h"
#include "platform/db/Field.h"
#include "platform/db/FieldType.h"
#include "support/QtPrinters.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QStringView>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using fb::data::TMainDataModule;
using fb::db::Command;
using fb::db::Dataset;
using fb::db::FieldType;

// Decides how an entry is found and checked. Command entries are looked up among the statement
// objects and checked only for name, empty text and timeout; the other two kinds are looked up
// among the datasets.
enum class Kind
{
    // Must cast to fb::db::Table, and its command text is not compared.
    Table,
    Command,
    // Must not cast to fb::db::Table, and its command text must equal the entry's lines joined
    // with CR LF.
    Dataset,
};

// One expected parameter, compared by position with the dataset's parameter list.
struct ParamEntry
{
    // Matched against Parameter::name. The entries hold the names without the colon that marks
    // them in the SQL text, e.g. BusId for :BusId.
    QStringView name;
    // Compared exactly, so the entries that give FieldType::Unknown for BusId, SBusId, UName or
    // UserTypeId must stay Unknown.
    FieldType type;
    // Compared exactly: the text parameters give 50, all others give 0.
    int size;
};

// One expected stored field, compared by position among the dataset's non-calculated fields.
struct FieldEntry
{
    // Compared with fieldName() character for character, spaces included, as in Gross Margin or
    // Total Revenue.
    QStringView name;
    FieldType type;
    // 0 for every non-text field in the table; text fields give their length, usually 50 but 10
    // for some.
    int size;
    // Compared verbatim, so case matters: dd/MM/yyyy and dd/mm/yyyy are different expectations.
    QStringView format;
    QStringView label; ///< empty: the field's own name
    // Only RevDate in ADODataSetRev expects a mask; every other field expects an empty one.
    QStringView editMask;
    // 0 everywhere except SprayName in ADOSprayDiary, which expects 35.
    int displayWidth;
};

// One expected calculated field. Only its name, type and display format are checked, never its
// size, label, mask or width.
struct CalcSpec
{
    QStringView name;
    FieldType type;
    QStringView format;
};

// Everything the parameterized test compares for one object. Members that do not apply to the
// entry's kind stay empty.
struct ObjectEntry
{
    // Also serves as the generated test's name and as the key into the Members maps.
    QStringView name;
    Kind kind;
    // Trailing spaces inside a line are kept, so the lines "a " and "b" must come out as "a
    // \r\nb".
    std::vector<QStringView> lines; ///< joined with CR LF; none for texts set at run time
    std::vector<ParamEntry> params;
    // When empty, the dataset must report hasDeclaredFields() as false and have no stored fields.
    std::vector<FieldEntry> fields;
    // Kept apart from the stored fields because the test compares the two groups separately, each
    // in its own order.
    std::vector<CalcSpec> calculated;
    // Command timeout, compared exactly: 20 for the statement objects, 1 for ADODataSetSpray and
    // 30 for every other dataset.
    int timeout;
};

// The catalogue as the data module must declare it, in declaration order.
const std::vector<ObjectEntry>& catalogue()
{
    // Built once on the first call. The QStringView members view u-prefixed string literals, which
    // have static storage, so the views stay valid for the whole run.
    static const std::vector<ObjectEntry> entries = {
        {u"ADOTableStoredCosts",
         Kind::Table,
         {},
         {},
         {{u"StoredCostsId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"ExpName", FieldType::Text, 10, u"", u"Name", u"", 0},
          {u"StoredCostsDate", FieldType::DateTime, 0, u"dd/MM/yyyy", u"Date", u"", 0},
          {u"UnitCost", FieldType::Money, 0, u"$0.00", u"Unit Cost", u"", 0},
          {u"ExpCatID", FieldType::Integer, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADOQuerySubmit", Kind::Command, {}, {}, {}, {}, 20},
        {u"ADODataSetGetCat",
         Kind::Dataset,
         {u"select * from agr.ExpCategory"},
         {},
         {{u"ExpCatName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"ExpCatID", FieldType::AutoInc, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADODataSetCDExp",
         Kind::Dataset,
         {},
         {},
         {{u"ExpenseID", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"ExpCatID", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"PaddockID", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"ExpName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"ExpPadSize", FieldType::Float, 0, u"", u"", u"", 0},
          {u"ExpQuantity", FieldType::Float, 0, u"", u"", u"", 0},
          {u"ExpCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"Expenses", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"UnitCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"ExpDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"FertId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {{u"Cost", FieldType::Money, u"$#,###.00"},
          {u"Exp", FieldType::Money, u"$#,###.00"},
          {u"Diary", FieldType::Text, u""}},
         30},
        {u"ADODataSetPad",
         Kind::Dataset,
         {u"select * from agr.Paddock, agr.Farm", u"where agr.Paddock.FarmId = agr.Farm.FarmId ",
          u"and agr.Farm.BusId = :BusId", u"and agr.Paddock.FarmId = :FarmId"},
         {{u"BusId", FieldType::Integer, 0}, {u"FarmId", FieldType::Integer, 0}},
         {{u"PaddockId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"PaddockName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"PaddockSize", FieldType::Float, 0, u"0.0", u"", u"", 0},
          {u"FarmId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADODataSetRev",
         Kind::Dataset,
         {u"select * from agr.Revenue ", u"where YearId = :YearId", u"and PaddockId = :PadId",
          u"and CropId = :CropId order by RevDate"},
         {{u"YearId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0}},
         {{u"RevenueId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"RevName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"RevQuantity", FieldType::Float, 0, u"", u"", u"", 0},
          {u"RevYield", FieldType::Float, 0, u"0.00", u"", u"", 0},
          {u"UnitCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"Revenue", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"RevCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"PaddockID", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"RevCatId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"RevDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"!99/99/00;1;_", 0},
          {u"RevPadSize", FieldType::Float, 0, u"", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {{u"Rev", FieldType::Money, u"$#,###.00"},
          {u"Cost", FieldType::Money, u"$#,###.00"},
          {u"QuantityCalc", FieldType::Float, u"0.00"}},
         30},
        {u"ADODataSetRevSubTotal",
         Kind::Dataset,
         {u"select sum(Revenue) as RevSubTot from agr.Revenue ", u"where YearId = :YearId",
          u"and PaddockId = :PadId ", u"and CropId = :CropId"},
         {{u"YearId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetExpSubTotal",
         Kind::Dataset,
         {u"select sum(Expenses) as ExpSubTot from agr.Expenses ", u"where YearId = :YearId",
          u"AND PaddockId = :PadId", u"AND CropId = :CropId", u"AND ExpCatID = :CatId"},
         {{u"YearId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0},
          {u"CatId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetGetExpName",
         Kind::Dataset,
         {u"select Distinct ExpName from agr.StoredCosts ",
          u"where ExpCatID = :CatId and BusId = :BusId"},
         {{u"CatId", FieldType::Integer, 0}, {u"BusId", FieldType::Unknown, 0}},
         {},
         {},
         30},
        {u"ADODataSetGetUnitCost",
         Kind::Dataset,
         {u"select Distinct UnitCost from agr.StoredCosts", u"where ExpCatID = :CatID",
          u"and ExpName = :SName and BusId = :SBusId"},
         {{u"CatID", FieldType::Integer, 0},
          {u"SName", FieldType::Text, 50},
          {u"SBusId", FieldType::Unknown, 0}},
         {},
         {},
         30},
        {u"ADODataSetExpTotal",
         Kind::Dataset,
         {u"select sum(Expenses) as ExpSubTot from agr.Expenses ", u"where YearId = :YearId",
          u"and PaddockId = :PadId", u"and CropId = :CropId"},
         {{u"YearId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetRevName",
         Kind::Dataset,
         {u"select Distinct RevName from agr.Revenue", u"where YearId = :YearId",
          u"and PaddockId = :PadId"},
         {{u"YearId", FieldType::Integer, 0}, {u"PadId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetRevUC",
         Kind::Dataset,
         {u"select distinct UnitCost from agr.Revenue", u"where PaddockID = :PadID",
          u"and RevName = :RName", u"and YearId = :YearId"},
         {{u"PadID", FieldType::Integer, 0},
          {u"RName", FieldType::Text, 50},
          {u"YearId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetGetPadSize",
         Kind::Dataset,
         {u"select PaddockSize from agr.Paddock", u"where PaddockID = :PadId"},
         {{u"PadId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetGetYield",
         Kind::Dataset,
         {u"select RevYield from agr.Revenue", u"where RevName = :RName", u"and PaddockID = :PadId",
          u"and YearId = :YearId"},
         {{u"RName", FieldType::Text, 50},
          {u"PadId", FieldType::Integer, 0},
          {u"YearId", FieldType::Integer, 0}},
         {},
         {},
         30},
        {u"ADODataSetFarm",
         Kind::Dataset,
         {u"select * from agr.Farm where BusId = :BusId"},
         {{u"BusId", FieldType::Unknown, 0}},
         {},
         {},
         30},
        {u"ADODataSetGetSeason",
         Kind::Dataset,
         {u"Select distinct * from agr.Year"},
         {},
         {},
         {},
         30},
        {u"ADODataSetSpray",
         Kind::Dataset,
         {u"select * from agr.Spray ", u"where YearId = :YearId", u"and PaddockId = :PadId",
          u"and CropId = :CropId"},
         {{u"YearId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0}},
         {{u"SprayId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"PaddockId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayVisitDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"SprayConsultant", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SpraySprayedDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"SprayLoad", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayOperator", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayRate", FieldType::Float, 0, u"0.00", u"", u"", 0},
          {u"SprayWaterRate", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayArea", FieldType::Float, 0, u"", u"", u"", 0},
          {u"UnitCost", FieldType::Money, 0, u"$#,##0.00", u"", u"", 0},
          {u"SprayCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"SprayComments", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayWeather", FieldType::Text, 50, u"", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayExpense", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {{u"Cost", FieldType::Money, u"$#,###.00"}, {u"Exp", FieldType::Money, u"$#,###.00"}},
         1},
        {u"ADOChangeSprayExp", Kind::Command, {}, {}, {}, {}, 20},
        {u"ADOFarmReport",
         Kind::Dataset,
         {u"select * from agr.[Farm Summary]", u"where YearId = :YearId",
          u"and FarmId = :FarmId order by PaddockName"},
         {{u"YearId", FieldType::Integer, 0}, {u"FarmId", FieldType::Integer, 0}},
         {{u"CropName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"CropSize", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"PaddockName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"PaddockSize", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"SumOfRevCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"SumOfExpCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"Gross Margin", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"FarmId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADODataSetFert",
         Kind::Dataset,
         {u"select * from agr.Fertilizer ", u"where PaddockId = :PadId", u"and YearId = :YearId",
          u"and CropId = :CropId"},
         {{u"PadId", FieldType::Integer, 0},
          {u"YearId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0}},
         {{u"FertId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"PaddockId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"FertDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"FertOperator", FieldType::Text, 50, u"", u"", u"", 0},
          {u"FertName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"FertRate", FieldType::Float, 0, u"0.00", u"", u"", 0},
          {u"FertArea", FieldType::Float, 0, u"", u"", u"", 0},
          {u"UnitCost", FieldType::Money, 0, u"$#,##0.00", u"", u"", 0},
          {u"FertComments", FieldType::Text, 50, u"", u"", u"", 0},
          {u"FertWeather", FieldType::Text, 50, u"", u"", u"", 0},
          {u"FertExpense", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"FertCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {{u"Cost", FieldType::Money, u"$0.00"}, {u"Exp", FieldType::Money, u"$0.00"}},
         30},
        {u"ADOChangeFertExp", Kind::Command, {}, {}, {}, {}, 20},
        {u"ADODSIsSprayIdInExp", Kind::Dataset, {}, {}, {}, {}, 30},
        {u"ADODSIsFertIdInExp", Kind::Dataset, {}, {}, {}, {}, 30},
        {u"ADODataSetCrop",
         Kind::Dataset,
         {u"select * from agr.Crop, agr.Paddock, agr.Farm ",
          u"where agr.Crop.PaddockId = agr.Paddock.PaddockId ",
          u"and agr.Paddock.FarmId = agr.Farm.FarmId ", u"and agr.Crop.YearId = :YearId",
          u"and agr.Farm.BusId = :BusId", u"and agr.Paddock.FarmId = :FarmId  ",
          u"and agr.Paddock.PaddockId = :PadId"},
         {{u"YearId", FieldType::Integer, 0},
          {u"BusId", FieldType::Integer, 0},
          {u"FarmId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0}},
         {{u"CropId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"CropName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"PaddockId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"CropSize", FieldType::Float, 0, u"0.0", u"", u"", 0}},
         {},
         30},
        {u"ADODataSetGetCropSize",
         Kind::Dataset,
         {u"select CropSize from agr.Crop", u"where CropID = :CropId"},
         {{u"CropId", FieldType::Integer, 0}},
         {{u"CropSize", FieldType::Float, 0, u"0.0", u"", u"", 0}},
         {},
         30},
        {u"ADOFieldHistory",
         Kind::Dataset,
         {u"select * from agr.[Field History]", u"where FarmId = :FarmId",
          u"and PaddockId = :PadId", u"order by YearId"},
         {{u"FarmId", FieldType::Integer, 0}, {u"PadId", FieldType::Integer, 0}},
         {{u"HarvestYear", FieldType::Text, 50, u"", u"", u"", 0},
          {u"PaddockName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"PaddockSize", FieldType::Float, 0, u"", u"", u"", 0},
          {u"CropName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"CropSize", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"SumOfRevCost", FieldType::Float, 0, u"$#,###.00", u"", u"", 0},
          {u"SumOfExpCost", FieldType::Float, 0, u"$#,###.00", u"", u"", 0},
          {u"Gross Margin", FieldType::Float, 0, u"$#,###.00", u"", u"", 0},
          {u"FarmId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"PaddockId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADOSprayReport",
         Kind::Dataset,
         {u"select * from agr.Spray", u"where YearId = :YearId", u"and PaddockId = :PadId",
          u"and CropId = :CropId", u"and SpraySprayedDate is not NULL",
          u"order by SpraySprayedDate"},
         {{u"YearId", FieldType::Integer, 0},
          {u"PadId", FieldType::Integer, 0},
          {u"CropId", FieldType::Integer, 0}},
         {{u"SprayId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"PaddockId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayVisitDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"SprayConsultant", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SpraySprayedDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"SprayLoad", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayOperator", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayRate", FieldType::Float, 0, u"0.00", u"", u"", 0},
          {u"SprayWaterRate", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayArea", FieldType::Float, 0, u"0.0", u"", u"", 0},
          {u"UnitCost", FieldType::Money, 0, u"$#,##0.00", u"", u"", 0},
          {u"SprayCost", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"SprayComments", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayWeather", FieldType::Text, 50, u"", u"", u"", 0},
          {u"YearId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayExpense", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADODataSetGetUserTypeId",
         Kind::Dataset,
         {u"select * from agr.UserType", u"where UserName = :UName"},
         {{u"UName", FieldType::Unknown, 0}},
         {},
         {},
         30},
        {u"ADODataSetBus",
         Kind::Dataset,
         {u"select * from agr.Business, agr.users where agr.Business.BusId = agr.Users.BusId and "
          u"UserTypeId = :UserTypeId"},
         {{u"UserTypeId", FieldType::Unknown, 0}},
         {{u"BusId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"BusName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"BusComment", FieldType::Text, 50, u"", u"", u"", 0}},
         {},
         30},
        {u"ADOSprayDiary",
         Kind::Dataset,
         {},
         {},
         {{u"PaddockName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"CropName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SprayVisitDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"SprayConsultant", FieldType::Text, 50, u"", u"", u"", 0},
          {u"SpraySprayedDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"SprayName", FieldType::Text, 50, u"", u"", u"", 35},
          {u"SprayRate", FieldType::Float, 0, u"0.00", u"", u"", 0},
          {u"SprayWaterRate", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"SprayArea", FieldType::Float, 0, u"0.0", u"", u"", 0}},
         {},
         30},
        {u"ADOFertDiary",
         Kind::Dataset,
         {},
         {},
         {{u"PaddockName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"CropName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"FertDate", FieldType::DateTime, 0, u"dd/mm/yyyy", u"", u"", 0},
          {u"FertName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"FertRate", FieldType::Float, 0, u"0.00", u"", u"", 0},
          {u"FertArea", FieldType::Float, 0, u"0.0", u"", u"", 0}},
         {},
         30},
        {u"ADODataSetVersion",
         Kind::Dataset,
         {u"Select VersionNo from agr.version"},
         {},
         {{u"VersionNo", FieldType::Text, 10, u"", u"", u"", 0}},
         {},
         30},
        {u"ADOOutputHistory",
         Kind::Dataset,
         {u"select * from agr.[Output Field History]", u"where FarmId = :FarmId",
          u"and PaddockId = :PadId", u"order by YearId"},
         {{u"FarmId", FieldType::Integer, 0}, {u"PadId", FieldType::Integer, 0}},
         {{u"HarvestYear", FieldType::Text, 50, u"", u"", u"", 0},
          {u"YearId", FieldType::AutoInc, 0, u"", u"", u"", 0},
          {u"PaddockName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"RevPadSize", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"RevQuantity", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"RevName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"RevYield", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"FarmId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"PaddockId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"CropSize", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"CropId", FieldType::Integer, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADOCropSummary",
         Kind::Dataset,
         {u"Select * from agr.[Crop Summary] ", u"where YearId = :YearId", u"and BusId = :BusId"},
         {{u"YearId", FieldType::Integer, 0}, {u"BusId", FieldType::Integer, 0}},
         {{u"RevName", FieldType::Text, 50, u"", u"", u"", 0},
          {u"TotalCropArea", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"CropYield", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"TotalQuantity", FieldType::Float, 0, u"#.0", u"", u"", 0},
          {u"AveRevPerQuantity", FieldType::Float, 0, u"$#,###.00", u"", u"", 0},
          {u"TotalRevenue", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"BusId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"HarvestYear", FieldType::Text, 50, u"", u"", u"", 0},
          {u"YearId", FieldType::AutoInc, 0, u"", u"", u"", 0}},
         {},
         30},
        {u"ADOBusinessSummary",
         Kind::Dataset,
         {u"select * from agr.[Business Summary]",
          u"where agr.[Business Summary].ExpbusID = :ExpBusID",
          u"and agr.[Business Summary].RevbusID = :RevBusId",
          u"order by agr.[Business Summary].HarvestYear"},
         {{u"ExpBusID", FieldType::Integer, 0}, {u"RevBusId", FieldType::Integer, 0}},
         {{u"HarvestYear", FieldType::Text, 50, u"", u"", u"", 0},
          {u"RevBusId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"ExpBusId", FieldType::Integer, 0, u"", u"", u"", 0},
          {u"Total Revenue", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"Total Expenses", FieldType::Money, 0, u"$#,###.00", u"", u"", 0},
          {u"Gross Profit", FieldType::Money, 0, u"$#,###.00", u"", u"", 0}},
         {},
         30},
    };
    // Returned by reference, so ValuesIn and the order test read one and the same list.
    return entries;
}

// Maps each object's name to the module's member pointer. The pointers are only used while the
// module they came from is alive.
struct Members
{
    QHash<QString, Dataset*> datasets;
    QHash<QString, Command*> commands;
};

// Reached through the members by name, as the rest of the client reaches them.
Members membersOf(TMainDataModule& m)
{
    Members out;
    // Holds the thirty-three datasets. If a catalogue name is missing here, or listed under the
    // wrong kind, QHash::value returns nullptr and the lookup assertion fails with that name.
    out.datasets = {
        {QStringLiteral("ADOTableStoredCosts"), m.ADOTableStoredCosts},
        {QStringLiteral("ADODataSetGetCat"), m.ADODataSetGetCat},
        {QStringLiteral("ADODataSetCDExp"), m.ADODataSetCDExp},
        {QStringLiteral("ADODataSetPad"), m.ADODataSetPad},
        {QStringLiteral("ADODataSetRev"), m.ADODataSetRev},
        {QStringLiteral("ADODataSetRevSubTotal"), m.ADODataSetRevSubTotal},
        {QStringLiteral("ADODataSetExpSubTotal"), m.ADODataSetExpSubTotal},
        {QStringLiteral("ADODataSetGetExpName"), m.ADODataSetGetExpName},
        {QStringLiteral("ADODataSetGetUnitCost"), m.ADODataSetGetUnitCost},
        {QStringLiteral("ADODataSetExpTotal"), m.ADODataSetExpTotal},
        {QStringLiteral("ADODataSetRevName"), m.ADODataSetRevName},
        {QStringLiteral("ADODataSetRevUC"), m.ADODataSetRevUC},
        {QStringLiteral("ADODataSetGetPadSize"), m.ADODataSetGetPadSize},
        {QStringLiteral("ADODataSetGetYield"), m.ADODataSetGetYield},
        {QStringLiteral("ADODataSetFarm"), m.ADODataSetFarm},
        {QStringLiteral("ADODataSetGetSeason"), m.ADODataSetGetSeason},
        {QStringLiteral("ADODataSetSpray"), m.ADODataSetSpray},
        {QStringLiteral("ADOFarmReport"), m.ADOFarmReport},
        {QStringLiteral("ADODataSetFert"), m.ADODataSetFert},
        {QStringLiteral("ADODSIsSprayIdInExp"), m.ADODSIsSprayIdInExp},
        {QStringLiteral("ADODSIsFertIdInExp"), m.ADODSIsFertIdInExp},
        {QStringLiteral("ADODataSetCrop"), m.ADODataSetCrop},
        {QStringLiteral("ADODataSetGetCropSize"), m.ADODataSetGetCropSize},
        {QStringLiteral("ADOFieldHistory"), m.ADOFieldHistory},
        {QStringLiteral("ADOSprayReport"), m.ADOSprayReport},
        {QStringLiteral("ADODataSetGetUserTypeId"), m.ADODataSetGetUserTypeId},
        {QStringLiteral("ADODataSetBus"), m.ADODataSetBus},
        {QStringLiteral("ADOSprayDiary"), m.ADOSprayDiary},
        {QStringLiteral("ADOFertDiary"), m.ADOFertDiary},
        {QStringLiteral("ADODataSetVersion"), m.ADODataSetVersion},
        {QStringLiteral("ADOOutputHistory"), m.ADOOutputHistory},
        {QStringLiteral("ADOCropSummary"), m.ADOCropSummary},
        {QStringLiteral("ADOBusinessSummary"), m.ADOBusinessSummary},
    };
    // Holds only the three statement objects, which are Command rather than Dataset pointers.
    out.commands = {
        {QStringLiteral("ADOQuerySubmit"), m.ADOQuerySubmit},
        {QStringLiteral("ADOChangeSprayExp"), m.ADOChangeSprayExp},
        {QStringLiteral("ADOChangeFertExp"), m.ADOChangeFertExp},
    };
    return out;
}

// Rebuilds an expected command text. For example, "select 1" and "from t" give "select 1\r\nfrom
// t", a single line gives itself, and no lines give an empty string.
QString joined(const std::vector<QStringView>& lines)
{
    QStringList list;
    for (QStringView l : lines)
        list.append(l.toString());
    // Adds no CR LF after the last line, so a text must not end with one.
    return list.join(QStringLiteral("\r\n"));
}

// gtest constructs a fresh fixture for each catalogue entry. Each run therefore gets its own
// module, destroyed when that run ends, so no two modules are alive at once.
class CatalogueObject : public ::testing::TestWithParam<ObjectEntry>
{
protected:
    std::unique_ptr<TMainDataModule> module = std::make_unique<TMainDataModule>();
};

// Compares one catalogue entry with the module's object of the same name. Commands stop after
// their few checks; datasets go on through parameters, stored fields and calculated fields.
TEST_P(CatalogueObject, IsDeclaredAsGiven)
{
    const ObjectEntry& entry = GetParam();
    const QString name = entry.name.toString();
    // Built from this run's module, so each pointer belongs to the module that the fixture
    // destroys afterwards.
    const Members members = membersOf(*module);

    if (entry.kind == Kind::Command) {
        // value() returns nullptr for a name the map lacks, and the next assertion reports that
        // name.
        Command* cmd = members.commands.value(name);
        ASSERT_NE(cmd, nullptr) << "no statement object " << name.toStdString();
        // name() must equal the map key, which catches a member wired to the wrong object.
        EXPECT_EQ(cmd->name(), name);
        EXPECT_EQ(cmd->commandText(), QString());
        EXPECT_EQ(cmd->commandTimeout(), entry.timeout);
        // Statement objects have no parameters or fields to compare, so the check ends here.
        return;
    }

    Dataset* ds = members.datasets.value(name);
    ASSERT_NE(ds, nullptr) << "no dataset " << name.toStdString();
    EXPECT_EQ(ds->name(), name);
    // Every dataset must use the module's own FurrowbookConnection object.
    EXPECT_EQ(ds->connection(), module->FurrowbookConnection);
    EXPECT_EQ(ds->commandTimeout(), entry.timeout);
    // Checks both ways: a Table entry must cast to fb::db::Table, and a Dataset entry must not.
    EXPECT_EQ(dynamic_cast<fb::db::Table*>(ds) != nullptr, entry.kind == Kind::Table);
    // Table entries skip the text check; their source is set through tableName, which
    // StoredCostsTableReadsTheWholePriceListByName checks.
    if (entry.kind == Kind::Dataset) {
        // For entries with no lines, such as ADODataSetCDExp or ADOSprayDiary, the text must be
        // empty.
        EXPECT_EQ(ds->commandText(), joined(entry.lines));
    }

    // Asserting the count first keeps the loop below from indexing past the end of either list.
    ASSERT_EQ(ds->parameters().count(), int(entry.params.size()));
    for (int i = 0; i < int(entry.params.size()); ++i) {
        const fb::db::Parameter& p = ds->parameters()[i];
        const ParamEntry& want = entry.params[std::size_t(i)];
        // Names the parameter in any failure inside this iteration.
        SCOPED_TRACE(want.name.toString().toStdString());
        EXPECT_EQ(p.name, want.name.toString());
        EXPECT_EQ(p.type, want.type);
        EXPECT_EQ(p.size, want.size);
    }

    // An entry with no stored fields, such as ADODataSetGetSeason, requires a dataset that reports
    // no declared fields.
    EXPECT_EQ(ds->hasDeclaredFields(), !entry.fields.empty());
    std::vector<fb::db::Field*> declared;
    std::vector<fb::db::Field*> calculated;
    // Splits the fields by isCalculated and keeps the order within each group. For ADODataSetCDExp
    // this gives fourteen stored fields, with Cost, Exp and Diary as calculated, however the two
    // groups are interleaved.
    for (int i = 0; i < ds->fieldCount(); ++i)
        (ds->field(i)->isCalculated() ? calculated : declared).push_back(ds->field(i));

    // Asserted before the loop so that declared[i] is never read out of range.
    ASSERT_EQ(declared.size(), entry.fields.size());
    for (std::size_t i = 0; i < entry.fields.size(); ++i) {
        const FieldEntry& want = entry.fields[i];
        const fb::db::Field* f = declared[i];
        SCOPED_TRACE(want.name.toString().toStdString());
        EXPECT_EQ(f->fieldName(), want.name.toString());
        EXPECT_EQ(f->dataType(), want.type);
        EXPECT_EQ(f->size(), want.size);
        EXPECT_EQ(f->displayFormat(), want.format.toString());
        // An empty label stands for the field's own name. In ADOTableStoredCosts, ExpName must
        // show Name while ExpCatID shows ExpCatID.
        EXPECT_EQ(f->displayLabel(),
                  want.label.isEmpty() ? want.name.toString() : want.label.toString());
        EXPECT_EQ(f->editMask(), want.editMask.toString());
        EXPECT_EQ(f->displayWidth(), want.displayWidth);
    }

    // Asserted before the loop so that calculated[i] is never read out of range.
    ASSERT_EQ(calculated.size(), entry.calculated.size());
    for (std::size_t i = 0; i < entry.calculated.size(); ++i) {
        const CalcSpec& want = entry.calculated[i];
        SCOPED_TRACE(want.name.toString().toStdString());
        EXPECT_EQ(calculated[i]->fieldName(), want.name.toString());
        EXPECT_EQ(calculated[i]->dataType(), want.type);
        EXPECT_EQ(calculated[i]->displayFormat(), want.format.toString());
    }
}

// Generates one test per entry, named after the object, e.g.
// Catalogue/CatalogueObject.IsDeclaredAsGiven/ADODataSetPad. gtest rejects duplicate names and
// names with characters other than letters, digits and underscores, so every entry name must meet
// both rules.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueObject, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<ObjectEntry>& object) {
                             return object.param.name.toString().toStdString();
                         });

// Checks the ordering of the whole list, which the per-entry tests cannot see.
TEST(Catalogue, ListsTheThirtySixObjectsInDeclarationOrder)
{
    TMainDataModule module;
    QStringList expected;
    for (const ObjectEntry& entry : catalogue())
        expected.append(entry.name.toString());
    // 33 datasets plus 3 statement objects.
    ASSERT_EQ(expected.size(), 36);
    // catalogueNames() must include the statement objects in their catalogue positions.
    EXPECT_EQ(module.catalogueNames(), expected);

    QStringList datasets;
    for (const Dataset* ds : module.datasets())
        datasets.append(ds->name());
    // removeAll keeps the order of what remains, so datasets() must list the datasets in catalogue
    // order with only the three statement objects left out.
    expected.removeAll(QStringLiteral("ADOQuerySubmit"));
    expected.removeAll(QStringLiteral("ADOChangeSprayExp"));
    expected.removeAll(QStringLiteral("ADOChangeFertExp"));
    EXPECT_EQ(datasets, expected);
}

TEST(Catalogue, StoredCostsTableReadsTheWholePriceListByName)
{
    TMainDataModule module;
    // The table reads agr.StoredCosts, the whole stored price list.
    EXPECT_EQ(module.ADOTableStoredCosts->tableName(), QStringLiteral("agr.StoredCosts"));
    // Rows are ordered by ExpName.
    EXPECT_EQ(module.ADOTableStoredCosts->indexFieldNames(), QStringLiteral("ExpName"));
    EXPECT_EQ(module.ADOTableStoredCosts->baseTable(), QStringLiteral("agr.StoredCosts"));
}

// The grids' column lists interleave the calculated fields with the stored ones.
TEST(Catalogue, CalculatedFieldsSitWhereTheLineDatasetsListThem)
{
    // Builds the module directly rather than through the fixture, so it is destroyed at the end of
    // this test.
    TMainDataModule module;
    // Joins the names of all fields, stored and calculated, in the dataset's own order with
    // spaces, so the expected string shows where each calculated field sits.
    auto names = [](const Dataset* ds) {
        QStringList out;
        for (int i = 0; i < ds->fieldCount(); ++i)
            out.append(ds->field(i)->fieldName());
        return out.join(u' ');
    };
    // Cost sits between ExpQuantity and ExpCost, Exp between Expenses and UnitCost, and Diary
    // comes last.
    EXPECT_EQ(
        names(module.ADODataSetCDExp),
        QStringLiteral("ExpenseID ExpCatID PaddockID ExpName ExpPadSize ExpQuantity Cost "
                       "ExpCost Expenses Exp UnitCost ExpDate YearId CropId SprayId FertId Diary"));
    // Rev follows Revenue, and Cost and QuantityCalc follow RevCatId, ahead of RevDate.
    EXPECT_EQ(names(module.ADODataSetRev),
              QStringLiteral("RevenueId RevName RevQuantity RevYield UnitCost Revenue Rev RevCost "
                             "PaddockID RevCatId Cost QuantityCalc RevDate RevPadSize YearId "
                             "CropId"));
    // Cost and Exp come between YearId and SprayExpense.
    EXPECT_EQ(names(module.ADODataSetSpray),
              QStringLiteral("SprayId PaddockId SprayVisitDate SprayConsultant SpraySprayedDate "
                             "SprayLoad SprayOperator SprayName SprayRate SprayWaterRate "
                             "SprayArea UnitCost SprayCost SprayComments SprayWeather YearId Cost "
                             "Exp SprayExpense CropId"));
    // Cost and Exp come between YearId and CropId.
    EXPECT_EQ(names(module.ADODataSetFert),
              QStringLiteral("FertId PaddockId FertDate FertOperator FertName FertRate FertArea "
                             "UnitCost FertComments FertWeather FertExpense FertCost YearId Cost "
                             "Exp CropId"));
}

TEST(Catalogue, DataSourcesBindTheirDatasets)
{
    TMainDataModule module;
    // The twenty pairs are listed in the order dataSources() must return them. This order is not
    // the catalogue's, since DataSourceExpSubTotal comes before DataSourceRev, and only twenty of
    // the thirty-three datasets have a source.
    const QList<QPair<fb::db::DataSource*, Dataset*>> expected = {
        {module.DataSourceStoredCosts, module.ADOTableStoredCosts},
        {module.DataSourceGetCat, module.ADODataSetGetCat},
        {module.DataSourceCDExp, module.ADODataSetCDExp},
        {module.DataSourcePad, module.ADODataSetPad},
        {module.DataSourceExpSubTotal, module.ADODataSetExpSubTotal},
        {module.DataSourceRev, module.ADODataSetRev},
        {module.DataSourceRevSubTotal, module.ADODataSetRevSubTotal},
        {module.DataSourceGetExpName, module.ADODataSetGetExpName},
        {module.DataSourceGetUnitCost, module.ADODataSetGetUnitCost},
        {module.DataSourceExpTotal, module.ADODataSetExpTotal},
        {module.DataSourceRevName, module.ADODataSetRevName},
        {module.DataSourceRevUC, module.ADODataSetRevUC},
        {module.DataSourceGetPadSize, module.ADODataSetGetPadSize},
        {module.DataSourceGetYield, module.ADODataSetGetYield},
        {module.DataSourceFarm, module.ADODataSetFarm},
        {module.DataSourceGetSeason, module.ADODataSetGetSeason},
        {module.DataSourceSpray, module.ADODataSetSpray},
        {module.DataSourceFert, module.ADODataSetFert},
        {module.DataSourceCrop, module.ADODataSetCrop},
        {module.DataSourceBus, module.ADODataSetBus},
    };
    // Asserted first so the loop never indexes past the end of dataSources().
    ASSERT_EQ(module.dataSources().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        fb::db::DataSource* source = expected[i].first;
        // Stops the test on a missing member before it is dereferenced below.
        ASSERT_NE(source, nullptr);
        // Position i of dataSources() must hold exactly this source.
        EXPECT_EQ(module.dataSources()[i], source);
        EXPECT_EQ(source->dataset(), expected[i].second);
        // DataSourcePad binds ADODataSetPad, DataSourceStoredCosts ADOTableStoredCosts, ...
        const QString suffix = source->name().mid(QStringLiteral("DataSource").size());
        // Only a naming check; the exact pairing was already asserted on the line above.
        EXPECT_TRUE(source->dataset()->name().endsWith(suffix)) << source->name().toStdString();
    }
}

// The global pointer is set while a module is alive and cleared once it is destroyed. The first
// expectation holds only if no earlier test has left a module alive.
TEST(Catalogue, GlobalAccessorFollowsTheModulesLifetime)
{
    EXPECT_EQ(fb::data::MainDataModule, nullptr);
    {
        TMainDataModule module;
        // Constructing the module is enough to set the pointer.
        EXPECT_EQ(fb::data::MainDataModule, &module);
        EXPECT_EQ(module.FurrowbookConnection->objectName(),
                  QStringLiteral("FurrowbookConnection"));
        // The connection's own timeout is 20, the same as the statement objects'.
        EXPECT_EQ(module.FurrowbookConnection->commandTimeout(), 20);
        // A new module does not open its connection; the next test relies on this.
        EXPECT_FALSE(module.FurrowbookConnection->isOpen());
    }
    // Leaving the block destroys the module, and the pointer is null again.
    EXPECT_EQ(fb::data::MainDataModule, nullptr);
}

// On a module whose connection was never opened, each lookup must throw fb::db::DatabaseError
// rather than return a value.
TEST(Catalogue, LookupsOnAClosedConnectionFailWithADatabaseError)
{
    TMainDataModule module;
    EXPECT_THROW(module.GetUserTypeId(QStringLiteral("trial")), fb::db::DatabaseError);
    EXPECT_THROW(module.GetCropSize(1), fb::db::DatabaseError);
    EXPECT_THROW(module.Submit(QStringLiteral("DELETE FROM agr.Crop WHERE CropId = 1")),
                 fb::db::DatabaseError);
}

} // namespace

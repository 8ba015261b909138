/*
 * Builds the exact T-SQL texts the client sends, so the translator tests and the SQLite execution
 * tests check the same strings. Each inline function returns one statement or an ordered list of
 * statements, with ids or date literals spliced in as plain text. Callers pass date literals with
 * their quotes already in place, so a test can change only the date form and leave the rest of the
 * text alone. The cascade lists must run in the order given, because the later deletes remove the
 * parent rows that the earlier deletes join through.
 */
#pragma once

#include "platform/db/tsql/TsqlTranslator.h"

#include <QStringList>

// The statements the client sends, as it writes them, shared by the translation and execution
// tests. Built values use the ids of the execution fixture: business 5, farm 1, field 10,
// season 3, crop 7, spray 12, fertiliser application 21.
namespace fb::test::tsql {

// Six lower-case names, each of them a DATETIME column in the execution fixture's schema. The
// translator tests expect a quoted literal compared with one of these columns, or assigned to one,
// to come out as 'yyyy-MM-dd hh:mm:ss' text. A literal compared with ExpName is expected to stay
// as written.
inline db::tsql::SchemaFacts schemaFacts()
{
    return {{QStringLiteral("expdate"), QStringLiteral("revdate"),
             QStringLiteral("storedcostsdate"), QStringLiteral("sprayvisitdate"),
             QStringLiteral("spraysprayeddate"), QStringLiteral("fertdate")}};
}

// Ten deletes for one business, children first. The dependent tables are reached through a Paddock
// and Farm join. StoredCosts and Farm are matched by BusId directly, then the users of the given
// type go, then the Business row itself. If the Paddock or Farm rows were deleted first, the join
// deletes would match nothing and would leave their child rows behind. userType defaults to 3, so
// only users of that type are removed.
inline QStringList businessCascade(int bus, int userType = 3)
{
    const QString id = QString::number(bus);
    // The lower-case agr.farm in the FROM lists, beside agr.Farm in the conditions, is how the
    // client spells it. The translator test looks for that substring to pick out the joined forms.
    return {
        "DELETE agr.Expenses FROM agr.Expenses, agr.Paddock, agr.farm where  agr.Farm.FarmId = "
        "agr.Paddock.FarmId and agr.Paddock.PaddockId =  agr.Expenses.PaddockId and "
        "agr.Farm.BusId = " +
            id,
        "DELETE agr.Revenue FROM agr.Revenue, agr.Paddock, agr.farm where  agr.Farm.FarmId = "
        "agr.Paddock.FarmId and agr.Paddock.PaddockId =  agr.Revenue.PaddockId and "
        "agr.Farm.BusId = " +
            id,
        "DELETE agr.Fertilizer FROM agr.Fertilizer, agr.Paddock, agr.farm where  agr.Farm.FarmId "
        "= agr.Paddock.FarmId and agr.Paddock.PaddockId =  agr.Fertilizer.PaddockId and "
        "agr.Farm.BusId = " +
            id,
        "DELETE agr.Spray FROM agr.Spray, agr.Paddock, agr.farm where  agr.Farm.FarmId = "
        "agr.Paddock.FarmId and agr.Paddock.PaddockId =  agr.Spray.PaddockId and agr.Farm.BusId "
        "= " +
            id,
        "DELETE FROM agr.StoredCosts where  [BusId] = " + id,
        "DELETE agr.Crop FROM agr.Crop, agr.Paddock, agr.farm where  agr.Farm.FarmId = "
        "agr.Paddock.FarmId and agr.Paddock.PaddockId =  agr.Crop.PaddockId and agr.Farm.BusId = " +
            id,
        "DELETE agr.Paddock FROM agr.Paddock, agr.farm where  agr.Farm.FarmId = "
        "agr.Paddock.FarmId and agr.Farm.BusId = " +
            id,
        "DELETE FROM agr.Farm WHERE [BusId] = " + id,
        "DELETE FROM agr.Users WHERE [BusId] = " + id +
            " and [UserTypeId] = " + QString::number(userType),
        "DELETE FROM agr.[Business] WHERE [BusId] = " + id,
    };
}

// Seven deletes for one farm: the child tables through Paddock.FarmId, then the paddocks, then the
// Farm row. Unlike the business cascade, it touches neither StoredCosts nor Users.
inline QStringList farmCascade(int farm)
{
    const QString id = QString::number(farm);
    return {
        "DELETE agr.Expenses FROM agr.Expenses, agr.Paddock where  agr.Paddock.PaddockId = "
        "agr.Expenses.PaddockId and agr.Paddock.FarmId = " +
            id,
        "DELETE agr.Revenue FROM agr.Revenue, agr.Paddock where  agr.Paddock.PaddockId = "
        "agr.Revenue.PaddockId and agr.Paddock.FarmId = " +
            id,
        "DELETE agr.Fertilizer FROM agr.Fertilizer, agr.Paddock where  agr.Paddock.PaddockId = "
        "agr.Fertilizer.PaddockId and agr.Paddock.FarmId = " +
            id,
        "DELETE agr.Spray FROM agr.Spray, agr.Paddock where  agr.Paddock.PaddockId = "
        "agr.Spray.PaddockId and agr.Paddock.FarmId = " +
            id,
        "DELETE agr.Crop FROM agr.Crop, agr.Paddock where  agr.Paddock.PaddockId = "
        "agr.Crop.PaddockId and agr.Paddock.FarmId = " +
            id,
        "DELETE agr.Paddock FROM agr.Paddock where  agr.Paddock.FarmId = " + id,
        "DELETE FROM agr.Farm WHERE [FarmId] = " + id,
    };
}

// The field id is a PaddockId. Each delete names only its own table in its FROM list, which the
// translator test expects to become a plain DELETE FROM with no sub-query. The Paddock row goes
// last.
inline QStringList fieldCascade(int field)
{
    const QString id = QString::number(field);
    return {
        "DELETE agr.Expenses FROM agr.Expenses where  agr.Expenses.PaddockId = " + id,
        "DELETE agr.Revenue FROM agr.Revenue where  agr.Revenue.PaddockId = " + id,
        "DELETE agr.Fertilizer FROM agr.Fertilizer where  agr.Fertilizer.PaddockId = " + id,
        "DELETE agr.Spray FROM agr.Spray where  agr.Spray.PaddockId = " + id,
        "DELETE agr.Crop FROM agr.Crop where  agr.Crop.PaddockId = " + id,
        "DELETE agr.Paddock FROM agr.Paddock where  agr.Paddock.PaddockId = " + id,
    };
}

// Removes every row linked to one crop by CropID and then the crop itself. The paddock stays, so a
// field can outlive all of its crops.
inline QStringList cropCascade(int crop)
{
    const QString id = QString::number(crop);
    return {
        "DELETE agr.Expenses FROM agr.Expenses where  agr.Expenses.CropID = " + id,
        "DELETE agr.Revenue FROM agr.Revenue where  agr.Revenue.CropID = " + id,
        "DELETE agr.Fertilizer FROM agr.Fertilizer where  agr.Fertilizer.CropID = " + id,
        "DELETE agr.Spray FROM agr.Spray where  agr.Spray.CropID = " + id,
        "DELETE agr.Crop FROM agr.Crop where  agr.Crop.CropID = " + id,
    };
}

// quotedName and date must already carry their quotes, with inner quotes doubled, as in
// 'O''Brien''s'. The default '20080325' is the unseparated year-month-day form, which the tests
// expect to be read as 25 March 2008 under either date order. BusId is fixed at 17, so the
// execution test finds the new row by that value. The INSERT has no INTO, as the client writes it.
inline QString insertStoredCost(const QString& quotedName, const QString& date = "'20080325'")
{
    return "INSERT agr.[StoredCosts] ([ExpName], [StoredCostsDate], [UnitCost],  [ExpCatId], "
           "[BusId]) VALUES (" +
           quotedName + "," + date + ",12.5,4,17)";
}

// The id goes into the WHERE clause and the unit cost is fixed at 0.1234. The execution test reads
// that value back to show that the decimal survives unchanged.
inline QString updateStoredCost(int id, const QString& quotedName, const QString& date)
{
    return "UPDATE agr.[StoredCosts] SET [ExpName] = " + quotedName +
           ", [StoredCostsDate] = " + date +
           ", [UnitCost] = 0.1234 WHERE StoredCostsID = " + QString::number(id);
}

// Spray 12's expense line, on paddock 10, year 3, crop 7. The figures are consistent: ExpPadSize
// 12.5 × ExpQuantity 1.5 = ExpCost 18.75, and 18.75 × UnitCost 12.5 = Expenses 234.375.
inline QString sprayExpenseInsert(const QString& date)
{
    return "INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], [ExpQuantity], [UnitCost], "
           "[Expenses], [ExpCatId], [PaddockId],  [ExpCost], [ExpDate], [YearId], [CropId], "
           "[SprayId]) VALUES ('O''Brien''s Mix',12.5,1.5,12.5,234.375,4,10,18.75," +
           date + ",3,7,12)";
}

// The quantity becomes 2, so ExpCost is 12.5 × 2 = 25 and Expenses is 25 × 12.5 = 312.5. "7WHERE"
// has no space, exactly as the client sends it. The tokenizer must split the number from the
// keyword, and the translator test expects "7 WHERE" in the output.
inline QString sprayExpenseUpdate(const QString& date)
{
    return "UPDATE agr.[Expenses] SET [ExpName] = 'O''Brien''s Mix', [ExpPadSize] = 12.5, "
           "[ExpQuantity] = 2, [UnitCost] = 12.5, [Expenses] = 312.5, [ExpCatId] = 4, "
           "[PaddockId] = 10, [ExpCost] = 25, [ExpDate] = " +
           date + ", [YearId] = 3, [CropId] = 7WHERE SprayId = 12";
}

// The numbers are glued to And ("10And"). The translator is expected to put a space in front of
// each And.
inline QString sprayExpenseDelete()
{
    return "DELETE FROM agr.[Expenses] WHERE PaddockId = 10And YearId = 3And CropId = 7And "
           "SprayId = 12";
}

// Unlike sprayExpenseDelete, this leaves out CropId, so it removes spray 12's lines on paddock 10
// in year 3 whatever their crop.
inline QString sprayBeforeDelete()
{
    return "DELETE FROM agr.[Expenses] WHERE PaddockId = 10And YearId = 3And SprayId = 12";
}

// Fertiliser application 21's line. ExpQuantity 100 × UnitCost 0.5 = ExpCost 50, and 50 ×
// ExpPadSize 10 = Expenses 500. The column order differs from the spray insert: ExpCost comes
// before PaddockId and FertId before CropId.
inline QString fertExpenseInsert(const QString& date)
{
    return "INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], [ExpQuantity], [UnitCost], "
           "[Expenses], [ExpCatId], [ExpCost], [PaddockId],  [ExpDate], [YearId], [FertId], "
           "[CropId]) VALUES ('Urea',10,100,0.5,500,3,50,10," +
           date + ",3,21,7)";
}

// The quantity becomes 120, so ExpCost is 60 and Expenses is 600. The WHERE clause keys on FertId
// alone, and "7WHERE" is glued here as well.
inline QString fertExpenseUpdate(const QString& date)
{
    return "UPDATE agr.[Expenses] SET [ExpName] = 'Urea', [ExpPadSize] = 10, [ExpQuantity] = "
           "120, [UnitCost] = 0.5, [Expenses] = 600, [ExpCatId] = 3, [PaddockId] = 10, [ExpCost] "
           "= 60, [ExpDate] = " +
           date + ", [YearId] = 3, [CropId] = 7WHERE FertId = 21";
}

// Same glued "And" form as the spray delete, with CropId before YearId.
inline QString fertExpenseDelete()
{
    return "DELETE FROM agr.[Expenses] WHERE PaddockId = 10And CropId = 7And YearId = 3And "
           "FertId = 21";
}

/** The farm spray diary sorted by field: the visit date must be set. */
inline QString sprayDiary(const QString& fromDate)
{
    // The leading SET DATEFORMAT dmy makes fromDate read day first, and the trailing SET restores
    // month first. The translator tests expect a single row-returning SELECT from this batch. A
    // NULL sprayed date passes the date filter, so sprays that are planned but not yet done are
    // listed. Rows without a visit date are dropped.
    return "SET DATEFORMAT dmy SELECT PaddockName,CropName,SprayVisitDate,SprayConsultant, "
           "SpraySprayedDate,SprayName,SprayRate,SprayWaterRate,SprayArea FROM agr.Spray, "
           "agr.Paddock, agr.Crop WHERE agr.Spray.PaddockId = agr.Paddock.PaddockId AND "
           "agr.Spray.CropId = agr.Crop.CropId AND agr.Spray.YearId = 3 AND agr.Paddock.FarmId = "
           "1 AND (agr.Spray.SpraySprayedDate > " +
           fromDate +
           " OR agr.Spray.SpraySprayedDate is NULL) AND SprayVisitDate is not NULL ORDER BY "
           "PaddockName, CropName, SpraySprayedDate SET DATEFORMAT mdy";
}

/** The farm fertiliser diary sorted by date applied. */
inline QString fertDiary(const QString& fromDate)
{
    // There is no visit-date condition here, so undated applications are included. In SQLite,
    // NULLs sort before any value in ascending order, so undated rows come first under ORDER BY
    // FertDate.
    return "SET DATEFORMAT dmy SELECT PaddockName,CropName, FertDate,FertName,FertRate,FertArea "
           "FROM agr.Fertilizer, agr.Paddock, agr.Crop WHERE agr.Fertilizer.PaddockId = "
           "agr.Paddock.PaddockId AND agr.Fertilizer.CropId = agr.Crop.CropId AND "
           "agr.Fertilizer.YearId = 3 AND agr.Paddock.FarmId = 1 AND (agr.Fertilizer.FertDate > " +
           fromDate +
           " OR agr.Fertilizer.FertDate is NULL) ORDER BY FertDate, PaddockName, CropName SET "
           "DATEFORMAT mdy";
}

/** Every query text of the data module, lines joined with CR LF, parameters as ":Name". */
inline QStringList catalogue()
{
    // Each inner list holds the lines of one query. Parameter names differ only in case in some
    // places (:PadId against :PadID, :CatId against :CatID), and some lines end in spaces. A few
    // queries have no parameters and use the fixture's spray 12 and fertiliser 21 directly.
    const QList<QStringList> texts = {
        {"select * from agr.StoredCosts"},
        {"select * from agr.ExpCategory"},
        {"select * from agr.Expenses where PaddockID = 10 and ExpCatID = 4 and YearID = 3 and "
         "CropID = 7 order by ExpDate"},
        {"select * from agr.Expenses where PaddockID = 10 and YearID = 3 and CropID = 7 order by "
         "ExpDate"},
        {"select * from agr.Paddock, agr.Farm", "where agr.Paddock.FarmId = agr.Farm.FarmId ",
         "and agr.Farm.BusId = :BusId", "and agr.Paddock.FarmId = :FarmId"},
        {"select * from agr.Revenue ", "where YearId = :YearId", "and PaddockId = :PadId",
         "and CropId = :CropId order by RevDate"},
        {"select sum(Revenue) as RevSubTot from agr.Revenue ", "where YearId = :YearId",
         "and PaddockId = :PadId ", "and CropId = :CropId"},
        {"select sum(Expenses) as ExpSubTot from agr.Expenses ", "where YearId = :YearId",
         "AND PaddockId = :PadId", "AND CropId = :CropId", "AND ExpCatID = :CatId"},
        {"select Distinct ExpName from agr.StoredCosts ",
         "where ExpCatID = :CatId and BusId = :BusId"},
        {"select Distinct UnitCost from agr.StoredCosts", "where ExpCatID = :CatID",
         "and ExpName = :SName and BusId = :SBusId"},
        {"select sum(Expenses) as ExpSubTot from agr.Expenses ", "where YearId = :YearId",
         "and PaddockId = :PadId", "and CropId = :CropId"},
        {"select Distinct RevName from agr.Revenue", "where YearId = :YearId",
         "and PaddockId = :PadId"},
        {"select distinct UnitCost from agr.Revenue", "where PaddockID = :PadID",
         "and RevName = :RName"},
        {"select PaddockSize from agr.Paddock", "where PaddockID = :PadId"},
        {"select RevYield from agr.Revenue", "where RevName = :RName", "and PaddockID = :PadId"},
        {"select * from agr.Farm where BusId = :BusId"},
        {"Select distinct * from agr.Year"},
        {"select * from agr.Spray ", "where YearId = :YearId", "and PaddockId = :PadId",
         "and CropId = :CropId"},
        {"select * from agr.[Farm Summary]", "where YearId = :YearId",
         "and FarmId = :FarmId order by PaddockName"},
        {"select * from agr.Fertilizer ", "where PaddockId = :PadId", "and YearId = :YearId",
         "and CropId = :CropId"},
        {"select SprayId from agr.Expenses where SprayID = 12"},
        {"select FertId from agr.Expenses where FertID = 21"},
        {"select * from agr.Crop, agr.Paddock, agr.Farm ",
         "where agr.Crop.PaddockId = agr.Paddock.PaddockId ",
         "and agr.Paddock.FarmId = agr.Farm.FarmId ", "and agr.Crop.YearId = :YearId",
         "and agr.Farm.BusId = :BusId", "and agr.Paddock.FarmId = :FarmId  ",
         "and agr.Paddock.PaddockId = :PadId"},
        {"select CropSize from agr.Crop", "where CropID = :CropId"},
        {"select * from agr.[Field History]", "where FarmId = :FarmId", "and PaddockId = :PadId",
         "order by YearId"},
        {"select * from agr.Spray", "where YearId = :YearId", "and PaddockId = :PadId",
         "and CropId = :CropId", "and SpraySprayedDate is not NULL", "order by SpraySprayedDate"},
        {"select * from agr.UserType", "where UserName = :UName"},
        {"select * from agr.Business, agr.users where agr.Business.BusId = agr.Users.BusId and "
         "UserTypeId = :UserTypeId"},
        {"Select VersionNo from agr.version"},
        {"select * from agr.[Output Field History]", "where FarmId = :FarmId",
         "and PaddockId = :PadId", "order by YearId"},
        {"Select * from agr.[Crop Summary] ", "where YearId = :YearId", "and BusId = :BusId"},
        {"select * from agr.[Business Summary]",
         "where agr.[Business Summary].ExpbusID = :ExpBusID",
         "and agr.[Business Summary].RevbusID = :RevBusId",
         "order by agr.[Business Summary].HarvestYear"},
    };
    QStringList out;
    // The lines are joined with CR LF, so the translator must treat \r\n as whitespace between
    // tokens.
    for (const QStringList& lines : texts)
        out.append(lines.join(QStringLiteral("\r\n")));
    return out;
}

} // namespace fb::test::tsql

/*
 * Tests Dataset and Table against the fixture's scratch database: opening queries with named
 * parameters, and building fields either from the result or from declared fields. They cover
 * editing, inserting, posting, cancelling and deleting rows, and the rule callbacks that run
 * around those steps. Rows are fetched once, then browsed, filtered and sorted on the client,
 * while changes are written back to the base table alone, by key, and checked through raw(). Field
 * tests cover display and edit formats and the message that a refused typed value produces. A
 * field takes a value only while its row is being edited or inserted.
 */
#include "DbFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateText.h"

#include <QScopeGuard>

using namespace fb;
using namespace fb::db;
using fb::test::DbFixture;

namespace {

// An empty subclass, so these tests run under their own suite name with the fixture's connection,
// farms() and raw().
class DatasetTest : public DbFixture
{};

TEST_F(DatasetTest, OpensWithPositionalParametersAndLogsTheTextAsWritten)
{
    // farms() is the fixture's dataset over agr.Farm for BusId 7, which yields two of the three
    // farms.
    Dataset* ds = farms();
    ds->open();
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(ds->recordCount(), 2);
    // Field lookup ignores letter case, so farmname finds the FarmName column.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("farmname"))->asString(),
              QStringLiteral("Home Block"));
    ASSERT_FALSE(connection.statementLog().isEmpty());
    // The log keeps the text with its named parameter, not a positional form, together with the
    // bound values.
    EXPECT_EQ(connection.statementLog().last().text,
              QStringLiteral("select * from agr.Farm where BusId = :BusId"));
    EXPECT_EQ(connection.statementLog().last().params, QVariantList{7});
}

TEST_F(DatasetTest, UndeclaredJoinExposesTheFirstOfARepeatedColumn)
{
    Dataset ds(&connection, QStringLiteral("Pad"));
    // The lines are joined with CR LF, as the check below shows, so one line's end and the next
    // line's start stay apart.
    ds.setCommandLines({QStringLiteral("select * from agr.Paddock, agr.Farm"),
                        QStringLiteral("where agr.Paddock.FarmId = agr.Farm.FarmId "),
                        QStringLiteral("and agr.Farm.BusId = :BusId"),
                        QStringLiteral("and agr.Paddock.FarmId = :FarmId")});
    EXPECT_TRUE(ds.commandText().contains(QStringLiteral("Farm\r\nwhere")));
    ds.setParameter(QStringLiteral("BusId"), 7);
    ds.setParameter(QStringLiteral("FarmId"), 1);
    ds.open();
    // FarmId 1 of BusId 7 has two paddocks, which gives two joined rows.
    EXPECT_EQ(ds.recordCount(), 2);
    // Both tables have a FarmId column. Without declared fields only the first occurrence becomes
    // a field, so exactly one is counted whatever its letter case.
    int farmIdFields = 0;
    for (int i = 0; i < ds.fieldCount(); ++i)
        farmIdFields +=
            ds.field(i)->fieldName().compare(QStringLiteral("FarmId"), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(farmIdFields, 1);
    // The base table is the first table in the from clause, and it decides where edits are
    // written.
    EXPECT_EQ(ds.baseTable(), QStringLiteral("agr.Paddock"));
    // PaddockSize takes its type, Float, from the result's own column.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PaddockSize"))->dataType(), FieldType::Float);
}

TEST_F(DatasetTest, DeclaredFieldsAreTheOnlyOnesAndAMissingOneIsAnError)
{
    Dataset ds(&connection, QStringLiteral("Pad"));
    ds.setCommandText(QStringLiteral("select * from agr.Paddock, agr.Farm where "
                                     "agr.Paddock.FarmId = agr.Farm.FarmId"));
    // Declaring fields limits the dataset to exactly these three, so FarmName from the joined Farm
    // table is not exposed although the query returns it.
    ds.addField(QStringLiteral("PaddockId"), FieldType::AutoInc);
    ds.addField(QStringLiteral("PaddockName"), FieldType::Text, 50);
    ds.addField(QStringLiteral("PaddockSize"), FieldType::Float)
        ->setDisplayFormat(QStringLiteral("0.0"));
    ds.open();
    EXPECT_EQ(ds.fieldCount(), 3);
    EXPECT_EQ(ds.findField(QStringLiteral("FarmName")), nullptr);
    // The format 0.0 shows one decimal place, so the value 12.5 appears as 12.5.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PaddockSize"))->displayText(), QStringLiteral("12.5"));

    Dataset broken(&connection, QStringLiteral("Broken"));
    broken.setCommandText(QStringLiteral("select PaddockId from agr.Paddock"));
    // A declared field that the query does not return makes open throw, and the dataset stays
    // closed.
    broken.addField(QStringLiteral("Nope"), FieldType::Integer);
    EXPECT_THROW(broken.open(), DatabaseError);
    EXPECT_FALSE(broken.isActive());
}

TEST_F(DatasetTest, AppendPostReadsBackTheIdentityAndWritesOnlyTheBaseTable)
{
    Dataset ds(&connection, QStringLiteral("Pad"));
    ds.setCommandText(
        QStringLiteral("select * from agr.Paddock, agr.Farm where "
                       "agr.Paddock.FarmId = agr.Farm.FarmId and agr.Farm.BusId = :BusId"));
    // FarmId is declared so a new paddock can be given its farm, and AutoInc marks PaddockId as
    // the identity read back after an insert.
    ds.addField(QStringLiteral("PaddockId"), FieldType::AutoInc);
    ds.addField(QStringLiteral("PaddockName"), FieldType::Text, 50);
    ds.addField(QStringLiteral("PaddockSize"), FieldType::Float);
    ds.addField(QStringLiteral("FarmId"), FieldType::Integer);
    ds.setParameter(QStringLiteral("BusId"), 7);
    ds.open();
    ds.append();
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    // The apostrophes reach the table exactly as typed, as the raw read below shows.
    ds.fieldByName(QStringLiteral("PaddockName"))->setAsString(QStringLiteral("O'Brien's"));
    ds.fieldByName(QStringLiteral("PaddockSize"))->setAsFloat(0);
    ds.fieldByName(QStringLiteral("FarmId"))->setAsInteger(2);
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    // Three paddocks exist beforehand, so the new identity is 4, and it is read back into the row
    // after the insert.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PaddockId"))->asInteger(), 4);
    EXPECT_EQ(raw(QStringLiteral("select PaddockName || '|' || PaddockSize || '|' || FarmId from "
                                 "Paddock where PaddockId = 4")),
              QStringLiteral("O'Brien's|0.0|2"));
    // Farm still has 3 rows: the insert touched only agr.Paddock, the base table, although the row
    // also holds Farm columns.
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("3"));

    // An edit writes the changed column alone, through the key.
    ds.edit();
    // Only PaddockSize changed, so the UPDATE sets that column alone, and the key PaddockId picks
    // the row.
    ds.fieldByName(QStringLiteral("PaddockSize"))->setAsFloat(7.25);
    ds.post();
    EXPECT_EQ(connection.statementLog().last().text,
              QStringLiteral("UPDATE agr.Paddock SET PaddockSize = ? WHERE PaddockId = ?"));
    EXPECT_EQ(raw(QStringLiteral("select PaddockSize from Paddock where PaddockId = 4")),
              QStringLiteral("7.25"));
}

TEST_F(DatasetTest, AbortInBeforePostIsSilentAndKeepsTheRow)
{
    Dataset* ds = farms();
    int afterPosts = 0;
    // Throwing Abort from beforePost stops the post and reaches the caller. The row stays in
    // Insert with its typed values, nothing is written and afterPost is not called.
    ds->beforePost = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("FarmName"))->asString().isEmpty())
            throw Abort();
    };
    ds->afterPost = [&afterPosts](Dataset&) { ++afterPosts; };
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("FarmComment"))->setAsString(QStringLiteral("typed"));
    EXPECT_THROW(ds->post(), Abort);
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("FarmComment"))->asString(), QStringLiteral("typed"));
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("3"));
    EXPECT_EQ(afterPosts, 0);

    // Once FarmName and BusId are set, the same pending row posts, afterPost runs once, and Farm
    // grows from 3 rows to 4.
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("New"));
    ds->fieldByName(QStringLiteral("BusId"))->setAsInteger(7);
    ds->post();
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("4"));
}

TEST_F(DatasetTest, UntouchedNewRowIsDroppedWhenMovingAwayEvenWithRuleDefaults)
{
    Dataset* ds = farms();
    // onNewRecord fills BusId when a row is appended, but values set by this rule do not mark the
    // row as modified.
    ds->onNewRecord = [](Dataset& d) { d.fieldByName(QStringLiteral("BusId"))->setAsInteger(7); };
    ds->open();
    ds->append();
    // The untouched new row still counts in recordCount: 3 with the two farms.
    EXPECT_FALSE(ds->isModified());
    EXPECT_EQ(ds->recordCount(), 3);
    // Moving away drops the untouched row instead of posting it, so the count returns to 2.
    ds->first();
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(ds->recordCount(), 2);

    // A touched row is posted when the current row changes.
    ds->append();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Posted by moving"));
    // Moving with a typed FarmName posts the row, and the BusId of 7 from onNewRecord is written
    // with it.
    ds->setCurrentIndex(0);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(raw(QStringLiteral("select BusId from Farm where FarmName = 'Posted by moving'")),
              QStringLiteral("7"));
}

TEST_F(DatasetTest, LocateLandsOnTheRowItFindsAfterLeavingThePendingRow)
{
    Dataset* ds = farms();
    ds->open();
    // An untouched new row above the first: dropped on the way, the rows below it move up.
    ds->first();
    // insert() places a new row above the first row. locate leaves that row first, dropping it
    // because it was never touched, then searches the remaining rows.
    ds->insert();
    ASSERT_TRUE(ds->locate(QStringLiteral("FarmName"), QStringLiteral("Home Block")));
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("FarmName"))->asString(),
              QStringLiteral("Home Block"));
    // A value no row holds leaves the pending row alone.
    ds->insert();
    // When no row matches, locate returns false without leaving the pending row, which stays in
    // Insert until it is cancelled.
    EXPECT_FALSE(ds->locate(QStringLiteral("FarmName"), QStringLiteral("Nowhere")));
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    ds->cancel();
}

TEST_F(DatasetTest, CancelRestoresAnEditAndInsertGoesAboveTheCurrentRow)
{
    Dataset* ds = farms();
    ds->open();
    ds->edit();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Changed"));
    // cancel() puts back the value the row had before edit().
    ds->cancel();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("FarmName"))->asString(),
              QStringLiteral("Home Block"));
    ds->next();
    // After next() the current index is 1. insert places the new row at that index and pushes the
    // second farm down, and cancel removes it again.
    ds->insert();
    EXPECT_EQ(ds->currentIndex(), 1);
    EXPECT_EQ(ds->recordCount(), 3);
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 2);
    // In Browse a field refuses a value with a DatabaseError until edit, insert or append starts a
    // change.
    EXPECT_THROW(ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("x")),
                 DatabaseError);

    // A before-edit rule may keep a row from being edited at all; new rows are not edits.
    ds->beforeEdit = [](Dataset& d) {
        if (d.fieldByName(QStringLiteral("FarmName"))->asString() == QLatin1String("Kellys"))
            throw Abort();
    };
    // The last of the two farms is Kellys, which the rule refuses, so edit rethrows Abort, the
    // dataset stays in Browse and the field remains read-only.
    ds->last();
    EXPECT_THROW(ds->edit(), Abort);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_THROW(ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("x")),
                 DatabaseError);
    // beforeEdit does not run for new rows, so append still reaches Insert, and the first farm,
    // Home Block, can still be edited.
    ds->append();
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    ds->cancel();
    ds->first();
    ds->edit();
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
}

TEST_F(DatasetTest, DeleteRemovesByKeyWithItsRulesInOrder)
{
    Dataset* ds = farms();
    QStringList order;
    // beforeDelete sees the row that is about to go, and afterDelete sees the count after removal:
    // 1 of the original 2.
    ds->beforeDelete = [&order](Dataset& d) {
        order << QStringLiteral("before ") + d.fieldByName(QStringLiteral("FarmName"))->asString();
    };
    ds->afterDelete = [&order](Dataset& d) {
        order << QStringLiteral("after %1").arg(d.recordCount());
    };
    ds->open();
    ds->deleteRecord();
    EXPECT_EQ(order, (QStringList{QStringLiteral("before Home Block"), QStringLiteral("after 1")}));
    // The delete goes through the key alone, with FarmId bound to ?.
    EXPECT_EQ(connection.statementLog().last().text,
              QStringLiteral("DELETE FROM agr.Farm WHERE FarmId = ?"));
    // raw() joins the rows with commas, and Home Block, FarmId 1, is gone from the three farms.
    EXPECT_EQ(raw(QStringLiteral("select FarmName from Farm order by FarmId")),
              QStringLiteral("Kellys,Elsewhere"));

    // An Abort from beforeDelete cancels the delete and reaches the caller, so the last row stays.
    ds->beforeDelete = [](Dataset&) { throw Abort(); };
    EXPECT_THROW(ds->deleteRecord(), Abort);
    EXPECT_EQ(ds->recordCount(), 1);
    ds->beforeDelete = nullptr;
    ds->deleteRecord();
    EXPECT_TRUE(ds->isEmpty());
    // Deleting from an empty dataset is an error, not a no-op.
    EXPECT_THROW(ds->deleteRecord(), DatabaseError);
}

TEST_F(DatasetTest, CalculatedFieldsFollowEveryChange)
{
    Dataset ds(&connection, QStringLiteral("Exp"));
    ds.setCommandText(QStringLiteral("select * from agr.Expenses order by ExpenseID"));
    ds.addField(QStringLiteral("ExpenseID"), FieldType::AutoInc);
    ds.addField(QStringLiteral("UnitCost"), FieldType::Money)
        ->setDisplayFormat(QStringLiteral("$#,###.00"));
    ds.addField(QStringLiteral("Expenses"), FieldType::Money);
    // A calculated field has no column behind it; onCalcFields fills it whenever the row's values
    // change.
    Field* doubled = ds.addCalculatedField(QStringLiteral("Doubled"), FieldType::Money);
    int calls = 0;
    ds.onCalcFields = [&calls](Dataset& d) {
        ++calls;
        d.fieldByName(QStringLiteral("Doubled"))
            ->setAsMoney(d.fieldByName(QStringLiteral("UnitCost"))->asMoney() * 2.0);
        // Inside the calculation the data fields are read-only, so setting one throws.
        EXPECT_THROW(d.fieldByName(QStringLiteral("Expenses"))->setAsInteger(1), DatabaseError);
    };
    ds.open();
    // open calls the rule once per row: 4 times for the four expense rows.
    EXPECT_EQ(calls, 4);
    // Money keeps four decimal places in its raw value. 123456 is 12.3456, doubled it is 246912,
    // and the format $#,###.00 rounds 12.3456 to $12.35.
    EXPECT_EQ(doubled->asMoney(), Money::fromRaw(246912));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("UnitCost"))->asMoney().raw(), 123456);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("UnitCost"))->displayText(), QStringLiteral("$12.35"));
    ds.edit();
    // The edit text 1.5 stores raw 15000 and at once recalculates Doubled to 3.
    ds.fieldByName(QStringLiteral("UnitCost"))->setEditText(QStringLiteral("1.5"));
    EXPECT_EQ(doubled->asMoney(), Money::fromInt(3));
    // A refused edit text throws ConversionError and leaves the stored value untouched.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("UnitCost"))->setEditText(QStringLiteral("1.5x")),
                 ConversionError);
    // A number, but more than any money column holds.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("UnitCost"))
                     ->setEditText(QStringLiteral("99999999999999999")),
                 ConversionError);
    // Neither refusal changed the value, still raw 15000 = 1.5. The 17-digit text exceeds the 15
    // integer digits of the largest money value, 922,337,203,685,477.58.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("UnitCost"))->asMoney(), Money::fromRaw(15000));
}

TEST_F(DatasetTest, ClientSideFilterAndSort)
{
    Dataset ds(&connection, QStringLiteral("Exp"));
    ds.setCommandText(QStringLiteral("select * from agr.Expenses"));
    ds.open();
    // Filtering runs on the rows already fetched, and the filter text is an expression over field
    // names; with both conditions, two rows remain.
    ds.setFilter(QStringLiteral("ExpCatId = 3 and BusId = 7"));
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 2);
    // Sorting reorders the filtered rows. Both have ExpCatId 3, so ExpDate DESC decides, and Urea
    // comes first.
    ds.setSort(QStringLiteral("ExpCatId ASC, ExpDate DESC"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ExpName"))->asString(), QStringLiteral("Urea"));
    // Names and quoted values compare without letter case, so 'urea' matches Urea and ExpCatID
    // finds ExpCatId. The expression accepts or, and, not, parentheses and <>.
    ds.setFilter(QStringLiteral("ExpName = 'urea' or (ExpCatID <> 3 and not BusId = 9)"));
    EXPECT_EQ(ds.recordCount(), 2);
    // Clearing Filtered brings back all 4 rows and keeps the current row on Urea.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ExpName"))->asString(), QStringLiteral("Urea"));
    // A malformed expression or an unknown field is rejected when the filter is set, not when rows
    // are read.
    EXPECT_THROW(ds.setFilter(QStringLiteral("ExpCatId = ")), DatabaseError);
    EXPECT_THROW(ds.setFilter(QStringLiteral("NoSuchField = 1")), DatabaseError);
}

TEST_F(DatasetTest, AFilterMayNameAColumnNoDeclaredFieldShows)
{
    // A Table reads the table it names. Its declared fields limit what is exposed, not what the
    // filter may use.
    Table table(&connection, QStringLiteral("Costs"));
    table.setTableName(QStringLiteral("agr.Expenses"));
    table.addField(QStringLiteral("ExpenseID"), FieldType::AutoInc);
    table.addField(QStringLiteral("ExpName"), FieldType::Text, 50);
    table.addField(QStringLiteral("ExpCatID"), FieldType::Integer);
    table.setFilter(QStringLiteral("ExpCatId = 3 and BusId = 7"));
    table.setFiltered(true);
    table.open();
    // BusId has no field, yet the filter reads it from the fetched row.
    EXPECT_EQ(table.findField(QStringLiteral("BusId")), nullptr);
    EXPECT_EQ(table.recordCount(), 2);
    // Changing the filter while Filtered is on reapplies it at once; BusId 9 matches only DAP.
    table.setFilter(QStringLiteral("busid = 9"));
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.fieldByName(QStringLiteral("ExpName"))->asString(), QStringLiteral("DAP"));
    // A name that is neither a field nor a fetched column is still an error.
    EXPECT_THROW(table.setFilter(QStringLiteral("NoSuchColumn = 1")), DatabaseError);
}

TEST_F(DatasetTest, DatesAreStoredInOneCanonicalForm)
{
    Dataset ds(&connection, QStringLiteral("Exp"));
    ds.setCommandText(QStringLiteral("select * from agr.Expenses where ExpenseID = 1"));
    ds.open();
    Field* date = ds.fieldByName(QStringLiteral("ExpDate"));
    EXPECT_EQ(date->dataType(), FieldType::DateTime);
    // The stored date comes back as a DateTime at midnight.
    EXPECT_EQ(date->asDateTime(), QDateTime(QDate(2008, 3, 25), QTime(0, 0)));
    // In this format mm stands for the month, so 25 March 2008 shows as 25/03/2008.
    date->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(date->displayText(), QStringLiteral("25/03/2008"));
    ds.edit();
    date->setAsDateTime(QDateTime(QDate(2009, 1, 2), QTime(13, 4, 5)));
    ds.post();
    // The edited value is written as yyyy-MM-dd HH:mm:ss text, including its time of day.
    EXPECT_EQ(raw(QStringLiteral("select ExpDate from Expenses where ExpenseID = 1")),
              QStringLiteral("2009-01-02 13:04:05"));
}

TEST_F(DatasetTest, TypedNumbersTakeOnlyGroupingCommasAndARefusalSaysWhatIsWanted)
{
    // Sets the short date format for this test, and the guard restores the default when the test's
    // scope ends so later tests are unaffected.
    ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    const auto restore = qScopeGuard([] { ShortDateFormat::restoreDefault(); });
    // refusal returns the ConversionError message, or taken if the text was accepted; a given
    // shownName replaces the field's label in the message.
    const auto refusal = [](Field* field, const QString& text, const QString& shownName = {}) {
        try {
            field->setEditText(text, shownName);
        } catch (const ConversionError& error) {
            return error.message();
        }
        return QStringLiteral("taken");
    };

    Dataset pads(&connection, QStringLiteral("Pads"));
    pads.setCommandText(QStringLiteral("select * from agr.Paddock where PaddockId = 1"));
    pads.addField(QStringLiteral("PaddockId"), FieldType::AutoInc);
    pads.addField(QStringLiteral("FarmId"), FieldType::Integer);
    Field* size = pads.addField(QStringLiteral("PaddockSize"), FieldType::Float);
    size->setDisplayLabel(QStringLiteral("Size (Ha)"));
    pads.open();
    pads.edit();
    // Letters, a decimal comma, an overflowing exponent and nan are all refused, with the label
    // Size (Ha) and the example 40.5.
    for (const char* text : {"Back Paddockabc", "40,5", "1e999", "nan"})
        EXPECT_EQ(refusal(size, QLatin1String(text)),
                  QStringLiteral("Size (Ha) must be a number, for example 40.5"))
            << text;
    // The refusals left the value at 12.5.
    EXPECT_EQ(size->asFloat(), 12.5);
    // Commas are taken only as grouping, so 1,040.5 stores 1040.5.
    size->setEditText(QStringLiteral("1,040.5"));
    Field* farm = pads.fieldByName(QStringLiteral("FarmId"));
    // An integer field refuses 1,5, while 1,002 below groups digits and stores 1002.
    EXPECT_EQ(refusal(farm, QStringLiteral("1,5"), QStringLiteral("Farm")),
              QStringLiteral("Farm must be a whole number, for example 12"));
    farm->setEditText(QStringLiteral("1,002"));
    pads.post();
    // Both typed values reached the table: 1040.5 and 1002.
    EXPECT_EQ(raw(QStringLiteral("select PaddockSize || '/' || FarmId from Paddock where "
                                 "PaddockId = 1")),
              QStringLiteral("1040.5/1002"));

    Dataset lines(&connection, QStringLiteral("Exp"));
    lines.setCommandText(QStringLiteral("select * from agr.Expenses where ExpenseID = 1"));
    lines.addField(QStringLiteral("ExpenseID"), FieldType::AutoInc);
    Field* cost = lines.addField(QStringLiteral("UnitCost"), FieldType::Money);
    cost->setDisplayLabel(QStringLiteral("Unit Cost"));
    Field* date = lines.addField(QStringLiteral("ExpDate"), FieldType::DateTime);
    lines.open();
    lines.edit();
    // The grid names a value by its column's title rather than the field's label.
    EXPECT_EQ(refusal(cost, QStringLiteral("12,50"), QStringLiteral("Unit Price")),
              QStringLiteral("Unit Price must be an amount, for example 12.50"));
    // Money refuses a decimal comma, an exponent, and a sign and dollar with no digits, naming the
    // field by its label Unit Cost.
    for (const char* text : {"1,5", "1e5", "-$"})
        EXPECT_EQ(refusal(cost, QLatin1String(text)),
                  QStringLiteral("Unit Cost must be an amount, for example 12.50"))
            << text;
    // A well-formed amount beyond the money range is refused with the range itself: the money
    // maximum, 922337203685477.5807, rounded to cents.
    EXPECT_EQ(refusal(cost, QStringLiteral("1,000,000,000,000,000")),
              QStringLiteral("Unit Cost must be an amount between -922,337,203,685,477.58 and "
                             "922,337,203,685,477.58"));
    // None of the refusals changed the value, which is still raw 123456.
    EXPECT_EQ(cost->asMoney(), Money::fromRaw(123456));
    // A leading dollar sign and grouping commas are accepted, giving 1250.
    cost->setEditText(QStringLiteral("$1,250.00"));
    EXPECT_EQ(cost->asMoney(), Money::fromInt(1250));
    // 31 February is not a date. With no label the message uses the field name ExpDate, and its
    // example follows the short date format set above.
    EXPECT_EQ(refusal(date, QStringLiteral("31/02/2008")),
              QStringLiteral("ExpDate must be a date, for example 25/03/2008"));
    // The edit format changes both what is parsed and the example, which now has a two-digit year:
    // 25/03/08.
    date->setEditFormat(QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(refusal(date, QStringLiteral("310208"), QStringLiteral("Date")),
              QStringLiteral("Date must be a date, for example 25/03/08"));
    // After both refusals the date is still 25 March 2008.
    EXPECT_EQ(date->asDateTime(), QDateTime(QDate(2008, 3, 25), QTime(0, 0)));
}

TEST_F(DatasetTest, TableObjectKeepsItsIndexOrder)
{
    Table table(&connection, QStringLiteral("Costs"));
    table.setTableName(QStringLiteral("agr.Expenses"));
    // Index fields order the rows on the client: the logged query has no ORDER BY, yet the loop
    // reads the names in ExpName order.
    table.setIndexFieldNames(QStringLiteral("ExpName"));
    table.open();
    EXPECT_EQ(connection.statementLog().last().text, QStringLiteral("select * from agr.Expenses"));
    QStringList names;
    for (table.first(); !table.eof(); table.next())
        names << table.fieldByName(QStringLiteral("ExpName"))->asString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("DAP"), QStringLiteral("MAP"),
                                  QStringLiteral("Roundup"), QStringLiteral("Urea")}));
}

} // namespace

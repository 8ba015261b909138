/*
 * Runs the client's T-SQL against a real SQLite database through the translator, and checks that
 * the rewritten statements change or return exactly the expected rows. Each test gets a new
 * in-memory connection with a temporary file attached as schema agr, built from kSchema's tables,
 * views and seed rows. run translates a batch, binds positional values across its statements in
 * order, and keeps the rows of the last statement that returns rows. raw skips the translator, to
 * set up and inspect data. runs turns a refusal into false instead of a failure. Values are
 * flattened to "a|b" strings with NULL written out, so the expectations compare plain string
 * lists.
 */
#include "TsqlCases.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterText.h"
#include "platform/db/tsql/TsqlTokenizer.h"
#include "platform/db/tsql/TsqlTranslator.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using fb::db::DatabaseError;
using fb::db::tsql::SqliteStatement;
using fb::db::tsql::TsqlTranslator;
using namespace fb::test::tsql;

namespace {

// A small copy of the tables the statements touch, declared as the embedded schema declares
// them: text without regard to case, dates as DATETIME text.
const char* const kSchema[] = {
    "CREATE TABLE agr.Business (BusId INTEGER PRIMARY KEY, BusName TEXT COLLATE NOCASE, "
    "BusComment TEXT COLLATE NOCASE)",
    "CREATE TABLE agr.Users (UsersId INTEGER PRIMARY KEY, UserTypeId INTEGER, BusId INTEGER)",
    "CREATE TABLE agr.UserType (UserTypeId INTEGER PRIMARY KEY, UserName TEXT COLLATE NOCASE, "
    "UserType TEXT COLLATE NOCASE)",
    "CREATE TABLE agr.Farm (FarmId INTEGER PRIMARY KEY, FarmName TEXT COLLATE NOCASE, FarmComment "
    "TEXT COLLATE NOCASE, BusId INTEGER)",
    "CREATE TABLE agr.Paddock (PaddockId INTEGER PRIMARY KEY, PaddockName TEXT COLLATE NOCASE, "
    "PaddockSize FLOAT, FarmId INTEGER)",
    "CREATE TABLE agr.Crop (CropId INTEGER PRIMARY KEY, CropName TEXT COLLATE NOCASE, YearId "
    "INTEGER, PaddockId INTEGER, CropSize FLOAT)",
    "CREATE TABLE agr.Year (YearId INTEGER PRIMARY KEY, HarvestYear TEXT COLLATE NOCASE)",
    "CREATE TABLE agr.ExpCategory (ExpCatID INTEGER PRIMARY KEY, ExpCatName TEXT COLLATE NOCASE)",
    "CREATE TABLE agr.version (VersionNo TEXT COLLATE NOCASE)",
    "CREATE TABLE agr.Expenses (ExpenseID INTEGER PRIMARY KEY, ExpCatID INTEGER, PaddockID "
    "INTEGER, ExpName TEXT COLLATE NOCASE, ExpPadSize FLOAT, ExpQuantity FLOAT, UnitCost MONEY, "
    "Expenses MONEY, ExpCost MONEY, ExpDate DATETIME, YearId INTEGER, CropId INTEGER, SprayId "
    "INTEGER, FertId INTEGER)",
    "CREATE TABLE agr.Revenue (RevenueId INTEGER PRIMARY KEY, RevName TEXT COLLATE NOCASE, "
    "RevQuantity FLOAT, RevYield FLOAT, UnitCost MONEY, Revenue MONEY, RevCost MONEY, PaddockID "
    "INTEGER, RevCatId INTEGER, RevDate DATETIME, RevPadSize FLOAT, YearId INTEGER, CropId "
    "INTEGER)",
    "CREATE TABLE agr.StoredCosts (StoredCostsId INTEGER PRIMARY KEY, ExpName TEXT COLLATE "
    "NOCASE, StoredCostsDate DATETIME, UnitCost MONEY, ExpCatID INTEGER, BusId INTEGER)",
    "CREATE TABLE agr.Spray (SprayId INTEGER PRIMARY KEY, PaddockId INTEGER, SprayVisitDate "
    "DATETIME, SprayConsultant TEXT COLLATE NOCASE, SpraySprayedDate DATETIME, SprayLoad INTEGER, "
    "SprayOperator TEXT COLLATE NOCASE, SprayName TEXT COLLATE NOCASE, SprayRate FLOAT, "
    "SprayWaterRate INTEGER, SprayArea FLOAT, UnitCost MONEY, SprayCost MONEY, SprayComments TEXT "
    "COLLATE NOCASE, SprayWeather TEXT COLLATE NOCASE, YearId INTEGER, SprayExpense MONEY, CropId "
    "INTEGER)",
    "CREATE TABLE agr.Fertilizer (FertId INTEGER PRIMARY KEY, PaddockId INTEGER, FertDate "
    "DATETIME, FertOperator TEXT COLLATE NOCASE, FertName TEXT COLLATE NOCASE, FertRate FLOAT, "
    "FertArea FLOAT, UnitCost MONEY, FertComments TEXT COLLATE NOCASE, FertWeather TEXT COLLATE "
    "NOCASE, FertExpense MONEY, FertCost MONEY, YearId INTEGER, CropId INTEGER)",
    // Views with the columns the reports bind; their figures do not matter here.
    "CREATE VIEW agr.[Farm Summary] AS SELECT CropName, CropSize, PaddockName, PaddockSize, 0 AS "
    "SumOfRevCost, 0 AS SumOfExpCost, 0 AS [Gross Margin], c.YearId, p.FarmId, c.CropId FROM Crop "
    "c JOIN Paddock p ON p.PaddockId = c.PaddockId",
    "CREATE VIEW agr.[Field History] AS SELECT HarvestYear, PaddockName, PaddockSize, CropName, "
    "CropSize, 0 AS SumOfRevCost, 0 AS SumOfExpCost, 0 AS [Gross Margin], p.FarmId, p.PaddockId, "
    "y.YearId FROM Crop c JOIN Paddock p ON p.PaddockId = c.PaddockId JOIN Year y ON y.YearId = "
    "c.YearId",
    "CREATE VIEW agr.[Output Field History] AS SELECT HarvestYear, y.YearId, PaddockName, "
    "RevPadSize, RevQuantity, RevName, RevYield, p.FarmId, p.PaddockId, 0 AS CropSize, r.CropId "
    "FROM Revenue r JOIN Paddock p ON p.PaddockId = r.PaddockID JOIN Year y ON y.YearId = r.YearId",
    "CREATE VIEW agr.[Crop Summary] AS SELECT RevName, 0 AS TotalCropArea, 0 AS CropYield, 0 AS "
    "TotalQuantity, 0 AS AveRevPerQuantity, 0 AS TotalRevenue, 0 AS BusId, HarvestYear, y.YearId "
    "FROM Revenue r JOIN Year y ON y.YearId = r.YearId",
    "CREATE VIEW agr.[Business Summary] AS SELECT HarvestYear, BusId AS RevBusId, BusId AS "
    "ExpBusId, 0 AS [Total Revenue], 0 AS [Total Expenses], 0 AS [Gross Profit] FROM Year, "
    "Business",
    // Two businesses; business 5 has farms 1 and 3, business 6 has farm 2.
    "INSERT INTO agr.Business VALUES (5, 'Mine', NULL), (6, 'Theirs', NULL)",
    "INSERT INTO agr.Users VALUES (1, 3, 5), (2, 3, 6)",
    "INSERT INTO agr.Year VALUES (3, '2007-08')",
    "INSERT INTO agr.Farm VALUES (1, 'Home', NULL, 5), (2, 'Other', NULL, 6), (3, 'Hill', NULL, 5)",
    "INSERT INTO agr.Paddock VALUES (10, 'Top', 12.5, 1), (11, 'Creek', 40, 1), (20, 'Far', 3, 2), "
    "(30, 'Ridge', 8, 3)",
    "INSERT INTO agr.Crop VALUES (7, 'Barley', 3, 10, 12.5), (8, 'Wheat', 3, 11, 40), (9, 'Oats', "
    "3, 20, 3), (13, 'Canola', 3, 30, 8)",
    "INSERT INTO agr.Expenses (ExpCatID, PaddockID, ExpName, YearId, CropId) SELECT 1, PaddockId, "
    "'Seed', YearId, CropId FROM agr.Crop",
    "INSERT INTO agr.Revenue (RevName, PaddockID, YearId, CropId) SELECT 'Grain', PaddockId, "
    "YearId, CropId FROM agr.Crop",
    "INSERT INTO agr.Spray (PaddockId, SprayName, YearId, CropId) SELECT PaddockId, 'Glyphosate', "
    "YearId, CropId FROM agr.Crop",
    "INSERT INTO agr.Fertilizer (PaddockId, FertName, YearId, CropId) SELECT PaddockId, 'Urea', "
    "YearId, CropId FROM agr.Crop",
    "INSERT INTO agr.StoredCosts (ExpName, ExpCatID, BusId) VALUES ('Urea', 3, 5), ('MAP', 3, 6)",
};

// One translator and one connection per test. Because the translator's date order carries over
// between run calls, a test can check what a SET left behind.
class TsqlExecution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named rather than default, so the connection is found only through m_name and cannot
        // clash with another connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // The main database lives in memory. The tables are created in the attached file instead,
        // so that the client's "agr." prefixes resolve as a schema name without rewriting.
        db.setDatabaseName(QStringLiteral(":memory:"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // connection that failed to open.
        ASSERT_TRUE(db.open());
        // The file path is quoted as an SQL string literal, so a path containing a quote still
        // forms a valid ATTACH.
        raw("ATTACH DATABASE " + fb::db::tsql::quoteString(m_dir.file("agr.db")) + " AS agr");
        // kSchema's order matters: the tables are created before the views that select from them,
        // and both before the seed inserts.
        for (const char* sql : kSchema)
            raw(QString::fromLatin1(sql));
    }

    void TearDown() override
    {
        // false stops database() from reopening the connection. The handle is a temporary that
        // dies at the end of this line, so no copy is still alive when removeDatabase runs.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    /** Runs plain SQLite text; the rows, each row's values joined with "|". */
    QStringList raw(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        // EXPECT rather than ASSERT, so a failing statement is reported with its text and SQLite's
        // message and the test goes on. A failed query yields no rows.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return rowsOf(q);
    }

    /** Translates a T-SQL batch and runs it; the rows of its last SELECT. */
    QStringList run(const QString& tsql, const QVariantList& params = {})
    {
        // Kept across the loop and replaced by each statement that returns rows, so only the last
        // such statement's rows are returned.
        QStringList rows;
        // A count of the values already bound, so each statement takes the next parameterCount
        // values. For example, with two one-placeholder statements and params {3, 10}, the first
        // statement gets 3 and the second gets 10.
        int used = 0;
        // translate runs over the whole batch before the loop starts. A DatabaseError therefore
        // leaves run before any statement of that batch executes, which is what
        // RefusedBatchesRunNothing relies on.
        for (const SqliteStatement& s : translator.translate(tsql)) {
            QSqlQuery q(QSqlDatabase::database(m_name, false));
            EXPECT_TRUE(q.prepare(s.text))
                << s.text.toStdString() << ": " << q.lastError().text().toStdString();
            for (int i = 0; i < s.parameterCount; ++i)
                q.addBindValue(used + i < params.size() ? params[used + i] : QVariant());
            used += s.parameterCount;
            EXPECT_TRUE(q.exec()) << s.text.toStdString() << ": "
                                  << q.lastError().text().toStdString();
            // Statements that return no rows, such as INSERT or DELETE, leave the rows already
            // collected untouched.
            if (s.returnsRows)
                rows = rowsOf(q);
        }
        return rows;
    }

    // Joins the rows with commas, so a one-column query over paddocks 20 and 30 reads "20,30".
    QString column(const QString& sql) { return raw(sql).join(u','); }

    /** Translates and runs a batch; false when the translator or SQLite refuses a statement. */
    bool runs(const QString& tsql)
    {
        // Stops at the first statement that fails to prepare or execute, so the rest of the batch
        // never runs. A DatabaseError from translation counts as a refusal, not as a test failure.
        try {
            for (const SqliteStatement& s : translator.translate(tsql)) {
                QSqlQuery q(QSqlDatabase::database(m_name, false));
                if (!q.prepare(s.text) || !q.exec())
                    return false;
            }
        } catch (const DatabaseError&) {
            return false;
        }
        return true;
    }

    // The field count is read for each row. NULL is written out as the word NULL so it can be told
    // apart from an empty string.
    static QStringList rowsOf(QSqlQuery& q)
    {
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values.append(q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            rows.append(values.join(u'|'));
        }
        return rows;
    }

    // Built with the fixture's date columns, so quoted dates compared with or assigned to those
    // columns are rewritten before SQLite sees them.
    TsqlTranslator translator{schemaFacts()};

private:
    // Holds the file attached as agr. TearDown closes the connection before this member is
    // destroyed.
    fb::test::TempDir m_dir;
    // The fixture's address keeps the connection names of fixture objects that are alive at the
    // same time apart.
    QString m_name = QStringLiteral("tsql-%1").arg(reinterpret_cast<quintptr>(this));
};

} // namespace

// Business 5 owns farms 1 and 3, with paddocks 10, 11 and 30. Business 6 owns farm 2 with paddock
// 20. Every child table was seeded with one row per crop, so after the cascade only paddock 20's
// rows should remain, along with business 6's user, price-list entry and farm.
TEST_F(TsqlExecution, CascadesRemoveExactlyTheRowsOfTheJoin)
{
    // Each statement runs as its own batch, in list order, as the client sends them.
    for (const QString& sql : businessCascade(5))
        run(sql);
    for (const char* table : {"Expenses", "Revenue", "Fertilizer", "Spray", "Crop"})
        EXPECT_EQ(column(QStringLiteral("SELECT PaddockId FROM agr.%1").arg(table)), "20") << table;
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Paddock"), "20");
    EXPECT_EQ(column("SELECT FarmId FROM agr.Farm"), "2");
    EXPECT_EQ(column("SELECT BusId FROM agr.Users"), "6");
    EXPECT_EQ(column("SELECT BusId FROM agr.StoredCosts"), "6");
    EXPECT_EQ(column("SELECT BusId FROM agr.Business"), "6");
}

// Farm 1's paddocks 10 and 11 go, with crops 7 and 8, leaving paddocks 20 and 30 and crops 9 and
// 13. Deleting field 30 then leaves paddock 20 alone. Deleting crop 9 empties every child table,
// while paddock 20 stays because the crop cascade never deletes a Paddock.
TEST_F(TsqlExecution, FarmFieldAndCropCascadesLeaveTheirSiblings)
{
    for (const QString& sql : farmCascade(1))
        run(sql);
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Expenses ORDER BY 1"), "20,30");
    EXPECT_EQ(column("SELECT CropId FROM agr.Spray ORDER BY 1"), "9,13");
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Paddock ORDER BY 1"), "20,30");
    EXPECT_EQ(column("SELECT FarmId FROM agr.Farm ORDER BY 1"), "2,3");

    for (const QString& sql : fieldCascade(30))
        run(sql);
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Revenue ORDER BY 1"), "20");
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Paddock ORDER BY 1"), "20");

    for (const QString& sql : cropCascade(9))
        run(sql);
    for (const char* table : {"Expenses", "Revenue", "Fertilizer", "Spray", "Crop"})
        EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM agr.%1").arg(table)), "0") << table;
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Paddock"), "20");
}

// The INSERT without INTO must be accepted and store its values.
TEST_F(TsqlExecution, PriceListAndAccountLinkStatementsStoreTheirValues)
{
    run("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (3,17)");
    EXPECT_EQ(column("SELECT UserTypeId FROM agr.Users WHERE BusId = 17"), "3");

    // StoredCosts was seeded with two rows, so this row takes id 3. The doubled quotes come back
    // as single ones, and '20080325' is stored as '2008-03-25 00:00:00'.
    run(insertStoredCost("'O''Brien''s'"));
    EXPECT_EQ(raw("SELECT StoredCostsId, ExpName, StoredCostsDate, UnitCost, ExpCatID, BusId FROM "
                  "agr.StoredCosts WHERE BusId = 17"),
              QStringList{"3|O'Brien's|2008-03-25 00:00:00|12.5|4|17"});
    run(updateStoredCost(3, "'O''Brien''s Best'", "'20080401'"));
    EXPECT_EQ(raw("SELECT ExpName, StoredCostsDate, UnitCost FROM agr.StoredCosts WHERE "
                  "StoredCostsId = 3"),
              QStringList{"O'Brien's Best|2008-04-01 00:00:00|0.1234"});
}

// Dates are read month first, so '03/25/2008' is 25 March. The update stores quantity 2, which is
// read back as "2".
TEST_F(TsqlExecution, DiaryExpenseLinesFollowTheirDiaryRows)
{
    const QString spray = "SELECT ExpName, ExpQuantity, ExpCatID, ExpDate FROM agr.Expenses WHERE "
                          "SprayId = 12";
    run(sprayExpenseInsert("'03/25/2008'"));
    EXPECT_EQ(raw(spray), QStringList{"O'Brien's Mix|1.5|4|2008-03-25 00:00:00"});
    run(sprayExpenseUpdate("'03/26/2008'"));
    EXPECT_EQ(raw(spray), QStringList{"O'Brien's Mix|2|4|2008-03-26 00:00:00"});
    run(sprayExpenseDelete());
    EXPECT_TRUE(raw(spray).isEmpty());
    // The line is inserted again so that sprayBeforeDelete, which has no CropId, can be shown to
    // remove it too.
    run(sprayExpenseInsert("'03/25/2008'"));
    run(sprayBeforeDelete());
    EXPECT_TRUE(raw(spray).isEmpty());

    const QString fert =
        "SELECT ExpQuantity, ExpCatID, ExpDate FROM agr.Expenses WHERE FertId = 21";
    run(fertExpenseInsert("'12/01/2008'"));
    EXPECT_EQ(raw(fert), QStringList{"100|3|2008-12-01 00:00:00"});
    run(fertExpenseUpdate("'12/02/2008'"));
    EXPECT_EQ(raw(fert), QStringList{"120|3|2008-12-02 00:00:00"});
    run(fertExpenseDelete());
    EXPECT_TRUE(raw(fert).isEmpty());
}

// Dates are stored as 'yyyy-MM-dd hh:mm:ss' text and the translated literal has the same form, so
// SQLite's text comparison orders them by time.
TEST_F(TsqlExecution, FarmDiariesReadTheirDateDayFirstAndRestoreMonthFirst)
{
    // The seeded spray rows are cleared so that only the six dated rows below decide the diary's
    // contents.
    raw("DELETE FROM agr.Spray");
    raw("INSERT INTO agr.Spray (SprayId, PaddockId, CropId, YearId, SprayVisitDate, "
        "SpraySprayedDate, SprayName) VALUES "
        "(101, 10, 7, 3, '2008-03-01 00:00:00', '2008-03-05 00:00:00', 'same day'), "
        "(102, 11, 8, 3, '2008-03-02 00:00:00', '2008-03-06 00:00:00', 'after'), "
        "(103, 10, 7, 3, '2008-03-03 00:00:00', NULL, 'planned'), "
        "(104, 10, 7, 3, NULL, '2008-04-01 00:00:00', 'no visit'), "
        "(105, 20, 9, 3, '2008-03-03 00:00:00', '2008-05-01 00:00:00', 'other farm'), "
        "(106, 10, 7, 3, '2008-01-01 00:00:00', '2008-01-04 00:00:00', 'before')");
    // 5 March read day first; read month first it would be 3 May and drop 'after'.
    QStringList names;
    // Kept: 102, sprayed on 6 March, and 103, not sprayed yet. Dropped: 101, sprayed on the 5th
    // and not after it; 104, with no visit; 105, on farm 2's paddock; and 106, in January. Ordered
    // by paddock name, Creek (102) comes before Top (103). Field 5 is SprayName.
    for (const QString& row : run(sprayDiary("'05/03/2008'")))
        names.append(row.section(u'|', 5, 5));
    EXPECT_EQ(names, (QStringList{"after", "planned"}));

    raw("DELETE FROM agr.Fertilizer");
    raw("INSERT INTO agr.Fertilizer (PaddockId, CropId, YearId, FertDate, FertName) VALUES "
        "(10, 7, 3, '2008-03-06 00:00:00', 'after'), (11, 8, 3, NULL, 'undated'), "
        "(10, 7, 3, '2008-03-05 00:00:00', 'same day'), (11, 8, 3, '2008-01-04 00:00:00', "
        "'before')");
    names.clear();
    // Kept: 'after' (6 March) and 'undated'. 'same day' and 'before' fail the date test. Ordering
    // by FertDate puts the NULL first. Field 3 is FertName.
    for (const QString& row : run(fertDiary("'05/03/2008'")))
        names.append(row.section(u'|', 3, 3));
    EXPECT_EQ(names, (QStringList{"undated", "after"}));

    // The next diary expense line is read month first again: 5 March.
    run(sprayExpenseInsert("'03/05/2008'"));
    EXPECT_EQ(column("SELECT ExpDate FROM agr.Expenses WHERE SprayId = 12"), "2008-03-05 00:00:00");
}

TEST_F(TsqlExecution, RefusedBatchesRunNothing)
{
    // The row count is taken before the refused batches, so the test can show that none of them
    // added a row.
    const QString before = column("SELECT count(*) FROM agr.Expenses");
    // '31/02/2008' has month 31 under month-first order and '13/25/2008' has month 13, so the
    // translator refuses both.
    EXPECT_THROW(run(sprayExpenseInsert("'31/02/2008'")), DatabaseError);
    EXPECT_THROW(run(fertExpenseInsert("'13/25/2008'")), DatabaseError);
    // The whole batch is translated before any of it runs.
    EXPECT_THROW(run(sprayExpenseInsert("'03/25/2008'") + " DROP TABLE agr.Expenses"),
                 DatabaseError);
    // The batch holds a day-first insert that is valid on its own, but the EXEC refuses the whole
    // batch. The insert that follows then shows that the order is still month first: '03/04/2008'
    // is stored as 4 March.
    EXPECT_THROW(run("SET DATEFORMAT dmy " + sprayExpenseInsert("'25/03/2008'") +
                     " EXEC sp_who SET DATEFORMAT mdy"),
                 DatabaseError);
    EXPECT_EQ(column("SELECT count(*) FROM agr.Expenses"), before);
    run(sprayExpenseInsert("'03/04/2008'"));
    EXPECT_EQ(column("SELECT ExpDate FROM agr.Expenses WHERE SprayId = 12"), "2008-03-04 00:00:00");
}

TEST_F(TsqlExecution, ADeleteWithAFromListItCannotReadDeletesNothing)
{
    // Each once lost all after its table and deleted every row.
    const QString crops = column("SELECT CropId FROM agr.Crop ORDER BY 1");
    const QString fields = column("SELECT PaddockId FROM agr.Paddock ORDER BY 1");
    // Each text is malformed after its target table. runs must report false, and the Crop and
    // Paddock rows must be unchanged afterwards.
    for (const char* sql :
         {"DELETE agr.Crop FROM agr.Crop whre CropId = 9",
          "DELETE agr.Crop FROM agr.Crop < agr.Paddock where CropId = 9",
          "DELETE agr.Paddock FROM agr.Paddock< agr.farm whek.FarmId dock.FarmId ? "
          "agrrm.BusId = 6"})
        EXPECT_FALSE(runs(QString::fromLatin1(sql))) << sql;
    EXPECT_EQ(column("SELECT CropId FROM agr.Crop ORDER BY 1"), crops);
    EXPECT_EQ(column("SELECT PaddockId FROM agr.Paddock ORDER BY 1"), fields);

    // The client's own forms still delete their rows.
    EXPECT_TRUE(runs(cropCascade(9).last()));
    EXPECT_EQ(column("SELECT count(*) FROM agr.Crop WHERE CropId = 9"), "0");
}

TEST_F(TsqlExecution, EveryCatalogueQueryRunsOnSqlite)
{
    // toPositional turns each :Name into a placeholder and lists the names in order. The first
    // parameter is bound to 3 and every other one to 10. Apart from the final query, only SQLite's
    // acceptance of each statement is checked here, not its rows.
    for (const QString& text : catalogue()) {
        const fb::db::PositionalText positional = fb::db::toPositional(text);
        QVariantList params;
        for (qsizetype i = 0; i < positional.names.size(); ++i)
            params.append(i == 0 ? QVariant(3) : QVariant(10));
        SCOPED_TRACE(text.toStdString());
        run(positional.text, params);
    }
    // A bound parameter and a bracketed view column reach the right rows.
    EXPECT_EQ(run("select * from agr.[Farm Summary]\r\nwhere YearId = ?\r\nand FarmId = ? order "
                  "by PaddockName",
                  {3, 1})
                  .size(),
              2);
}

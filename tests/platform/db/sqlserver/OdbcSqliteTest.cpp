// The ODBC plumbing (QODBC, binding, reading, identities, errors, time-outs) against Debian's
// SQLite ODBC driver, the one ODBC database these machines have.
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/OdbcConnectionString.h"
#include "platform/db/sqlserver/OdbcDriver.h"
#include "platform/rtl/Money.h"
#include "support/QtPrinters.h"
#include "support/SqliteOdbcDialect.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using fb::Money;
using fb::db::ConnectionString;
using fb::db::DatabaseError;
using fb::db::FieldType;
using fb::db::ResultSet;
using fb::db::TableInfo;
using fb::db::sqlserver::OdbcConnectionString;
using fb::db::sqlserver::OdbcDriver;
using fb::db::sqlserver::OdbcDriverOptions;

namespace {

// Farm has one column for each field type the tests read. FarmName uses NOCASE, so 'top block'
// matches 'Top Block'. The second row sets only the name, leaving the other columns NULL. Big gets
// the numbers 1 to 1000 from a recursive CTE; joining it with itself three times gives 10^9 rows
// for the time-out tests.
const char* const Schema = R"sql(
CREATE TABLE Farm (
    FarmId INTEGER PRIMARY KEY AUTOINCREMENT,
    FarmName VARCHAR(50) COLLATE NOCASE,
    Cost MONEY,
    Size FLOAT,
    Planted DATETIME,
    Rows INT,
    Notes TEXT
);
INSERT INTO Farm (FarmName, Cost, Size, Planted, Rows, Notes)
    VALUES ('Top Block', 1234.5678, 12.25, '2008-03-25 10:11:12', 7, 'first');
INSERT INTO Farm (FarmName) VALUES ('Empty');
CREATE TABLE Big (N INTEGER);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000)
    INSERT INTO Big SELECT x FROM c;
)sql";

// Same check as for FreeTDS, for the section "SQLite3".
bool sqliteOdbcRegistered()
{
    for (const auto& d :
         OdbcConnectionString::readInstalledDrivers(OdbcConnectionString::systemOdbcinstPath())) {
        if (d.name == u"SQLite3")
            return true;
    }
    return false;
}

// Runs the action and returns the DatabaseError it throws. If nothing is thrown, it returns a
// Usage-kind error with the message "no error". Exceptions of other types propagate.
DatabaseError caught(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DatabaseError& e) {
        return e;
    }
    return DatabaseError(QStringLiteral("no error"), DatabaseError::Kind::Usage);
}

class OdbcSqlite : public ::testing::Test
{
protected:
    // The file is built with the SQLite library directly rather than through the driver under
    // test. A fatal ASSERT in SetUp keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(sqliteOdbcRegistered())
            << "The SQLite ODBC driver is not registered as [SQLite3] in "
            << OdbcConnectionString::systemOdbcinstPath().toStdString()
            << " (install libsqliteodbc; CI registers it)";
        m_file = m_dir.file(QStringLiteral("farm.db"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, Schema, nullptr, nullptr, &error);
        // The message is copied before sqlite3_free releases it. The handle is closed before the
        // assertion, so a failed schema does not leave it open.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
        m_driver = openDriver();
    }

    // Each call gives a new driver on a fresh in-memory database with the file attached. Both
    // SetUp and the reopening test use it.
    std::unique_ptr<OdbcDriver> openDriver()
    {
        OdbcDriverOptions options;
        // The client names every table "agr.", so the file is attached under that name.
        options.startupStatements = {QStringLiteral("ATTACH DATABASE '%1' AS agr").arg(m_file)};
        auto driver =
            std::make_unique<OdbcDriver>(options, std::make_unique<fb::test::SqliteOdbcDialect>());
        ConnectionString settings;
        settings.set(QStringLiteral("Driver"), QStringLiteral("SQLite3"));
        settings.set(QStringLiteral("Database"), QStringLiteral(":memory:"));
        driver->open(settings, {});
        return driver;
    }

    /** What the file itself holds, read past the driver: "value|storage class". */
    QString stored(const QString& sql) const
    {
        sqlite3* db = nullptr;
        sqlite3_open(m_file.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        QString result;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            // The storage class first: reading the value as text may convert it.
            const int type = sqlite3_column_type(st, 0);
            // The result has the form "value|storage class", with the storage class as one of the
            // SQLITE_ type constants.
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) +
                     u'|' + QString::number(type);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return result;
    }

    fb::test::TempDir m_dir;
    QString m_file;
    std::unique_ptr<OdbcDriver> m_driver;
};

} // namespace

TEST_F(OdbcSqlite, ConnectsAndReadsEveryColumnType)
{
    ASSERT_TRUE(m_driver->isOpen());
    const ResultSet rs = m_driver->run(
        QStringLiteral("SELECT FarmId, FarmName, Cost, Size, Planted, Rows, Notes FROM agr.Farm "
                       "ORDER BY FarmId"),
        {}, 20);
    ASSERT_EQ(rs.columns.size(), 7);
    EXPECT_EQ(rs.columns[0].name, QStringLiteral("FarmId"));
    // The autoincrement key may be reported as either AutoInc or Integer.
    EXPECT_TRUE(rs.columns[0].type == FieldType::AutoInc ||
                rs.columns[0].type == FieldType::Integer);
    EXPECT_EQ(rs.columns[1].type, FieldType::Text);
    EXPECT_EQ(rs.columns[1].size, 50);
    EXPECT_EQ(rs.columns[2].type, FieldType::Money);
    EXPECT_EQ(rs.columns[3].type, FieldType::Float);
    EXPECT_EQ(rs.columns[4].type, FieldType::DateTime);
    EXPECT_EQ(rs.columns[5].type, FieldType::Integer);
    EXPECT_EQ(rs.columns[6].type, FieldType::Text);
    // Column lookup ignores case: "cost" finds "Cost".
    EXPECT_EQ(rs.columnIndex(QStringLiteral("cost")), 2);

    ASSERT_EQ(rs.rows.size(), 2);
    const QVariantList& row = rs.rows[0];
    EXPECT_EQ(row[0].typeId(), QMetaType::Int);
    EXPECT_EQ(row[0].toInt(), 1);
    EXPECT_EQ(row[1], QVariant(QStringLiteral("Top Block")));
    ASSERT_EQ(row[2].metaType(), QMetaType::fromType<Money>());
    // 1234.5678 in ten-thousandths.
    EXPECT_EQ(row[2].value<Money>().raw(), 12345678);
    EXPECT_EQ(row[3].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 12.25);
    EXPECT_EQ(row[4].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(row[4].toDateTime(), QDateTime(QDate(2008, 3, 25), QTime(10, 11, 12)));
    EXPECT_EQ(row[5].typeId(), QMetaType::Int);
    EXPECT_EQ(row[5].toInt(), 7);
    EXPECT_EQ(row[6], QVariant(QStringLiteral("first")));

    // NULLs arrive as null values of no type, whatever the column.
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(rs.rows[1][i].isValid()) << i;
}

TEST_F(OdbcSqlite, BindsPositionalParametersInOrder)
{
    // The four values bind by position. 'top block' matches only through the NOCASE collation, and
    // the Money value must equal the stored 1234.5678.
    const ResultSet rs = m_driver->run(
        QStringLiteral("SELECT FarmName FROM agr.Farm WHERE Rows = ? AND FarmName = ? AND Cost = ? "
                       "AND Size > ?"),
        {7, QStringLiteral("top block"), QVariant::fromValue(Money::fromRaw(12345678)), 12.0}, 20);
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("Top Block"));

    // The same two values in swapped order compare Rows with text and FarmName with 7, so no row
    // matches; this shows binding does not reorder by type.
    EXPECT_TRUE(m_driver
                    ->run(QStringLiteral("SELECT FarmName FROM agr.Farm WHERE Rows = ? AND "
                                         "FarmName = ?"),
                          {QStringLiteral("top block"), 7}, 20)
                    .rows.isEmpty());
}

TEST_F(OdbcSqlite, InsertsWithEveryParameterTypeAndReadsTheIdentityBack)
{
    const QDateTime planted(QDate(2009, 4, 1), QTime(8, 30, 0));
    // The bare "INSERT agr.Farm" form without INTO is accepted alongside "INSERT INTO" below. An
    // invalid QVariant binds NULL for Notes.
    const qint64 first = m_driver->insert(
        QStringLiteral("INSERT agr.Farm (FarmName, Cost, Size, Planted, Rows, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("O'Brien's"), QVariant::fromValue(Money::fromRaw(-72500)), 3.5, planted,
         qint64(12), QVariant()},
        20);
    const qint64 second =
        m_driver->insert(QStringLiteral("INSERT INTO agr.Farm (FarmName, Planted) VALUES (?, ?)"),
                         {QStringLiteral("Second"), QDate(2010, 1, 2)}, 20);
    // Two seeded rows mean the first new identity is 3.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, first + 1);

    const ResultSet rs = m_driver->run(
        QStringLiteral("SELECT FarmName, Cost, Size, Planted, Rows, Notes FROM agr.Farm "
                       "WHERE FarmId = ?"),
        {first}, 20);
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("O'Brien's"));
    EXPECT_EQ(rs.rows[0][1].value<Money>(), Money::fromRaw(-72500));
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 3.5);
    EXPECT_EQ(rs.rows[0][3].toDateTime(), planted);
    EXPECT_EQ(rs.rows[0][4].toInt(), 12);
    EXPECT_FALSE(rs.rows[0][5].isValid());

    // Dates are stored in the one canonical text form, money as a number.
    EXPECT_EQ(stored(QStringLiteral("SELECT Planted FROM Farm WHERE FarmId = %1").arg(first)),
              QStringLiteral("2009-04-01 08:30:00|%1").arg(SQLITE_TEXT));
    EXPECT_EQ(stored(QStringLiteral("SELECT Planted FROM Farm WHERE FarmId = %1").arg(second)),
              QStringLiteral("2010-01-02 00:00:00|%1").arg(SQLITE_TEXT));
    // -72500 in ten-thousandths is -7.25, stored with the FLOAT storage class.
    EXPECT_EQ(stored(QStringLiteral("SELECT Cost FROM Farm WHERE FarmId = %1").arg(first)),
              QStringLiteral("-7.25|%1").arg(SQLITE_FLOAT));
}

TEST_F(OdbcSqlite, DateLiteralsOfTheClientMeetTheDateColumnsOfTheAttachedFile)
{
    // The translator learns the date-time columns from the attached file at open.
    m_driver->run(QStringLiteral("UPDATE agr.Farm SET Planted = '03/05/2008' WHERE FarmId = ?"),
                  {2}, 20);
    const ResultSet rs =
        m_driver->run(QStringLiteral("SELECT Planted FROM agr.Farm WHERE FarmId = 2"), {}, 20);
    ASSERT_EQ(rs.rows.size(), 1);
    // The client's literal '03/05/2008' is read month first, giving 5 March 2008.
    EXPECT_EQ(rs.rows[0][0].toDateTime(), QDateTime(QDate(2008, 3, 5), QTime(0, 0)));
}

TEST_F(OdbcSqlite, ReportsTheDriversMessageForABadStatement)
{
    const DatabaseError e =
        caught([&] { m_driver->run(QStringLiteral("SELECT NoSuchColumn FROM agr.Farm"), {}, 20); });
    // A bad statement is reported as Statement, carrying SQLite's own text without a bracketed
    // prefix, and the connection stays open.
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Statement);
    EXPECT_TRUE(e.message().contains(QStringLiteral("no such column: NoSuchColumn")))
        << e.message().toStdString();
    EXPECT_FALSE(e.message().startsWith(u'[')) << e.message().toStdString();
    EXPECT_TRUE(m_driver->isOpen());

    // FarmId 1 already exists, so the insert breaks the primary key's uniqueness.
    const DatabaseError constraint = caught([&] {
        m_driver->run(QStringLiteral("INSERT agr.Farm (FarmId, FarmName) VALUES (1, 'dup')"), {},
                      20);
    });
    EXPECT_EQ(constraint.kind(), DatabaseError::Kind::Statement);
    EXPECT_TRUE(constraint.message().contains(QStringLiteral("UNIQUE")))
        << constraint.message().toStdString();
}

TEST_F(OdbcSqlite, AMoneyColumnBeyondTheRangeOfMoneyFailsTheCommandAsADatabaseError)
{
    // Both values lie past the largest SQL Server money value, 922,337,203,685,477.5807, so
    // reading them as Money cannot succeed.
    for (const QString& stored : {QStringLiteral("930000000000000.0"), QStringLiteral("1e300")}) {
        m_driver->run(QStringLiteral("UPDATE agr.Farm SET Cost = %1 WHERE FarmId = 2").arg(stored),
                      {}, 20);
        const DatabaseError e = caught([&] {
            m_driver->run(QStringLiteral("SELECT Cost FROM agr.Farm WHERE FarmId = 2"), {}, 20);
        });
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Statement) << e.message().toStdString();
        // The error names the column, in double quotes. The connection survives for the next pass.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Cost\""))) << e.message().toStdString();
        EXPECT_TRUE(m_driver->isOpen());
    }
}

TEST_F(OdbcSqlite, RefusesAParameterCountThatDoesNotMatch)
{
    // One placeholder and no values is refused as a Usage error.
    const DatabaseError e = caught([&] {
        m_driver->run(QStringLiteral("SELECT FarmName FROM agr.Farm WHERE FarmId = ?"), {}, 20);
    });
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Usage);
}

TEST_F(OdbcSqlite, ALongCommandIsCancelledAtItsTimeOut)
{
    QElapsedTimer clock;
    clock.start();
    // The triple cross join counts 10^9 rows, far longer than the 1-second time-out.
    const DatabaseError e = caught([&] {
        m_driver->run(QStringLiteral("SELECT count(*) FROM agr.Big a, agr.Big b, agr.Big c"), {},
                      1);
    });
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Timeout) << e.message().toStdString();
    EXPECT_TRUE(e.message().startsWith(
        QStringLiteral("The command timed out after 1 second and was cancelled.")))
        << e.message().toStdString();
    // The bounds allow about 0.1 s early and 3 s late around the 1-second deadline.
    EXPECT_GE(elapsed, 900);
    EXPECT_LT(elapsed, 4000);

    // The connection survives the cancel, and a fast command is not touched by the deadline.
    ASSERT_TRUE(m_driver->isOpen());
    // The same 1-second deadline applies to a fast count of Big's 1000 rows, which must finish.
    const ResultSet rs = m_driver->run(QStringLiteral("SELECT count(*) FROM agr.Big"), {}, 1);
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toInt(), 1000);
}

TEST_F(OdbcSqlite, AnInsertPastItsTimeOutIsCancelledToo)
{
    QElapsedTimer clock;
    clock.start();
    // The same slow cross join, as the source of an insert.
    const DatabaseError e = caught([&] {
        m_driver->insert(QStringLiteral("INSERT agr.Farm (Rows) SELECT count(*) FROM agr.Big a, "
                                        "agr.Big b, agr.Big c"),
                         {}, 1);
    });
    EXPECT_EQ(e.kind(), DatabaseError::Kind::Timeout) << e.message().toStdString();
    EXPECT_LT(clock.elapsed(), 4000);
    // The file still holds only its two seeded rows, so the cancelled insert wrote nothing.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Farm")),
              QStringLiteral("2|%1").arg(SQLITE_INTEGER));
}

TEST_F(OdbcSqlite, DescribesATableWithItsIdentity)
{
    // A plain name, a bracketed name and a lower-case name must all describe the same table;
    // info.name echoes the name exactly as given.
    for (const QString& name :
         {QStringLiteral("agr.Farm"), QStringLiteral("agr.[Farm]"), QStringLiteral("agr.farm")}) {
        const TableInfo info = m_driver->tableInfo(name);
        EXPECT_EQ(info.name, name);
        EXPECT_EQ(info.identityColumn, QStringLiteral("FarmId"));
        ASSERT_EQ(info.columns.size(), 7);
        EXPECT_EQ(info.columns[0].type, FieldType::AutoInc);
        EXPECT_EQ(info.columns[1].type, FieldType::Text);
        EXPECT_EQ(info.columns[1].size, 50);
        EXPECT_EQ(info.columns[2].type, FieldType::Money);
        EXPECT_EQ(info.columns[3].type, FieldType::Float);
        EXPECT_EQ(info.columns[4].type, FieldType::DateTime);
        EXPECT_EQ(info.columns[5].type, FieldType::Integer);
        EXPECT_TRUE(info.hasColumn(QStringLiteral("planted")));
    }
    // Big's INTEGER column is not an autoincrement key, so it has no identity column.
    EXPECT_TRUE(m_driver->tableInfo(QStringLiteral("agr.Big")).identityColumn.isEmpty());
    // An unknown table throws a DatabaseError.
    EXPECT_THROW(m_driver->tableInfo(QStringLiteral("agr.Nonesuch")), DatabaseError);
}

TEST_F(OdbcSqlite, RollsBackAndCommitsTransactions)
{
    m_driver->beginTransaction();
    m_driver->insert(QStringLiteral("INSERT agr.Farm (FarmName) VALUES (?)"),
                     {QStringLiteral("Gone")}, 20);
    m_driver->rollback();
    m_driver->beginTransaction();
    m_driver->insert(QStringLiteral("INSERT agr.Farm (FarmName) VALUES (?)"),
                     {QStringLiteral("Kept")}, 20);
    m_driver->commit();
    const ResultSet rs =
        m_driver->run(QStringLiteral("SELECT FarmName FROM agr.Farm ORDER BY FarmId"), {}, 20);
    // Two seeded rows plus "Kept"; the rolled-back "Gone" is absent.
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[2][0].toString(), QStringLiteral("Kept"));
}

TEST_F(OdbcSqlite, ClosedConnectionRefusesCommandsAndReopens)
{
    m_driver->close();
    EXPECT_FALSE(m_driver->isOpen());
    // A closed driver refuses commands with ConnectionLost.
    EXPECT_EQ(caught([&] { m_driver->run(QStringLiteral("SELECT 1"), {}, 20); }).kind(),
              DatabaseError::Kind::ConnectionLost);
    // A new driver is opened against the same file.
    m_driver = openDriver();
    EXPECT_EQ(m_driver->run(QStringLiteral("SELECT FarmName FROM agr.Farm"), {}, 20).rows.size(),
              2);
}

TEST_F(OdbcSqlite, AFailingStartupStatementFailsTheOpening)
{
    OdbcDriverOptions options;
    // The directory "missing" does not exist, so the ATTACH fails.
    options.startupStatements = {QStringLiteral("ATTACH DATABASE '%1' AS agr")
                                     .arg(m_dir.file(QStringLiteral("missing/none.db")))};
    OdbcDriver driver(options, std::make_unique<fb::test::SqliteOdbcDialect>());
    ConnectionString settings;
    settings.set(QStringLiteral("Driver"), QStringLiteral("SQLite3"));
    settings.set(QStringLiteral("Database"), QStringLiteral(":memory:"));
    // A failing startup statement makes the whole opening fail as LoginFailed, and the driver
    // stays closed.
    EXPECT_EQ(caught([&] { driver.open(settings, {}); }).kind(), DatabaseError::Kind::LoginFailed);
    EXPECT_FALSE(driver.isOpen());
}

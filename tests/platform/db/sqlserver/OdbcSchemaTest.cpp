// The client's own schema through the ODBC path: the demonstration file read through the SQLite
// ODBC driver must give the same values, typed as the server types its columns, as the embedded
// driver gives; money must survive the trip to four decimals.
#include "data/EmbeddedStore.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/sqlserver/OdbcDriver.h"
#include "platform/rtl/Money.h"
#include "support/QtPrinters.h"
#include "support/SqliteOdbcDialect.h"
#include "support/TempDir.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <memory>

using fb::Money;
using fb::db::ConnectionString;
using fb::db::DatabaseError;
using fb::db::FieldType;
using fb::db::ResultSet;
using fb::db::embedded::EmbeddedDriver;
using fb::db::sqlserver::OdbcDriver;
using fb::db::sqlserver::OdbcDriverOptions;

namespace {

// One column as the server types it. The size field is checked only for Txt columns and is 0 for
// all others.
struct ExpectedColumn
{
    const char* name;
    FieldType type;
    int size; ///< characters of a text column
};

struct ExpectedTable
{
    const char* name;
    std::vector<ExpectedColumn> columns;
};

// One-word aliases that keep the table below readable.
constexpr FieldType Int = FieldType::Integer;
constexpr FieldType Key = FieldType::AutoInc;
constexpr FieldType Flt = FieldType::Float;
constexpr FieldType Cash = FieldType::Money;
constexpr FieldType Date = FieldType::DateTime;
constexpr FieldType Txt = FieldType::Text;

// Every table of the schema as the server types its columns.
const std::vector<ExpectedTable>& tables()
{
    // Built once, on the first call. Columns are compared by position against "select *", so each
    // list must follow the file's column order.
    static const std::vector<ExpectedTable> expectedTables = {
        {"Business", {{"BusId", Key, 0}, {"BusName", Txt, 50}, {"BusComment", Txt, 50}}},
        {"Users", {{"UserTypeId", Int, 0}, {"BusId", Int, 0}}},
        {"UserType", {{"UserName", Txt, 128}, {"UserTypeId", Int, 0}, {"UserType", Txt, 20}}},
        {"Year", {{"YearId", Key, 0}, {"HarvestYear", Txt, 50}}},
        {"Farm",
         {{"FarmId", Key, 0}, {"FarmName", Txt, 50}, {"FarmComment", Txt, 50}, {"BusId", Int, 0}}},
        {"Paddock",
         {{"PaddockId", Key, 0},
          {"PaddockName", Txt, 50},
          {"PaddockSize", Flt, 0},
          {"FarmId", Int, 0}}},
        {"Crop",
         {{"CropId", Key, 0},
          {"CropName", Txt, 50},
          {"YearId", Int, 0},
          {"PaddockId", Int, 0},
          {"CropSize", Flt, 0}}},
        {"Revenue",
         {{"RevenueId", Key, 0},
          {"RevName", Txt, 50},
          {"RevQuantity", Flt, 0},
          {"RevYield", Flt, 0},
          {"UnitCost", Cash, 0},
          {"Revenue", Cash, 0},
          {"RevCost", Cash, 0},
          {"PaddockId", Int, 0},
          {"RevCatId", Int, 0},
          {"RevDate", Date, 0},
          {"RevPadSize", Flt, 0},
          {"YearId", Int, 0},
          {"CropId", Int, 0}}},
        {"Expenses",
         {{"ExpenseID", Key, 0},
          {"ExpCatID", Int, 0},
          {"PaddockId", Int, 0},
          {"ExpName", Txt, 50},
          {"ExpPadSize", Flt, 0},
          {"ExpQuantity", Flt, 0},
          {"UnitCost", Cash, 0},
          {"Expenses", Cash, 0},
          {"ExpCost", Cash, 0},
          {"ExpDate", Date, 0},
          {"YearId", Int, 0},
          {"CropId", Int, 0},
          {"SprayId", Int, 0},
          {"FertId", Int, 0}}},
        {"ExpCategory", {{"ExpCatID", Key, 0}, {"ExpCatName", Txt, 50}}},
        {"StoredCosts",
         {{"StoredCostsId", Key, 0},
          {"ExpName", Txt, 50},
          {"StoredCostsDate", Date, 0},
          {"UnitCost", Cash, 0},
          {"ExpCatID", Int, 0},
          {"BusId", Int, 0}}},
        {"Spray",
         {{"SprayId", Key, 0},
          {"PaddockId", Int, 0},
          {"SprayVisitDate", Date, 0},
          {"SprayConsultant", Txt, 50},
          {"SpraySprayedDate", Date, 0},
          {"SprayLoad", Int, 0},
          {"SprayOperator", Txt, 50},
          {"SprayName", Txt, 50},
          {"SprayRate", Flt, 0},
          {"SprayWaterRate", Int, 0},
          {"SprayArea", Flt, 0},
          {"UnitCost", Cash, 0},
          {"SprayCost", Cash, 0},
          {"SprayComments", Txt, 50},
          {"SprayWeather", Txt, 50},
          {"YearId", Int, 0},
          {"SprayExpense", Cash, 0},
          {"CropId", Int, 0}}},
        {"Fertilizer",
         {{"FertId", Key, 0},
          {"PaddockId", Int, 0},
          {"FertDate", Date, 0},
          {"FertOperator", Txt, 50},
          {"FertName", Txt, 50},
          {"FertRate", Flt, 0},
          {"FertArea", Flt, 0},
          {"UnitCost", Cash, 0},
          {"FertComments", Txt, 50},
          {"FertWeather", Txt, 50},
          {"FertExpense", Cash, 0},
          {"FertCost", Cash, 0},
          {"YearId", Int, 0},
          {"CropId", Int, 0}}},
        {"version", {{"VersionNo", Txt, 10}}},
    };
    return expectedTables;
}

/** The same value as the embedded driver holds it, in a form both drivers agree on. */
QString comparable(const QVariant& v)
{
    // An invalid variant and a null one both map to "<null>", so a null without a type from one
    // driver matches a typed null from the other.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    // Money is compared through its general string, so both sides must hold a Money, not a double.
    if (v.metaType() == QMetaType::fromType<Money>())
        return QStringLiteral("money ") + v.value<Money>().toGeneralString();
    // Qt::ISODate leaves out milliseconds, so date-times agree to the second.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    // Floats reach QODBC as the driver's text, which carries 15 significant digits: a computed
    // 207.42000000000002 arrives as 207.42.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    // Everything else compares as text, so an Int 7 and a qint64 7 both give "7".
    return v.toString();
}

class OdbcSchema : public ::testing::Test
{
protected:
    // Both drivers read the same file. It is created first; the ODBC driver then opens an
    // in-memory SQLite database and attaches the file as "agr", so the client's "agr.Table" names
    // resolve. The embedded driver opens the file directly.
    void SetUp() override
    {
        m_file = m_dir.file(QStringLiteral("demo.db"));
        fb::data::EmbeddedStore::create(m_file, true, 1000);
        OdbcDriverOptions options;
        options.startupStatements = {QStringLiteral("ATTACH DATABASE '%1' AS agr").arg(m_file)};
        m_odbc =
            std::make_unique<OdbcDriver>(options, std::make_unique<fb::test::SqliteOdbcDialect>());
        ConnectionString settings;
        settings.set(QStringLiteral("Driver"), QStringLiteral("SQLite3"));
        settings.set(QStringLiteral("Database"), QStringLiteral(":memory:"));
        m_odbc->open(settings, {});
        m_embedded.openForAdministration(m_file);
    }

    fb::test::TempDir m_dir;
    QString m_file;
    std::unique_ptr<OdbcDriver> m_odbc;
    EmbeddedDriver m_embedded;
};

} // namespace

TEST_F(OdbcSchema, EveryTableReadsWithTheServersTypesAndTheEmbeddedDriversValues)
{
    // SCOPED_TRACE adds the table name to every failure reported inside the loop.
    for (const ExpectedTable& table : tables()) {
        SCOPED_TRACE(table.name);
        const QString sql = QStringLiteral("select * from agr.%1").arg(QLatin1String(table.name));
        const ResultSet odbc = m_odbc->run(sql, {}, 30);
        const ResultSet embedded = m_embedded.run(sql, {}, 30);

        // ASSERT stops this test at the first table whose column count differs, before the column
        // list could be indexed out of range.
        ASSERT_EQ(odbc.columns.size(), qsizetype(table.columns.size()));
        for (qsizetype c = 0; c < odbc.columns.size(); ++c) {
            const ExpectedColumn& expected = table.columns[std::size_t(c)];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(odbc.columns[c].name, QLatin1String(expected.name));
            // An identity column is accepted as either AutoInc or plain Integer from the ODBC
            // path.
            if (expected.type == Key) {
                EXPECT_TRUE(odbc.columns[c].type == Key || odbc.columns[c].type == Int);
            } else {
                // Types are compared by name, so a failure prints readable names rather than enum
                // values.
                EXPECT_EQ(fieldTypeName(odbc.columns[c].type), fieldTypeName(expected.type));
            }
            if (expected.type == Txt) {
                // Size is in characters and is checked only for text columns.
                EXPECT_EQ(odbc.columns[c].size, expected.size);
            }
        }

        // Rows are compared by position with no ORDER BY, so both drivers must return the file's
        // rows in the same order.
        ASSERT_EQ(odbc.rows.size(), embedded.rows.size());
        for (qsizetype r = 0; r < odbc.rows.size(); ++r) {
            // Each cell is compared through comparable(), which absorbs differences of
            // representation, for example int width, text floats and null typing.
            for (qsizetype c = 0; c < odbc.columns.size(); ++c)
                EXPECT_EQ(comparable(odbc.rows[r][c]), comparable(embedded.rows[r][c]))
                    << "row " << r << ", " << table.columns[std::size_t(c)].name;
        }
    }
}

TEST_F(OdbcSchema, EveryViewReadsTheEmbeddedDriversValues)
{
    // View names contain spaces, so the query quotes them in square brackets.
    for (const char* view : {"Farm Summary", "Field History", "Output Field History",
                             "Crop Summary", "Business Summary"}) {
        SCOPED_TRACE(view);
        const QString sql = QStringLiteral("select * from agr.[%1]").arg(QLatin1String(view));
        const ResultSet odbc = m_odbc->run(sql, {}, 30);
        const ResultSet embedded = m_embedded.run(sql, {}, 30);
        // Views have no expected type list; only the column count, the row count and the values
        // are compared, and the type is printed on failure.
        ASSERT_EQ(odbc.columns.size(), embedded.columns.size());
        ASSERT_EQ(odbc.rows.size(), embedded.rows.size());
        // A view with no rows would make the value loop vacuous.
        ASSERT_FALSE(odbc.rows.isEmpty());
        for (qsizetype r = 0; r < odbc.rows.size(); ++r) {
            for (qsizetype c = 0; c < odbc.columns.size(); ++c) {
                EXPECT_EQ(comparable(odbc.rows[r][c]), comparable(embedded.rows[r][c]))
                    << "row " << r << ", " << odbc.columns[c].name.toStdString() << " "
                    << fieldTypeName(odbc.columns[c].type).toStdString();
            }
        }
    }
}

TEST_F(OdbcSchema, AnExpenseLineWrittenWithParametersReadsBackAsWrittenThroughBothDrivers)
{
    // The date is midnight, which must come back unchanged through both drivers.
    const QDateTime date(QDate(2008, 3, 25), QTime(0, 0));
    // The 13 placeholders take a text with apostrophes and accented letters, doubles, three Money
    // values with a fourth decimal, a date, and two invalid QVariants bound as NULL for SprayId
    // and FertId.
    const qint64 id = m_odbc->insert(
        QStringLiteral(
            "INSERT agr.Expenses (ExpCatID, PaddockId, ExpName, ExpPadSize, ExpQuantity, "
            "UnitCost, Expenses, ExpCost, ExpDate, YearId, CropId, SprayId, FertId) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {4, 2, QStringLiteral("O'Brien's \u00e9t\u00e9 mix"), 40.0, 1.2,
         QVariant::fromValue(*Money::parse(QStringLiteral("6.5001"))),
         QVariant::fromValue(*Money::parse(QStringLiteral("312.0048"))),
         QVariant::fromValue(*Money::parse(QStringLiteral("-7.8001"))), date, 8, 1, QVariant(),
         QVariant()},
        20);
    // The embedded driver reads the highest key straight from the file, confirming that insert
    // returned the new row's identity.
    const ResultSet highest =
        m_embedded.run(QStringLiteral("select max(ExpenseID) from agr.Expenses"), {}, 20);
    EXPECT_EQ(id, highest.rows[0][0].toLongLong());

    const QString sql = QStringLiteral("select * from agr.Expenses where ExpenseID = ?");
    // The same row is read through the ODBC driver and then through the embedded driver, through
    // the common Driver interface.
    for (fb::db::Driver* driver :
         {static_cast<fb::db::Driver*>(m_odbc.get()), static_cast<fb::db::Driver*>(&m_embedded)}) {
        SCOPED_TRACE(driver->name().toStdString());
        const ResultSet rs = driver->run(sql, {id}, 20);
        ASSERT_EQ(rs.rows.size(), 1);
        const QVariantList& row = rs.rows[0];
        const auto at = [&](const char* name) { return row[rs.columnIndex(QLatin1String(name))]; };
        EXPECT_EQ(at("ExpCatID").toInt(), 4);
        EXPECT_EQ(at("ExpName").toString(), QStringLiteral("O'Brien's \u00e9t\u00e9 mix"));
        EXPECT_DOUBLE_EQ(at("ExpQuantity").toDouble(), 1.2);
        // raw is the amount in ten-thousandths: 6.5001 gives 65001, 312.0048 gives 3120048 and
        // -7.8001 gives -78001.
        EXPECT_EQ(at("UnitCost").value<Money>().raw(), 65001);
        EXPECT_EQ(at("Expenses").value<Money>().raw(), 3120048);
        EXPECT_EQ(at("ExpCost").value<Money>().raw(), -78001);
        EXPECT_EQ(at("ExpDate").toDateTime(), date);
        // Passes whether the NULL comes back as an invalid variant or as a null one.
        EXPECT_FALSE(at("SprayId").isValid() && !at("SprayId").isNull());
    }
}

TEST_F(OdbcSchema, MoneyKeepsFourDecimalsWhetherBoundOrWrittenInTheText)
{
    // The list covers the smallest unit in both signs, decimals with no exact binary form such as
    // 0.1, 1.005 and 2.675, and large amounts with four decimals.
    const QStringList amounts = {
        QStringLiteral("0.0001"),        QStringLiteral("-0.0001"),
        QStringLiteral("0.1"),           QStringLiteral("0.7"),
        QStringLiteral("1.005"),         QStringLiteral("2.675"),
        QStringLiteral("1234.5678"),     QStringLiteral("-72.5"),
        QStringLiteral("99999.9999"),    QStringLiteral("922337.2036"),
        QStringLiteral("12345678.9012"), QStringLiteral("99999999999.9999"),
    };
    for (const QString& text : amounts) {
        SCOPED_TRACE(text.toStdString());
        const Money amount = *Money::parse(text);
        // Row 1 gets the amount as a bound Money parameter.
        m_odbc->run(
            QStringLiteral("UPDATE agr.StoredCosts SET UnitCost = ? WHERE StoredCostsId = 1"),
            {QVariant::fromValue(amount)}, 20);
        // Row 2 gets the same amount written as a literal in the SQL text.
        m_odbc->run(
            QStringLiteral("UPDATE agr.StoredCosts SET UnitCost = %1 WHERE StoredCostsId = 2")
                .arg(text),
            {}, 20);
        // The ORDER BY makes row 0 the bound write and row 1 the literal write.
        const ResultSet rs = m_odbc->run(
            QStringLiteral("select UnitCost from agr.StoredCosts where StoredCostsId in (1, 2) "
                           "order by StoredCostsId"),
            {}, 20);
        ASSERT_EQ(rs.rows.size(), 2);
        // Equality is on Money values, so a lost or rounded fourth decimal shows up here.
        EXPECT_EQ(rs.rows[0][0].value<Money>(), amount);
        EXPECT_EQ(rs.rows[1][0].value<Money>(), amount);
        // A money parameter finds the row it was written with.
        EXPECT_EQ(m_odbc
                      ->run(QStringLiteral("select StoredCostsId from agr.StoredCosts where "
                                           "UnitCost = ?"),
                            {QVariant::fromValue(amount)}, 20)
                      .rows.size(),
                  2);
    }
}

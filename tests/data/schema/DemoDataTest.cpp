/*
 * Opens a new store file for each test, attaches it as db, and checks the seeded content. That
 * content is the trial login and its one business, farms and fields, crops over two seasons, and
 * revenue, expense, spray and fertiliser lines whose stored derived columns must equal what
 * fb::lines computes from their inputs. Money is compared through its general-form text, so a
 * column read back as a double and a computed value must print the same digits. One helper checks
 * both diaries against the expense lines made from them. The Business Summary view is checked
 * against sums of the lines.
 */
#include "data/LineRules.h"
#include "data/schema/SchemaFixture.h"
#include "platform/db/embedded/PasswordHash.h"
#include "platform/rtl/Money.h"

#include <QRegularExpression>

#include <set>

namespace {

using fb::Money;
using fb::test::AttachedFile;
using fb::test::StoreFile;

Money money(const QVariant& v)
{
    return Money::fromDouble(v.toDouble());
}

// Comparing text means two Money values are equal when their general form prints the same, and a
// failure shows readable digits.
QString moneyText(Money m)
{
    return m.toGeneralString();
}

// file is declared before db, so it is built first and its path exists when db attaches to it.
class DemoDataTest : public ::testing::Test
{
protected:
    StoreFile file{true};
    AttachedFile db{file.path()};

    // Finds the business through the user whose type row is named 'trial'; toInt gives 0 if no
    // such user exists.
    int businessId() const
    {
        return db
            .scalar(QStringLiteral("SELECT u.BusId FROM agr.Users u JOIN agr.UserType t ON "
                                   "t.UserTypeId = u.UserTypeId WHERE t.UserName = 'trial'"))
            .toInt();
    }
};

TEST_F(DemoDataTest, TrialAccountIsAGrowerWithItsLoginAndOneBusiness)
{
    // Columns are read by position from select *, index 1 as the type id and index 2 as its type
    // name, so reordering UserType columns changes what is compared.
    const auto account = db.rows(QStringLiteral("select * from agr.UserType\r\nwhere UserName = ?"),
                                 {QStringLiteral("trial")});
    ASSERT_EQ(account.size(), 1);
    EXPECT_EQ(account[0][1].toInt(), 1);
    EXPECT_EQ(account[0][2].toString(), QStringLiteral("grower"));

    // The comma join with the WHERE clause ties each business to its users, and UserTypeId 1 is
    // the trial type found above.
    const auto businesses = db.rows(
        QStringLiteral(
            "select * from agr.Business, agr.users where agr.Business.BusId = agr.Users.BusId and "
            "UserTypeId = ?"),
        {1});
    ASSERT_EQ(businesses.size(), 1);
    EXPECT_EQ(businesses[0][1].toString(), QStringLiteral("Riverbend Grains"));

    const auto login =
        db.rows(QStringLiteral("SELECT LoginName, Salt, Iterations, PasswordHash FROM "
                               "agr.EmbeddedLogin"));
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login[0][0].toString(), QStringLiteral("trial"));
    // Rebuilds the stored hash from its three columns so verify can be run against the demo
    // password and against a wrong one.
    fb::db::embedded::PasswordHash stored;
    stored.salt = login[0][1].toByteArray();
    stored.iterations = login[0][2].toInt();
    stored.hash = login[0][3].toByteArray();
    EXPECT_EQ(stored.iterations, fb::test::QuickIterations);
    EXPECT_TRUE(stored.verify(fb::data::EmbeddedStore::demoPassword()));
    EXPECT_FALSE(stored.verify(QStringLiteral("wrong")));
}

TEST_F(DemoDataTest, BusinessHasTwoFarmsFieldsWithSizesAndCropsInTwoSeasons)
{
    const int bus = businessId();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM agr.Farm WHERE BusId = ?"), {bus}).toInt(),
        2);
    // Each field of the business must be counted, at least five, and none may have a zero or
    // negative size.
    const auto fields =
        db.rows(QStringLiteral("SELECT p.PaddockSize FROM agr.Paddock p JOIN agr.Farm f "
                               "ON f.FarmId = p.FarmId WHERE f.BusId = ?"),
                {bus});
    EXPECT_GE(fields.size(), 5);
    for (const auto& f : fields)
        EXPECT_GT(f[0].toDouble(), 0.0);

    // Seasons are the distinct HarvestYear texts of crops, sorted as text, and exactly two must be
    // present.
    const auto seasons =
        db.rows(QStringLiteral("SELECT DISTINCT y.HarvestYear FROM agr.Crop c JOIN "
                               "agr.Year y ON y.YearId = c.YearId ORDER BY 1"));
    ASSERT_EQ(seasons.size(), 2);
    EXPECT_EQ(seasons[0][0].toString(), QStringLiteral("2007-08"));
    EXPECT_EQ(seasons[1][0].toString(), QStringLiteral("2008-09"));

    // A field split between two crops in one season, and a field with only one crop ever.
    EXPECT_GE(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT PaddockId FROM agr.Crop GROUP BY "
                                 "PaddockId, YearId HAVING COUNT(*) > 1)"))
            .toInt(),
        1);
    EXPECT_GE(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT PaddockId FROM agr.Crop GROUP BY "
                                 "PaddockId HAVING COUNT(*) = 1)"))
            .toInt(),
        1);
    // A crop's area never exceeds its field.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT c.PaddockId FROM agr.Crop c JOIN "
                                 "agr.Paddock p ON p.PaddockId = c.PaddockId GROUP BY "
                                 "c.PaddockId, c.YearId HAVING SUM(c.CropSize) > "
                                 "MAX(p.PaddockSize) + 1e-9)"))
            .toInt(),
        0);
}

TEST_F(DemoDataTest, LinesBelongToTheirCropsFieldAndSeason)
{
    // The join needs CropId, PaddockId and YearId all to match, so a line whose crop exists but
    // sits in another field or season counts as a stray.
    for (const char* table : {"Revenue", "Expenses", "Spray", "Fertilizer"}) {
        const QVariant strays = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM agr.%1 l LEFT JOIN agr.Crop c ON c.CropId = "
                           "l.CropId AND c.PaddockId = l.PaddockId AND c.YearId = l.YearId WHERE "
                           "c.CropId IS NULL")
                .arg(QLatin1String(table)));
        EXPECT_EQ(strays.toInt(), 0) << table;
    }
}

TEST_F(DemoDataTest, RevenueLinesFollowTheLineRules)
{
    // Each stored quantity and amount is derived, so recomputing it from area, yield and unit
    // price must reproduce it.
    const auto lines = db.records(QStringLiteral("SELECT * FROM agr.Revenue"));
    ASSERT_GE(lines.size(), 10);
    for (const QVariantMap& r : lines) {
        // Tags any failure inside this iteration with the row's RevenueId.
        SCOPED_TRACE(r.value(QStringLiteral("RevenueId")).toInt());
        const double area = r.value(QStringLiteral("RevPadSize")).toDouble();
        const double yield = r.value(QStringLiteral("RevYield")).toDouble();
        const Money price = money(r.value(QStringLiteral("UnitCost")));
        const double quantity = fb::lines::quantity(area, yield);
        EXPECT_NEAR(r.value(QStringLiteral("RevQuantity")).toDouble(), quantity, 1e-9);
        EXPECT_EQ(moneyText(money(r.value(QStringLiteral("Revenue")))),
                  moneyText(fb::lines::revenue(price, quantity)));
        EXPECT_EQ(moneyText(money(r.value(QStringLiteral("RevCost")))),
                  moneyText(fb::lines::revenuePerHectare(price, yield)));
        EXPECT_FALSE(r.value(QStringLiteral("RevName")).toString().isEmpty());
    }
}

TEST_F(DemoDataTest, ExpenseLinesFollowTheLineRulesInSeveralCategories)
{
    // The line total is computed from the per-hectare cost already derived, not straight from the
    // unit cost, so both stored steps are checked in that order.
    const auto lines = db.records(QStringLiteral("SELECT * FROM agr.Expenses"));
    std::set<int> categories;
    for (const QVariantMap& e : lines) {
        SCOPED_TRACE(e.value(QStringLiteral("ExpenseID")).toInt());
        const Money cost =
            fb::lines::costPerHectare(money(e.value(QStringLiteral("UnitCost"))),
                                      e.value(QStringLiteral("ExpQuantity")).toDouble());
        EXPECT_EQ(moneyText(money(e.value(QStringLiteral("ExpCost")))), moneyText(cost));
        EXPECT_EQ(moneyText(money(e.value(QStringLiteral("Expenses")))),
                  moneyText(fb::lines::lineTotal(
                      cost, e.value(QStringLiteral("ExpPadSize")).toDouble())));
        categories.insert(e.value(QStringLiteral("ExpCatID")).toInt());
    }
    // At least five distinct categories must be used, and 3 and 4 must be among them because the
    // diary helper expects fertiliser and spray lines there.
    EXPECT_GE(categories.size(), 5u);
    EXPECT_EQ(categories.count(3), 1u);
    EXPECT_EQ(categories.count(4), 1u);
}

// Names the table and columns of one diary kind so one helper can check both. category is the
// ExpCatID its expense lines carry, and otherLink is the other diary's id column on Expenses,
// which must stay NULL on these lines.
struct Diary
{
    const char* table;
    const char* id;
    const char* date;
    const char* name;
    const char* rate;
    const char* area;
    const char* cost;
    const char* expense;
    int category;
    const char* otherLink;
};

// Spray rows map to category 4; their expense lines must leave FertId empty.
const Diary Sprays{"Spray",     "SprayId",   "SpraySprayedDate", "SprayName", "SprayRate",
                   "SprayArea", "SprayCost", "SprayExpense",     4,           "FertId"};
const Diary Ferts{"Fertilizer", "FertId",   "FertDate",    "FertName", "FertRate",
                  "FertArea",   "FertCost", "FertExpense", 3,          "SprayId"};

// For each diary row, checks its own cost and total, then requires exactly one matching expense
// line when it is dated and none when it is not. That line must copy the row's name, area, rate as
// quantity, unit cost, cost, total, date and crop keys. It then needs at least five dated and one
// undated row, and runs a reverse check for stray expense lines.
void expectDiaryInStepWithExpenses(const AttachedFile& db, const Diary& d)
{
    const auto rows =
        db.records(QStringLiteral("SELECT * FROM agr.%1").arg(QLatin1String(d.table)));
    int dated = 0;
    int undated = 0;
    for (const QVariantMap& row : rows) {
        const int id = row.value(QLatin1String(d.id)).toInt();
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(d.table)).arg(id).toStdString());

        // The diary row's own figures follow the line rules.
        const Money unit = money(row.value(QStringLiteral("UnitCost")));
        const double rate = row.value(QLatin1String(d.rate)).toDouble();
        const double area = row.value(QLatin1String(d.area)).toDouble();
        const Money cost = fb::lines::costPerHectare(unit, rate);
        EXPECT_EQ(moneyText(money(row.value(QLatin1String(d.cost)))), moneyText(cost));
        EXPECT_EQ(moneyText(money(row.value(QLatin1String(d.expense)))),
                  moneyText(fb::lines::lineTotal(cost, area)));

        const auto lines = db.records(
            QStringLiteral("SELECT * FROM agr.Expenses WHERE %1 = ?").arg(QLatin1String(d.id)),
            {id});
        // A NULL date means the row made no expense line, so nothing else is compared for it.
        if (row.value(QLatin1String(d.date)).isNull()) {
            ++undated;
            EXPECT_TRUE(lines.isEmpty());
            continue;
        }
        ++dated;
        // An ASSERT failure returns from this helper, so rows after the failing one go unchecked.
        ASSERT_EQ(lines.size(), 1);
        const QVariantMap& e = lines[0];
        EXPECT_EQ(e.value(QStringLiteral("ExpCatID")).toInt(), d.category);
        EXPECT_EQ(e.value(QStringLiteral("ExpName")).toString(),
                  row.value(QLatin1String(d.name)).toString());
        // Area and rate are copied, not recomputed, so only the few-ULP tolerance of
        // EXPECT_DOUBLE_EQ is allowed.
        EXPECT_DOUBLE_EQ(e.value(QStringLiteral("ExpPadSize")).toDouble(), area);
        EXPECT_DOUBLE_EQ(e.value(QStringLiteral("ExpQuantity")).toDouble(), rate);
        EXPECT_EQ(moneyText(money(e.value(QStringLiteral("UnitCost")))), moneyText(unit));
        EXPECT_EQ(moneyText(money(e.value(QStringLiteral("ExpCost")))),
                  moneyText(money(row.value(QLatin1String(d.cost)))));
        EXPECT_EQ(moneyText(money(e.value(QStringLiteral("Expenses")))),
                  moneyText(money(row.value(QLatin1String(d.expense)))));
        EXPECT_EQ(e.value(QStringLiteral("ExpDate")).toString(),
                  row.value(QLatin1String(d.date)).toString());
        for (const char* col : {"PaddockId", "YearId", "CropId"})
            EXPECT_EQ(e.value(QLatin1String(col)).toInt(), row.value(QLatin1String(col)).toInt())
                << col;
        EXPECT_TRUE(e.value(QLatin1String(d.otherLink)).isNull());
    }
    EXPECT_GE(dated, 5);
    EXPECT_GE(undated, 1);
    // No generated line points at a diary row that is missing or undated.
    const QVariant orphans = db.scalar(
        QStringLiteral(
            "SELECT COUNT(*) FROM agr.Expenses e LEFT JOIN agr.%1 d ON d.%2 = e.%2 "
            "WHERE e.%2 IS NOT NULL AND (d.%2 IS NULL OR d.%3 IS NULL OR e.ExpCatID <> %4)")
            .arg(QLatin1String(d.table), QLatin1String(d.id), QLatin1String(d.date))
            .arg(d.category));
    // Counts expense lines that point at this diary kind but whose row is missing or undated, or
    // whose category differs.
    EXPECT_EQ(orphans.toInt(), 0);
}

TEST_F(DemoDataTest, EveryDatedSprayHasExactlyOneCategoryFourExpenseLine)
{
    expectDiaryInStepWithExpenses(db, Sprays);
}

TEST_F(DemoDataTest, EveryDatedFertiliserRowHasExactlyOneCategoryThreeExpenseLine)
{
    expectDiaryInStepWithExpenses(db, Ferts);
}

TEST_F(DemoDataTest, DiaryProductsComeFromThePriceListOfTheirCategory)
{
    const int bus = businessId();
    // Each diary product must match a StoredCosts entry with the same name, category, business and
    // unit cost.
    for (const auto& [table, column, category] :
         {std::tuple{"Spray", "SprayName", 4}, std::tuple{"Fertilizer", "FertName", 3}}) {
        const QVariant missing = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM agr.%1 d WHERE NOT EXISTS (SELECT 1 FROM "
                           "agr.StoredCosts s WHERE s.ExpName = d.%2 AND s.ExpCatID = %3 AND "
                           "s.BusId = ? AND s.UnitCost = d.UnitCost)")
                .arg(QLatin1String(table), QLatin1String(column))
                .arg(category),
            {bus});
        EXPECT_EQ(missing.toInt(), 0) << table;
    }
    const auto categories = db.rows(
        QStringLiteral("SELECT DISTINCT ExpCatID FROM agr.StoredCosts WHERE BusId = ?"), {bus});
    // The business's price list must cover at least four distinct categories.
    EXPECT_GE(categories.size(), 4);
}

TEST_F(DemoDataTest, DatesAreStoredAsIsoTextAtMidnight)
{
    // Anchored at both ends, so any time other than 00:00:00 or extra text fails.
    const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} 00:00:00$)"));
    const std::vector<std::pair<const char*, const char*>> dates = {
        {"Revenue", "RevDate"},
        {"Expenses", "ExpDate"},
        {"StoredCosts", "StoredCostsDate"},
        {"Spray", "SprayVisitDate"},
        {"Spray", "SpraySprayedDate"},
        {"Fertilizer", "FertDate"}};
    for (const auto& [table, column] : dates) {
        // %1 fills both column places and %2 the table; NULL dates are skipped.
        for (const auto& r : db.rows(QStringLiteral("SELECT %1 FROM agr.%2 WHERE %1 IS NOT NULL")
                                         .arg(QLatin1String(column), QLatin1String(table)))) {
            EXPECT_TRUE(iso.match(r[0].toString()).hasMatch())
                << table << "." << column << " = " << r[0].toString().toStdString();
        }
    }
}

TEST_F(DemoDataTest, BusinessSummaryAgreesWithTheLines)
{
    const int bus = businessId();
    // The view name holds a space and needs brackets; rows are filtered on both its expense and
    // revenue business ids.
    const auto seasons = db.records(
        QStringLiteral("select * from agr.[Business Summary] where ExpBusId = ? and RevBusId = ? "
                       "order by HarvestYear"),
        {bus, bus});
    ASSERT_EQ(seasons.size(), 2);
    for (const QVariantMap& s : seasons) {
        const QString season = s.value(QStringLiteral("HarvestYear")).toString();
        // Sums are rounded to four decimals and cover every line of the season, with no business
        // filter.
        const QVariant revenue = db.scalar(
            QStringLiteral("SELECT ROUND(SUM(Revenue), 4) FROM agr.Revenue r JOIN agr.Year y ON "
                           "y.YearId = r.YearId WHERE y.HarvestYear = ?"),
            {season});
        const QVariant expenses = db.scalar(
            QStringLiteral("SELECT ROUND(SUM(Expenses), 4) FROM agr.Expenses e JOIN agr.Year y ON "
                           "y.YearId = e.YearId WHERE y.HarvestYear = ?"),
            {season});
        EXPECT_EQ(moneyText(money(s.value(QStringLiteral("Total Revenue")))),
                  moneyText(money(revenue)));
        EXPECT_EQ(moneyText(money(s.value(QStringLiteral("Total Expenses")))),
                  moneyText(money(expenses)));
        // Gross profit must be above zero in each season.
        EXPECT_GT(money(s.value(QStringLiteral("Gross Profit"))), Money());
    }
    // Ordered by HarvestYear, the first row is 2007-08, whose totals are pinned to fixed text.
    EXPECT_EQ(moneyText(money(seasons[0].value(QStringLiteral("Total Revenue")))),
              QStringLiteral("138194.59"));
    EXPECT_EQ(moneyText(money(seasons[0].value(QStringLiteral("Total Expenses")))),
              QStringLiteral("44875.2825"));
}

TEST_F(DemoDataTest, TextWithASemicolonSurvivesTheScript)
{
    // Exactly one spray row must hold the whole weather text, semicolon included, rather than a
    // piece cut at it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM agr.Spray WHERE SprayWeather = "
                                       "'Calm; 14C'"))
                  .toInt(),
              1);
}

} // namespace

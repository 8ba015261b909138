#include "data/schema/SchemaFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <vector>

namespace {

using fb::test::AttachedFile;
using fb::test::StoreFile;

// One expected column; its position in Table::columns is part of the check, since both the
// embedded file and the server script are compared column by column in order.
struct Column
{
    const char* name;
    const char* type; ///< as declared in the embedded file
};

// When identity is set, that column must be the table's primary key; only these tables take part
// in the key-reuse test and get the server's IDENTITY type.
struct Table
{
    const char* name;
    const char* identity; ///< the generated key, or nullptr
    std::vector<Column> columns;
};

// Compared exactly with the type text table_info reports, so the embedded file must declare MONEY
// and DATETIME literally; serverType turns INTEGER into int and lowercases the rest for the
// script.
constexpr const char* Int = "INTEGER";
constexpr const char* Money = "MONEY";
constexpr const char* Float = "FLOAT";
constexpr const char* DateTime = "DATETIME";
constexpr const char* Name50 = "NVARCHAR(50)";

// Every table and column the client reads or writes, in the order the client lists them.
const std::vector<Table>& clientTables()
{
    // Built once on first call and returned by reference. The number of entries must also equal
    // the number of CREATE TABLE statements found in the server script.
    static const std::vector<Table> tables = {
        {"Business", "BusId", {{"BusId", Int}, {"BusName", Name50}, {"BusComment", Name50}}},
        {"Users", nullptr, {{"UserTypeId", Int}, {"BusId", Int}}},
        {"UserType",
         nullptr,
         {{"UserName", "NVARCHAR(128)"}, {"UserTypeId", Int}, {"UserType", "NVARCHAR(20)"}}},
        {"Year", "YearId", {{"YearId", Int}, {"HarvestYear", Name50}}},
        {"Farm",
         "FarmId",
         {{"FarmId", Int}, {"FarmName", Name50}, {"FarmComment", Name50}, {"BusId", Int}}},
        {"Paddock",
         "PaddockId",
         {{"PaddockId", Int}, {"PaddockName", Name50}, {"PaddockSize", Float}, {"FarmId", Int}}},
        {"Crop",
         "CropId",
         {{"CropId", Int},
          {"CropName", Name50},
          {"YearId", Int},
          {"PaddockId", Int},
          {"CropSize", Float}}},
        {"Revenue",
         "RevenueId",
         {{"RevenueId", Int},
          {"RevName", Name50},
          {"RevQuantity", Float},
          {"RevYield", Float},
          {"UnitCost", Money},
          {"Revenue", Money},
          {"RevCost", Money},
          {"PaddockId", Int},
          {"RevCatId", Int},
          {"RevDate", DateTime},
          {"RevPadSize", Float},
          {"YearId", Int},
          {"CropId", Int}}},
        {"Expenses",
         "ExpenseID",
         {{"ExpenseID", Int},
          {"ExpCatID", Int},
          {"PaddockId", Int},
          {"ExpName", Name50},
          {"ExpPadSize", Float},
          {"ExpQuantity", Float},
          {"UnitCost", Money},
          {"Expenses", Money},
          {"ExpCost", Money},
          {"ExpDate", DateTime},
          {"YearId", Int},
          {"CropId", Int},
          {"SprayId", Int},
          {"FertId", Int}}},
        {"ExpCategory", "ExpCatID", {{"ExpCatID", Int}, {"ExpCatName", Name50}}},
        {"StoredCosts",
         "StoredCostsId",
         {{"StoredCostsId", Int},
          {"ExpName", Name50},
          {"StoredCostsDate", DateTime},
          {"UnitCost", Money},
          {"ExpCatID", Int},
          {"BusId", Int}}},
        {"Spray",
         "SprayId",
         {{"SprayId", Int},
          {"PaddockId", Int},
          {"SprayVisitDate", DateTime},
          {"SprayConsultant", Name50},
          {"SpraySprayedDate", DateTime},
          {"SprayLoad", Int},
          {"SprayOperator", Name50},
          {"SprayName", Name50},
          {"SprayRate", Float},
          {"SprayWaterRate", Int},
          {"SprayArea", Float},
          {"UnitCost", Money},
          {"SprayCost", Money},
          {"SprayComments", Name50},
          {"SprayWeather", Name50},
          {"YearId", Int},
          {"SprayExpense", Money},
          {"CropId", Int}}},
        {"Fertilizer",
         "FertId",
         {{"FertId", Int},
          {"PaddockId", Int},
          {"FertDate", DateTime},
          {"FertOperator", Name50},
          {"FertName", Name50},
          {"FertRate", Float},
          {"FertArea", Float},
          {"UnitCost", Money},
          {"FertComments", Name50},
          {"FertWeather", Name50},
          {"FertExpense", Money},
          {"FertCost", Money},
          {"YearId", Int},
          {"CropId", Int}}},
        {"version", nullptr, {{"VersionNo", "VARCHAR(10)"}}},
        // Beside the given tables, keyed by their ids.
        {"SprayConditions",
         nullptr,
         {{"SprayId", Int},
          {"StartTime", DateTime},
          {"FinishTime", DateTime},
          {"WindSpeed", Float},
          {"WindDirection", "NVARCHAR(3)"},
          {"Temperature", Float},
          {"Humidity", Float},
          {"Rain", "NVARCHAR(10)"},
          {"Equipment", Name50},
          {"PaddockOrder", Int},
          {"ApplicatorAddress", "NVARCHAR(100)"},
          {"ApplicatorPhone", "NVARCHAR(30)"}}},
        {"FarmDetails",
         nullptr,
         {{"FarmId", Int}, {"PropertyAddress", "NVARCHAR(150)"}, {"Occupier", Name50}}},
    };
    return tables;
}

// Columns that refer to another table's row; each must lead an index.
const std::vector<std::pair<const char*, const char*>>& referenceColumns()
{
    // Each pair is checked twice: the embedded file needs an index whose first column is this one,
    // and the server script needs a single-column index on it (or, for Users only, a primary key
    // that starts with it).
    static const std::vector<std::pair<const char*, const char*>> refs = {
        {"Users", "UserTypeId"},     {"Users", "BusId"},          {"UserType", "UserTypeId"},
        {"Farm", "BusId"},           {"Paddock", "FarmId"},       {"Crop", "YearId"},
        {"Crop", "PaddockId"},       {"Revenue", "PaddockId"},    {"Revenue", "YearId"},
        {"Revenue", "CropId"},       {"Expenses", "ExpCatID"},    {"Expenses", "PaddockId"},
        {"Expenses", "YearId"},      {"Expenses", "CropId"},      {"Expenses", "SprayId"},
        {"Expenses", "FertId"},      {"StoredCosts", "ExpCatID"}, {"StoredCosts", "BusId"},
        {"Spray", "PaddockId"},      {"Spray", "YearId"},         {"Spray", "CropId"},
        {"Fertilizer", "PaddockId"}, {"Fertilizer", "YearId"},    {"Fertilizer", "CropId"},
    };
    return refs;
}

// Latin-1 is enough because every name and type passed here is plain ASCII.
QString q(const char* s)
{
    return QString::fromLatin1(s);
}

QString readSource(const QString& relative)
{
    // FURROWBOOK_SOURCE_DIR is pasted onto the literal at compile time, so scripts are read from
    // the source tree, not the build folder.
    QFile f(QStringLiteral(FURROWBOOK_SOURCE_DIR "/") + relative);
    // An unreadable script throws rather than giving an empty string, which would make the regex
    // tests fail with misleading mismatches.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + relative).toStdString());
    return QString::fromUtf8(f.readAll());
}

/** Inserts one row with a value in every column but the generated key; returns its rowid. */
qint64 insertSampleRow(const AttachedFile& db, const QString& table, const QString& text)
{
    // names and values are parallel: the i-th value is bound to the i-th placeholder, which fills
    // the i-th named column.
    QStringList names;
    QVariantList values;
    const auto columns = db.records(QStringLiteral("PRAGMA agr.table_info(\"%1\")").arg(table));
    // Only a single-column INTEGER key is generated; a composite key (Users) is written.
    const bool compositeKey = std::any_of(columns.begin(), columns.end(), [](const QVariantMap& c) {
        return c.value(QStringLiteral("pk")).toInt() > 1;
    });
    for (const QVariantMap& col : columns) {
        const QString type = col.value(QStringLiteral("type")).toString();
        // Skipped only when it is the sole key column and declared exactly INTEGER, the case where
        // SQLite makes it the rowid and generates it; every column of a composite key is written
        // like any other.
        if (!compositeKey && col.value(QStringLiteral("pk")).toInt() == 1 &&
            type == QLatin1String("INTEGER"))
            continue;
        names << col.value(QStringLiteral("name")).toString();
        // Text columns get the caller's word so the collation test can search for it; every other
        // non-BLOB, non-DATETIME type (INTEGER, MONEY, FLOAT) gets 7. Every column gets a value,
        // so NOT NULL columns such as the login's are satisfied.
        if (type.contains(QLatin1String("CHAR")) || type == QLatin1String("TEXT"))
            values << text;
        else if (type == QLatin1String("BLOB"))
            values << QByteArray("\x01\x02", 2);
        else if (type == QLatin1String("DATETIME"))
            values << QStringLiteral("2008-03-25 00:00:00");
        else
            values << 7;
    }
    // One placeholder per named column, bound in order by AttachedFile::run.
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO agr.\"%1\" (%2) VALUES (%3)")
                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
    // last_insert_rowid belongs to the connection, and the insert ran on this one, so it is this
    // row's rowid even though the table lives in the attached schema.
    return db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// file is declared before db, so the file exists before it is attached and, in reverse
// destruction, the connection is closed before the temporary folder goes.
class SchemaTest : public ::testing::Test
{
protected:
    StoreFile file{false};
    AttachedFile db{file.path()};
};

// table_info lists columns in declaration order. The size is asserted first so the indexed reads
// below stay in range; pk is checked only for the identity column.
TEST_F(SchemaTest, EveryTableHasTheClientsColumnsInOrderWithTheirDeclaredTypes)
{
    for (const Table& t : clientTables()) {
        SCOPED_TRACE(t.name);
        const auto cols =
            db.records(QStringLiteral("PRAGMA agr.table_info(\"%1\")").arg(q(t.name)));
        ASSERT_EQ(cols.size(), static_cast<qsizetype>(t.columns.size()));
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const QVariantMap& col = cols[static_cast<qsizetype>(i)];
            EXPECT_EQ(col.value(QStringLiteral("name")).toString(), q(t.columns[i].name));
            EXPECT_EQ(col.value(QStringLiteral("type")).toString(), q(t.columns[i].type))
                << t.columns[i].name;
            const bool isKey = t.identity && qstrcmp(t.identity, t.columns[i].name) == 0;
            if (isKey) {
                EXPECT_EQ(col.value(QStringLiteral("pk")).toInt(), 1) << t.columns[i].name;
            }
        }
    }
}

TEST_F(SchemaTest, LoginTableHoldsSaltIterationsAndHash)
{
    // The table-valued form picks four columns by position: 0 name, 1 type, 2 notnull, 3 pk.
    // notnull is quoted because NOTNULL is an SQLite keyword.
    const auto cols = db.rows(QStringLiteral("SELECT name, type, \"notnull\", pk FROM "
                                             "pragma_table_info('EmbeddedLogin', 'agr')"));
    ASSERT_EQ(cols.size(), 4);
    EXPECT_EQ(cols[0][0].toString(), QStringLiteral("LoginName"));
    EXPECT_EQ(cols[0][3].toInt(), 1);
    EXPECT_EQ(cols[1][0].toString(), QStringLiteral("Salt"));
    EXPECT_EQ(cols[1][1].toString(), QStringLiteral("BLOB"));
    EXPECT_EQ(cols[2][0].toString(), QStringLiteral("Iterations"));
    EXPECT_EQ(cols[3][0].toString(), QStringLiteral("PasswordHash"));
    // All four login columns must reject NULL.
    for (const auto& c : cols)
        EXPECT_EQ(c[2].toInt(), 1) << c[0].toString().toStdString();
}

// Insert, delete, insert again: if keys were just the largest rowid plus one, deleting the newest
// row would hand its value out again, so second > first requires the file to remember the highest
// key ever used. The last check proves the identity column is the rowid itself.
TEST_F(SchemaTest, GeneratedKeysAreNeverReused)
{
    for (const Table& t : clientTables()) {
        if (!t.identity)
            continue;
        SCOPED_TRACE(t.name);
        const qint64 first = insertSampleRow(db, q(t.name), QStringLiteral("first"));
        db.exec(QStringLiteral("DELETE FROM agr.\"%1\" WHERE rowid = ?").arg(q(t.name)), {first});
        const qint64 second = insertSampleRow(db, q(t.name), QStringLiteral("second"));
        EXPECT_GT(second, first);
        const QVariant key = db.scalar(QStringLiteral("SELECT %1 FROM agr.\"%2\" WHERE rowid = ?")
                                           .arg(q(t.identity), q(t.name)),
                                       {second});
        EXPECT_EQ(key.toLongLong(), second);
    }
}

// EmbeddedLogin is added because it is not in clientTables but holds text too.
TEST_F(SchemaTest, EveryTextColumnComparesWithoutRegardToCase)
{
    std::vector<const char*> tables;
    for (const Table& t : clientTables())
        tables.push_back(t.name);
    tables.push_back("EmbeddedLogin");
    for (const char* table : tables) {
        // The row is found again by rowid, so seed rows already in the table do not affect the
        // counts.
        const qint64 row = insertSampleRow(db, q(table), QStringLiteral("john"));
        for (const QVariantMap& col :
             db.records(QStringLiteral("PRAGMA agr.table_info(\"%1\")").arg(q(table)))) {
            const QString type = col.value(QStringLiteral("type")).toString();
            if (!type.contains(QLatin1String("CHAR")) && type != QLatin1String("TEXT"))
                continue;
            const QString name = col.value(QStringLiteral("name")).toString();
            // With a column on one side, = uses that column's collation, so 'JOhn' matches the
            // stored 'john' only if the column is declared with a case-folding collation.
            const QVariant hits = db.scalar(
                QStringLiteral("SELECT COUNT(*) FROM agr.\"%1\" WHERE rowid = ? AND %2 = 'JOhn'")
                    .arg(q(table), name),
                {row});
            EXPECT_EQ(hits.toInt(), 1) << table << "." << name.toStdString();
        }
    }
}

TEST_F(SchemaTest, TextColumnsGroupAndDistinctWithoutRegardToCase)
{
    // Three spellings of one name under the same category and business; DISTINCT returns one row
    // only if ExpName's collation ignores case.
    db.exec(QStringLiteral("INSERT INTO agr.StoredCosts (ExpName, ExpCatID, BusId) VALUES "
                           "('Glyphosate', 4, 1), ('GLYPHOSATE', 4, 1), ('glyphosate', 4, 1)"));
    EXPECT_EQ(db.rows(QStringLiteral("select Distinct ExpName from agr.StoredCosts where ExpCatID "
                                     "= 4 and BusId = 1"))
                  .size(),
              1);
}

TEST_F(SchemaTest, EveryReferenceColumnLeadsAnIndex)
{
    // index_list includes the automatic indexes SQLite makes for primary keys and UNIQUE
    // constraints, so a leading key column counts as indexed.
    for (const auto& [table, column] : referenceColumns()) {
        bool indexed = false;
        for (const QVariantMap& idx :
             db.records(QStringLiteral("PRAGMA agr.index_list(\"%1\")").arg(q(table)))) {
            const auto cols = db.records(QStringLiteral("PRAGMA agr.index_info(\"%1\")")
                                             .arg(idx.value(QStringLiteral("name")).toString()));
            // Only an index's first column counts, because an index helps lookups on a column only
            // when that column leads it. The name is compared without case because SQLite column
            // names are case-insensitive. The loop does not stop at the first hit; indexed simply
            // stays true.
            if (!cols.isEmpty() && cols.first()
                                           .value(QStringLiteral("name"))
                                           .toString()
                                           .compare(q(column), Qt::CaseInsensitive) == 0)
                indexed = true;
        }
        EXPECT_TRUE(indexed) << table << "." << column;
    }
}

TEST_F(SchemaTest, SeedCategoriesRiseFromOneWithFertiliserThirdAndSpraysFourth)
{
    // The client reads this table unordered and a consultant's list takes the fourth row.
    const auto rows = db.rows(QStringLiteral("select * from agr.ExpCategory"));
    // No ORDER BY: the rows must already come back by id, 1, 2, 3 and so on. Column 0 is ExpCatID
    // and column 1 ExpCatName, as in clientTables.
    ASSERT_GE(rows.size(), 4);
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][0].toInt(), i + 1);
    // Either spelling of the third category's name passes.
    EXPECT_TRUE(rows[2][1].toString().startsWith(QStringLiteral("Fertili")));
    EXPECT_EQ(rows[3][1].toString(), QStringLiteral("Weed, Pest and Disease"));
    for (const auto& r : rows)
        EXPECT_FALSE(r[1].toString().isEmpty());
}

TEST_F(SchemaTest, SeedSeasonsRunFrom2000To2035InOrder)
{
    const auto rows =
        db.rows(QStringLiteral("SELECT YearId, HarvestYear FROM agr.Year ORDER BY YearId"));
    // i runs 0..35: i = 7 gives YearId 8 and "2007-08"; i = 0 gives "2000-01" because the second
    // part is padded to two digits.
    ASSERT_EQ(rows.size(), 36);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(rows[i][0].toInt(), i + 1);
        EXPECT_EQ(rows[i][1].toString(), QStringLiteral("%1-%2").arg(2000 + i).arg(
                                             (2001 + i) % 100, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT YearId FROM agr.Year WHERE HarvestYear = '2007-08'")),
        QVariant(8));
}

// ExpCategory and Year are left out of the empty-table list since they hold seed rows.
TEST_F(SchemaTest, SeedVersionIsTheClientsVersionAndNothingElseIsFilledIn)
{
    const auto rows = db.rows(QStringLiteral("Select VersionNo from agr.version"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("2.5.3.0"));
    for (const char* table : {"Business", "Users", "UserType", "Farm", "Paddock", "Crop", "Revenue",
                              "Expenses", "StoredCosts", "Spray", "Fertilizer", "EmbeddedLogin"})
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM agr.\"%1\"").arg(q(table))).toInt(), 0)
            << table;
}

TEST_F(SchemaTest, ViewsHaveTheColumnsTheReportsBind)
{
    // columns() reads the result's field names, so the check works even though every view is empty
    // here. Names with spaces need the bracket quoting used below, and order and case must match
    // exactly.
    const std::map<QString, QStringList> views = {
        {QStringLiteral("Farm Summary"),
         {"CropName", "CropSize", "PaddockName", "PaddockSize", "SumOfRevCost", "SumOfExpCost",
          "Gross Margin", "YearId", "FarmId", "CropId"}},
        {QStringLiteral("Field History"),
         {"HarvestYear", "PaddockName", "PaddockSize", "CropName", "CropSize", "SumOfRevCost",
          "SumOfExpCost", "Gross Margin", "FarmId", "PaddockId", "YearId"}},
        {QStringLiteral("Output Field History"),
         {"HarvestYear", "YearId", "PaddockName", "RevPadSize", "RevQuantity", "RevName",
          "RevYield", "FarmId", "PaddockId", "CropSize", "CropId"}},
        {QStringLiteral("Crop Summary"),
         {"RevName", "TotalCropArea", "CropYield", "TotalQuantity", "AveRevPerQuantity",
          "TotalRevenue", "BusId", "HarvestYear", "YearId"}},
        {QStringLiteral("Business Summary"),
         {"HarvestYear", "RevBusId", "ExpBusId", "Total Revenue", "Total Expenses",
          "Gross Profit"}},
    };
    for (const auto& [view, expected] : views)
        EXPECT_EQ(db.columns(QStringLiteral("select * from agr.[%1]").arg(view)), expected);
}

// The server's scripts cannot run here; read them and hold them to the same tables, columns,
// indexes and seed rows.

QString serverType(const Column& c, bool identity)
{
    // The identity column must read exactly "int IDENTITY(1, 1)", the first alternative columnRe
    // captures; INTEGER becomes int and other types are lowercased, e.g. NVARCHAR(50) becomes
    // nvarchar(50).
    if (identity)
        return QStringLiteral("int IDENTITY(1, 1)");
    const QString t = q(c.type);
    if (t == QLatin1String("INTEGER"))
        return QStringLiteral("int");
    return t.toLower();
}

TEST(SqlServerScripts, SchemaDeclaresEveryTableAndColumnWithTheServerType)
{
    const QString script = readSource(QStringLiteral("db/sqlserver/01-schema.sql"));
    // Lazy body up to the first "\n);" with dot matching newlines, so each table's body is taken
    // separately even across many lines.
    const QRegularExpression tableRe(
        QStringLiteral(R"(CREATE TABLE agr\.\[?(\w+)\]? \((.*?)\n\);)"),
        QRegularExpression::DotMatchesEverythingOption);
    // Anchored at an indented line start; for "    BusName nvarchar(50) NULL," it captures BusName
    // and nvarchar(50). The identity form is tried first so the whole of it is captured.
    const QRegularExpression columnRe(
        QStringLiteral(R"(^\s+(\w+)\s+(int IDENTITY\(1, 1\)|\w+(?:\(\d+\))?))"));
    std::map<QString, QStringList> declared;
    std::map<QString, QStringList> types;
    for (auto it = tableRe.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        for (const QString& line : m.captured(2).split(u'\n')) {
            const auto c = columnRe.match(line);
            // Lines that fail to match are skipped, and so are CONSTRAINT lines, which match the
            // pattern but declare no column.
            if (!c.hasMatch() || c.captured(1) == QLatin1String("CONSTRAINT"))
                continue;
            declared[m.captured(1)] << c.captured(1);
            types[m.captured(1)] << c.captured(2);
        }
    }
    // Counted before the loop below, whose operator[] would add an empty entry for any table
    // missing from the script and so hide the difference.
    EXPECT_EQ(declared.size(), clientTables().size());
    for (const Table& t : clientTables()) {
        SCOPED_TRACE(t.name);
        QStringList names;
        QStringList wanted;
        for (const Column& c : t.columns) {
            names << q(c.name);
            wanted << serverType(c, t.identity && qstrcmp(t.identity, c.name) == 0);
        }
        EXPECT_EQ(declared[q(t.name)], names);
        EXPECT_EQ(types[q(t.name)], wanted);
    }
    EXPECT_FALSE(script.contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive));
    EXPECT_FALSE(script.contains(QStringLiteral("REFERENCES"), Qt::CaseInsensitive));
}

TEST(SqlServerScripts, SchemaIndexesEveryReferenceColumn)
{
    const QString script = readSource(QStringLiteral("db/sqlserver/01-schema.sql"));
    for (const auto& [table, column] : referenceColumns()) {
        // The closing parenthesis means only a single-column index on exactly this column with
        // this spacing is accepted.
        const QString index = QStringLiteral("ON agr.%1 (%2)").arg(q(table), q(column));
        const QString key = QStringLiteral("PRIMARY KEY (%1,").arg(q(column));
        EXPECT_TRUE(script.contains(index) ||
                    (qstrcmp(table, "Users") == 0 && script.contains(key)))
            << table << "." << column;
    }
}

TEST(SqlServerScripts, SeedRowsMatchTheEmbeddedOnes)
{
    const QString server = readSource(QStringLiteral("db/sqlserver/03-seed.sql"));
    // Matches every "(number, N'text')" pair anywhere in the seed script, categories and seasons
    // alike, in script order.
    const QRegularExpression rowRe(QStringLiteral(R"(\((\d+), N'([^']*)'\))"));
    QStringList serverRows;
    for (auto it = rowRe.globalMatch(server); it.hasNext();) {
        const auto m = it.next();
        serverRows << m.captured(1) + u'=' + m.captured(2);
    }
    // A plain TEST has no fixture, so it makes its own file.
    StoreFile file(false);
    AttachedFile db(file.path());
    QStringList embeddedRows;
    for (const auto& r : db.rows(QStringLiteral("SELECT ExpCatID, ExpCatName FROM agr.ExpCategory "
                                                "ORDER BY ExpCatID")))
        embeddedRows << r[0].toString() + u'=' + r[1].toString();
    for (const auto& r :
         db.rows(QStringLiteral("SELECT YearId, HarvestYear FROM agr.Year ORDER BY YearId")))
        embeddedRows << r[0].toString() + u'=' + r[1].toString();
    // The embedded list is categories by id, then seasons by id, so the script must list its rows
    // in that same order.
    EXPECT_EQ(serverRows, embeddedRows);
    EXPECT_TRUE(
        server.contains(QStringLiteral("INSERT INTO agr.version (VersionNo) VALUES ('2.5.3.0');")));
}

} // namespace

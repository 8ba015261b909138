// Feeds command texts, as a dataset hands them on (":Name" parameters made "?"), to the T-SQL
// translator under each date order, and compiles what it accepts against the embedded schema.
//
// Properties: it refuses only with a statement error and leaves the session's date order as
// it was; it passes on nothing but SELECT, INSERT, UPDATE and DELETE, each one statement that
// SQLite reads with exactly the "?" placeholders the translator counted (so no value is bound
// to the wrong place and no name is taken for a parameter); a SELECT is the only statement
// said to return rows, and SQLite agrees it writes nothing; and no part of a statement is
// dropped on the way (only the target a join DELETE names twice, and SET statements, leave).

#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterText.h"
#include "platform/db/tsql/TsqlBatchSplitter.h"
#include "platform/db/tsql/TsqlTokenizer.h"
#include "platform/db/tsql/TsqlTranslator.h"
#include "support/FuzzCheck.h"

#include <QFile>

#include <sqlite3.h>

namespace {

using fb::db::DatabaseError;
using namespace fb::db::tsql;

const SchemaFacts& schemaFacts()
{
    static const SchemaFacts facts{
        {QStringLiteral("expdate"), QStringLiteral("revdate"), QStringLiteral("storedcostsdate"),
         QStringLiteral("sprayvisitdate"), QStringLiteral("spraysprayeddate"),
         QStringLiteral("fertdate")}};
    return facts;
}

void runScript(sqlite3* db, const char* sql, const QString& what)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        fb::fuzz::fail("the schema loads", what + u' ' + QString::fromUtf8(error));
}

/** An empty embedded database attached as agr, as the embedded driver attaches the file. */
sqlite3* schemaDatabase()
{
    static sqlite3* const db = [] {
        const char* uri = "file:fuzz-agr?mode=memory&cache=shared";
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
        // The in-memory file lives while a connection holds it: this one is kept open.
        static sqlite3* file = nullptr;
        sqlite3_open_v2(uri, &file, flags, nullptr);
        for (const char* script : {"01-schema.sql", "02-views.sql"}) {
            QFile f(QStringLiteral(FURROWBOOK_SOURCE_DIR "/db/embedded/") +
                    QString::fromLatin1(script));
            if (!f.open(QIODevice::ReadOnly))
                fb::fuzz::fail("the schema loads", f.fileName());
            runScript(file, f.readAll().constData(), f.fileName());
        }
        sqlite3* main = nullptr;
        sqlite3_open_v2(":memory:", &main, flags, nullptr);
        runScript(main, "ATTACH DATABASE 'file:fuzz-agr?mode=memory&cache=shared' AS agr",
                  QStringLiteral("attach"));
        return main;
    }();
    return db;
}

bool startsWithStatementWord(const QString& text, bool& isSelect)
{
    for (const Token& t : tokenize(text)) {
        if (t.isTrivia())
            continue;
        isSelect = t.isKeyword(u"SELECT");
        return isSelect || t.isKeyword(u"INSERT") || t.isKeyword(u"UPDATE") ||
               t.isKeyword(u"DELETE");
    }
    return false;
}

void checkWithSqlite(const SqliteStatement& s, const QString& batch)
{
    const QString detail = batch + QStringLiteral("\n=> ") + s.text;
    bool isSelect = false;
    FUZZ_CHECK(startsWithStatementWord(s.text, isSelect), detail);
    FUZZ_CHECK(s.returnsRows == isSelect, detail);

    const QByteArray utf8 = s.text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(schemaDatabase(), utf8.constData(), int(utf8.size()), &stmt, &tail) !=
        SQLITE_OK) {
        // SQLite refusing what it cannot read is a refusal in words, as the server's would be.
        sqlite3_finalize(stmt);
        return;
    }
    FUZZ_CHECK(stmt != nullptr, detail);
    FUZZ_CHECK(QByteArray(tail).trimmed().isEmpty(),
               detail + QStringLiteral("\nsecond statement: ") + QString::fromUtf8(tail));
    const int count = sqlite3_bind_parameter_count(stmt);
    FUZZ_CHECK(count == s.parameterCount,
               detail + QStringLiteral("\nSQLite sees %1 parameters, the translator %2")
                            .arg(count)
                            .arg(s.parameterCount));
    for (int i = 1; i <= count; ++i)
        FUZZ_CHECK(sqlite3_bind_parameter_name(stmt, i) == nullptr,
                   detail + QStringLiteral("\nnamed parameter: ") +
                       QString::fromUtf8(sqlite3_bind_parameter_name(stmt, i)));
    FUZZ_CHECK(bool(sqlite3_stmt_readonly(stmt)) == s.returnsRows, detail);
    sqlite3_finalize(stmt);
}

int significantTokens(const QString& text)
{
    int n = 0;
    for (const Token& t : tokenize(text))
        n += t.isTrivia() ? 0 : 1;
    return n;
}

/**
 * The significant tokens of the batch less those a translation may leave out: SET statements,
 * and the "t FROM" (or "FROM t FROM") before the FROM list of "DELETE t FROM t, u WHERE".
 */
int tokensToKeep(const QString& batch)
{
    int keep = 0;
    for (const Piece& piece : BatchSplitter().run(tokenize(batch))) {
        const Toks& t = piece.toks;
        if (isKeyword(t.first(), u"SET"))
            continue;
        keep += int(t.size());
        if (!isKeyword(t.first(), u"DELETE"))
            continue;
        qsizetype lastFrom = 0;
        int depth = 0;
        for (qsizetype i = 1; i < t.size(); ++i) {
            if (isPunct(t[i], u'('))
                ++depth;
            else if (isPunct(t[i], u')'))
                --depth;
            else if (depth == 0 && isKeyword(t[i], u"WHERE"))
                break;
            else if (depth == 0 && isKeyword(t[i], u"FROM"))
                lastFrom = i;
        }
        keep -= int(std::max<qsizetype>(lastFrom - 1, 0));
    }
    return keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString command = fb::fuzz::text(data, size);
    const fb::db::PositionalText positional = fb::db::toPositional(command);

    const DateOrder orders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear,
                                DateOrder::YearMonthDay, DateOrder::YearDayMonth,
                                DateOrder::MonthYearDay, DateOrder::DayYearMonth};
    bool first = true;
    for (const DateOrder order : orders) {
        TsqlTranslator translator(schemaFacts());
        translator.setDateOrder(order);
        QList<SqliteStatement> statements;
        try {
            statements = translator.translate(positional.text);
        } catch (const DatabaseError& e) {
            FUZZ_CHECK(e.kind() == DatabaseError::Kind::Statement, e.message());
            FUZZ_CHECK(!e.message().trimmed().isEmpty(), positional.text);
            FUZZ_CHECK(translator.dateOrder() == order, positional.text);
            continue;
        }
        if (!first)
            continue;
        first = false;
        int placeholders = 0;
        int tokens = 0;
        for (const SqliteStatement& s : statements) {
            checkWithSqlite(s, positional.text);
            placeholders += s.parameterCount;
            tokens += significantTokens(s.text);
        }
        FUZZ_CHECK(tokens >= tokensToKeep(positional.text),
                   positional.text + QStringLiteral("\n=> %1 tokens of %2")
                                         .arg(tokens)
                                         .arg(tokensToKeep(positional.text)));
        // Each ":Name" the dataset binds must be a placeholder the statements consume.
        if (!command.contains(u'?'))
            FUZZ_CHECK(placeholders == positional.names.size(),
                       command + QStringLiteral("\n=> ") + positional.text +
                           QStringLiteral("\n%1 names, %2 placeholders")
                               .arg(positional.names.size())
                               .arg(placeholders));
    }
    return 0;
}

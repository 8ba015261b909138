/*
 * Exercises the connection layer against the scratch database that DbFixture supplies. It covers
 * opening with credentials from the connection string or from a login prompt, the embedded
 * driver's login lookup, command observers, will-execute handlers and the statement log. It also
 * covers transaction guards, command timeouts, and how driver and conversion failures surface as
 * DatabaseError. The tests work through the fixture's connection, its farms() dataset and raw(),
 * which reads the scratch database by bare table names where the connection's statements use the
 * agr. prefix. Tests that change how logins work close the connection first and reopen it after
 * the change.
 */
#include "DbFixture.h"
#include "platform/db/Command.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterText.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "support/FailAtCommand.h"

using namespace fb;
using namespace fb::db;
using fb::test::DbFixture;
using fb::test::ScratchDatabase;

namespace {

// Adds nothing to DbFixture, so these tests get the fixture's connection, scratch database and
// helpers under their own suite name.
class ConnectionTest : public DbFixture
{};

TEST_F(ConnectionTest, LoginEventSeesThePromptsCredentialsOrNone)
{
    // The fixture hands over an open connection, so closing it first makes the next open run the
    // login path with the handler installed.
    connection.close();
    QStringList logins;
    connection.setLoginHandler(
        [&logins](const QString& u, const QString& p) { logins << u + u'/' + p; });

    connection.open(); // credentials inside the connection string
    // Credentials taken from the connection string reach the handler as an empty user and an empty
    // password, so the handler records only the separator.
    EXPECT_EQ(logins, QStringList{QStringLiteral("/")});
    connection.close();

    // Blank credentials in the string make the open ask the prompt, which supplies upper-case
    // TESTER and the password secret.
    connection.setConnectionString(scratch.connectionString(QString(), QString()));
    connection.setLoginPromptEnabled(true);
    connection.setLoginPrompt([] {
        return std::optional<Credentials>(
            Credentials{QStringLiteral("TESTER"), QStringLiteral("secret")});
    });
    connection.open(); // login names ignore letter case, as on the server
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(logins.last(), QStringLiteral("TESTER/secret"));
    connection.close();

    // An empty optional means the prompt was cancelled, so the open fails with LoginFailed and the
    // handler again sees empty strings.
    connection.setLoginPrompt([] { return std::optional<Credentials>(); });
    try {
        connection.open();
        FAIL() << "a cancelled prompt must fail the opening";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::LoginFailed);
    }
    EXPECT_EQ(logins.last(), QStringLiteral("/"));

    // Only the password's letter case differs from the pair accepted above, so passwords are
    // compared exactly, unlike names, and the error quotes the name as typed.
    connection.setLoginPrompt([] {
        return std::optional<Credentials>(
            Credentials{QStringLiteral("tester"), QStringLiteral("Secret")});
    });
    try {
        connection.open();
        FAIL() << "a wrong password must be refused";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Login failed for user 'tester'."));
    }
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(ConnectionTest, TheEmbeddedDriverChecksLoginsWithTheLookupItIsGiven)
{
    connection.close();
    // An embedded driver built with no lookup statement has nothing to check against, so the login
    // is refused; the message names tester, the user carried by the fixture's connection string.
    connection.setDriverFactory(
        [](const ConnectionString&) { return std::make_unique<embedded::EmbeddedDriver>(); });
    try {
        connection.open();
        FAIL() << "without a lookup no login may be accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::LoginFailed);
        EXPECT_EQ(e.message(), QStringLiteral("Login failed for user 'tester'."));
    }
    EXPECT_FALSE(connection.isOpen());

    // Wherever the application keeps its logins, the statement given finds them.
    scratch.rawExec(QStringLiteral("CREATE TABLE Keys AS SELECT LoginName AS Who, Salt, "
                                   "Iterations, PasswordHash FROM EmbeddedLogin"));
    // The lookup statement takes one positional parameter, the login name, and returns salt,
    // iteration count and hash in that order; it reads the copied table as agr.Keys although
    // rawExec created it as Keys.
    connection.setDriverFactory([](const ConnectionString&) {
        return std::make_unique<embedded::EmbeddedDriver>(
            QStringLiteral("SELECT Salt, Iterations, PasswordHash FROM agr.Keys WHERE Who = ?"));
    });
    connection.open();
    EXPECT_TRUE(connection.isOpen());
}

TEST_F(ConnectionTest, TheCommandObserverSeesEachCommandOnceLoggedAndItsErrorEndsTheCommand)
{
    // Records each statement's text and parameter count, samples the log size during the callback,
    // and throws for any statement that mentions Kellys.
    struct Recorder : CommandObserver
    {
        QStringList seen;
        qsizetype logSize = 0;
        const Connection* connection = nullptr;
        void commandLogged(const LoggedStatement& statement) override
        {
            seen << statement.text + u'|' + QString::number(statement.params.size());
            // Reading the log inside the callback shows the statement is already logged when the
            // observer runs; the test expects 1 after the first command.
            logSize = connection->statementLog().size();
            if (statement.text.contains(QLatin1String("Kellys")))
                throw DatabaseError(QStringLiteral("refused by the observer"));
        }
    };
    auto recorder = std::make_shared<Recorder>();
    recorder->connection = &connection;
    connection.clearStatementLog();
    // The connection shares ownership of the recorder, while the test keeps its own pointer to
    // inspect what was recorded.
    connection.setCommandObserver(recorder);

    connection.run(QStringLiteral("select * from agr.Farm where BusId = ?"), {7});
    EXPECT_EQ(recorder->logSize, 1);
    try {
        // The observer's exception ends the command: it leaves execute with the observer's
        // message, and the delete never reaches the table.
        connection.execute(QStringLiteral("DELETE FROM agr.Farm WHERE FarmName = 'Kellys'"));
        FAIL() << "the observer refused the statement";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("refused by the observer"));
    }
    EXPECT_EQ(recorder->seen,
              (QStringList{QStringLiteral("select * from agr.Farm where BusId = ?|1"),
                           QStringLiteral("DELETE FROM agr.Farm WHERE FarmName = 'Kellys'|0")}));
    // Both statements were logged, yet Farm still holds 3 rows because the refused delete did not
    // run.
    EXPECT_EQ(connection.loggedTexts().size(), 2);
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("3"));

    // With the observer removed, the same delete runs and Farm drops from 3 rows to 2.
    connection.setCommandObserver(nullptr);
    connection.execute(QStringLiteral("DELETE FROM agr.Farm WHERE FarmName = 'Kellys'"));
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("2"));
}

TEST_F(ConnectionTest, WillExecuteRunsBeforeEveryCommandAndTheLogKeepsEachText)
{
    QStringList seen;
    // The handler sees each text before it runs, in the same form as the log, so the dataset's
    // query still carries its :BusId name as written.
    connection.setWillExecuteHandler([&seen](const QString& text) { seen << text; });
    connection.clearStatementLog();
    Dataset* ds = farms();
    ds->open();
    // A Command named Submit is built line by line; clear() empties any earlier text before the
    // single DELETE is added.
    Command cmd(&connection, QStringLiteral("Submit"));
    cmd.clear();
    cmd.addLine(QStringLiteral("DELETE FROM agr.Farm WHERE [FarmId] = 3"));
    cmd.execute();
    EXPECT_EQ(seen, connection.loggedTexts());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("select * from agr.Farm where BusId = :BusId"),
                                 QStringLiteral("DELETE FROM agr.Farm WHERE [FarmId] = 3")}));
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("2"));
}

TEST_F(ConnectionTest, ClosingTheConnectionClosesItsDatasetsAndLaterCommandsReportALostConnection)
{
    Dataset* ds = farms();
    ds->open();
    // Closing deactivates the open dataset. Reopening the dataset does not reopen the connection:
    // the attempt fails with an error flagged as a lost connection.
    connection.close();
    EXPECT_FALSE(ds->isActive());
    try {
        ds->open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.connectionLost());
    }
}

TEST_F(ConnectionTest, TransactionGuardRollsBackAHalfDoneChange)
{
    // failAtCommand arranges for a command to fail with the message Injected failure; the test
    // expects this on the second statement, after the Paddock delete has already run.
    fb::test::failAtCommand(connection, 2);
    try {
        // Leaving this scope by the exception without commit() rolls back, so the first delete is
        // undone and no transaction stays open.
        TransactionGuard guard(connection);
        connection.execute(QStringLiteral("DELETE FROM agr.Paddock WHERE FarmId = 1"));
        connection.execute(QStringLiteral("DELETE FROM agr.Farm WHERE FarmId = 1"));
        guard.commit();
        FAIL() << "the second statement was to fail";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Injected failure"));
    }
    EXPECT_FALSE(connection.inTransaction());
    // Both counts match the data before the test: 3 paddocks and 3 farms.
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Paddock")), QStringLiteral("3"));
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("3"));

    {
        // Once committed, the same delete removes the two paddocks of FarmId 1, leaving 1 of the
        // 3.
        TransactionGuard guard(connection);
        connection.execute(QStringLiteral("DELETE FROM agr.Paddock WHERE FarmId = 1"));
        guard.commit();
    }
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Paddock")), QStringLiteral("1"));
}

TEST_F(ConnectionTest, ACommandPastItsTimeoutIsCancelledWithAClearError)
{
    // Six cross-joined copies of the 3 paddocks add 3^6 = 729 rows, giving 732, so the four-way
    // join below must count 732^4, about 2.9e11 rows.
    scratch.rawExec(QStringLiteral("INSERT INTO Paddock (PaddockName) SELECT 'x' FROM Paddock a, "
                                   "Paddock b, Paddock c, Paddock d, Paddock e, Paddock f"));
    Dataset ds(&connection, QStringLiteral("Slow"));
    ds.setCommandText(QStringLiteral(
        "select count(*) as n from agr.Paddock a, agr.Paddock b, agr.Paddock c, agr.Paddock d"));
    // With a one-second limit, the dataset cancels the query and throws instead of waiting.
    ds.setCommandTimeout(1);
    try {
        ds.open();
        FAIL() << "the query should have run for minutes";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.timedOut());
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("The command timed out after 1 seconds")));
    }
    // The connection stays usable.
    Dataset* quick = farms();
    quick->open();
    EXPECT_EQ(quick->recordCount(), 2);
}

TEST_F(ConnectionTest, ServerErrorsCarryTheServersText)
{
    try {
        // The DatabaseError keeps the driver's own message text, and a failed statement is not
        // flagged as a lost connection.
        connection.execute(QStringLiteral("select * from agr.NoSuchTable"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such table")));
        EXPECT_FALSE(e.connectionLost());
    }
}

TEST(ParameterText, FindsNamesOutsideQuotesBracketsAndComments)
{
    // Single quotes, brackets, double quotes, line comments and block comments all hide colons.
    // Only First and Second become parameters, each replaced by ?, and the ::int cast after Second
    // stays intact.
    const PositionalText p =
        toPositional(QStringLiteral("select ':Not' as [a:b], \"x:y\" from t -- :Comment\nwhere a = "
                                    ":First and b = :Second::int /* :c */"));
    EXPECT_EQ(p.names, (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(p.text, QStringLiteral("select ':Not' as [a:b], \"x:y\" from t -- :Comment\nwhere a "
                                     "= ? and b = ?::int /* :c */"));

    // Block comments nest, as the server and the translator read them: a name inside stays
    // text, and the values after it keep their places.
    const PositionalText nested = toPositional(QStringLiteral(
        "select * from agr.Farm /* was /* :BusId */ and :FarmId */ where FarmId = :Farm"));
    EXPECT_EQ(nested.names, QStringList{QStringLiteral("Farm")});
    EXPECT_EQ(nested.text, QStringLiteral("select * from agr.Farm /* was /* :BusId */ and :FarmId "
                                          "*/ where FarmId = ?"));
    // An unclosed outer comment runs to the end of the text, so :x after the inner comment's end
    // is not a parameter.
    EXPECT_EQ(toPositional(QStringLiteral("select 1 /* /* open */ :x")).names, QStringList());
}

} // namespace

TEST_F(ConnectionTest, AMoneyValueBeyondTheRangeOfMoneyIsADatabaseError)
{
    // 1e300 is far beyond any money value, so reading the MAP row into a money field must fail,
    // and the error names the column.
    scratch.rawExec(QStringLiteral("UPDATE Expenses SET UnitCost = 1e300 WHERE ExpName = 'MAP'"));
    try {
        connection.run(QStringLiteral("select UnitCost from agr.Expenses"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UnitCost")));
    }
    // The failure is per value: the connection stays open, and a query that skips the bad row
    // still reads UnitCost.
    EXPECT_TRUE(connection.isOpen());
    EXPECT_NO_THROW(
        connection.run(QStringLiteral("select UnitCost from agr.Expenses where ExpName = 'Urea'")));
}

TEST_F(ConnectionTest, TheEmbeddedFileHoldsMoneyExactlyWhileItReadsBackAsItself)
{
    // holds parses an amount and asks the connection whether its file can store that amount
    // without loss.
    const auto holds = [this](const char* amount) {
        return connection.holdsMoneyExactly(*Money::parse(QString::fromLatin1(amount)));
    };
    // The accepted amounts have at most 15 significant digits and the refused ones have 19.
    // 922337203685477.5807 is the largest money value, the bound that money edit refusals quote.
    EXPECT_TRUE(holds("12220.0001"));
    EXPECT_TRUE(holds("-99999999999.9999"));
    EXPECT_TRUE(holds("500000000000000"));
    EXPECT_FALSE(holds("900000000000000.1234"));
    EXPECT_FALSE(holds("922337203685477.5807"));
    // With the connection closed the check no longer refuses, so even the largest money value
    // passes.
    connection.close();
    EXPECT_TRUE(holds("922337203685477.5807"));
}

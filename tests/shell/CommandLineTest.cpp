/*
 * Checks the client's command-line handling in two ways: CommandLine::parse on argument lists, and
 * the built client program run as a separate process. The parse test covers a database file, a
 * server with an ODBC driver, the default server used when none is given, and the error text for
 * an unknown option, a missing value, a stray argument and server and database given together. The
 * process test runs the client with no display and checks that help and version print and exit 0
 * while a misspelled option exits 2 with the error and usage on standard error.
 */
#include "shell/CommandLine.h"

#include "support/ProgramRun.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using fb::shell::CommandLine;

TEST(CommandLineTest, ReadsTheDatabaseOrTheServerAndNamesWhatDoesNotParse)
{
    // The second argument is the server address used when none is given; a database file means no
    // server is used.
    const CommandLine file =
        CommandLine::parse({QStringLiteral("--database"), QStringLiteral("/tmp/a b.db")},
                           QStringLiteral("farmserver"));
    EXPECT_TRUE(file.error.isEmpty());
    EXPECT_FALSE(file.usesServer());
    EXPECT_EQ(file.databaseFile, QStringLiteral("/tmp/a b.db"));

    const CommandLine server =
        CommandLine::parse({QStringLiteral("--server=db.example,1500"),
                            QStringLiteral("--odbc-driver"), QStringLiteral("FreeTDS")});
    EXPECT_EQ(server.serverAddress, QStringLiteral("db.example,1500"));
    EXPECT_EQ(server.odbcDriver, QStringLiteral("FreeTDS"));

    // With no arguments the given default becomes the server address.
    EXPECT_EQ(CommandLine::parse({}, QStringLiteral("farmserver")).serverAddress,
              QStringLiteral("farmserver"));
    // Option names are quoted without their leading dashes.
    EXPECT_EQ(CommandLine::parse({QStringLiteral("--frobnicate")}).error,
              QStringLiteral("Unknown option 'frobnicate'."));
    EXPECT_EQ(CommandLine::parse({QStringLiteral("--database")}).error,
              QStringLiteral("Missing value after '--database'."));
    EXPECT_EQ(CommandLine::parse({QStringLiteral("farm.db")}).error,
              QStringLiteral("Unexpected argument 'farm.db'."));
    // A server and a database file together must give an error.
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("--server"), QStringLiteral("a"),
                                     QStringLiteral("--database"), QStringLiteral("b")})
                     .error.isEmpty());
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplayAndMisuseExitsTwo)
{
    // A platform that cannot start shows that no application object is made for these.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    // Forcing xcb with both display variables removed means any attempt to start the graphical
    // platform would fail, so exit code 0 shows these options are answered before that.
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Path to the built client program, supplied when the tests are compiled.
    const QString client = QStringLiteral(FURROWBOOK_CLIENT);

    const fb::test::ProgramRun help =
        fb::test::runProgram(client, {QStringLiteral("--help")}, {}, noDisplay);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: furrowbook [options]")))
        << help.out.toStdString();
    // Each option must appear in the help text with its short form or value name.
    for (const char* option : {"-h, --help", "-v, --version", "--server <ADDRESS[,PORT]>",
                               "--odbc-driver <NAME>", "--database <FILE>"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;

    const fb::test::ProgramRun version =
        fb::test::runProgram(client, {QStringLiteral("--version")}, {}, noDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("furrowbook 2.5.3.0\n"));

    const fb::test::ProgramRun wrong = fb::test::runProgram(
        client, {QStringLiteral("--datbase"), QStringLiteral("x")}, {}, noDisplay);
    // Misuse exits with 2; the first line on standard error names the bad option, and the usage
    // follows.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err.section(u'\n', 0, 0),
              QStringLiteral("furrowbook: Unknown option 'datbase'."));
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Usage: furrowbook [options]")));
}

} // namespace

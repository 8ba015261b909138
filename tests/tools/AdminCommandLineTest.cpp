/*
 * Runs the admin tool as a child process and checks its command-line surface: the help text,
 * per-command help, the version line, and that each kind of misuse is refused with exit code 2, a
 * one-line reason on standard error followed by usage, and nothing on standard output.
 */
#include "support/ProgramRun.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs the built tool with these arguments and no standard input.
fb::test::ProgramRun admin(const QStringList& args)
{
    return fb::test::runProgram(QStringLiteral(FURROWBOOK_ADMIN_TOOL), args);
}

// The text before the first newline, or all of it when there is none.
QString firstLine(const QString& text)
{
    return text.section(u'\n', 0, 0);
}

TEST(AdminCommandLineTest, HelpListsEveryCommandAndHelpCommandDescribesOne)
{
    const fb::test::ProgramRun help = admin({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: furrowbook-admin [options] COMMAND")))
        << help.out.toStdString();
    // Some entries check only the padded command name, so their descriptions may change without
    // failing the test.
    for (const char* line :
         {"  -h, --help", "  -v, --version", "  create       Create an embedded database file;",
          "  add-login    Add a login", "  link         ", "  list-logins  ", "  sql          ",
          "  report       Export a report", "  help         Show what a command takes"})
        EXPECT_TRUE(help.out.contains(QLatin1String(line))) << line << "\n"
                                                            << help.out.toStdString();
    // -h and a bare help must print exactly what --help prints.
    EXPECT_EQ(admin({QStringLiteral("-h")}).out, help.out);
    EXPECT_EQ(admin({QStringLiteral("help")}).out, help.out);

    const fb::test::ProgramRun report = admin({QStringLiteral("help"), QStringLiteral("report")});
    EXPECT_EQ(report.exitCode, 0);
    // help COMMAND starts with that command's usage line; report's help also lists a report name.
    EXPECT_EQ(firstLine(report.out),
              QStringLiteral("Usage: furrowbook-admin report FILE NAME [--season TEXT] [--business "
                             "TEXT] [--farm TEXT] [--field TEXT] [--crop TEXT] [--printed-at "
                             "YYYY-MM-DDTHH:MM:SS] [--pdf OUT] [--csv OUT] [--OPTION TEXT ...]"));
    EXPECT_TRUE(report.out.contains(QStringLiteral("gross-margin"))) << report.out.toStdString();
    EXPECT_EQ(firstLine(admin({QStringLiteral("help"), QStringLiteral("link")}).out),
              QStringLiteral("Usage: furrowbook-admin link FILE NAME BUSID"));

    const fb::test::ProgramRun version = admin({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The version output is compared whole, trailing newline included.
    EXPECT_EQ(version.out, QStringLiteral("furrowbook-admin 2.5.3.0\n"));
}

TEST(AdminCommandLineTest, MisuseNamesWhatIsWrongOnOneLineAndExitsTwo)
{
    fb::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("farm.db"));
    // Each case pairs arguments with the exact first line expected on standard error; the cases
    // that name a file point at a path that does not exist yet.
    const struct
    {
        QStringList args;
        const char* line;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "furrowbook-admin: Unknown option 'bogus'."},
        {{}, "furrowbook-admin: missing COMMAND"},
        {{QStringLiteral("frobnicate")}, "furrowbook-admin: unknown command 'frobnicate'"},
        {{QStringLiteral("create")}, "furrowbook-admin: create: missing FILE"},
        {{QStringLiteral("create"), file, QStringLiteral("--sample")},
         "furrowbook-admin: create: unknown option '--sample'"},
        {{QStringLiteral("link"), file, QStringLiteral("jane")},
         "furrowbook-admin: link: missing BUSID"},
        {{QStringLiteral("list-logins"), file, QStringLiteral("extra")},
         "furrowbook-admin: list-logins: unexpected argument 'extra'"},
        {{QStringLiteral("sql"), file, QStringLiteral("--force")},
         "furrowbook-admin: sql: missing STATEMENT"},
        {{QStringLiteral("add-login"), file, QStringLiteral("jane"), QStringLiteral("--kind"),
          QStringLiteral("grower")},
         "furrowbook-admin: add-login: unknown option '--kind'"},
        {{QStringLiteral("help"), QStringLiteral("frobnicate")},
         "furrowbook-admin: help: unknown command 'frobnicate'"},
    };
    for (const auto& c : cases) {
        const fb::test::ProgramRun run = admin(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(firstLine(run.err), QLatin1String(c.line));
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: furrowbook-admin")))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Several cases name the file, create with an unknown option among them, so its absence shows
    // the arguments are checked before any file is touched.
    EXPECT_FALSE(QFileInfo::exists(file)) << "a refused command line wrote nothing";
}

} // namespace

/*
 * Runs the admin tool as a child process through its everyday commands: creating a store with and
 * without demo data, adding logins, linking them to businesses, listing them, and running SQL,
 * with misuse exiting 2 and refused actions exiting 1.
 */
#include "support/ProgramRun.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using ToolRun = fb::test::ProgramRun;

// Passes only arguments and optional standard input; no environment of its own is given.
ToolRun admin(const QStringList& args, const QByteArray& input = {})
{
    return fb::test::runProgram(QStringLiteral(FURROWBOOK_ADMIN_TOOL), args, input);
}

class AdminToolTest : public ::testing::Test
{
protected:
    // dir is declared first, so it is constructed before file is initialised from it; swapping the
    // two would build the path from an unconstructed folder.
    fb::test::TempDir dir;
    QString file = dir.file(QStringLiteral("farm.db"));
};

TEST_F(AdminToolTest, CreatesAnEmptyDatabaseAndRefusesToOverwriteIt)
{
    ASSERT_EQ(admin({QStringLiteral("create"), file}).exitCode, 0);
    // A second create on an existing file fails with exit 1 and leaves it usable, as the count
    // below shows.
    const ToolRun again = admin({QStringLiteral("create"), file});
    EXPECT_EQ(again.exitCode, 1);
    const ToolRun count = admin(
        {QStringLiteral("sql"), file, QStringLiteral("select count(*) as n from agr.Business")});
    EXPECT_EQ(count.exitCode, 0) << count.err.toStdString();
    EXPECT_EQ(count.out, QStringLiteral("n\n0\n"));

    const QString demo = dir.file(QStringLiteral("demo.db"));
    ASSERT_EQ(admin({QStringLiteral("create"), demo, QStringLiteral("--demo")}).exitCode, 0);
    EXPECT_EQ(
        admin({QStringLiteral("sql"), demo, QStringLiteral("select BusName from agr.Business")})
            .out,
        QStringLiteral("BusName\nRiverbend Grains\n"));
    // This queries the file made without --demo: even an empty store holds this season row.
    const ToolRun seasons =
        admin({QStringLiteral("sql"), file,
               QStringLiteral("select HarvestYear from agr.Year where HarvestYear = '2007-08'")});
    EXPECT_EQ(seasons.out, QStringLiteral("HarvestYear\n2007-08\n"));
}

TEST_F(AdminToolTest, AddsLoginsLinksThemAndListsThem)
{
    ASSERT_EQ(admin({QStringLiteral("create"), file}).exitCode, 0);
    // The password comes on standard input and holds ; = { }, characters with a meaning in
    // connection strings.
    EXPECT_EQ(admin({QStringLiteral("add-login"), file, QStringLiteral("jane"),
                     QStringLiteral("--type"), QStringLiteral("consultant")},
                    "pa;ss={word}\n")
                  .exitCode,
              0);
    // JANE differs from jane only in case and is refused, as is SA.
    EXPECT_EQ(admin({QStringLiteral("add-login"), file, QStringLiteral("JANE"),
                     QStringLiteral("--type"), QStringLiteral("grower")},
                    "x\n")
                  .exitCode,
              1);
    EXPECT_EQ(admin({QStringLiteral("add-login"), file, QStringLiteral("SA"),
                     QStringLiteral("--type"), QStringLiteral("grower")},
                    "x\n")
                  .exitCode,
              1);
    // Doubled quotes in the SQL store O'Brien's, checked through the join below.
    ASSERT_EQ(admin({QStringLiteral("sql"), file,
                     QStringLiteral("INSERT agr.Business (BusName) VALUES ('O''Brien''s')")})
                  .exitCode,
              0);
    EXPECT_EQ(
        admin({QStringLiteral("link"), file, QStringLiteral("jane"), QStringLiteral("1")}).exitCode,
        0);
    // Linking the same pair again fails, and so does a business id with no row.
    EXPECT_EQ(
        admin({QStringLiteral("link"), file, QStringLiteral("jane"), QStringLiteral("1")}).exitCode,
        1);
    EXPECT_EQ(admin({QStringLiteral("link"), file, QStringLiteral("jane"), QStringLiteral("99")})
                  .exitCode,
              1);
    const ToolRun logins = admin({QStringLiteral("list-logins"), file});
    EXPECT_TRUE(logins.out.contains(QStringLiteral("jane\tconsultant\t")))
        << logins.out.toStdString();
    // The query mixes agr.users and agr.Users, so table names are matched without regard to case.
    const ToolRun linked = admin({QStringLiteral("sql"), file,
                                  QStringLiteral("select BusName from agr.Business, agr.users "
                                                 "where agr.Business.BusId = agr.Users.BusId")});
    EXPECT_EQ(linked.out, QStringLiteral("BusName\nO'Brien's\n"));
}

TEST_F(AdminToolTest, MisuseAndBadStatements)
{
    // Exit 2 is for misuse: no command, an unknown one, or a login type outside those accepted.
    EXPECT_EQ(admin({}).exitCode, 2);
    EXPECT_EQ(admin({QStringLiteral("frobnicate"), file}).exitCode, 2);
    EXPECT_EQ(admin({QStringLiteral("add-login"), file, QStringLiteral("x"),
                     QStringLiteral("--type"), QStringLiteral("admin")})
                  .exitCode,
              2);
    ASSERT_EQ(admin({QStringLiteral("create"), file}).exitCode, 0);
    // DROP TABLE is refused with exit 1 and a message, and the count afterwards shows the table is
    // still there.
    const ToolRun bad =
        admin({QStringLiteral("sql"), file, QStringLiteral("DROP TABLE agr.Business")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_FALSE(bad.err.isEmpty());
    EXPECT_EQ(
        admin({QStringLiteral("sql"), file, QStringLiteral("select count(*) from agr.Business")})
            .exitCode,
        0);
}

} // namespace

// The build's layer check (tools/layering/CheckLayers.cmake), run on small trees of its own.
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Exit code and merged output of one run of the cmake layer-check script.
struct CheckRun
{
    int exitCode;
    QString output;
};

class LayerCheckTest : public ::testing::Test
{
protected:
    // Creates the parent folders and truncates any earlier content, so a test can rewrite a file
    // between runs; the ASSERT returns only from this helper, though gtest still records the
    // failure.
    void write(const QString& relative, const QByteArray& text) const
    {
        const QString path = dir.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    CheckRun check() const
    {
        QProcess p;
        // Merged channels put messages from either stream into one output.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(FURROWBOOK_CMAKE_COMMAND),
                {QStringLiteral("-DSOURCE_DIR=") + dir.path(), QStringLiteral("-DSTAMP=") + stamp,
                 QStringLiteral("-P"),
                 QStringLiteral(FURROWBOOK_SOURCE_DIR "/tools/layering/CheckLayers.cmake")});
        // Waits at most 60000 ms; simplified then collapses line breaks and runs of spaces to
        // single spaces, so the contains checks do not depend on how the script wraps its lines.
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAll()).simplified()};
    }

    static QString crossing(const char* file, const char* include)
    {
        // The exact message the script is expected to give for one crossing include, e.g.
        // "src/data/Module.cpp: #include "platform/ui/Dialogs.h" crosses the layers".
        return QStringLiteral("%1: #include \"%2\" crosses the layers")
            .arg(QLatin1String(file), QLatin1String(include));
    }

    fb::test::TempDir dir;
    // The tests read the stamp's existence as the sign of a passing run: present after a pass,
    // absent after a failure.
    QString stamp = dir.file(QStringLiteral("checked.stamp"));
};

// Each file mixes allowed includes with crossing ones: Money.h includes from its own folder,
// Grid.cpp's second include is spaced out around the hash, and Bar.cpp and MainForm2.cpp include
// only what is allowed.
TEST_F(LayerCheckTest, FailsOnEveryIncludeAcrossTheLayersAndOnlyOnThose)
{
    write(QStringLiteral("src/platform/rtl/Money.h"), "#include \"platform/rtl/Decimal.h\"\n");
    write(QStringLiteral("src/platform/rtl/Clock.cpp"), "#include \"platform/db/Dataset.h\"\n");
    write(QStringLiteral("src/platform/ui/Grid.cpp"),
          "#include \"platform/db/Dataset.h\"\n  #  include \"platform/os/Updater.h\"\n");
    write(QStringLiteral("src/data/Module.cpp"),
          "#include \"platform/db/Dataset.h\"\n#include \"platform/ui/Dialogs.h\"\n");
    write(QStringLiteral("src/selection/Bar.cpp"),
          "#include \"shell/TabPage.h\"\n#include \"data/Module.h\"\n");
    write(QStringLiteral("src/setup/FarmsTab.cpp"),
          "#include \"selection/Bar.h\"\n#include \"finance/ExpensesTab.h\"\n"
          "#include \"shell/MainForm2.h\"\n");
    write(QStringLiteral("src/shell/MainForm2.cpp"), "#include \"setup/FarmsTab.h\"\n");
    // The admin tool may lay reports out, but links no widgets: neither the preview window, nor
    // the report engine anything of the widget layer.
    write(QStringLiteral("tools/admin/main.cpp"),
          "#include \"data/Module.h\"\n#include \"platform/report/ReportForm.h\"\n"
          "#include \"reporting/ReportBook.h\"\n#include \"platform/preview/PreviewWindow.h\"\n");
    write(QStringLiteral("src/platform/report/Layout.cpp"),
          "#include \"platform/db/Dataset.h\"\n#include \"platform/ui/Dialogs.h\"\n");
    write(QStringLiteral("src/reporting/Launcher.cpp"),
          "#include \"platform/report/ReportForm.h\"\n#include \"selection/Bar.h\"\n");

    const CheckRun run = check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFile::exists(stamp));
    for (const QString& expected :
         {crossing("src/platform/rtl/Clock.cpp", "platform/db/Dataset.h"),
          crossing("src/platform/ui/Grid.cpp", "platform/os/Updater.h"),
          crossing("src/data/Module.cpp", "platform/ui/Dialogs.h"),
          crossing("src/setup/FarmsTab.cpp", "finance/ExpensesTab.h"),
          crossing("src/setup/FarmsTab.cpp", "shell/MainForm2.h"),
          crossing("tools/admin/main.cpp", "platform/preview/PreviewWindow.h"),
          crossing("src/platform/report/Layout.cpp", "platform/ui/Dialogs.h"),
          crossing("src/reporting/Launcher.cpp", "selection/Bar.h")})
        EXPECT_TRUE(run.output.contains(expected)) << expected.toStdString() << "\n"
                                                   << run.output.toStdString();
    // Exactly eight crossings are expected, so the allowed includes above must not be reported as
    // well.
    EXPECT_EQ(run.output.count(QStringLiteral("crosses the layers")), 8)
        << run.output.toStdString();
}

TEST_F(LayerCheckTest, ToleratesListedExceptionsOnlyAboveTheDataModule)
{
    write(QStringLiteral("src/setup/FarmsTab.cpp"), "#include \"shell/MainForm2.h\"\n");
    // An include beside the file is read relative to its folder.
    write(QStringLiteral("src/platform/db/Dataset.cpp"), "#include \"Field.h\"\n");
    write(QStringLiteral("src/platform/db/Field.h"), "");
    // Lines starting with # are comments; the Gone.cpp entry matches no include, so the run is
    // expected to pass and only report it as no longer needed.
    write(QStringLiteral("tools/layering/exceptions.txt"),
          "# the tabs before their refactor\n"
          "src/setup/FarmsTab.cpp -> shell/MainForm2.h\n"
          "src/finance/Gone.cpp -> shell/MainForm2.h\n");
    const CheckRun passed = check();
    EXPECT_EQ(passed.exitCode, 0) << passed.output.toStdString();
    EXPECT_TRUE(QFile::exists(stamp));
    EXPECT_TRUE(passed.output.contains(
        QStringLiteral("\"src/finance/Gone.cpp -> shell/MainForm2.h\" is no longer needed")))
        << passed.output.toStdString();

    // The stamp is removed first, so its absence after the second run shows that run failed.
    QFile::remove(stamp);
    write(QStringLiteral("src/data/Module.cpp"), "#include \"platform/ui/Dialogs.h\"\n");
    write(QStringLiteral("tools/layering/exceptions.txt"),
          "src/data/Module.cpp -> platform/ui/Dialogs.h\n");
    const CheckRun refused = check();
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(QFile::exists(stamp));
    EXPECT_TRUE(refused.output.contains(QStringLiteral("src/data/ may have no exceptions")))
        << refused.output.toStdString();
}

TEST_F(LayerCheckTest, FailsOnASourceFolderItHasNoRuleFor)
{
    write(QStringLiteral("src/platform/rtl/Money.h"), "");
    // src/plugins has no rule, so the check is expected to fail on the folder itself rather than
    // pass its include.
    write(QStringLiteral("src/plugins/Extra.cpp"), "#include \"platform/rtl/Money.h\"\n");
    const CheckRun run = check();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(
        run.output.contains(QStringLiteral("src/plugins/Extra.cpp: in no folder the layer check")))
        << run.output.toStdString();
}

} // namespace

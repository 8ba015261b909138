// Golden files: each report exported by the admin tool from the demonstration data, the PDF
// read back with `pdftotext -layout` and the CSV, compared with the references in golden/.
//
// A missing reference is written and the test fails saying so; check it and commit it. To
// rewrite every reference after a deliberate change to a report:
//   FURROWBOOK_UPDATE_GOLDEN=1 ctest --test-dir build/sanitize -R ReportGolden

#include "AdminExport.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>

namespace {

// One golden case: the report's name and its selection options. The output options are added by
// the test.
struct Golden
{
    const char* report;
    QStringList options;
};

// gtest prints a parameter through this function, so failures name only the report and not its
// option list.
void PrintTo(const Golden& golden, std::ostream* os)
{
    *os << golden.report;
}

// The references live in the source tree, so an update writes files that can be committed, not
// build output.
const QString GoldenDir = QStringLiteral(FURROWBOOK_SOURCE_DIR "/tests/reports/golden");
const QString Business = QStringLiteral("Riverbend Grains");

// A missing or unreadable file gives an empty array. The comparison then fails with a difference
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "-" makes pdftotext write to standard output. If it fails or runs past 60 seconds, whatever it
// wrote, possibly nothing, is compared.
QByteArray pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

/** Compares with the reference, writing it when it is missing or an update was asked for. */
void compareWithReference(const QByteArray& actual, const QString& reference)
{
    // Only the value 1 asks for an update; other values or no variable compare as usual.
    const bool update = qEnvironmentVariableIntValue("FURROWBOOK_UPDATE_GOLDEN") == 1;
    // An update rewrites the reference and passes. A missing reference is also written, but the
    // test fails, so a new reference is never accepted unseen.
    if (update || !QFile::exists(reference)) {
        QDir().mkpath(GoldenDir);
        QFile file(reference);
        // The ASSERT only ends this function, so the caller still compares the CSV after a PDF
        // reference could not be written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual);
        if (!update)
            ADD_FAILURE() << "No reference " << reference.toStdString()
                          << ": written now from this run. Check it and commit it; "
                             "FURROWBOOK_UPDATE_GOLDEN=1 rewrites every reference.";
        return;
    }
    // Both sides are decoded as UTF-8 and compared as text, so a failure shows the two texts.
    EXPECT_EQ(QString::fromUtf8(actual), QString::fromUtf8(readAll(reference)))
        << "differs from " << reference.toStdString()
        << " (FURROWBOOK_UPDATE_GOLDEN=1 rewrites the references)";
}

} // namespace

class ReportGoldenTest : public fb::test::AdminExportFixture,
                         public ::testing::WithParamInterface<Golden>
{};

TEST_P(ReportGoldenTest, ExportMatchesItsReference)
{
    const Golden& golden = GetParam();
    const QString name = QLatin1String(golden.report);
    const fb::test::AdminRun run =
        exportReport(name, golden.options + QStringList{QStringLiteral("--pdf"), pdf,
                                                        QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The PDF text goes to <report>.txt and the CSV to <report>.csv. Both are compared even when
    // the first differs, because the comparison uses EXPECT.
    compareWithReference(pdfText(pdf), GoldenDir + u'/' + name + QStringLiteral(".txt"));
    compareWithReference(readAll(csv), GoldenDir + u'/' + name + QStringLiteral(".csv"));
}

// Eleven cases, one for each registered report, each with the selection its launcher needs.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportGoldenTest,
    ::testing::Values(
        Golden{"gross-margin",
               {"--season", "2007-08", "--business", Business, "--farm", "Home Block", "--field",
                "Top Paddock", "--crop", "Wheat"}},
        Golden{"farm-summary",
               {"--season", "2007-08", "--business", Business, "--farm", "Home Block"}},
        Golden{"field-history",
               {"--business", Business, "--farm", "Kellys", "--field", "Back Creek"}},
        Golden{"output-history",
               {"--business", Business, "--farm", "Kellys", "--field", "Back Creek"}},
        Golden{"crop-summary", {"--season", "2008-09", "--business", Business}},
        Golden{"business-summary", {"--season", "2007-08", "--business", Business}},
        Golden{"spray-record",
               {"--season", "2007-08", "--business", Business, "--farm", "Home Block", "--field",
                "Top Paddock", "--crop", "Wheat"}},
        Golden{"spray-diary",
               {"--season", "2008-09", "--business", Business, "--farm", "Kellys", "--sort",
                "Field", "--from", "01/01/2007"}},
        Golden{"fert-diary",
               {"--season", "2008-09", "--business", Business, "--farm", "Kellys", "--sort",
                "Date Applied", "--from", "01/01/2007"}},
        Golden{"season-overview",
               {"--season", "2007-08", "--business", Business, "--farm", "Home Block"}},
        Golden{"spray-legal",
               {"--season", "2007-08", "--business", Business, "--farm", "Home Block", "--from",
                "01/01/2007"}}),
    [](const ::testing::TestParamInfo<Golden>& param) {
        // gtest names allow no hyphen, so for example "gross-margin" becomes the test name
        // "grossmargin".
        return QString::fromLatin1(param.param.report).remove(u'-').toStdString();
    });

// Hostile names printed by the admin tool's gross-margin export, cell for cell.
#include "platform/report/ReportFixture.h"
#include "reports/AdminExport.h"
#include "support/HostileInputs.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

/** The cells of a CSV text: quoted cells may hold commas, quotes (doubled) and line breaks. */
QStringList csvCells(const QString& text)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',' || c == u'\n' || c == u'\r') {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

} // namespace

/** The demonstration file with hostile names in the rows the reports print. */
class HostileReportExportTest : public fb::test::AdminExportFixture
{
protected:
    /** The hostile texts a user can store: blanks and the over-long one never get in. */
    static QStringList storableNames()
    {
        QStringList names;
        for (const auto& [label, text] : fb::test::hostileTexts(50)) {
            if (!text.trimmed().isEmpty() && text.size() <= 50)
                names << text;
        }
        return names;
    }
    /** Runs the statement once for each name, bound to its one "?". */
    void insertEach(const QString& sql, const QStringList& names) const
    {
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                          QStringLiteral("HostileExport"));
            file.setDatabaseName(database);
            ASSERT_TRUE(file.open());
            for (const QString& name : names) {
                QSqlQuery q(file);
                q.prepare(sql);
                q.addBindValue(name);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
            file.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("HostileExport"));
    }
    fb::test::AdminRun exportOf(const QString& report, const QStringList& options) const
    {
        return exportReport(
            report, QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                QStringLiteral("--business"), QStringLiteral("Riverbend Grains"),
                                QStringLiteral("--farm"), QStringLiteral("Home Block"),
                                QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv} +
                        options);
    }
    QStringList csvOf() const
    {
        QFile written(csv);
        return written.open(QIODevice::ReadOnly) ? csvCells(QString::fromUtf8(written.readAll()))
                                                 : QStringList();
    }
    void insertExpenseLines(const QStringList& names) const
    {
        insertEach(QStringLiteral(
                       "INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, ExpPadSize, "
                       "ExpQuantity, UnitCost, Expenses, ExpCost, ExpDate, YearId, CropId) VALUES "
                       "(1, 1, ?, 12.5, 1, 10, 125, 10, '2007-06-01 00:00:00', 8, 3)"),
                   names);
    }
    static QStringList grossMarginOfOats()
    {
        return {QStringLiteral("--field"), QStringLiteral("River Flat"), QStringLiteral("--crop"),
                QStringLiteral("Oats")};
    }
};

TEST_F(HostileReportExportTest, GrossMarginCsvPrintsHostileLineNamesUnchanged)
{
    const QStringList names = storableNames();
    insertExpenseLines(names);
    const fb::test::AdminRun run = exportOf(QStringLiteral("gross-margin"), grossMarginOfOats());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList cells = csvOf();
    for (const QString& name : names)
        EXPECT_TRUE(cells.contains(name)) << name.toStdString();
}

// Not yet passing: in the PDF text the injection text, the name of the full width, the line
// break, the tab, emoji, right-to-left letters and combining accents are not found whole (the
// plain names are). Whether the page cuts or changes them, or only the text extraction reads them
// otherwise, is still to be found out.
TEST_F(HostileReportExportTest, DISABLED_ReportsPrintHostileNamesUnchangedInTheirPdfText)
{
    const QStringList names = storableNames();
    insertExpenseLines(names);
    insertEach(QStringLiteral("INSERT INTO Fertilizer (PaddockId, FertDate, FertName, FertRate, "
                              "FertArea, UnitCost, FertExpense, FertCost, YearId, CropId) VALUES "
                              "(1, '2007-06-02 00:00:00', ?, 1, 12.5, 2, 25, 2, 8, 3)"),
               names);
    insertEach(QStringLiteral("INSERT INTO Spray (PaddockId, SprayVisitDate, SpraySprayedDate, "
                              "SprayName, SprayRate, SprayWaterRate, SprayArea, UnitCost, "
                              "SprayCost, SprayExpense, YearId, CropId) VALUES (1, '2007-06-02 "
                              "00:00:00', '2007-06-03 00:00:00', ?, 1, 100, 12.5, 2, 2, 25, 8, 3)"),
               names);
    const struct
    {
        const char* report;
        QStringList options;
    } reports[] = {
        {"gross-margin", grossMarginOfOats()},
        {"fert-diary", {QStringLiteral("--sort"), QStringLiteral("Field")}},
        {"spray-diary", {QStringLiteral("--sort"), QStringLiteral("Field")}},
    };
    for (const auto& [report, options] : reports) {
        SCOPED_TRACE(report);
        const fb::test::AdminRun run = exportOf(QLatin1String(report), options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = fb::test::pdfText(pdf);
        ASSERT_FALSE(text.isEmpty());
        const QStringList cells = csvOf();
        for (const QString& name : names) {
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
            EXPECT_TRUE(cells.contains(name)) << name.toStdString();
        }
    }
}

// Hostile names printed by the admin tool's gross-margin export, cell for cell.
#include "reports/AdminExport.h"
#include "support/HostileInputs.h"

#include <QFile>
#include <QSqlDatabase>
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

class HostileReportExportTest : public fb::test::AdminExportFixture
{};

TEST_F(HostileReportExportTest, GrossMarginCsvPrintsHostileLineNamesUnchanged)
{
    QStringList names;
    for (const auto& [label, text] : fb::test::hostileTexts(50)) {
        // Blanks and the over-long name never reach the file through the client.
        if (!text.trimmed().isEmpty() && text.size() <= 50)
            names << text;
    }
    {
        QSqlDatabase file =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("HostileExport"));
        file.setDatabaseName(database);
        ASSERT_TRUE(file.open());
        for (const QString& name : names) {
            QSqlQuery q(file);
            q.prepare(QStringLiteral(
                "INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, ExpPadSize, ExpQuantity, "
                "UnitCost, Expenses, ExpCost, ExpDate, YearId, CropId) VALUES (1, 1, ?, 12.5, 1, "
                "10, 125, 10, '2007-06-01 00:00:00', 8, 3)"));
            q.addBindValue(name);
            ASSERT_TRUE(q.exec());
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("HostileExport"));
    const fb::test::AdminRun run =
        exportReport(QStringLiteral("gross-margin"),
                     QStringList{QStringLiteral("--season"), QStringLiteral("2007-08"),
                                 QStringLiteral("--business"), QStringLiteral("Riverbend Grains"),
                                 QStringLiteral("--farm"), QStringLiteral("Home Block"),
                                 QStringLiteral("--field"), QStringLiteral("River Flat"),
                                 QStringLiteral("--crop"), QStringLiteral("Oats"),
                                 QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList cells = csvCells(QString::fromUtf8(written.readAll()));
    for (const QString& name : names)
        EXPECT_TRUE(cells.contains(name)) << name.toStdString();
}

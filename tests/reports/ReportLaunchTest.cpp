// The five summary and history launchers of the Reports tab: their checks, queries, context
// labels and what they print for the demonstration business.

#include "ReportsFixture.h"
#include "data/EmbeddedStore.h"
#include "platform/db/Dataset.h"
#include "platform/preview/PreviewWindow.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/report/PreviewSession.h"
#include "platform/report/TextMeasure.h"
#include "reporting/ReportBook.h"
#include "reporting/ReportLauncher.h"
#include "selection/ReportLaunchContext.h"
#include "support/PrintedRows.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>

#include <functional>

using fb::test::ReportsFixture;

namespace {

// One row of the launcher table. It holds how to reach the button and make the selection, and what
// the report must send and print: statement, title texts, column captions, first detail row and
// row count.
struct Launcher
{
    const char* report;
    std::function<QPushButton*(fb::shell::TMainForm2&)> button;
    /** Chooses what the report needs. */
    std::function<void(ReportsFixture&)> choose;
    // Compared with sentWithParameters(). The SQL is kept as the launcher sends it, with \r\n
    // breaks, and the values bound to its parameters follow after " | ".
    QString statement;
    QStringList title;
    QStringList captions;
    QStringList firstRow;
    int rows;
};

} // namespace

class ReportLaunchTest : public ReportsFixture
{
protected:
    // Every list is first set back to its placeholder without signals, so an earlier choice cannot
    // carry over. An empty season, farm or field then stays unchosen, as the Missing cases below
    // rely on.
    void chooseFor(const char* season, const char* farm, const char* field = "")
    {
        // From nothing chosen, as after start-up.
        f().CBSelectSeason->setTextSilently(QStringLiteral("YEAR"));
        f().CBSelectBus->setTextSilently(QStringLiteral("BUSINESS"));
        f().CBSelectFarm->setTextSilently(QStringLiteral("FARM"));
        f().CBSelectPaddock->setTextSilently(QStringLiteral("FIELD"));
        f().CBSelectCrop->setTextSilently(QStringLiteral("CROP"));
        choose(QLatin1String(season), QLatin1String(farm), QLatin1String(field));
    }

    QList<Launcher> launchers()
    {
        // The four per-hectare captions shared by the farm summary and the field history.
        const QStringList perHectare{"Crop Area", "Revenue/Ha", "Expense/Ha", "Profit/Ha"};
        // The business summary and crop summary choose a season but no farm. Their title line
        // names the business, which the fixture's choose provides.
        return {
            {"farm-summary",
             [](auto& f) { return f.BtnFarmReport; },
             [this](auto&) { chooseFor("2007-08", "Home Block"); },
             "select * from agr.[Farm Summary]\r\nwhere YearId = :YearId\r\nand FarmId = "
             ":FarmId order by PaddockName | 8, 1",
             {"Farm Summary Report", "Home Block 2007-08"},
             QStringList{"Field Name", "Crop"} + perHectare,
             {"River Flat", "Oats", "12.5", "$613.80", "$202.79", "$411.01"},
             3},
            {"field-history",
             [](auto& f) { return f.BtnFieldReport; },
             [this](auto&) { chooseFor("2008-09", "Home Block", "Top Paddock"); },
             "select * from agr.[Field History]\r\nwhere FarmId = :FarmId\r\nand PaddockId = "
             ":PadId\r\norder by YearId | 1, 2",
             {"Field History Report", "Home Block Top Paddock"},
             QStringList{"Season", "Crop"} + perHectare,
             {"2007-08", "Wheat", "40.0", "$756.75", "$287.64", "$469.11"},
             2},
            {"output-history",
             [](auto& f) { return f.BtnOutputReport; },
             [this](auto&) { chooseFor("2008-09", "Home Block", "Top Paddock"); },
             "select * from agr.[Output Field History]\r\nwhere FarmId = :FarmId\r\nand "
             "PaddockId = :PadId\r\norder by YearId | 1, 2",
             {"Output Field History Report", "Home Block Top Paddock"},
             {"Season", "Crop", "Crop Area", "Yield", "Quantity"},
             {"2007-08", "Wheat APW", "30.0", "2.8", "84.0"},
             3},
            {"crop-summary",
             [](auto& f) { return f.BtnCropSummary; },
             [this](auto&) { chooseFor("2007-08", ""); },
             "Select * from agr.[Crop Summary] \r\nwhere YearId = :YearId\r\nand BusId = :BusId "
             "| 8, 1",
             {"Crop Summary Report", "Riverbend Grains 2007-08"},
             {"Crop", "Total Area", "Yield", "Quantity", "$/Quantity", "Revenue"},
             {"Barley Malt", "30.0", "3.2", "96.0", "$305.50", "$29,328.00"},
             6},
            {"business-summary",
             [](auto& f) { return f.BtnBusinessSummary; },
             [this](auto&) { chooseFor("2007-08", ""); },
             "select * from agr.[Business Summary]\r\nwhere agr.[Business "
             "Summary].ExpbusID = :ExpBusID\r\nand agr.[Business Summary].RevbusID = "
             ":RevBusId\r\norder by agr.[Business Summary].HarvestYear | 1, 1",
             {"Business Summary Report", "Riverbend Grains"},
             {"Year", "Revenue", "Expenses", "Gross Profit"},
             {"2007-08", "$138,194.59", "$44,875.28", "$93,319.31"},
             2},
        };
    }

    /** The detail texts of the first page, one list per row. */
    QList<QStringList> printedRows() const
    {
        // The last capture's first page, turned into one list of texts per detail row.
        const fb::report::PageModel model = preview.last();
        return fb::test::printedRows(model.pages.front());
    }
};

TEST_F(ReportLaunchTest, EachLauncherOpensItsViewForTheSelectionAndPrintsItsColumns)
{
    // Each launcher runs in turn on the same form. forget() at the end clears the preview and the
    // sent statements, so the next one again expects exactly one of each.
    for (const Launcher& l : launchers()) {
        SCOPED_TRACE(l.report);
        l.choose(*this);
        click(l.button(f()));

        ASSERT_EQ(preview.count(), 1);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        // Exactly one statement is sent per launch: the report's own query with its bound values.
        EXPECT_EQ(sentWithParameters(), QStringList{l.statement});
        // The title first; a chart under it prints its own texts after.
        EXPECT_EQ(firstPage("TitleBand1").mid(0, l.title.size()), l.title);
        EXPECT_EQ(firstPage("ColumnHeaderBand1"), l.captions);
        const QList<QStringList> rows = printedRows();
        ASSERT_EQ(rows.size(), l.rows);
        EXPECT_EQ(rows.first(), l.firstRow);
        EXPECT_EQ(firstPage("PageHeaderBand1"),
                  (QStringList{"Furrowbook", "Private and confidential"}));
        // The footer's date and time are the same for every launcher.
        EXPECT_EQ(firstPage("PageFooterBand1"), (QStringList{"30/06/2009 10:15:00", "Page No. 1"}));
        // The CSV export's rows are the printed rows in plain form.
        EXPECT_EQ(preview.last().rows.captions, l.captions);
        EXPECT_EQ(preview.last().rows.rows.size(), l.rows);
        EXPECT_EQ(preview.last().pageCount(), 1);
        forget();
    }
}

TEST_F(ReportLaunchTest, MissingSelectionsRefuseBeforeTheConnectionAndOpenNothing)
{
    // Each launcher with one needed list at its placeholder, then with the connection closed too:
    // only the selection message, nothing sent, no preview.
    struct Missing
    {
        QPushButton* button;
        std::function<void()> prepare;
        QString message;
    };
    // Each case leaves out one list that its launcher needs. The expected message is the
    // launcher's own, with its own capitals.
    const QList<Missing> cases{
        {f().BtnFarmReport, [&] { chooseFor("2007-08", ""); }, "Please select a year and a farm"},
        {f().BtnFarmReport, [&] { chooseFor("", "Home Block"); },
         "Please select a year and a farm"},
        {f().BtnFieldReport, [&] { chooseFor("2007-08", "Home Block"); },
         "Please select a farm and paddock"},
        {f().BtnOutputReport, [&] { chooseFor("2007-08", "Home Block"); },
         "Please select a farm and paddock"},
        {f().BtnCropSummary, [&] { chooseFor("", ""); }, "Please select a Year and a Business"},
        {f().BtnBusinessSummary, [&] { chooseFor("", "Home Block"); },
         "Please select a Year and a Business"},
    };
    // Every case runs twice, the second time with the connection closed after the selection is
    // made. The same selection message shows that the selection check comes before the connection
    // check.
    for (bool connected : {true, false}) {
        for (const Missing& m : cases) {
            SCOPED_TRACE(m.message.toStdString() + (connected ? " online" : " closed"));
            // A case with a closed connection leaves it closed, so it is reopened with the demo
            // login before the next case prepares its selection.
            if (!dm().FurrowbookConnection->isOpen()) {
                dialogs.answerLogin(QStringLiteral("trial"),
                                    fb::data::EmbeddedStore::demoPassword());
                dm().FurrowbookConnection->open();
            }
            m.prepare();
            if (!connected)
                dm().FurrowbookConnection->close();
            click(m.button);
            EXPECT_EQ(dialogs.texts(), QStringList{m.message});
            EXPECT_EQ(preview.count(), 0);
            EXPECT_TRUE(sent().isEmpty());
        }
    }
}

TEST_F(ReportLaunchTest, AClosedConnectionIsReportedOnceTheSelectionIsComplete)
{
    // This selection satisfies all five launchers, so only the closed connection can refuse them.
    chooseFor("2007-08", "Home Block", "Top Paddock");
    dm().FurrowbookConnection->close();
    for (QPushButton* button : {f().BtnFarmReport, f().BtnFieldReport, f().BtnOutputReport,
                                f().BtnCropSummary, f().BtnBusinessSummary}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Cleared per button, so each click must show exactly the one connection message.
        dialogs.clearShown();
        click(button);
        EXPECT_EQ(dialogs.texts(), QStringList{"You are not connected to the database."});
    }
    EXPECT_EQ(preview.count(), 0);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ReportLaunchTest, ARefusedQueryGoesToTheErrorDisplayAndNoPreviewOpens)
{
    // The farm summary's view is removed, so its query fails in the database after every check has
    // passed.
    rawExec(QStringLiteral("DROP VIEW \"Farm Summary\""));
    chooseFor("2007-08", "Home Block");
    click(f().BtnFarmReport);
    ASSERT_EQ(dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(Kind::Error).first().contains(QLatin1String("Farm Summary")))
        << dialogs.texts(Kind::Error).first().toStdString();
    EXPECT_EQ(preview.count(), 0);
    EXPECT_FALSE(dm().ADOFarmReport->isActive());
}

TEST_F(ReportLaunchTest, EdgeCasesOfTheSummaryAndHistoryReports)
{
    // "North 2007-08"; a field that never carried a crop; 0.5 ha and $0.75 a hectare.
    rawExec(QStringLiteral("UPDATE Farm SET FarmName = 'North' WHERE FarmId = 1"));
    rawExec(QStringLiteral("INSERT INTO Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                           "VALUES (901, 'Dry Corner', 3, 1), (902, 'Garden', 0.5, 1)"));
    rawExec(QStringLiteral("INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                           "VALUES (901, 'Herbs', 8, 902, 0.5)"));
    rawExec(QStringLiteral("INSERT INTO Revenue (RevName, RevQuantity, RevYield, UnitCost, "
                           "Revenue, RevCost, PaddockId, RevDate, RevPadSize, YearId, CropId) "
                           "VALUES ('Basil, sweet', 0.75, 1.5, 0.5, 0.375, 0.75, 902, "
                           "'2008-01-10 00:00:00', 0.5, 8, 901)"));

    chooseFor("2007-08", "North");
    click(f().BtnFarmReport);
    EXPECT_EQ(firstPage("TitleBand1"), (QStringList{"Farm Summary Report", "North 2007-08"}));
    const QList<QStringList> farmRows = printedRows();
    // The farm's three demonstration rows plus Garden make four. Dry Corner carries no crop and is
    // not listed.
    ASSERT_EQ(farmRows.size(), 4);
    // Small values print without a leading zero: 0.5 ha as ".5", and 0.375 / 0.5 = 0.75 as "$.75".
    // With no expense, the profit is also "$.75".
    EXPECT_EQ(farmRows.first(), (QStringList{"Garden", "Herbs", ".5", "$.75", "$.00", "$.75"}));
    // The report's dataset stays open once the preview has closed.
    EXPECT_TRUE(dm().ADOFarmReport->isActive());

    // Dry Corner has no history. The page still comes out, without any detail band: only header,
    // title, column header and footer.
    userPicks(f().CBSelectPaddock, QStringLiteral("Dry Corner"));
    forget();
    click(f().BtnFieldReport);
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.last().pageCount(), 1);
    EXPECT_EQ(
        firstPage("ColumnHeaderBand1"),
        (QStringList{"Season", "Crop", "Crop Area", "Revenue/Ha", "Expense/Ha", "Profit/Ha"}));
    EXPECT_TRUE(firstPage("DetailBand1").isEmpty());
    EXPECT_EQ(
        preview.last().pages.front().bandNames(),
        (QStringList{"PageHeaderBand1", "TitleBand1", "ColumnHeaderBand1", "PageFooterBand1"}));

    userPicks(f().CBSelectPaddock, QStringLiteral("Garden"));
    forget();
    click(f().BtnOutputReport);
    // The printed quantity rounds 0.75 to ".8". The export row below keeps "0.75" and "0.5"
    // unrounded.
    EXPECT_EQ(printedRows(), (QList<QStringList>{{"2007-08", "Basil, sweet", ".5", "1.5", ".8"}}));
    // A name with a comma stays one cell of the export.
    EXPECT_EQ(preview.last().rows.rows,
              (QList<QStringList>{{"2007-08", "Basil, sweet", "0.5", "1.5", "0.75"}}));

    // The business summary lists every season whatever season is chosen.
    forget();
    // 2007-08 is still chosen, yet both seasons are listed.
    click(f().BtnBusinessSummary);
    QStringList years;
    for (const QStringList& row : printedRows())
        years << row.first();
    EXPECT_EQ(years, (QStringList{"2007-08", "2008-09"}));
}

TEST_F(ReportLaunchTest, PrintingGivesThePagesThePreviewShows)
{
    // Enough revenue lines on one field for three pages.
    for (int i = 0; i < 60; ++i)
        rawExec(QStringLiteral("INSERT INTO Revenue (RevName, RevQuantity, RevYield, UnitCost, "
                               "Revenue, RevCost, PaddockId, RevDate, RevPadSize, YearId, CropId) "
                               "VALUES ('Wheat H%1', 10, 1, 100, 1000, 100, 2, "
                               "'2008-01-10 00:00:00', 10, 8, 1)")
                    .arg(i));
    chooseFor("2007-08", "Home Block", "Top Paddock");
    fb::test::TempDir dir;
    const QString pdf = dir.file(QStringLiteral("printed.pdf"));
    fb::report::PageModel printed;
    // whileOpen runs while the preview is open. It prints the session to a PDF so that the printed
    // page model can be compared with the one shown.
    preview.whileOpen = [&](fb::report::PreviewSession& session) {
        QPdfWriter writer(pdf);
        printed = session.print(writer);
    };
    click(f().BtnOutputReport);
    const fb::report::PageModel shown = preview.last();
    ASSERT_EQ(shown.pageCount(), 3);
    EXPECT_TRUE(printed == shown);
    for (const fb::report::Page& page : shown.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_EQ(page.bandNames().first(), QStringLiteral("PageHeaderBand1"));
        // The title band appears only on page 1. Every page starts with the page header and ends
        // its footer with its own page number.
        EXPECT_EQ(page.bandNames().contains(QStringLiteral("TitleBand1")), page.number == 1);
        EXPECT_EQ(page.textsOfBand(QStringLiteral("PageFooterBand1")).last(),
                  QStringLiteral("Page No. %1").arg(page.number));
    }
    // pdfinfo confirms that the written PDF has three pages, not only the page model.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

/**
 * A product's area is the area of the crops that carry it, each counted once: Kellys North's
 * wheat of 2008-09 (48.4 ha) sold twice, the second sale at the default area, yields 4.0 t/ha
 * over 48.4 ha, not 2.0 over 96.8; River Flat's peas in lines of 10 and 2.5 ha are still 12.5 ha.
 * A file made by an earlier Furrowbook gets the view when it is opened, and is not written to
 * again at the next opening.
 */
TEST_F(ReportLaunchTest, TheCropSummaryCountsEachCropsAreaOnceAlsoInAnOlderFile)
{
    // Adds a second Wheat APW sale over the same 48.4 ha of crop 11 and a 2.5 ha peas line. With
    // the update below, the peas' other line becomes 10 ha with 19 units.
    rawExec(QStringLiteral("INSERT INTO Revenue (RevName, RevQuantity, RevYield, UnitCost, "
                           "Revenue, RevCost, PaddockId, RevDate, RevPadSize, YearId, CropId) "
                           "VALUES ('Wheat APW', 46.38, 0.9583, 268.75, 12464.625, 257.54, 5, "
                           "'2008-12-20 00:00:00', 48.4, 9, 11), ('Field Peas', 4.75, 1.9, 335, "
                           "1591.25, 636.5, 1, '2008-12-03 00:00:00', 2.5, 9, 9)"));
    rawExec(QStringLiteral("UPDATE Revenue SET RevPadSize = 10, RevQuantity = 19, Revenue = 6365 "
                           "WHERE RevenueId = 10"));
    // The view as the earlier program made it: it added up the lines' areas.
    closeAndDrop();
    rawExec(QStringLiteral("DROP VIEW \"Crop Summary\""));
    rawExec(QStringLiteral(
        "CREATE VIEW \"Crop Summary\" AS SELECT r.RevName AS RevName, SUM(r.RevPadSize) AS "
        "TotalCropArea, SUM(r.RevQuantity) / NULLIF(SUM(r.RevPadSize), 0) AS CropYield, "
        "SUM(r.RevQuantity) AS TotalQuantity, CAST(SUM(r.Revenue) AS REAL) / "
        "NULLIF(SUM(r.RevQuantity), 0) AS AveRevPerQuantity, ROUND(SUM(r.Revenue), 4) AS "
        "TotalRevenue, f.BusId AS BusId, y.HarvestYear AS HarvestYear, y.YearId AS YearId FROM "
        "Revenue AS r INNER JOIN Crop AS c ON c.CropId = r.CropId AND c.PaddockId = r.PaddockId "
        "AND c.YearId = r.YearId INNER JOIN Paddock AS p ON p.PaddockId = c.PaddockId INNER JOIN "
        "Farm AS f ON f.FarmId = p.FarmId INNER JOIN Year AS y ON y.YearId = c.YearId GROUP BY "
        "r.RevName, f.BusId, y.YearId, y.HarvestYear"));
    startAsTrial();
    form().show();
    form().PageControlMain->setCurrentWidget(form().TabReport);
    chooseFor("2008-09", "");
    click(f().BtnCropSummary);

    ASSERT_EQ(preview.count(), 1);
    QMap<QString, QStringList> byProduct;
    // Rows are keyed by product name, so the test does not depend on the order the view returns
    // them in.
    for (const QStringList& row : printedRows())
        byProduct.insert(row.value(0), row);
    // 194.0 units over 48.4 ha gives 4.008, printed "4.0". $52,137.50 / 194.0 = $268.75 a unit.
    EXPECT_EQ(byProduct.value(QStringLiteral("Wheat APW")),
              (QStringList{"Wheat APW", "48.4", "4.0", "194.0", "$268.75", "$52,137.50"}));
    // The peas: 10 + 2.5 = 12.5 ha, 19 + 4.75 = 23.75 units printed "23.8", and 23.75 / 12.5 = 1.9
    // a hectare.
    EXPECT_EQ(byProduct.value(QStringLiteral("Field Peas")).mid(0, 4),
              (QStringList{"Field Peas", "12.5", "1.9", "23.8"}));
    EXPECT_EQ(byProduct.value(QStringLiteral("Canola")).mid(0, 3),
              (QStringList{"Canola", "55.0", "1.3"}));

    // SQLite raises schema_version on every schema change, so an unchanged value after a second
    // opening shows the view was not written again.
    const QString version = rawQuery(QStringLiteral("PRAGMA schema_version")).value(0);
    closeAndDrop();
    startAsTrial();
    EXPECT_EQ(rawQuery(QStringLiteral("PRAGMA schema_version")).value(0), version);
}

/**
 * Long names stay in their own boxes: a field name is cut with "..." before the crop column,
 * and a long context label gets a smaller font, never wider than the title band.
 */
TEST_F(ReportLaunchTest, LongNamesStayInsideTheirColumnsAndTheTitleBand)
{
    // Both names are placed into SQL with %1 and contain no quote, so plain formatting is enough
    // here.
    const QString farm = QStringLiteral("Riverbend Home Block and the Old Dairy Flats");
    const QString field = QStringLiteral("River Flat by the old pump shed and the willows");
    rawExec(QStringLiteral("UPDATE Farm SET FarmName = '%1' WHERE FarmId = 1").arg(farm));
    rawExec(QStringLiteral("UPDATE Paddock SET PaddockName = '%1' WHERE PaddockId = 1").arg(field));
    chooseFor("2007-08", "Riverbend Home Block and the Old Dairy Flats");
    click(f().BtnFarmReport);
    ASSERT_EQ(preview.count(), 1);

    fb::report::TextMeasure measure;
    // Returns the first text item of the named element on the page, or an empty TextItem when
    // there is none.
    const auto first = [](const fb::report::Page& page, const char* element) {
        for (const fb::report::TextItem& t : page.texts) {
            if (t.element == QLatin1String(element))
                return t;
        }
        return fb::report::TextItem();
    };
    const fb::report::Page summary = preview.last().pages.front();
    const fb::report::TextItem name = first(summary, "PaddockName");
    const fb::report::TextItem crop = first(summary, "CropName");
    EXPECT_TRUE(name.text.startsWith(QStringLiteral("River Flat by the")));
    EXPECT_TRUE(name.text.endsWith(QStringLiteral("..."))) << name.text.toStdString();
    // The cut name's measured right end lies left of where the crop column begins.
    EXPECT_LT(name.rect.left() + measure.widthMm(name.font, name.text), crop.rect.left());
    EXPECT_EQ(crop.text, QStringLiteral("Oats"));
    // The export keeps the whole name.
    EXPECT_EQ(preview.last().rows.rows.first().first(), field);

    // The spray record names farm, field and crop in its context label.
    userPicks(f().CBSelectPaddock, field);
    userPicks(f().CBSelectCrop, QStringLiteral("Oats"));
    forget();
    // The spray record is launched through the current book with a context built from the
    // selection bar, not through a button.
    const fb::reporting::LaunchResult launched = fb::reporting::ReportBook::current()->launch(
        QStringLiteral("spray-record"), dm(), fb::selection::reportLaunchContext(f().selection()));
    ASSERT_TRUE(launched.shown) << launched.message.toStdString();
    const fb::report::TextItem context = first(preview.last().pages.front(), "QRDatabase");
    EXPECT_TRUE(context.text.startsWith(farm + QStringLiteral(", River Flat")))
        << context.text.toStdString();
    // Besides a font below 12 points, the label's measured width, centred on its box, must stay
    // within 12.7 mm of each edge of a page taken as 210 mm wide.
    EXPECT_LT(context.font.pointSize, 12);
    const double middle = context.rect.center().x();
    const double half = measure.widthMm(context.font, context.text) / 2;
    EXPECT_GE(middle - half, 12.7);
    EXPECT_LE(middle + half, 210 - 12.7);
}

/**
 * Save Report offers the report and the selection as the file's name, in the last folder saved
 * to; the status bar says where the file went.
 */
TEST_F(ReportLaunchTest, SaveReportProposesTheReportAndTheSelectionAsTheName)
{
    chooseFor("2007-08", "Kellys");
    fb::test::TempDir dir;
    QString proposed;
    QString again;
    QString status;
    preview.whileOpen = [&](fb::report::PreviewSession& session) {
        // A separate preview window over a new session of the same report, so its Save Report
        // action can be triggered directly.
        fb::report::PreviewWindow window{fb::report::PreviewSession(*session.report())};
        // With no next file name set, the action only offers a name. lastOffered() then holds the
        // name that was proposed.
        fb::report::ReportFileDialog::setNextFileName(QString());
        window.action(QStringLiteral("Save Report"))->trigger();
        proposed = QFileInfo(fb::report::ReportFileDialog::lastOffered()).fileName();
        // This time a path is given, so the report is saved there and the status bar reports it.
        fb::report::ReportFileDialog::setNextFileName(dir.file(QStringLiteral("kellys.pdf")));
        window.action(QStringLiteral("Save Report"))->trigger();
        status = window.statusMessage();
        fb::report::ReportFileDialog::setNextFileName(QString());
        // A third offer after the save proposes the same name inside the folder just saved to.
        window.action(QStringLiteral("Save Report"))->trigger();
        again = fb::report::ReportFileDialog::lastOffered();
    };
    click(f().BtnFarmReport);
    EXPECT_EQ(proposed, QStringLiteral("Farm Summary Report - Kellys 2007-08.pdf"));
    EXPECT_EQ(status, QStringLiteral("Saved to %1")
                          .arg(QDir::toNativeSeparators(dir.file(QStringLiteral("kellys.pdf")))));
    EXPECT_EQ(again, dir.file(QStringLiteral("Farm Summary Report - Kellys 2007-08.pdf")));
    QProcess text;
    // The saved file is a PDF whose text contains the selection's context label.
    text.start(QStringLiteral("pdftotext"), {dir.file(QStringLiteral("kellys.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Kellys 2007-08"));
}

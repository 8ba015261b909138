// The five summary and history launchers of the Reports tab: their checks, queries, context
// labels and what they print for the demonstration business.

#include "ReportsFixture.h"
#include "data/EmbeddedStore.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewSession.h"
#include "support/PrintedRows.h"
#include "support/TempDir.h"

#include <QPdfWriter>
#include <QProcess>

#include <functional>

using fb::test::ReportsFixture;

namespace {

struct Launcher
{
    const char* report;
    std::function<QPushButton*(fb::shell::TMainForm2&)> button;
    /** Chooses what the report needs. */
    std::function<void(ReportsFixture&)> choose;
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
        const QStringList perHectare{"Crop Area", "Revenue/Ha", "Expense/Ha", "Profit/Ha"};
        return {
            {"farm-summary",
             [](auto& f) { return f.BtnFarmReport; },
             [this](auto&) { chooseFor("2007-08", "Home Block"); },
             "select * from agr.[Farm Summary]\r\nwhere YearId = :YearId\r\nand FarmId = "
             ":FarmId order by PaddockName | 8, 1",
             {"Farm Summary Report", "Home Block 2007-08"},
             QStringList{"Field Name", "Crop"} + perHectare,
             {"River Flat", "Oats", "12.5", "$613.80", "$202.79", "$411.02"},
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
        const fb::report::PageModel model = preview.last();
        return fb::test::printedRows(model.pages.front());
    }
};

TEST_F(ReportLaunchTest, EachLauncherOpensItsViewForTheSelectionAndPrintsItsColumns)
{
    for (const Launcher& l : launchers()) {
        SCOPED_TRACE(l.report);
        l.choose(*this);
        click(l.button(f()));

        ASSERT_EQ(preview.count(), 1);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(sentWithParameters(), QStringList{l.statement});
        EXPECT_EQ(firstPage("TitleBand1"), l.title);
        EXPECT_EQ(firstPage("ColumnHeaderBand1"), l.captions);
        const QList<QStringList> rows = printedRows();
        ASSERT_EQ(rows.size(), l.rows);
        EXPECT_EQ(rows.first(), l.firstRow);
        EXPECT_EQ(firstPage("PageHeaderBand1"),
                  (QStringList{"Furrowbook", "Private and confidential"}));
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
    for (bool connected : {true, false}) {
        for (const Missing& m : cases) {
            SCOPED_TRACE(m.message.toStdString() + (connected ? " online" : " closed"));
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
    chooseFor("2007-08", "Home Block", "Top Paddock");
    dm().FurrowbookConnection->close();
    for (QPushButton* button : {f().BtnFarmReport, f().BtnFieldReport, f().BtnOutputReport,
                                f().BtnCropSummary, f().BtnBusinessSummary}) {
        SCOPED_TRACE(button->objectName().toStdString());
        dialogs.clearShown();
        click(button);
        EXPECT_EQ(dialogs.texts(), QStringList{"You are not connected to the database."});
    }
    EXPECT_EQ(preview.count(), 0);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ReportLaunchTest, ARefusedQueryGoesToTheErrorDisplayAndNoPreviewOpens)
{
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
    ASSERT_EQ(farmRows.size(), 4);
    EXPECT_EQ(farmRows.first(), (QStringList{"Garden", "Herbs", ".5", "$.75", "$.00", "$.75"}));
    // The report's dataset stays open once the preview has closed.
    EXPECT_TRUE(dm().ADOFarmReport->isActive());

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
    EXPECT_EQ(printedRows(), (QList<QStringList>{{"2007-08", "Basil, sweet", ".5", "1.5", ".8"}}));
    // A name with a comma stays one cell of the export.
    EXPECT_EQ(preview.last().rows.rows,
              (QList<QStringList>{{"2007-08", "Basil, sweet", "0.5", "1.5", "0.75"}}));

    // The business summary lists every season whatever season is chosen.
    forget();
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
        EXPECT_EQ(page.bandNames().contains(QStringLiteral("TitleBand1")), page.number == 1);
        EXPECT_EQ(page.textsOfBand(QStringLiteral("PageFooterBand1")).last(),
                  QStringLiteral("Page No. %1").arg(page.number));
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

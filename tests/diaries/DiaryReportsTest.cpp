// The reports of the diary footers: the farm spray and fertiliser diaries and the spray record
// of the displayed crop, launched from the two diary tabs.

#include "data/EmbeddedStore.h"
#include "diaries/DiaryFixture.h"
#include "platform/report/CapturingPreview.h"
#include "support/PrintedRows.h"

#include <QDateEdit>
#include <QLineEdit>

using fb::test::DiaryFixture;

namespace {

// Exact texts of the refusal dialogs, compared whole against what the launchers show.
const QString NoFarm = QStringLiteral("Please select a farm");
const QString NoYear = QStringLiteral("Please select a year");
const QString NoSort = QStringLiteral("Please select an item from the drop down box");
const QString NoCrop = QStringLiteral("Please select a field and crop");
const QString Offline = QStringLiteral("You are not connected to the database.");

// Builds the farm spray diary statement the launcher is expected to send. The date goes in quoted
// and day first, and tail holds the sort's not-NULL filter and its ORDER BY. For example, year 8,
// farm 1 and "'01/01/2007'" give "...YearId = 8 AND agr.Paddock.FarmId = 1 AND
// (agr.Spray.SpraySprayedDate > '01/01/2007' OR ... is NULL) AND <tail>".
QString sprayDiaryText(int year, int farm, const QString& from, const QString& tail)
{
    // The statement switches the session to dmy for its dates and back to mdy at its end; both
    // switches are part of the expected text.
    return QStringLiteral(
               "SET DATEFORMAT dmy SELECT PaddockName,CropName,SprayVisitDate,SprayConsultant, "
               "SpraySprayedDate,SprayName,SprayRate,SprayWaterRate,SprayArea FROM agr.Spray, "
               "agr.Paddock, agr.Crop WHERE agr.Spray.PaddockId = agr.Paddock.PaddockId AND "
               "agr.Spray.CropId = agr.Crop.CropId AND agr.Spray.YearId = %1 AND "
               "agr.Paddock.FarmId = %2 AND (agr.Spray.SpraySprayedDate > %3 OR "
               "agr.Spray.SpraySprayedDate is NULL) AND %4 SET DATEFORMAT mdy")
        .arg(year)
        .arg(farm)
        .arg(from, tail);
}

// Fertiliser counterpart of sprayDiaryText. It has no not-NULL filter, so undated rows always pass
// the date test, and order is only the ORDER BY list.
QString fertDiaryText(int year, int farm, const QString& from, const QString& order)
{
    return QStringLiteral(
               "SET DATEFORMAT dmy SELECT PaddockName,CropName, FertDate,FertName,FertRate,"
               "FertArea FROM agr.Fertilizer, agr.Paddock, agr.Crop WHERE "
               "agr.Fertilizer.PaddockId = agr.Paddock.PaddockId AND agr.Fertilizer.CropId = "
               "agr.Crop.CropId AND agr.Fertilizer.YearId = %1 AND agr.Paddock.FarmId = %2 AND "
               "(agr.Fertilizer.FertDate > %3 OR agr.Fertilizer.FertDate is NULL) ORDER BY %4 "
               "SET DATEFORMAT mdy")
        .arg(year)
        .arg(farm)
        .arg(from, order);
}

} // namespace

// Fixture for the diary report launchers. Reports are caught by a capturing preview instead of
// being shown, and the helpers read the last capture.
class DiaryReportsTest : public DiaryFixture
{
protected:
    // Clears both the fixture's record of statements and dialogs and the captured reports, so each
    // launch is checked on its own.
    void forgetAll()
    {
        forget();
        preview.clear();
    }

    /** The farm and season chosen, no field; the diary tab shown with a sort chosen. */
    void onFarm(QWidget* tab, const QString& farm, const QString& season)
    {
        // The season is picked first. A business is picked only when none is selected, and the
        // farm last; the tab is shown after the picks.
        userPicks(f().CBSelectSeason, season);
        if (!f().CBSelectBus->hasSelectedItem())
            userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, farm);
        showTab(tab);
        // Whatever the picks sent or showed is dropped before the test clicks.
        forgetAll();
    }

    // Sets the edit text without picking from the list, so a text that is no item can be tried, as
    // the lowercase case below does.
    static void sortBy(QComboBox* box, const QString& text) { box->setEditText(text); }

    /** The exported cells of the last report's rows. */
    QList<QStringList> rows() const { return preview.last().rows.rows; }
    /** The cells of the last report's rows, as printed on its first page. */
    QList<QStringList> printed() const
    {
        // A copy of the last capture, so the first page stays valid while printedRows reads it.
        const fb::report::PageModel model = preview.last();
        return fb::test::printedRows(model.pages.front());
    }
    QStringList firstPage(const char* band) const
    {
        // Texts of one named band on the first page of the last report.
        return preview.last().pages.front().textsOfBand(QLatin1String(band));
    }
    /** The column of a report's exported rows. */
    QStringList column(int index) const
    {
        QStringList out;
        for (const QStringList& row : rows())
            out << row.value(index);
        return out;
    }

    // Shared by all helpers; forgetAll empties it.
    fb::report::CapturingPreview preview;
};

TEST_F(DiaryReportsTest, TheButtonsCheckFarmSeasonConnectionAndSortInTheirOrder)
{
    struct Refusal
    {
        // Refusal is one case: button and sort box, the sort text typed, the one expected message,
        // and the text the box must show afterwards.
        QPushButton* button;
        QComboBox* sort;
        QString sortText;
        QString message;
        QString sortAfter;
    };
    // Each refusal must show exactly its message, leave the sort as expected, open no report and
    // send no statement.
    const auto expectRefused = [&](const Refusal& r) {
        SCOPED_TRACE(r.button->objectName().toStdString() + " " + r.sortText.toStdString());
        forgetAll();
        sortBy(r.sort, r.sortText);
        click(r.button);
        EXPECT_EQ(dialogs.texts(), QStringList{r.message});
        EXPECT_EQ(r.sort->currentText(), r.sortAfter);
        EXPECT_EQ(preview.count(), 0);
        EXPECT_TRUE(sent().isEmpty()) << sent().join(u'\n').toStdString();
    };
    QPushButton* spray = f().BtnSprayDiary;
    QPushButton* fert = f().BtnFertDiary;
    const QString displayed = QStringLiteral("Displayed Crop");

    // No farm: its message first, "Displayed Crop" too, whatever else is missing.
    showTab(f().TabSprayDiary);
    // "FARM" is the placeholder text, so no farm is chosen yet.
    ASSERT_EQ(f().CBSelectFarm->currentText(), QStringLiteral("FARM"));
    // With the connection closed as well, the farm message still comes first.
    dm().FurrowbookConnection->close();
    expectRefused({spray, f().CBSort, displayed, NoFarm, displayed});
    expectRefused({spray, f().CBSort, QStringLiteral("Sort By..."), NoFarm, "Sort By..."});
    expectRefused({fert, f().CBSortF, QStringLiteral("Sort By..."), NoFarm, "Sort By..."});
    dialogs.answerLogin(QStringLiteral("trial"), fb::data::EmbeddedStore::demoPassword());
    dm().FurrowbookConnection->open();

    // A farm without a season: nothing is opened for a season that is not there.
    onFarm(f().TabSprayDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    // The placeholder is put back without a change signal, so the farm stays chosen while the
    // season reads as missing.
    f().CBSelectSeason->setTextSilently(QStringLiteral("YEAR"));
    expectRefused({spray, f().CBSort, QStringLiteral("Field"), NoYear, "Field"});
    expectRefused({spray, f().CBSort, displayed, NoYear, displayed});
    expectRefused({fert, f().CBSortF, QStringLiteral("Field"), NoYear, "Field"});

    // Farm and season: "Displayed Crop" needs field and crop; a text that is no item (letter
    // case counts) goes back to "Sort By..." with its message.
    onFarm(f().TabSprayDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    expectRefused({spray, f().CBSort, displayed, NoCrop, displayed});
    expectRefused({spray, f().CBSort, QStringLiteral("Sort By..."), NoSort, "Sort By..."});
    // Matching is case sensitive: "date sprayed" is no item, so the box is reset to "Sort By...".
    expectRefused({spray, f().CBSort, QStringLiteral("date sprayed"), NoSort, "Sort By..."});
    expectRefused({fert, f().CBSortF, QStringLiteral("Date Sprayed"), NoSort, "Sort By..."});

    // A closed connection: each launcher says so before it looks at the sort.
    userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
    dm().FurrowbookConnection->close();
    expectRefused({spray, f().CBSort, QStringLiteral("Sort By..."), Offline, "Sort By..."});
    expectRefused({spray, f().CBSort, displayed, Offline, displayed});
    expectRefused({fert, f().CBSortF, QStringLiteral("Sort By..."), Offline, "Sort By..."});
}

TEST_F(DiaryReportsTest, TheFarmSprayDiaryFiltersBySortAndFirstDate)
{
    // A planned spray with a visit date and no consultant.
    rawExec(QStringLiteral(
        "INSERT INTO Spray (SprayId, PaddockId, SprayVisitDate, SprayConsultant, "
        "SpraySprayedDate, SprayName, SprayRate, SprayWaterRate, SprayArea, YearId, CropId) "
        "VALUES (901, 1, '2007-06-01 00:00:00', NULL, NULL, 'Paraquat', 1, 80, 12.5, 8, 3)"));
    // Home Block 2007-08 is sent as year 8 and farm 1, and the picker's starting date is 1 January
    // 2007.
    onFarm(f().TabSprayDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    sortBy(f().CBSort, QStringLiteral("Date Sprayed"));
    click(f().BtnSprayDiary);
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.captures().last().report, QStringLiteral("SprayDiary"));
    EXPECT_EQ(sent(), QStringList{sprayDiaryText(8, 1, "'01/01/2007'",
                                                 "SpraySprayedDate is not NULL ORDER BY "
                                                 "SpraySprayedDate, PaddockName, CropName")});
    EXPECT_EQ(firstPage("TitleBand1"), (QStringList{"Spray Diary", "Home Block 2007-08"}));
    EXPECT_EQ(firstPage("ColumnHeaderBand1"),
              (QStringList{"Field", "Crop", "Spray Date", "Visit Date", "Area", "Chemical", "Spray",
                           "Water"}));
    // Row 901 is missing here because its spray date is NULL and this sort requires one.
    EXPECT_EQ(printed(), (QList<QStringList>{{"Top Paddock", "Wheat", "06/05/2007", "02/05/2007",
                                              "40.0", "Glyphosate", "1.20", "80"},
                                             {"Windmill", "Canola", "20/06/2007", "15/06/2007",
                                              "33.2", "Clethodim", "0.25", "80"},
                                             {"Top Paddock", "Wheat", "14/07/2007", "10/07/2007",
                                              "40.0", "MCPA", "0.70", "100"},
                                             {"Windmill", "Canola", "02/09/2007", "28/08/2007",
                                              "33.2", "Dimethoate", "0.10", "100"}}));
    EXPECT_EQ(dialogs.texts(), QStringList());

    // By field: the planned spray with its visit date is listed (first of its field, no spray
    // date); by date consulted: only rows with a consultant.
    forgetAll();
    sortBy(f().CBSort, QStringLiteral("Field"));
    click(f().BtnSprayDiary);
    EXPECT_EQ(sent(), QStringList{sprayDiaryText(8, 1, "'01/01/2007'",
                                                 "SprayVisitDate is not NULL ORDER BY PaddockName, "
                                                 "CropName, SpraySprayedDate")});
    EXPECT_EQ(column(0),
              (QStringList{"River Flat", "Top Paddock", "Top Paddock", "Windmill", "Windmill"}));
    // River Flat sorts first by name, and its planned row prints an empty spray date.
    EXPECT_EQ(printed().first(), (QStringList{"River Flat", "Oats", "", "01/06/2007", "12.5",
                                              "Paraquat", "1.00", "80"}));
    forgetAll();
    sortBy(f().CBSort, QStringLiteral("Date Consulted"));
    click(f().BtnSprayDiary);
    EXPECT_EQ(sent(),
              QStringList{sprayDiaryText(8, 1, "'01/01/2007'",
                                         "SprayConsultant is not NULL ORDER BY SprayVisitDate, "
                                         "PaddockName, CropName")});
    // Four rows have a consultant; row 901 has none.
    EXPECT_EQ(rows().size(), 4);

    // From the day of a spray: that spray is left out, the next day's kept; the date goes day
    // first into the statement whatever the short date format.
    fb::ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    f().DatePickerSpray->setDate(QDate(2007, 6, 20));
    forgetAll();
    sortBy(f().CBSort, QStringLiteral("Date Sprayed"));
    click(f().BtnSprayDiary);
    EXPECT_EQ(sent(), QStringList{sprayDiaryText(8, 1, "'20/06/2007'",
                                                 "SpraySprayedDate is not NULL ORDER BY "
                                                 "SpraySprayedDate, PaddockName, CropName")});
    // The comparison is strictly greater, so Clethodim, sprayed on 20 June, is left out.
    EXPECT_EQ(column(5), (QStringList{"MCPA", "Dimethoate"}));
    f().DatePickerSpray->setDate(QDate(2007, 6, 19));
    forgetAll();
    click(f().BtnSprayDiary);
    // A day earlier, Clethodim is kept.
    EXPECT_EQ(column(5), (QStringList{"Clethodim", "MCPA", "Dimethoate"}));

    // Another season of the other farm: the planned spray is left out by spray date and listed
    // by field.
    f().DatePickerSpray->setDate(QDate(2007, 1, 1));
    onFarm(f().TabSprayDiary, QStringLiteral("Kellys"), QStringLiteral("2008-09"));
    sortBy(f().CBSort, QStringLiteral("Date Sprayed"));
    click(f().BtnSprayDiary);
    // Kellys 2008-09 is sent as year 9 and farm 2.
    EXPECT_EQ(column(5), (QStringList{"Paraquat", "Simazine"}));
    forgetAll();
    sortBy(f().CBSort, QStringLiteral("Field"));
    click(f().BtnSprayDiary);
    EXPECT_EQ(column(5), (QStringList{"Dimethoate", "Simazine", "Paraquat"}));
    EXPECT_EQ(firstPage("TitleBand1"), (QStringList{"Spray Diary", "Kellys 2008-09"}));
}

TEST_F(DiaryReportsTest, RecordsFromTakesADateTypedDayFirst)
{
    // The whole date selected and a date typed over it, day first.
    onFarm(f().TabSprayDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    sortBy(f().CBSort, QStringLiteral("Date Sprayed"));
    QDateEdit* from = f().DatePickerSpray;
    auto* text = from->findChild<QLineEdit*>();
    // A click near the left edge puts the cursor in the day section; Ctrl+A then selects the whole
    // date.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(from, QStringLiteral("19/06/2007"));
    EXPECT_EQ(from->date(), QDate(2007, 6, 19));
    click(f().BtnSprayDiary);
    EXPECT_EQ(sent(), QStringList{sprayDiaryText(8, 1, "'19/06/2007'",
                                                 "SpraySprayedDate is not NULL ORDER BY "
                                                 "SpraySprayedDate, PaddockName, CropName")});
    EXPECT_EQ(column(5), (QStringList{"Clethodim", "MCPA", "Dimethoate"}));

    // A click into the day and the day typed: only the day changes.
    forgetAll();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
    // With no selection, typing "20" replaces only the day section.
    QTest::keyClicks(from, QStringLiteral("20"));
    EXPECT_EQ(from->date(), QDate(2007, 6, 20));
    click(f().BtnSprayDiary);
    EXPECT_EQ(column(5), (QStringList{"MCPA", "Dimethoate"}));

    // The fertiliser footer's box types the same way.
    onFarm(f().TabFertDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    sortBy(f().CBSortF, QStringLiteral("Date Applied"));
    from = f().DatePickerFert;
    text = from->findChild<QLineEdit*>();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(from, QStringLiteral("03/12/2026"));
    EXPECT_EQ(from->date(), QDate(2026, 12, 3));
    click(f().BtnFertDiary);
    // The twelve characters after "FertDate > " are the quoted date: ten digits and slashes plus
    // two quotes.
    EXPECT_EQ(sent().value(0).section(QStringLiteral("FertDate > "), 1).left(12),
              QStringLiteral("'03/12/2026'"));
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST_F(DiaryReportsTest, DisplayedCropPrintsTheSprayRecordOfTheSelectedCropOnly)
{
    // The crop's sprays stored out of date order, one planned; the field's sprays of another
    // season and another farm's sprays are not the crop's.
    rawExec(QStringLiteral(
        "INSERT INTO Spray (SprayId, PaddockId, SprayVisitDate, SprayConsultant, "
        "SpraySprayedDate, SprayName, SprayRate, SprayWaterRate, SprayArea, UnitCost, SprayCost, "
        "SprayExpense, YearId, CropId) VALUES "
        "(901, 2, NULL, NULL, '2007-04-20 00:00:00', 'Paraquat', 0.8, 60, 40, 7.4, 5.92, "
        "236.8, 8, 1), "
        "(902, 2, '2007-09-01 00:00:00', 'A. Moreton', NULL, 'MCPA', 0.5, 100, 40, 9.8, 4.9, "
        "196, 8, 1)"));
    choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    showTab(f().TabSprayDiary);
    forgetAll();
    sortBy(f().CBSort, QStringLiteral("Displayed Crop"));
    click(f().BtnSprayDiary);
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.captures().last().report, QStringLiteral("SprayReport"));
    // One statement only: the crop's record needs no other query.
    ASSERT_EQ(dm().FurrowbookConnection->statementLog().size(), 1);
    EXPECT_EQ(sent(), QStringList{"select * from agr.Spray\r\nwhere YearId = :YearId\r\nand "
                                  "PaddockId = :PadId\r\nand CropId = :CropId\r\nand "
                                  "SpraySprayedDate is not NULL\r\norder by SpraySprayedDate"});
    // Parameters follow the placeholders: year 8, paddock 2 and crop 1.
    EXPECT_EQ(dm().FurrowbookConnection->statementLog().last().params, (QVariantList{8, 2, 1}));
    EXPECT_EQ(firstPage("TitleBand1"),
              (QStringList{"Spray Report", "Home Block, Top Paddock, Wheat (40 HA)"}));
    EXPECT_EQ(firstPage("ColumnHeaderBand1"),
              (QStringList{"Spray Date", "Spray Area (Ha)", "Chemical", "Chemical Rate",
                           "Water Rate", "Cost"}));
    // The cost is the row's expense, not its cost per hectare.
    EXPECT_EQ(printed(),
              (QList<QStringList>{{"20/04/2007", "40.0", "Paraquat", "0.80", "60", "$236.80"},
                                  {"06/05/2007", "40.0", "Glyphosate", "1.20", "80", "$312.00"},
                                  {"14/07/2007", "40.0", "MCPA", "0.70", "100", "$274.40"}}));
    EXPECT_EQ(firstPage("PageFooterBand1"), (QStringList{"04/05/2008 10:30:00", "Page No. 1"}));
    // A successful "Displayed Crop" launch leaves the sort as it was.
    EXPECT_EQ(f().CBSort->currentText(), QStringLiteral("Displayed Crop"));
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST_F(DiaryReportsTest, TheFertiliserDiaryListsUndatedRowsFirstAndLeavesDatesMonthFirst)
{
    onFarm(f().TabFertDiary, QStringLiteral("Kellys"), QStringLiteral("2008-09"));
    sortBy(f().CBSortF, QStringLiteral("Date Applied"));
    click(f().BtnFertDiary);
    ASSERT_EQ(preview.count(), 1);
    EXPECT_EQ(preview.captures().last().report, QStringLiteral("FertDiary"));
    EXPECT_EQ(sent(),
              QStringList{fertDiaryText(9, 2, "'01/01/2007'", "FertDate, PaddockName, CropName")});
    EXPECT_EQ(firstPage("TitleBand1"), (QStringList{"Fertiliser Diary", "Kellys 2008-09"}));
    EXPECT_EQ(firstPage("ColumnHeaderBand1"), (QStringList{"Field", "Crop", "Applied Date", "Area",
                                                           "Fertiliser Name", "Fert Rate"}));
    // The undated Urea row is listed before the dated ones under this date order.
    EXPECT_EQ(printed(), (QList<QStringList>{
                             {"Back Creek", "Canola", "", "55.0", "Urea", "50.00"},
                             {"Back Creek", "Canola", "22/05/2008", "55.0", "DAP", "100.00"},
                             {"Kellys South", "Oats", "02/06/2008", "20.0", "Urea", "40.00"}}));

    forgetAll();
    sortBy(f().CBSortF, QStringLiteral("Field"));
    // From 22 May, the DAP row of that day is left out, leaving the undated Urea and the June
    // Urea.
    f().DatePickerFert->setDate(QDate(2008, 5, 22));
    click(f().BtnFertDiary);
    EXPECT_EQ(sent(),
              QStringList{fertDiaryText(9, 2, "'22/05/2008'", "PaddockName, CropName, FertDate")});
    EXPECT_EQ(column(4), (QStringList{"Urea", "Urea"}));

    // Nothing after the date: the frame alone, on one page.
    f().DatePickerFert->setDate(QDate(2009, 12, 31));
    onFarm(f().TabFertDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    click(f().BtnFertDiary);
    ASSERT_EQ(preview.count(), 1);
    // The empty report keeps its page header, title, column headers and footer on a single page.
    EXPECT_EQ(preview.last().pageCount(), 1);
    EXPECT_EQ(
        preview.last().pages.front().bandNames(),
        (QStringList{"PageHeaderBand1", "TitleBand1", "ColumnHeaderBand1", "PageFooterBand1"}));
    EXPECT_EQ(firstPage("ColumnHeaderBand1").size(), 6);

    // The session reads dates month first again: a diary row dated 5 March 2008 writes
    // '03/05/2008' into its expense line, which stores 5 March.
    choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
    showTab(f().TabFertDiary);
    ASSERT_EQ(ferts().recordCount(), 1);
    ferts().edit();
    ferts()
        .fieldByName(QStringLiteral("FertDate"))
        ->setValue(QDateTime(QDate(2008, 3, 5), QTime(0, 0)));
    click(f().BtnFEnter);
    // The diary statement ends with SET DATEFORMAT mdy, so the expense line's month-first
    // '03/05/2008' is read as 5 March.
    EXPECT_TRUE(sent().last().contains(QLatin1String("[ExpDate] = '03/05/2008'")))
        << sent().join(u'\n').toStdString();
    EXPECT_EQ(one("select ExpDate from Expenses where FertId = 4"),
              QStringLiteral("2008-03-05 00:00:00"));
    EXPECT_EQ(brokenLinks(), QStringList());
}

TEST_F(DiaryReportsTest, ARefusedDiaryQueryReachesTheErrorDisplayAndOpensNothing)
{
    // Renaming the column makes the diary statement fail when it runs.
    rawExec(QStringLiteral("ALTER TABLE Spray RENAME COLUMN SprayConsultant TO Consultant"));
    onFarm(f().TabSprayDiary, QStringLiteral("Home Block"), QStringLiteral("2007-08"));
    sortBy(f().CBSort, QStringLiteral("Field"));
    click(f().BtnSprayDiary);
    ASSERT_EQ(dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(Kind::Error).first().contains(QLatin1String("SprayConsultant")))
        << dialogs.texts(Kind::Error).first().toStdString();
    EXPECT_EQ(preview.count(), 0);
    // After the failure, the diary dataset is not left open.
    EXPECT_FALSE(dm().ADOSprayDiary->isActive());
}

/*
 * Tests the spray diary tab end to end, through its grid, buttons, dialogs and the statements it
 * sends to the database. SprayDiaryTest builds on DiaryFixture's helpers: choose and showSprays
 * open a farm, paddock and crop; click, fill and type drive the grid; sent and sentStarting read
 * the logged statements; one and rawQuery read the stored rows. Most steps call forget() first and
 * then assert on sent() or the dialog texts, so each assertion covers only that step. TimesOut is
 * installed as the connection's command observer to make one chosen statement fail as a timeout.
 */
#include "diaries/DiaryFixture.h"
#include "platform/db/DatabaseError.h"

#include <QDateEdit>

using fb::test::DiaryFixture;

namespace {

// The text must match the statement the diary sends exactly, including the \r\n breaks, because it
// is compared with whole logged statements and used as the prefix TimesOut looks for.
const QString SprayQuery = QStringLiteral("select * from agr.Spray \r\nwhere YearId = "
                                          ":YearId\r\nand PaddockId = :PadId\r\nand CropId = "
                                          ":CropId");

/** Fails the one command whose text starts with the given words, as a server timing out. */
class TimesOut : public fb::db::CommandObserver
{
public:
    // The prefix is kept as given; an empty prefix would match every statement.
    explicit TimesOut(QString start)
        : m_start(std::move(start))
    {}
    // Runs for each logged statement, so throwing here makes the matching statement fail as if the
    // server had timed out. The observer stays active until it is replaced or cleared, so every
    // later statement with the same prefix fails too.
    void commandLogged(const fb::db::LoggedStatement& statement) override
    {
        // A prefix match: passing the whole query text fails only that query, while a shorter
        // prefix would also fail longer statements that start the same way.
        if (statement.text.startsWith(m_start))
            throw fb::db::DatabaseError(QStringLiteral("Query timeout expired"),
                                        fb::db::DatabaseError::Kind::Timeout);
    }

private:
    // The prefix that selects the statement to fail.
    QString m_start;
};

} // namespace

class SprayDiaryTest : public DiaryFixture
{
protected:
    fb::ui::DbGrid* grid() const { return f().DBGridSpray; }
    // Joins every checked column of one Expenses row with '|', so a single comparison covers the
    // whole line. ifnull turns a missing FertId into '-', which keeps the concatenation from
    // becoming null and gives the trailing '-' expected for spray lines.
    QString line(const QString& where) const
    {
        return one(QStringLiteral("select ExpCatID||'|'||ExpName||'|'||ExpPadSize||'|'||"
                                  "ExpQuantity||'|'||UnitCost||'|'||Expenses||'|'||ExpCost||'|'||"
                                  "ExpDate||'|'||YearId||'|'||PaddockId||'|'||CropId||'|'||"
                                  "ifnull(FertId,'-') from Expenses where ") +
                   where);
    }
    /** A new spray on River Flat's empty diary: Glyphosate at 12.50, 1.5 a hectare, 10 ha. */
    void newSpray()
    {
        // New Entry opens a row in the diary; fill then sets its four cells. The costs follow from
        // these values: 12.50 × 1.5 gives 18.75 per hectare, and × 10 ha gives 187.50 in all,
        // which the later tests read back as SprayCost and SprayExpense.
        click(f().BtnSEntry);
        fill(grid(), {{"SprayName", QStringLiteral("Glyphosate")},
                      {"SprayRate", QStringLiteral("1.5")},
                      {"SprayArea", QStringLiteral("10")},
                      {"UnitCost", QStringLiteral("12.50")}});
    }
};

TEST_F(SprayDiaryTest, OpensTheCropsSpraysUnderItsColumnsAndFooter)
{
    // Without a crop nothing is asked for.
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    // Showing the tab with no crop chosen must leave the dataset closed and send no query.
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    EXPECT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    EXPECT_FALSE(sent().contains(SprayQuery));
    EXPECT_FALSE(sprays().isActive());
    // Season, farm and paddock are picked in turn, the way a user would; the query is expected
    // only after the last pick.
    userPicks(f().CBSelectSeason, QStringLiteral("2008-09"));
    userPicks(f().CBSelectFarm, QStringLiteral("Kellys"));
    userPicks(f().CBSelectPaddock, QStringLiteral("Back Creek"));
    EXPECT_TRUE(sent().contains(SprayQuery));
    // The parameters are bound in the order YearId, PaddockId, CropId, which gives 9, 4, 10 for
    // this season, paddock and crop.
    EXPECT_EQ(dm().FurrowbookConnection->statementLog().last().params, (QVariantList{9, 4, 10}));
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(grid(), 0, "SpraySprayedDate") + cell(grid(), 0, "SprayName") +
                  cell(grid(), 0, "SprayExpense") + cell(grid(), 0, "SprayCost"),
              QStringLiteral("20/05/2008Simazine$338.80$6.16"));
    // The planned spray: no date yet.
    EXPECT_EQ(cell(grid(), 1, "SpraySprayedDate") + cell(grid(), 1, "SprayName"),
              QStringLiteral("Dimethoate"));

    // Collects each visible column's title, with ':' and its width added only when the width is
    // non-zero, so Cost/Ha appears without a width.
    QStringList titles;
    for (const fb::ui::DbGridColumn* c : grid()->columns()) {
        if (c->isVisible())
            titles << c->shownTitle() +
                          (c->width() ? u':' + QString::number(c->width()) : QString());
    }
    EXPECT_EQ(titles.join(u' '),
              QStringLiteral("Visit Date:75 Consultant:70 Spray Date:75 Operator:60 Chemical:109 "
                             "Rate:48 Water:47 Area:42 Unit Price:60 Weather:130 Comments:258 "
                             "Expense:84 Cost/Ha"));
    // The colour is compared exactly, so a column shaded even slightly differently would not be
    // listed.
    QStringList pale;
    for (const fb::ui::DbGridColumn* c : grid()->columns()) {
        if (c->color() == QColor(0xFF, 0xFF, 0xE1))
            pale << c->fieldName();
    }
    EXPECT_EQ(pale, (QStringList{"SprayVisitDate", "SprayName", "SprayRate", "SprayWaterRate",
                                 "SprayComments"}));

    // The first item shown is a placeholder; it is not among the sort choices listed below.
    EXPECT_EQ(f().CBSort->currentText(), QStringLiteral("Sort By..."));
    EXPECT_EQ(itemsOf(f().CBSort), (QStringList{"Date Sprayed", "Date Consulted", "Field",
                                                "Displayed Crop", "Spray Record (legal)"}));
    EXPECT_EQ(f().DatePickerSpray->date(), QDate(2007, 1, 1));
    EXPECT_EQ(f().DatePickerSpray->minimumDate(), QDate(2007, 1, 1));
    EXPECT_EQ(f().BtnSprayDiary->text(), QStringLiteral("Spray Diary"));

    // The query may take a second at most; one that takes longer reads as a lost connection.
    EXPECT_EQ(sprays().commandTimeout(), 1);
    // The observer is installed before the tab is shown again, so the spray query sent on
    // reopening fails. It is cleared before the assertions so that later statements in this test
    // run normally.
    dm().FurrowbookConnection->setCommandObserver(std::make_shared<TimesOut>(SprayQuery));
    f().PageControlMain->setCurrentWidget(f().TabExpenses);
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    dm().FurrowbookConnection->setCommandObserver(nullptr);
    // A timeout is reported as a lost connection, and the diary is left closed and empty, not
    // showing stale rows.
    EXPECT_EQ(
        dialogs.texts(Kind::Message),
        QStringList{"Lost connection, please check internet and click menu File - Reconnect"});
    EXPECT_FALSE(sprays().isActive());
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

TEST_F(SprayDiaryTest, ASprayIsOneExpenseLineWhileDatedAndNoneWhilePlanned)
{
    // showSprays opens River Flat's diary, which has no sprays yet, so the new row gets SprayId
    // 12.
    showSprays();
    newSpray();
    forget();
    // A new row starts with the visit date filled in and both the consultant and the sprayed date
    // empty.
    EXPECT_EQ(shown(grid(), "SprayVisitDate") + u'|' + shown(grid(), "SprayConsultant") + u'|' +
                  shown(grid(), "SpraySprayedDate"),
              QStringLiteral("04/05/2008||"));
    // With no sprayed date the row is planned. It is saved and checked against Expenses, but no
    // expense line is written.
    click(f().BtnSEnter);
    // Planned: stored, asked about, no line. A fresh row follows the new one, with the keyboard
    // in its Chemical cell, whose names are read for its list (looked up, then listed).
    const QString names = QStringLiteral("select Distinct ExpName from agr.StoredCosts \r\nwhere "
                                         "ExpCatID = :CatId and BusId = :BusId");
    // mid(1) drops the first logged statement. The Chemical names are read twice, once for the
    // lookup and once for the list.
    EXPECT_EQ(sent().mid(1),
              (QStringList{"select SprayId from agr.Expenses where SprayID = 12", names, names}));
    EXPECT_EQ(cell(grid(), 0, "SprayExpense") + cell(grid(), 0, "SprayCost"),
              QStringLiteral("$187.50$18.75"));
    // The fresh row takes an area of 12.5, not the 10 typed on the row before.
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(sprays().recordCount(), 2);
    EXPECT_EQ(shown(grid(), "SprayArea"), QStringLiteral("12.5"));
    EXPECT_EQ(one("select count(*) from Expenses where SprayId = 12"), QStringLiteral("0"));

    // Entering Spray Date of the stored row dates it today, without a question.
    QTest::keyClick(grid(), Qt::Key_Escape);
    forget();
    // Entering the Spray Date column of an undated row fills in the date, here 04/05/2008, without
    // asking for confirmation.
    ASSERT_TRUE(grid()->setSelectedField(QStringLiteral("SpraySprayedDate")));
    EXPECT_EQ(shown(grid(), "SpraySprayedDate"), QStringLiteral("04/05/2008"));
    click(f().BtnSEnter);
    // The session is set to month-first before the insert, so 4 May 2008 is written as
    // '05/04/2008'. The constants are ExpCatId 4, PaddockId 1, YearId 8 and CropId 3.
    EXPECT_EQ(
        sent().mid(1),
        (QStringList{"select SprayId from agr.Expenses where SprayID = 12", "SET DATEFORMAT mdy",
                     "INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], [ExpQuantity], "
                     "[UnitCost], [Expenses], [ExpCatId], [PaddockId],  [ExpCost], "
                     "[ExpDate], [YearId], [CropId], [SprayId]) VALUES "
                     "('Glyphosate',10,1.5,12.5,187.5,4,1,18.75,'05/04/2008',8,3,12)"}));
    EXPECT_EQ(line("SprayId = 12"),
              QStringLiteral("4|Glyphosate|10.0|1.5|12.5|187.5|18.75|2008-05-04 00:00:00|8|1|3|-"));
    // The line's id is kept to show that the next edit updates this line and does not replace it.
    const QString firstLine = one("select ExpenseID from Expenses where SprayId = 12");
    // An edited row is not followed by a fresh one.
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Browse);
    EXPECT_EQ(sprays().recordCount(), 1);

    // A new rate rewrites the same line.
    forget();
    // Rate 2 gives 12.5 × 2 = 25 per hectare and 25 × 10 = 250 in all. The UPDATE is keyed on
    // SprayId alone.
    type(grid(), "SprayRate", QStringLiteral("2"));
    click(f().BtnSEnter);
    EXPECT_EQ(sentStarting("UPDATE agr.[Expenses]"),
              QStringList{"UPDATE agr.[Expenses] SET [ExpName] = 'Glyphosate', [ExpPadSize] = 10, "
                          "[ExpQuantity] = 2, [UnitCost] = 12.5, [Expenses] = 250, [ExpCatId] = 4, "
                          "[PaddockId] = 1, [ExpCost] = 25, [ExpDate] = '05/04/2008', [YearId] = "
                          "8, [CropId] = 3WHERE SprayId = 12"});
    EXPECT_EQ(one("select ExpenseID || ' ' || Expenses from Expenses where SprayId = 12"),
              firstLine + QStringLiteral(" 250"));

    // Undated again: the line goes; dated again: a new line.
    forget();
    // Clearing the sprayed date turns the row back into a planned one, so its expense line is
    // deleted.
    sprays().edit();
    sprays().fieldByName(QStringLiteral("SpraySprayedDate"))->clear();
    click(f().BtnSEnter);
    EXPECT_EQ(sent().mid(1),
              (QStringList{"select SprayId from agr.Expenses where SprayID = 12",
                           "DELETE FROM agr.[Expenses] WHERE PaddockId = 1And YearId = 8And "
                           "CropId = 3And SprayId = 12"}));
    EXPECT_EQ(one("select count(*) from Expenses where SprayId = 12"), QStringLiteral("0"));
    // Leaving the date column and entering it again dates the row again, and a line with a new
    // ExpenseID is written.
    grid()->setSelectedField(QStringLiteral("SprayName"));
    grid()->setSelectedField(QStringLiteral("SpraySprayedDate"));
    click(f().BtnSEnter);
    EXPECT_NE(one("select ExpenseID from Expenses where SprayId = 12"), firstLine);
    // Writing dates month-first must not change the short date format the program shows.
    EXPECT_EQ(fb::ShortDateFormat::current(), QStringLiteral("dd/mm/yyyy"));

    // Deleting the row takes its line first; a planned row's delete still asks the server.
    for (const bool dated : {true, false}) {
        if (!dated) {
            newSpray();
            click(f().BtnSEnter);
            // Escape drops the fresh row that follows the save, so Delete acts on stored row 13.
            QTest::keyClick(grid(), Qt::Key_Escape);
        }
        forget();
        // The confirmation is answered Yes before it is asked.
        dialogs.answerYes();
        click(f().BtnSDel);
        EXPECT_EQ(dialogs.texts(Kind::Confirm),
                  QStringList{"Are you sure you want to delete this record?"});
        const QString id = dated ? QStringLiteral("12") : QStringLiteral("13");
        EXPECT_EQ(sentLessKeptRows(),
                  (QStringList{"DELETE FROM agr.[Expenses] WHERE PaddockId = 1And YearId "
                               "= 8And SprayId = " +
                                   id,
                               "DELETE FROM agr.Spray WHERE SprayId = ?"}));
    }
    // With every row gone, both Delete and Enter refuse with a message and send nothing.
    EXPECT_TRUE(sprays().isEmpty());
    forget();
    click(f().BtnSDel);
    EXPECT_EQ(dialogs.texts(), QStringList{"No data to delete."});
    click(f().BtnSEnter);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Please enter spray information before pressing this button."));
    // No expense line may be left pointing at a deleted spray.
    EXPECT_EQ(brokenLinks(), QStringList());
}

TEST_F(SprayDiaryTest, DatesGoMonthFirstWhateverTheSessionWasLeftWith)
{
    showSprays();
    newSpray();
    // The apostrophe checks that quotes are doubled in the INSERT text.
    type(grid(), "SprayName", QStringLiteral("Grower's Mix"));
    type(grid(), "UnitCost", QStringLiteral("12.5"));
    // The date is typed day-first, so this is 5 March 2008.
    type(grid(), "SpraySprayedDate", QStringLiteral("05/03/2008"));
    // Moving to another column commits the typed cells before the session is broken.
    grid()->setSelectedField(QStringLiteral("SprayRate"));
    // A report statement that fails half-way leaves the session reading dates day first.
    EXPECT_THROW(dm().FurrowbookConnection->execute(
                     QStringLiteral("SET DATEFORMAT dmy SELECT PaddockName FROM agr.NoSuchTable")),
                 fb::db::DatabaseError);
    forget();
    click(f().BtnSEnter);
    // The save sends its own month-first setting exactly once, whatever state the session was left
    // in.
    EXPECT_EQ(sentStarting("SET DATEFORMAT"), QStringList{"SET DATEFORMAT mdy"});
    // section(u'(', 2) keeps the text after the second '(', which is the VALUES list. 5 March is
    // written as '03/05/2008' and stored as 2008-03-05.
    EXPECT_EQ(sentStarting("INSERT INTO agr.[Expenses]").value(0).section(u'(', 2),
              QStringLiteral("'Grower''s Mix',10,1.5,12.5,187.5,4,1,18.75,'03/05/2008',8,3,12)"));
    EXPECT_EQ(one("select ExpName || ' ' || ExpDate from Expenses where SprayId = 12"),
              QStringLiteral("Grower's Mix 2008-03-05 00:00:00"));
    EXPECT_EQ(one("select SpraySprayedDate from Spray where SprayId = 12"),
              QStringLiteral("2008-03-05 00:00:00"));
    EXPECT_EQ(fb::ShortDateFormat::current(), QStringLiteral("dd/mm/yyyy"));
}

TEST_F(SprayDiaryTest, NewEntryNeedsACropAndCopiesConsultantAndWaterOnlyTogether)
{
    // Closed diary, then a crop without an area shown: refused, nothing read from the label.
    showTab(f().TabSprayDiary);
    click(f().BtnSEntry);
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    showTab(f().TabSprayDiary);
    click(f().BtnSEntry);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Please select a year, farm, paddock and crop."}));

    showSprays();
    newSpray();
    // The stored row has a consultant but no water rate. Because one is missing, the fresh row
    // takes neither.
    type(grid(), "SprayConsultant", QStringLiteral("A. Moreton"));
    click(f().BtnSEnter);
    // Only the consultant: the fresh row takes neither.
    EXPECT_EQ(shown(grid(), "SprayConsultant") + shown(grid(), "SprayWaterRate"), QString());
    EXPECT_EQ(shown(grid(), "SprayVisitDate"), QStringLiteral("04/05/2008"));
    QTest::keyClick(grid(), Qt::Key_Escape);
    // Once the stored row has both a consultant and a water rate, New Entry copies both to the new
    // row along with the area.
    type(grid(), "SprayWaterRate", QStringLiteral("80"));
    click(f().BtnSEnter);
    // Both: the next new row takes both.
    click(f().BtnSEntry);
    EXPECT_EQ(shown(grid(), "SprayConsultant") + u'|' + shown(grid(), "SprayWaterRate") + u'|' +
                  shown(grid(), "SprayArea"),
              QStringLiteral("A. Moreton|80|12.5"));
    EXPECT_EQ(sprays().recordCount(), 2);

    // Down from the stored row: the grid adds an empty row, then releasing Down runs New Entry,
    // whose row takes its place with the copied values: still one fresh row.
    QTest::keyClick(grid(), Qt::Key_Escape);
    ASSERT_EQ(sprays().recordCount(), 1);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(sprays().recordCount(), 2);
    EXPECT_EQ(sprays().currentIndex(), 1);
    EXPECT_EQ(cell(grid(), 1, "SprayConsultant") + u'|' + cell(grid(), 1, "SprayWaterRate") + u'|' +
                  cell(grid(), 1, "SprayVisitDate") + u'|' + cell(grid(), 1, "SprayArea"),
              QStringLiteral("A. Moreton|80|04/05/2008|12.5"));
}

TEST_F(SprayDiaryTest, PickListsTheDateQuestionAndTheOperatorCopy)
{
    // Adds a stored Glyphosate price in category 4, so 7.45 must appear among the Unit Price
    // choices.
    rawExec(QStringLiteral("INSERT INTO StoredCosts (ExpName, StoredCostsDate, UnitCost, "
                           "ExpCatID, BusId) VALUES ('Glyphosate', '2008-04-20 00:00:00', 7.45, "
                           "4, 1)"));
    showSprays(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    ASSERT_EQ(sprays().recordCount(), 2);
    grid()->setSelectedField(QStringLiteral("SprayName"));
    // Sorted before comparing, because the order of the names is not what this test checks.
    QStringList names = grid()->column(QStringLiteral("SprayName"))->pickList();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Clethodim", "Dimethoate", "Glyphosate", "MCPA", "Paraquat",
                                  "Simazine"}));
    grid()->setSelectedField(QStringLiteral("SprayWeather"));
    const fb::ui::DbGridColumn* weather = grid()->column(QStringLiteral("SprayWeather"));
    EXPECT_EQ(
        weather->pickList(),
        (QStringList{"Calm, Sunny", "Calm, Cloudy", "Light NE wind, Sunny", "Light NE wind, Cloudy",
                     "Variable Wind, Sunny", "Variable Wind, Cloudy", "Strong NW Wind",
                     "Light NW Wind", "Strong Southerly wind", "Light Southerly wind"}));
    // Ten drop-down rows means all ten weather choices show without scrolling.
    EXPECT_EQ(weather->dropDownRows(), 10);
    clickCell(grid(), 0, "UnitCost");
    QStringList prices = grid()->column(QStringLiteral("UnitCost"))->pickList();
    prices.sort();
    EXPECT_EQ(prices, (QStringList{"6.5", "7.2", "7.45"}));

    // A dated row: the question, and No keeps the date.
    dialogs.answerNo();
    grid()->setSelectedField(QStringLiteral("SpraySprayedDate"));
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{"Are you sure you want to change date sprayed?"});
    EXPECT_EQ(cell(grid(), 0, "SpraySprayedDate"), QStringLiteral("06/05/2007"));
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Browse);

    // The operator of the row before, on the second row only.
    rawExec(QStringLiteral("UPDATE Spray SET SprayOperator = 'Kim' WHERE SprayId = 2"));
    f().PageControlMain->setCurrentWidget(f().TabExpenses);
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    // The first row has no row before it, so entering its Operator column starts no edit.
    clickCell(grid(), 0, "SprayOperator");
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Browse);
    // Entering the column, not clicking in it again, copies.
    clickCell(grid(), 1, "SprayComments");
    grid()->setSelectedField(QStringLiteral("SprayOperator"));
    EXPECT_EQ(cell(grid(), 1, "SprayOperator"), QStringLiteral("Dale"));
    clickCell(grid(), 0, "SprayComments");
    EXPECT_EQ(one("select SprayOperator from Spray where SprayId = 2"), QStringLiteral("Dale"));

    // No spray chemicals in the price list: said each time the column is entered.
    rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpCatID = 4"));
    dialogs.clearShown();
    for (int i = 0; i < 2; ++i) {
        grid()->setSelectedField(QStringLiteral("SprayName"));
        grid()->setSelectedField(QStringLiteral("SprayRate"));
    }
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList(2, QStringLiteral("No stored costs for Weed, Pest and Disease")));
}

TEST_F(SprayDiaryTest, CostsRoundToFourDecimalsAndIncompleteRowsAreRefused)
{
    showSprays();
    newSpray();
    type(grid(), "SprayRate", QStringLiteral("0.33333"));
    grid()->setSelectedField(QStringLiteral("SprayArea"));
    // 12.5 x 0.3333 = 4.16625 -> 4.1662 (half to even); x 10 = 41.662.
    EXPECT_EQ(sprays().fieldByName(QStringLiteral("Cost"))->asMoney(), fb::Money::fromRaw(41662));
    EXPECT_EQ(sprays().fieldByName(QStringLiteral("Exp"))->asMoney(), fb::Money::fromRaw(416620));

    // A chemical with no stored price takes the price away; the row is then refused.
    forget();
    // A chemical with no stored price clears UnitCost, so the row lacks a price and saving it is
    // refused.
    type(grid(), "SprayName", QStringLiteral("Sulphur"));
    grid()->setSelectedField(QStringLiteral("SprayArea"));
    EXPECT_TRUE(sprays().fieldByName(QStringLiteral("UnitCost"))->isNull());
    click(f().BtnSEnter);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{"Please enter a unit price, spray rate and area."});
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(shown(grid(), "SprayName"), QStringLiteral("Sulphur"));
    EXPECT_TRUE(sentStarting("INSERT").isEmpty());

    // A rate that is no number stays in its cell, said so, nothing written.
    forget();
    // A rate that is not a number is refused when leaving the cell. The cursor stays in Rate and
    // nothing is sent.
    type(grid(), "SprayRate", QStringLiteral("lots"));
    grid()->setSelectedField(QStringLiteral("SprayArea"));
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{"Rate must be a number, for example 40.5"});
    EXPECT_EQ(grid()->selectedFieldName(), QStringLiteral("SprayRate"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(SprayDiaryTest, APriceWithAStrayCommaIsRefusedAndInsertLeavesOneFreshRowThatIsStored)
{
    showSprays();
    newSpray();
    // "12,50" is not 1250: refused in its cell, which keeps it; nothing is sent.
    forget();
    // The open editor belongs to UnitCost, the last cell filled by newSpray.
    auto* editor = qobject_cast<QLineEdit*>(grid()->cellEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(grid(), QStringLiteral("12,50"));
    grid()->setSelectedField(QStringLiteral("SprayArea"));
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{"Unit Price must be an amount, for example 12.50"});
    EXPECT_EQ(grid()->selectedFieldName(), QStringLiteral("UnitCost"));
    // The refused text stays in the editor so the user can correct it.
    EXPECT_EQ(editor->text(), QStringLiteral("12,50"));
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Insert);
    EXPECT_TRUE(sent().isEmpty());
    editor->selectAll();
    QTest::keyClicks(grid(), QStringLiteral("12.50"));

    // Insert on the changed new row stores it; New Entry's fresh row is the only new one.
    QTest::keyClick(grid(), Qt::Key_Insert);
    EXPECT_EQ(one("select count(*) from Spray where PaddockId = 1 and CropId = 3"),
              QStringLiteral("1"));
    EXPECT_EQ(sprays().recordCount(), 2);
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(shown(grid(), "SprayArea"), QStringLiteral("12.5"));

    // That row is stored like any other.
    forget();
    // The fresh row keeps its copied area of 12.5, so only the name, rate and price are filled.
    fill(grid(), {{"SprayName", QStringLiteral("MCPA")},
                  {"SprayRate", QStringLiteral("0.7")},
                  {"UnitCost", QStringLiteral("8")}});
    click(f().BtnSEnter);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(rawQuery(QStringLiteral("select SprayName || ' ' || SprayArea from Spray where "
                                      "PaddockId = 1 and CropId = 3 order by SprayId")),
              (QStringList{"Glyphosate 10.0", "MCPA 12.5"}));
    // Two stored rows plus the fresh one New Entry added after the save.
    EXPECT_EQ(sprays().recordCount(), 3);
    EXPECT_EQ(brokenLinks(), QStringList());
}

/*
 * Drives the fertiliser diary tab through DiaryFixture and checks the SQL text sent, the rows kept
 * in the test database and the dialogs raised. The tests choose a field and crop, show the tab,
 * click its buttons and type into the DBGridFert grid. The first test follows a copied row through
 * its expense line of category 3, then an update, then a removal when the date is cleared, and
 * finally the delete. The second starts from an empty diary and checks its messages, how a row
 * gets dated, and the stored-cost lookup.
 */
#include "diaries/DiaryFixture.h"

#include <QDateEdit>

using fb::test::DiaryFixture;

class FertDiaryTest : public DiaryFixture
{
protected:
    fb::ui::DbGrid* grid() const { return f().DBGridFert; }
};

TEST_F(FertDiaryTest, OpensFieldFirstAndACopiedRowBecomesALineOfCategoryThree)
{
    choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
    f().PageControlMain->setCurrentWidget(f().TabFertDiary);
    // Showing the tab loads the diary for the chosen paddock, year and crop. The next check gives
    // the bound values in that order: paddock 1, year 8, crop 3.
    EXPECT_EQ(sent(), QStringList{"select * from agr.Fertilizer \r\nwhere PaddockId = "
                                  ":PadId\r\nand YearId = :YearId\r\nand CropId = :CropId"});
    EXPECT_EQ(dm().FurrowbookConnection->statementLog().last().params, (QVariantList{1, 8, 3}));
    EXPECT_EQ(ferts().commandTimeout(), 30);
    EXPECT_EQ(f().CBSortF->currentText(), QStringLiteral("Sort By..."));
    EXPECT_EQ(itemsOf(f().CBSortF), (QStringList{"Date Applied", "Field"}));
    EXPECT_EQ(f().DatePickerFert->date(), QDate(2007, 1, 1));
    EXPECT_EQ(f().BtnFertDiary->text(), QStringLiteral("Fert Diary"));

    // The last row has a rate: rate and operator are copied and the row is dated today.
    forget();
    // The copied row is dated today, which is 4 May 2008 in these tests and is shown day first.
    // Area 12.5 is the crop's area.
    click(f().BtnFertEntry);
    EXPECT_EQ(shown(grid(), "FertDate") + u'|' + shown(grid(), "FertOperator") + u'|' +
                  shown(grid(), "FertRate") + u'|' + shown(grid(), "FertArea"),
              QStringLiteral("04/05/2008|Dale|120.00|12.5"));
    fill(grid(), {{"FertName", QStringLiteral("Urea")},
                  {"UnitCost", QStringLiteral("2.00")},
                  {"FertRate", QStringLiteral("150")}});
    // Cost is the rate times the unit price, 150 × 2.00 = 300. Exp is that cost times the area,
    // 300 × 12.5 = 3750.
    EXPECT_EQ(ferts().fieldByName(QStringLiteral("Cost"))->displayText() + u' ' +
                  ferts().fieldByName(QStringLiteral("Exp"))->displayText(),
              QStringLiteral("$300.00 $3750.00"));
    forget();
    // sent().mid(1) skips the first statement, so the check starts at the look-up for an existing
    // expense line, and an insert follows it. The date shown as 04/05/2008 is sent as '05/04/2008'
    // under SET DATEFORMAT mdy.
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(
        sent().mid(1),
        (QStringList{"select FertId from agr.Expenses where FertID = 12", "SET DATEFORMAT mdy",
                     "INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], [ExpQuantity], "
                     "[UnitCost], [Expenses], [ExpCatId], [ExpCost], [PaddockId],  "
                     "[ExpDate], [YearId], [FertId], [CropId]) VALUES "
                     "('Urea',12.5,150,2,3750,3,300,1,'05/04/2008',8,12,3)"}));
    // one() reads the test database directly, so this checks what was stored and not only what was
    // sent. SprayId stays null, and ifnull shows it as '-'.
    EXPECT_EQ(one("select ExpCatID || ' ' || FertId || ' ' || ifnull(SprayId, '-') || ' ' || "
                  "Expenses from Expenses where FertId = 12"),
              QStringLiteral("3 12 - 3750"));
    // No fresh row: the grid stays on the stored one.
    EXPECT_EQ(ferts().state(), fb::db::Dataset::State::Browse);
    EXPECT_EQ(ferts().recordCount(), 2);
    EXPECT_EQ(ferts().currentIndex(), 1);

    // Changes rewrite the line; a cleared date removes it; a delete removes it first.
    forget();
    // Area 10 gives Expenses 300 × 10 = 3000 in the UPDATE, while ExpCost stays 300.
    type(grid(), "FertArea", QStringLiteral("10"));
    click(f().BtnFEnter);
    EXPECT_EQ(sentStarting("UPDATE agr.[Expenses]"),
              QStringList{"UPDATE agr.[Expenses] SET [ExpName] = 'Urea', [ExpPadSize] = 10, "
                          "[ExpQuantity] = 150, [UnitCost] = 2, [Expenses] = 3000, [ExpCatId] = "
                          "3, [PaddockId] = 1, [ExpCost] = 300, [ExpDate] = '05/04/2008', "
                          "[YearId] = 8, [CropId] = 3WHERE FertId = 12"});
    forget();
    // Clearing FertDate on the stored row turns the next Enter into a delete of its expense line
    // instead of an update.
    ferts().edit();
    ferts().fieldByName(QStringLiteral("FertDate"))->clear();
    click(f().BtnFEnter);
    EXPECT_EQ(sent().last(), QStringLiteral("DELETE FROM agr.[Expenses] WHERE PaddockId = 1And "
                                            "CropId = 3And YearId = 8And FertId = 12"));
    forget();
    // The delete asks for confirmation, so the Yes answer is queued before the click.
    dialogs.answerYes();
    click(f().BtnFertDel);
    // The expense line is deleted before the fertiliser row itself.
    EXPECT_EQ(sentLessKeptRows(),
              (QStringList{"DELETE FROM agr.[Expenses] WHERE PaddockId = 1And YearId = "
                           "8And FertId = 12",
                           "DELETE FROM agr.Fertilizer WHERE FertId = ?"}));
    EXPECT_EQ(brokenLinks(), QStringList());
}

TEST_F(FertDiaryTest, AnEmptyDiaryGivesAnUndatedRowAndItsOwnMessages)
{
    forget();
    // With nothing chosen yet, the entry button only shows a message.
    click(f().BtnFertEntry);
    EXPECT_EQ(dialogs.texts(), QStringList{"Please select a year, farm, paddock and crop."});
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"), QStringLiteral("Lupins"));
    showTab(f().TabFertDiary);
    ASSERT_TRUE(ferts().isEmpty());
    // Enter on a diary with no rows gives the first message below.
    click(f().BtnFEnter);
    click(f().BtnFertEntry);
    // An empty diary has no row to copy, so the date and rate stay blank and only the crop's area,
    // 25, is filled.
    EXPECT_EQ(shown(grid(), "FertDate") + u'|' + shown(grid(), "FertRate") + u'|' +
                  shown(grid(), "FertArea"),
              QStringLiteral("||25"));
    // Rate and unit price are still blank here, so Enter gives the second message.
    click(f().BtnFEnter);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Please enter fert information before pressing this button.",
                           "Please enter a unit price, fert rate and area."}));
    fill(grid(), {{"FertName", QStringLiteral("Urea")}, {"FertRate", QStringLiteral("40")}});
    forget();
    // Only the look-up for an expense line is sent after the first statement. No expense line is
    // inserted, so the count below stays 0.
    click(f().BtnFEnter);
    EXPECT_EQ(sent().mid(1), QStringList{"select FertId from agr.Expenses where FertID = 12"});
    EXPECT_EQ(one("select count(*) from Expenses where FertId = 12"), QStringLiteral("0"));

    // Entering Date Applied dates the row; on a dated row it asks, and No keeps the date.
    grid()->setSelectedField(QStringLiteral("FertDate"));
    EXPECT_EQ(shown(grid(), "FertDate"), QStringLiteral("04/05/2008"));
    click(f().BtnFEnter);
    // No is queued before the cell is entered again, so the confirmation that follows is answered
    // No and the date stays.
    dialogs.answerNo();
    grid()->setSelectedField(QStringLiteral("FertName"));
    grid()->setSelectedField(QStringLiteral("FertDate"));
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{"Are you sure you want to change the date of spreading?"});
    EXPECT_EQ(ferts().state(), fb::db::Dataset::State::Browse);
    grid()->setSelectedField(QStringLiteral("FertWeather"));
    // The weather column offers a pick list of 10 entries.
    EXPECT_EQ(grid()->column(QStringLiteral("FertWeather"))->pickList().size(), 10);

    // With category 3's stored costs removed, entering the name cell shows a message instead of
    // offering prices.
    rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpCatID = 3"));
    forget();
    grid()->setSelectedField(QStringLiteral("FertName"));
    EXPECT_EQ(dialogs.texts(), QStringList{"No stored costs for fertiliziers"});
    EXPECT_EQ(brokenLinks(), QStringList());
}

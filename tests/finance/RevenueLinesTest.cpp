/*
 * Drives the Revenue tab through the user's own actions and checks the grid cells, the two total
 * boxes, the statements sent and the rows in the file. Each test picks a crop of the fixture's
 * test field with pickCrop, sometimes after storing lines straight in the file with storeLine. It
 * then opens, types, submits and deletes lines with the tab's buttons and grid keys. The subtotal
 * sums the lines' Revenue. The per-hectare box divides that sum by the crop's area, not by the
 * lines' own areas. forget() before an action limits the statement log and the dialog texts to
 * what that action sends and says.
 */
#include "finance/RevenueFixture.h"

#include <QLineEdit>

using fb::test::RevenueFixture;

class RevenueLinesTest : public RevenueFixture
{};

TEST_F(RevenueLinesTest, ALineShowsItsFiguresAndTheTotalsDivideByTheCropArea)
{
    pickCrop(QStringLiteral("Wheat"));
    // A crop with no lines shows $0.00 in both boxes.
    EXPECT_EQ(totals(), (QStringList{"$0.00", "$0.00"}));
    click(f().BtnNewRev);
    // The new line: today, the crop's area read from the database, the crop's name.
    EXPECT_EQ(sent(), QStringList{cropSizeText()});
    // The date check depends on a day-first short date format, so the fixture's 14 March 2009
    // shows as 14/03/2009.
    EXPECT_EQ(fb::ShortDateFormat::current(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(lines().state(), State::Insert);
    EXPECT_EQ(cell(0, "RevDate"), QStringLiteral("14/03/2009"));
    // 12.5 is the crop's CropSize, read by the one query sent when the line opened.
    EXPECT_EQ(cell(0, "RevPadSize"), QStringLiteral("12.5"));
    EXPECT_EQ(cell(0, "RevName"), QStringLiteral("Wheat"));

    forget();
    type("RevYield", QStringLiteral("3.2"));
    type("UnitCost", QStringLiteral("305.50"));
    click(f().BtnRSubmit);
    EXPECT_EQ(lines().state(), State::Browse);
    // Worked figures: quantity is area 12.5 × yield 3.2 = 40, revenue is 40 × 305.50 = 12,220, and
    // per hectare is 12,220 / 12.5 = 977.60.
    EXPECT_EQ(cell(0, "QuantityCalc"), QStringLiteral("40.00"));
    EXPECT_EQ(cell(0, "RevYield"), QStringLiteral("3.20"));
    EXPECT_EQ(cell(0, "UnitCost"), QStringLiteral("$305.50"));
    EXPECT_EQ(cell(0, "Revenue"), QStringLiteral("$12,220.00"));
    EXPECT_EQ(cell(0, "RevCost"), QStringLiteral("$977.60"));
    EXPECT_EQ(totals(), (QStringList{"$12,220.00", "$977.60"}));
    const QStringList statements = sent();
    // A submit sends the INSERT and then reads the total twice, with no other statement between.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_TRUE(statements[0].startsWith(QLatin1String("INSERT INTO agr.Revenue")))
        << statements[0].toStdString();
    EXPECT_EQ(statements.mid(1), (QStringList{totalText(), totalText()}));
    // The stored row keeps the computed quantity and figures. It takes YearId 8, PaddockId 901 and
    // CropId 901 from the selection, not from the grid.
    EXPECT_EQ(rawQuery(QStringLiteral(
                  "select RevName || '|' || RevDate || '|' || RevPadSize || '|' || RevYield || "
                  "'|' || UnitCost || '|' || RevQuantity || '|' || Revenue || '|' || RevCost || "
                  "'|' || YearId || '|' || PaddockId || '|' || CropId from Revenue where CropId "
                  "= 901")),
              QStringList{"Wheat|2009-03-14 00:00:00|12.5|3.2|305.5|40.0|12220|977.6|8|901|901"});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RevenueLinesTest, LinesOnPartOfTheCropCountAgainstTheWholeCropArea)
{
    pickCrop(QStringLiteral("Barley"));
    for (const char* name : {"Barley Malt", "Barley Feed"}) {
        click(f().BtnNewRev);
        // Both defaults can be overwritten before the line is saved.
        type("RevName", QLatin1String(name));
        // Overwrites the 12.5 ha default, so each line covers 5 ha of the barley.
        type("RevPadSize", QStringLiteral("5"));
        type("RevYield", QStringLiteral("2"));
        type("UnitCost", QStringLiteral("100"));
        // The Enter key stores the line.
        QTest::keyClick(f().DBGridRev, Qt::Key_Return);
        EXPECT_EQ(lines().state(), State::Browse);
    }
    EXPECT_EQ(column("RevName"), (QStringList{"Barley Malt", "Barley Feed"}));
    // Each line has 5 ha × 2 = 10 units, and 10 × 100 = 1,000 in revenue. A line's RevCost divides
    // by its own area, 1,000 / 5 = 200. The per-hectare total divides 2,000 by the crop's 12.5 ha,
    // giving 160, not 2,000 / 10 = 200.
    EXPECT_EQ(column("QuantityCalc"), (QStringList{"10.00", "10.00"}));
    EXPECT_EQ(column("Revenue"), (QStringList{"$1,000.00", "$1,000.00"}));
    EXPECT_EQ(column("RevCost"), (QStringList{"$200.00", "$200.00"}));
    EXPECT_EQ(totals(), (QStringList{"$2,000.00", "$160.00"}));
    EXPECT_EQ(stored(QStringLiteral("CropId = 902 and RevPadSize = 5")), 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RevenueLinesTest, EveryRefusalSaysWhyAndNothingIsWritten)
{
    // Nothing loaded yet: the crop list shows CROP.
    click(f().BtnNewRev);
    // With no crop chosen, new, submit and delete are each refused with their own message, in the
    // order of the clicks.
    click(f().BtnRSubmit);
    click(f().BtnRDel);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please select a year, farm, paddock and crop.",
                           "Please enter revenue information before pressing this button.",
                           "No data to delete."}));

    pickCrop(QStringLiteral("Wheat"));
    click(f().BtnNewRev);
    type("RevName", QStringLiteral("Wheat APW"));
    // Submitted with only a name, the line is refused with the first message checked below, and
    // stays open for the figures.
    click(f().BtnRSubmit);
    // The crop list is reset under the open line, as a change elsewhere may do.
    type("RevYield", QStringLiteral("2.5"));
    type("UnitCost", QStringLiteral("250"));
    f().CBSelectCrop->setTextSilently(QStringLiteral("CROP"));
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              (QStringList{"Please enter a unit price, yield and area.", "Please select a crop"}));
    // The open line keeps everything typed, and nothing reaches the file.
    EXPECT_EQ(lines().state(), State::Insert);
    EXPECT_EQ(cell(0, "RevName"), QStringLiteral("Wheat APW"));
    EXPECT_EQ(cell(0, "UnitCost"), QStringLiteral("$250.00"));
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 0);

    // Restoring the crop text and selecting it lets the same open line be submitted and stored.
    f().CBSelectCrop->setTextSilently(QStringLiteral("Wheat"));
    f().CBSelectCrop->selectByText();
    click(f().BtnRSubmit);
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 1);

    // Declined, the delete leaves the line.
    forget();
    // The scripted No makes the confirm decline, so no DELETE follows.
    dialogs.answerNo();
    click(f().BtnRDel);
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{QStringLiteral("Are you sure you want to delete this record?")});
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(RevenueLinesTest, DeletesRecomputeTheTotalsAndTheLastOneZeroesThemWithoutAQuery)
{
    // Revenue is 1,000 + 250.50 = 1,250.50, and 1,250.50 / 12.5 = 100.04.
    storeLine(Wheat, QStringLiteral("Wheat APW"), QStringLiteral("2008-12-01"), "10", "2.5", "40",
              "1000", "100");
    storeLine(Wheat, QStringLiteral("Wheat ASW"), QStringLiteral("2008-12-02"), "2.5", "1.002",
              "100", "250.5", "100.2");
    pickCrop(QStringLiteral("Wheat"));
    EXPECT_EQ(totals(), (QStringList{"$1,250.50", "$100.04"}));

    // The grid lists lines by RevDate, so the current line deleted is Wheat APW of 1 December.
    // That leaves 250.50, and 250.50 / 12.5 = 20.04.
    dialogs.answerYes();
    click(f().BtnRDel);
    EXPECT_EQ(column("RevName"), QStringList{"Wheat ASW"});
    EXPECT_EQ(totals(), (QStringList{"$250.50", "$20.04"}));
    // After the first statement, the delete reads the total twice, as a submit does.
    EXPECT_EQ(sentLessKeptRows().mid(1), (QStringList{totalText(), totalText()}));

    // The grid's own delete of the last line.
    forget();
    dialogs.answerOk();
    // Ctrl+Delete uses the grid's own DeleteRecord confirm rather than the tab's Confirm, answered
    // here by answerOk.
    QTest::keyClick(f().DBGridRev, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 1);
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 0);
    EXPECT_EQ(totals(), (QStringList{"$0.00", "$0.00"}));
    // Deleting the last line sends only the DELETE. The totals drop to zero without a total query.
    ASSERT_EQ(sentLessKeptRows().size(), 1);
    EXPECT_TRUE(sentLessKeptRows()[0].startsWith(QLatin1String("DELETE FROM agr.Revenue")))
        << sentLessKeptRows()[0].toStdString();
}

TEST_F(RevenueLinesTest, LinesOfOtherCropsAndSeasonsNeitherAppearNorCount)
{
    // Only the first line matches the 2007-08 wheat, which is crop 901 in season 8.
    storeLine(Wheat, QStringLiteral("Wheat H2"), QStringLiteral("2008-12-01"), "12.5", "2", "300",
              "7500", "600");
    storeLine(Barley, QStringLiteral("Barley Feed"), QStringLiteral("2008-11-01"), "12.5", "3",
              "200", "7500", "600");
    storeLine(LaterWheat, QStringLiteral("Wheat APW"), QStringLiteral("2009-12-01"), "20", "3",
              "250", "15000", "750", LaterSeason);
    // The crop's own id in another season, as a copied line might carry.
    storeLine(Wheat, QStringLiteral("Stray"), QStringLiteral("2009-12-01"), "1", "1", "1", "1", "1",
              LaterSeason);

    pickCrop(QStringLiteral("Wheat"));
    // Stray carries CropId 901 but YearId 9. It stays out because the lines query filters on year,
    // paddock and crop together.
    EXPECT_EQ(column("RevName"), QStringList{"Wheat H2"});
    EXPECT_EQ(totals(), (QStringList{"$7,500.00", "$600.00"}));
    forget();
    userPicks(f().CBSelectCrop, QStringLiteral("Barley"));
    // A change of crop: its area for the labels, its lines, their total twice.
    EXPECT_EQ(sent(), (QStringList{cropSizeText(), populateText(), totalText(), totalText()}));
    const QList<fb::db::LoggedStatement>& log = dm().FurrowbookConnection->statementLog();
    // Every statement after the crop-area query binds season 8, paddock 901 and barley 902, in the
    // order YearId, PadId, CropId.
    for (qsizetype i = 1; i < log.size(); ++i)
        EXPECT_EQ(log[i].params, (QVariantList{Season, Field, Barley})) << i;
    EXPECT_EQ(column("RevName"), QStringList{"Barley Feed"});
    EXPECT_EQ(totals(), (QStringList{"$7,500.00", "$600.00"}));
    pickCrop(QStringLiteral("Wheat"), QStringLiteral("2008-09"));
    EXPECT_EQ(column("RevName"), QStringList{"Wheat APW"});
    // 15,000 over the later wheat's 20 ha is 750.
    EXPECT_EQ(totals(), (QStringList{"$15,000.00", "$750.00"}));

    // Another farm: the lines and the totals go with the old context.
    userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
    // A new farm closes the lines dataset, so no lines of the old crop stay on show or in the
    // totals.
    EXPECT_FALSE(lines().isActive());
    EXPECT_EQ(totals(), (QStringList{"$0.00", "$0.00"}));
    EXPECT_EQ(f().DBGridRev->model()->rowCount(), 0);
}

TEST_F(RevenueLinesTest, AmountsShowTheirPictureAndLinesWithoutFiguresDoNotCount)
{
    storeLine(Wheat, QStringLiteral("Seconds"), QStringLiteral("2008-12-01"), "1", "1", "0.5",
              "0.5", "0.5");
    storeLine(Wheat, QStringLiteral("Freight"), QStringLiteral("2008-12-02"), "1", "2", "-12.25",
              "-24.5", "-24.5");
    // A line stored without yield or figures (as another client might) counts nothing.
    rawExec(QStringLiteral("INSERT INTO Revenue (RevName, UnitCost, PaddockId, RevDate, "
                           "RevPadSize, YearId, CropId) VALUES ('Unweighed', 100, 901, "
                           "'2008-12-03 00:00:00', 12.5, 8, 901)"));
    pickCrop(QStringLiteral("Wheat"));
    // The money picture drops a leading zero, so 0.5 shows as $.50, and a negative amount leads
    // with a minus.
    EXPECT_EQ(column("UnitCost"), (QStringList{"$.50", "-$12.25", "$100.00"}));
    // Unweighed has no Revenue and no quantity, so its cells are empty.
    EXPECT_EQ(column("Revenue"), (QStringList{"$.50", "-$24.50", ""}));
    EXPECT_EQ(column("QuantityCalc"), (QStringList{"1.00", "2.00", ""}));
    // 0.50 − 24.50 = −24.00, and −24 / 12.5 = −1.92. Unweighed's price of 100 adds nothing, since
    // the total sums Revenue.
    EXPECT_EQ(totals(), (QStringList{"-$24.00", "-$1.92"}));
}

TEST_F(RevenueLinesTest, ACropOfNoAreaShowsNoRevenuePerHectare)
{
    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0 WHERE CropId = 902"));
    pickCrop(QStringLiteral("Barley"));
    EXPECT_EQ(f().LabelCropSizeRev->text(), QStringLiteral("0 HA"));
    click(f().BtnNewRev);
    // A new line takes the crop's 0 ha as its area.
    EXPECT_EQ(cell(0, "RevPadSize"), QStringLiteral("0"));
    type("RevYield", QStringLiteral("2"));
    type("UnitCost", QStringLiteral("150"));
    click(f().BtnRSubmit);
    type("RevPadSize", QStringLiteral("4"));
    click(f().BtnRSubmit);
    // At 4 ha the line earns 4 × 2 × 150 = 1,200, and its own RevCost is 1,200 / 4 = 300. The
    // per-hectare box holds no value and gives the 0 ha area as the reason.
    EXPECT_EQ(column("Revenue"), QStringList{"$1,200.00"});
    EXPECT_EQ(column("RevCost"), QStringList{"$300.00"});
    EXPECT_EQ(f().NumEditRevSubTotal->text(), QStringLiteral("$1,200.00"));
    EXPECT_EQ(f().NumEditRevPerHa->text(), QString());
    EXPECT_FALSE(f().NumEditRevPerHa->hasValue());
    EXPECT_EQ(f().NumEditRevPerHa->toolTip(), QStringLiteral("The crop's area is 0 ha."));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Back on a crop with an area, the box shows a figure again.
    userPicks(f().CBSelectCrop, QStringLiteral("Wheat"));
    EXPECT_EQ(totals(), (QStringList{"$0.00", "$0.00"}));
    // The crop switch clears the tooltip, so the 0 ha note does not follow onto a crop with an
    // area.
    EXPECT_TRUE(f().NumEditRevPerHa->toolTip().isEmpty());

    // A small area divides as it is, not rounded to 0.1235 ha or to 0 ha.
    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0.12345 WHERE CropId = 901"));
    storeLine(Wheat, QStringLiteral("Wheat H1"), QStringLiteral("2008-12-01"), "0.12345", "1",
              "1000", "1000", "1000");
    // The file was changed behind the tab. Switching away and back makes it read the crop's area
    // and lines again.
    userPicks(f().CBSelectCrop, QStringLiteral("Barley"));
    userPicks(f().CBSelectCrop, QStringLiteral("Wheat"));
    EXPECT_EQ(totals(), (QStringList{"$1,000.00", "$8,100.45"}));
    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0.00001 WHERE CropId = 901"));
    userPicks(f().CBSelectCrop, QStringLiteral("Barley"));
    userPicks(f().CBSelectCrop, QStringLiteral("Wheat"));
    EXPECT_EQ(totals(), (QStringList{"$1,000.00", "$100,000,000.00"}));
}

TEST_F(RevenueLinesTest, FiguresBeyondWhatTheDatabaseHoldsAreRefusedNamingTheLine)
{
    pickCrop(QStringLiteral("Wheat"));
    const auto refusal = [](const char* what) {
        return QStringLiteral("The revenue line \"Wheat\" of 14/03/2009 cannot be saved: %1 is "
                              "more than the database can hold. Please check the unit price, "
                              "yield and area.")
            .arg(QLatin1String(what));
    };
    click(f().BtnNewRev);
    // Quantity is 1,000 × 1,000 = 1,000,000. At 999,999,999,999 a unit, revenue is about 1e18, far
    // above 922,337,203,685,477.58, so the submit refuses it. The Revenue cell stays empty.
    type("RevPadSize", QStringLiteral("1000"));
    type("RevYield", QStringLiteral("1000"));
    type("UnitCost", QStringLiteral("999999999999"));
    click(f().BtnRSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{refusal("its revenue")});
    EXPECT_EQ(lines().state(), State::Insert);
    EXPECT_EQ(cell(0, "UnitCost"), QStringLiteral("$999,999,999,999.00"));
    EXPECT_EQ(cell(0, "QuantityCalc"), QStringLiteral("1000000.00"));
    EXPECT_EQ(cell(0, "Revenue"), QString());

    // A price beyond money altogether is refused as it is typed, and stays in its cell.
    type("UnitCost", QStringLiteral("1000000000000000"));
    // 1e15 is above the largest amount. It is refused as an Error on Enter, not as a Message at
    // submit.
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{QStringLiteral("Unit Price must be an amount between "
                                         "-922,337,203,685,477.58 and 922,337,203,685,477.58")});
    ASSERT_TRUE(f().DBGridRev->isEditingCell());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f().DBGridRev->cellEditor())->text(),
              QStringLiteral("1000000000000000"));
    // So is a comma that does not group thousands: not 1250, and the price stays as it was.
    dialogs.clearShown();
    // selectAll makes the typed text replace the refused price rather than add to it.
    qobject_cast<QLineEdit*>(f().DBGridRev->cellEditor())->selectAll();
    QTest::keyClicks(f().DBGridRev, QStringLiteral("12,50"));
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{QStringLiteral("Unit Price must be an amount, for example 12.50")});
    // The refused text never reaches the field, so the row still shows the last accepted price.
    EXPECT_EQ(cell(0, "UnitCost"), QStringLiteral("$999,999,999,999.00"));

    // A price the file's money column would not keep to the last digit.
    dialogs.clearShown();
    QTest::keyClick(f().DBGridRev, Qt::Key_Escape);
    click(f().BtnNewRev);
    type("RevPadSize", QStringLiteral("1"));
    type("RevYield", QStringLiteral("0.0001"));
    // Revenue is 1 × 0.0001 × 900,000,000,000,000.1234, about 9e10, which fits. The refusal
    // therefore names the price, whose four decimals at that size cannot be kept.
    type("UnitCost", QStringLiteral("900000000000000.1234"));
    click(f().BtnRSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{refusal("its unit price")});
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 0);

    // Each line fits, but their sum would not.
    dialogs.clearShown();
    // The refused line is still open, so retyping its figures and submitting stores it.
    type("RevYield", QStringLiteral("1"));
    type("UnitCost", QStringLiteral("500000000000000"));
    click(f().BtnRSubmit);
    click(f().BtnNewRev);
    type("RevPadSize", QStringLiteral("1"));
    type("RevYield", QStringLiteral("1"));
    type("UnitCost", QStringLiteral("500000000000000"));
    click(f().BtnRSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{refusal("the crop's total revenue with it")});
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 1);
    // The first line's 5e14 fits and is kept. The second would bring the sum to 1e15, so it is
    // refused. The per-hectare box shows 5e14 / 12.5 = 4e13.
    EXPECT_EQ(totals(), (QStringList{"$500,000,000,000,000.00", "$40,000,000,000,000.00"}));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(RevenueLinesTest, DatesAreTypedThroughTheMaskAndReadDayFirst)
{
    storeLine(Wheat, QStringLiteral("Wheat H2"), QStringLiteral("2008-12-01"), "12.5", "2", "300",
              "7500", "600");
    // Month first everywhere else: the date column still reads day first.
    fb::ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    pickCrop(QStringLiteral("Wheat"));
    ASSERT_TRUE(f().DBGridRev->setSelectedField(QStringLiteral("RevDate")));
    QTest::keyClick(f().DBGridRev, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(f().DBGridRev->cellEditor());
    ASSERT_NE(editor, nullptr);
    // The whole year is shown, and nothing typed is held back by a mask.
    EXPECT_EQ(editor->inputMask(), QString());
    EXPECT_EQ(editor->text(), QStringLiteral("01/12/2008"));
    // Six bare digits go into the mask's places.
    QTest::keyClicks(f().DBGridRev, QStringLiteral("020308"));
    EXPECT_EQ(editor->text(), QStringLiteral("020308"));
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(rawQuery(QStringLiteral("select RevDate from Revenue where CropId = 901")),
              QStringList{"2008-03-02 00:00:00"});
    EXPECT_EQ(cell(0, "RevDate"), QStringLiteral("02/03/2008"));
    // Four year digits are read as typed, also outside the two-digit window.
    type("RevDate", QStringLiteral("29/02/1952"));
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(rawQuery(QStringLiteral("select RevDate from Revenue where CropId = 901")),
              QStringList{"1952-02-29 00:00:00"});
    ASSERT_TRUE(f().DBGridRev->setSelectedField(QStringLiteral("RevDate")));
    QTest::keyClick(f().DBGridRev, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(f().DBGridRev->cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("29/02/1952"));
    QTest::keyClick(f().DBGridRev, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message), QStringList());

    // A new line, typed in full; then a day that does not exist.
    click(f().BtnNewRev);
    type("RevDate", QStringLiteral("311208"));
    type("RevYield", QStringLiteral("1"));
    type("UnitCost", QStringLiteral("1"));
    click(f().BtnRSubmit);
    EXPECT_EQ(rawQuery(QStringLiteral("select RevDate from Revenue where CropId = 901 and "
                                      "RevYield = 1")),
              QStringList{"2008-12-31 00:00:00"});
    type("RevDate", QStringLiteral("300209"));
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{QStringLiteral("Date must be a date, for example 25/03/2008")});
    EXPECT_EQ(lines().state(), State::Edit);
    EXPECT_EQ(rawQuery(QStringLiteral("select RevDate from Revenue where RevYield = 1")),
              QStringList{"2008-12-31 00:00:00"});

    // Emptied, the line has no date.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(f().DBGridRev, Qt::Key_Return);
    EXPECT_EQ(dialogs.count(Kind::Error), 1);
    EXPECT_EQ(rawQuery(QStringLiteral("select count(*) from Revenue where RevYield = 1 and "
                                      "RevDate is null")),
              QStringList{"1"});
}

TEST_F(RevenueLinesTest, ADatabaseErrorWhileALineIsStoredOrDeletedIsShownAndWritesNothing)
{
    storeLine(Wheat, QStringLiteral("Wheat H1"), QStringLiteral("2008-12-01"), "12.5", "2", "300",
              "7500", "600");
    pickCrop(QStringLiteral("Wheat"));
    const QString all = QStringLiteral("select group_concat(RevenueId || RevName || RevYield || "
                                       "UnitCost || Revenue, ';') from Revenue");
    const QStringList before = rawQuery(all);
    const QStringList shownTotals = totals();
    fb::db::Connection& connection = *dm().FurrowbookConnection;

    click(f().BtnNewRev);
    type("RevYield", QStringLiteral("3.2"));
    type("UnitCost", QStringLiteral("305.50"));
    // Makes the first command of the coming submit, the INSERT, fail.
    fb::test::failAtCommand(connection, 1);
    click(f().BtnRSubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("INSERT INTO agr.Revenue")));
    EXPECT_EQ(lines().state(), State::Insert);
    // The new line is row 1, after the stored Wheat H1 line, and it keeps every typed figure.
    EXPECT_EQ(cell(1, "RevYield") + u'|' + cell(1, "UnitCost") + u'|' + cell(1, "RevPadSize"),
              QStringLiteral("3.20|$305.50|12.5"));
    EXPECT_EQ(rawQuery(all), before);
    EXPECT_EQ(totals(), shownTotals);
    // The line kept is whole: stored as it stands on the next try.
    click(f().BtnRSubmit);
    EXPECT_EQ(stored(QStringLiteral("CropId = 901")), 2);
    // 7,500 + 12,220 = 19,720, and 19,720 / 12.5 = 1,577.60.
    EXPECT_EQ(totals(), (QStringList{"$19,720.00", "$1,577.60"}));

    // A delete that fails leaves the line in the grid, in the file and in the totals.
    forget();
    const QStringList two = rawQuery(all);
    // The DELETE itself, after the read that keeps the row.
    fb::test::failAtCommand(connection, 2);
    dialogs.answerYes();
    click(f().BtnRDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("DELETE FROM agr.Revenue")));
    // After the failed DELETE, both lines stay in the grid, the file and the totals.
    EXPECT_EQ(column("RevName"), (QStringList{"Wheat H1", "Wheat"}));
    EXPECT_EQ(rawQuery(all), two);
    EXPECT_EQ(totals(), (QStringList{"$19,720.00", "$1,577.60"}));
}

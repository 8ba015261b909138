/*
 * Drives the Expenses tab through the UI for River Flat's oats, and for Top Paddock's wheat in the
 * diary subclass. It checks the exact statements sent when a category or All Expenses is picked,
 * how new lines take stored names and prices and round to the cent, and the subtotal and cost per
 * hectare. It also checks refusals of bad or overflowing figures, injected database failures, and
 * agreement with the Farm Summary view. SetUp chooses the paddock and shows the tab; each test
 * then picks a category, which loads the lines and sends two sums. The helpers read the current
 * row's cells, the two total boxes, and values read back from Expenses with SQL.
 */
#include "finance/FinanceFixture.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/DisplayFormat.h"

#include <QImage>

#include <algorithm>

using fb::Money;
using fb::test::FinanceFixture;

namespace {

QString sumText(const char* andCategory)
{
    // Builds the exact sum statement the tab sends. andCategory is the word that joins the
    // conditions, and only "AND" adds the category condition. sumText("and") joins YearId,
    // PaddockId and CropId with a lowercase and, and has no ExpCatID.
    return QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses \r\nwhere YearId = "
                          ":YearId\r\n%1 PaddockId = :PadId\r\n%1 CropId = :CropId")
               .arg(QLatin1String(andCategory)) +
           (QLatin1String(andCategory) == QLatin1String("AND")
                ? QStringLiteral("\r\nAND ExpCatID = :CatId")
                : QString());
}

} // namespace

/** River Flat's oats of 2007-08 (crop 3, 12.5 ha) on the Expenses tab. */
class ExpensesTest : public FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
        showTab(f().TabExpenses);
    }

    fb::ui::DbGrid* grid() const { return f().DBGridExp; }
    // A cell of the grid's current row, as the grid shows it.
    QString shown(const char* field) const { return cell(grid(), lines().currentIndex(), field); }
    QString sub() const { return f().NumEditExpSubTotal->text(); }
    QString perHa() const { return f().NumEditCostPerHa->text(); }
    QString stored(const QString& what, const QString& where = QStringLiteral("1")) const
    {
        // The default "1" matches every row, so the result is an aggregate or a value from a
        // single row.
        return one(QStringLiteral("select %1 from Expenses where %2").arg(what, where));
    }
    void newLine(const QString& name, const QString& cost, const QString& quantity,
                 const QString& area)
    {
        // Clicks New, then types the four cells in grid order; an empty argument types nothing
        // into that cell.
        click(f().BtnNewExp);
        type(grid(), "ExpName", name);
        type(grid(), "UnitCost", cost);
        type(grid(), "ExpQuantity", quantity);
        type(grid(), "ExpPadSize", area);
    }
    void expectOnly(Kind kind, const QString& text)
    {
        // Needs at least one dialog of that kind, and all of them must have the same text, so the
        // same message may be repeated.
        EXPECT_FALSE(dialogs.texts(kind).isEmpty()) << text.toStdString();
        for (const QString& shownText : dialogs.texts(kind))
            EXPECT_EQ(shownText, text);
    }
};

TEST_F(ExpensesTest, ACategorysLinesAndTotalsComeFromTheExactQueries)
{
    // New stays disabled until a single category is picked.
    EXPECT_FALSE(f().BtnNewExp->isEnabled());
    userPicks(f().ComboBoxCatE, QStringLiteral("Freight"));
    // Picking a category sends the select for the lines with its values written into the text,
    // then the parameterised sum twice.
    EXPECT_EQ(sent(), (QStringList{"select * from agr.Expenses where PaddockID = 1 and ExpCatID = "
                                   "6 and YearID = 8 and CropID = 3 order by ExpDate",
                                   sumText("AND"), sumText("AND")}));
    // The sum's parameters in the order they are named: YearId 8, PadId 1, CropId 3, CatId 6.
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[1].params, (QVariantList{8, 1, 3, 6}));
    // The crop's one line; the same field's line of 2008-09 is not among them.
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(shown("ExpDate") + shown("ExpName") + shown("Expenses") + shown("ExpCost"),
              QStringLiteral("20/12/2007Cartage$561.88$44.95"));
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$561.88$44.95"));
    EXPECT_TRUE(f().BtnNewExp->isEnabled());

    // Without lines the totals are 0 and nothing is summed.
    forget();
    userPicks(f().ComboBoxCatE, QStringLiteral("Other"));
    // With no lines only the select for the lines is sent; the sums are skipped and both totals
    // are 0.
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$0.00$0.00"));
}

TEST_F(ExpensesTest, NewLinesTakeStoredNamesAndPricesAndRoundToTheCent)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Cultivation"));
    click(f().BtnNewExp);
    EXPECT_EQ(fb::ShortDateFormat::current(), QStringLiteral("dd/mm/yyyy"));
    // A new line takes the date shown and the crop's 12.5 ha as its area.
    EXPECT_EQ(shown("ExpDate") + u' ' + shown("ExpPadSize"), QStringLiteral("04/05/2008 12.5"));
    // Names offered once each; leaving the column takes the name's first stored price.
    type(grid(), "ExpName", QStringLiteral("Sowing"));
    const fb::ui::DbGridColumn* name = grid()->column(QStringLiteral("ExpName"));
    EXPECT_EQ(name->pickList(), (QStringList{"Sowing", "Rolling"}));
    EXPECT_EQ(name->dropDownRows(), 12);
    type(grid(), "ExpQuantity", QStringLiteral("2.5"));
    // Leaving the name column filled the unit cost with the first stored price for Sowing.
    EXPECT_EQ(shown("UnitCost"), QStringLiteral("$28.00"));
    clickCell(grid(), lines().currentIndex(), "UnitCost");
    EXPECT_EQ(grid()->column(QStringLiteral("UnitCost"))->pickList(), (QStringList{"28", "30"}));

    type(grid(), "UnitCost", QStringLiteral("12.3456"));
    type(grid(), "ExpPadSize", QStringLiteral("10.25"));
    QTest::keyClick(grid(), Qt::Key_Return);
    // ExpCost = 12.3456 x 2.5 = 30.864, which shows as $30.86; Expenses = 30.864 x 10.25 =
    // 316.356, which shows as $316.36.
    EXPECT_EQ(shown("ExpCost") + shown("Expenses"), QStringLiteral("$30.86$316.36"));
    // The database keeps the four decimals. The joined ids read 2, 1, 8 and 3 for category,
    // paddock, year and crop.
    EXPECT_EQ(stored(QStringLiteral("ExpName || '|' || ExpCost || '|' || Expenses || '|' || "
                                    "ExpCatID || PaddockId || YearId || CropId || '|' || ExpDate"),
                     QStringLiteral("UnitCost = 12.3456")),
              QStringLiteral("Sowing|30.864|316.356|2183|2008-05-04 00:00:00"));
    // 350 + 316.356, and per hectare of the crop's 12.5 ha.
    EXPECT_EQ(sub(), QStringLiteral("$666.36"));
    // 666.356 / 12.5 = 53.30848, kept to four decimals as 53.3085, which is raw 533085 in
    // ten-thousandths.
    EXPECT_EQ(f().NumEditCostPerHa->value(), Money::fromRaw(533085));

    // 0.3333 x 0.5 = 0.16665, an exact half: to the even neighbour.
    newLine(QStringLiteral("Rolling"), QStringLiteral("0.3333"), QStringLiteral("0.5"),
            QStringLiteral("1"));
    click(f().BtnESubmit);
    // Both figures are stored as 0.1666 (ExpCost x an area of 1), joined with no separator.
    EXPECT_EQ(stored(QStringLiteral("ExpCost || Expenses"), QStringLiteral("UnitCost = 0.3333")),
              QStringLiteral("0.16660.1666"));
    // The money format shows amounts under a dollar with no leading zero.
    EXPECT_EQ(shown("Expenses"), QStringLiteral("$.17"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, NoQuantityMeansNoTotalsAndSmallOrNegativeAmountsShowAsMoney)
{
    rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpCatID = 9"));
    userPicks(f().ComboBoxCatE, QStringLiteral("Other"));
    newLine(QStringLiteral("Soil test"), QStringLiteral("45"), QString(), QString());
    // Said as the grid takes the focus and as the column is entered; typing goes on.
    expectOnly(Kind::Message, QStringLiteral("No stored costs for Other"));
    click(f().BtnESubmit);
    // With no quantity and no area, neither ExpCost nor Expenses is worked out; both stay null and
    // the subtotal is $0.00.
    EXPECT_EQ(stored(QStringLiteral("ifnull(ExpCost, 'null') || ifnull(Expenses, 'null')"),
                     QStringLiteral("ExpName = 'Soil test'")),
              QStringLiteral("nullnull"));
    EXPECT_EQ(sub(), QStringLiteral("$0.00"));

    newLine(QStringLiteral("Refund"), QStringLiteral("-3"), QStringLiteral("1"),
            QStringLiteral("1"));
    // The keypad's Enter posts the line just as Return does.
    QTest::keyClick(grid(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(shown("Expenses"), QStringLiteral("-$3.00"));
    newLine(QStringLiteral("Stamp"), QStringLiteral("0.5"), QStringLiteral("1"),
            QStringLiteral("1"));
    click(f().BtnESubmit);
    EXPECT_EQ(shown("Expenses"), QStringLiteral("$.50"));
    // -3.00 + 0.50 = -2.50; over 12.5 ha that is -0.20.
    EXPECT_EQ(sub() + perHa(), QStringLiteral("-$2.50-$0.20"));
}

TEST_F(ExpensesTest, AllExpensesIsReadOnlyShowsTheCropsFiguresAndStillDeletes)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    forget();
    click(f().BtnAllExp);
    EXPECT_EQ(f().ComboBoxCatE->currentText(), QStringLiteral("All Expenses"));
    EXPECT_FALSE(f().BtnNewExp->isEnabled());
    // All Expenses selects without the category, and its sums use the lowercase and with no CatId.
    EXPECT_EQ(sent(), (QStringList{"select * from agr.Expenses where PaddockID = 1 and YearID = "
                                   "8 and CropID = 3 order by ExpDate",
                                   sumText("and"), sumText("and")}));
    EXPECT_EQ(grid()->model()->rowCount(), 6);
    // 2534.81 / 12.5 = 202.7848, which shows as $202.79.
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$2,534.81$202.79"));

    // Every click and column change says so; the grid's own delete is off, the button's is not.
    clickCell(grid(), 1, "ExpQuantity");
    clickCell(grid(), 1, "ExpQuantity");
    // Ctrl+Delete in the grid is refused here, while the Delete button below still works.
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_GE(dialogs.count(Kind::Message), 2);
    expectOnly(Kind::Message, QStringLiteral("You can only edit/insert expenses when only \rONE "
                                             "category is selected."));
    forget();
    dialogs.answerYes();
    click(f().BtnEDel);
    // The button asks for confirmation first; answerYes was set before the click.
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{QStringLiteral("Are you sure you want to delete this record?")});
    EXPECT_EQ(grid()->model()->rowCount(), 5);
    // After a delete here the crop's area comes from its row.
    EXPECT_EQ(sent().last(),
              QStringLiteral("select CropSize from agr.Crop\r\nwhere CropID = :CropId"));
    const Money left = Money::fromDouble(
        stored(QStringLiteral("sum(Expenses)"), QStringLiteral("CropId = 3")).toDouble());
    EXPECT_EQ(f().NumEditExpSubTotal->value(), left);
    // Per hectare is what is left divided by the crop's 12.5 ha.
    EXPECT_EQ(f().NumEditCostPerHa->value(), left / 12.5);
}

TEST_F(ExpensesTest, RefusalsTheLastLineDeletedAndACallersMistake)
{
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    click(f().BtnESubmit);
    click(f().BtnEDel);
    userPicks(f().CBSelectCrop, QStringLiteral("Lupins"));
    click(f().BtnNewExp);
    type(grid(), "ExpQuantity", QStringLiteral("3"));
    click(f().BtnESubmit);
    // One message for each refused step, in the order taken: picking a category with no crop,
    // posting with no line, deleting with no lines, and posting without a unit cost.
    EXPECT_EQ(
        dialogs.texts(Kind::Message),
        (QStringList{"Please select a crop", "Please enter an expense before pressing this button.",
                     "No data to delete.", "Please enter the unit cost."}));
    // The refused post keeps the new line in Insert; Escape then drops it, leaving the one stored
    // line.
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    QTest::keyClick(grid(), Qt::Key_Escape);
    ASSERT_EQ(lines().recordCount(), 1);

    // The last line goes: the sum of nothing is 0.
    dialogs.answerOk();
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    // Nothing is left for the crop and category, and the subtotal of no lines is 0.
    EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("CropId = 5 and ExpCatID = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$0.00$0.00"));

    const QString before = lines().commandText();
    forget();
    // A direct call with arguments the tab would not pass shows the message. The only statement
    // sent is the dataset's previous command, and the dataset stays open.
    dm().PopulateExpenses(8, 4, 7, 1, 5);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Error in proc PopulateExpenses, please see programmer")});
    EXPECT_EQ(sent(), QStringList{before});
    EXPECT_TRUE(lines().isActive());
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, PerHectareIsOfTheCropsOwnAreaAndNothingForNoArea)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Insurance"));
    click(f().BtnNewExp);
    type(grid(), "ExpName", QStringLiteral("Hail cover"));
    type(grid(), "ExpQuantity", QStringLiteral("1"));
    type(grid(), "ExpPadSize", QStringLiteral("6.25"));
    click(f().BtnESubmit);
    // The line's area is 6.25 ha, but per hectare divides by the crop's 12.5 ha: 77.50 / 12.5 =
    // 6.20.
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$77.50$6.20"));

    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0 WHERE CropId = 3"));
    userPicks(f().CBSelectCrop, QStringLiteral("Oats"));
    EXPECT_EQ(f().LabelCropSizeExp->text(), QStringLiteral("0 HA"));
    // With a crop area of 0 the per-hectare box is left empty, and its tooltip gives the reason.
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$77.50"));
    EXPECT_EQ(f().NumEditCostPerHa->toolTip(), QStringLiteral("The crop's area is 0 ha."));
    click(f().BtnAllExp);
    dialogs.answerYes();
    click(f().BtnEDel);
    // After a delete in All Expenses the area is read again and is still 0, so the box stays
    // empty.
    EXPECT_TRUE(perHa().isEmpty());
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, AUnitCostIsReadWithCommasOnlyWhereTheyGroupThousands)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    const QString before = stored(QStringLiteral("count(*)"));
    newLine(QStringLiteral("Seed wheat"), QStringLiteral("1"), QStringLiteral("2"),
            QStringLiteral("12.5"));
    forget();
    type(grid(), "UnitCost", QStringLiteral("12,50"));
    // A comma that does not group thousands makes "12,50" no amount at all.
    click(f().BtnESubmit);
    // Refused, not stored as 1250: the cell keeps what was typed.
    expectOnly(Kind::Error, QStringLiteral("Unit Cost must be an amount, for example 12.50"));
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    auto* editor = qobject_cast<QLineEdit*>(grid()->cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("12,50"));
    EXPECT_TRUE(sentStarting(QStringLiteral("INSERT")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("count(*)")), before);

    editor->selectAll();
    // "$1,250.00" is read as 1250: 1250 x 2 x 12.5 = 31250.
    QTest::keyClicks(grid(), QStringLiteral("$1,250.00"));
    click(f().BtnESubmit);
    EXPECT_EQ(stored(QStringLiteral("UnitCost || '|' || Expenses"),
                     QStringLiteral("ExpName = 'Seed wheat'")),
              QStringLiteral("1250|31250"));
}

TEST_F(ExpensesTest, AmountsBeyondMoneyAreRefusedAndTheLineKept)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    const QString before = stored(QStringLiteral("count(*)"));
    newLine(QStringLiteral("Gold seed"), QStringLiteral("999999999999"), QStringLiteral("1000000"),
            QStringLiteral("1"));
    // The unit cost and quantity are each accepted, but their product on 1 ha, about 1e18, is
    // beyond what money holds.
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("The expense line \"Gold seed\" of 04/05/2008 cannot be "
                                         "saved: its cost per ha is more than the database can "
                                         "hold. Please check the quantity, crop area and unit "
                                         "cost.")});
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(shown("UnitCost"), QStringLiteral("$999,999,999,999.00"));

    // More than a money column holds is not a price at all.
    type(grid(), "UnitCost", QStringLiteral("99999999999999999"));
    click(f().BtnESubmit);
    // The range is the signed 64-bit limit counted in ten-thousandths, (2^63 - 1) / 10000.
    expectOnly(Kind::Error, QStringLiteral("Unit Cost must be an amount between "
                                           "-922,337,203,685,477.58 and 922,337,203,685,477.58"));
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(stored(QStringLiteral("count(*)")), before);
}

TEST_F(ExpensesTest, FiguresTheFileCannotKeepOrACropTotalBeyondMoneyAreRefusedAsOnRevenue)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    const QString before = stored(QStringLiteral("count(*)"));
    const auto refusal = [](const char* what) {
        return QStringLiteral("The expense line \"Fine seed\" of 04/05/2008 cannot be saved: %1 "
                              "is more than the database can hold. Please check the quantity, "
                              "crop area and unit cost.")
            .arg(QLatin1String(what));
    };
    // A price the file's money column would not keep to the last digit.
    newLine(QStringLiteral("Fine seed"), QStringLiteral("900000000000000.1234"),
            QStringLiteral("0.0001"), QStringLiteral("1"));
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{refusal("its unit cost")});
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);

    // The line and its category fit; with the crop's cultivation the crop's total would not.
    rawExec(QStringLiteral("INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, Expenses, YearId, "
                           "CropId) VALUES (2, 1, 'Contract', 500000000000000, 8, 3)"));
    forget();
    type(grid(), "UnitCost", QStringLiteral("500000000000000"));
    type(grid(), "ExpQuantity", QStringLiteral("1"));
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{refusal("the crop's total expenses with it")});
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    // The refused line gets no Expenses figure, and the count rises by one only from the raw
    // insert.
    EXPECT_EQ(shown("Expenses"), QString());
    EXPECT_EQ(stored(QStringLiteral("count(*)")), QString::number(before.toInt() + 1));

    // Within money once the other category is less.
    rawExec(QStringLiteral("UPDATE Expenses SET Expenses = 400000000000000 WHERE ExpName = "
                           "'Contract'"));
    forget();
    // 4e14 + 5e14 = 9e14 fits under the limit, so the same line now posts with no dialog.
    click(f().BtnESubmit);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The subtotal covers only the Seed category: the new 500,000,000,000,000 plus the 300.00
    // already there.
    EXPECT_EQ(sub(), QStringLiteral("$500,000,000,000,300.00"));
}

TEST_F(ExpensesTest, ADatabaseErrorWhileALineIsStoredOrDeletedIsShownAndWritesNothing)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    const QString all = QStringLiteral("select group_concat(ExpenseID || ExpName || "
                                       "ifnull(ExpQuantity, '') || UnitCost || ifnull(Expenses, "
                                       "''), ';') from Expenses");
    const QString before = one(all);
    const QString totals = sub() + perHa();
    fb::db::Connection& connection = *dm().FurrowbookConnection;

    // A post sends the crop's two sums for its check, then the insert, which fails.
    newLine(QStringLiteral("Vetch"), QStringLiteral("0.6"), QStringLiteral("40"),
            QStringLiteral("12.5"));
    // The third statement of the post, the insert, fails.
    fb::test::failAtCommand(connection, 3);
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("INSERT INTO agr.Expenses")));
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(shown("ExpName") + u'|' + shown("UnitCost") + u'|' + shown("ExpQuantity") + u'|' +
                  shown("ExpPadSize") + u'|' + shown("Expenses"),
              QStringLiteral("Vetch|$.60|40|12.5|$300.00"));
    EXPECT_EQ(one(all), before);
    EXPECT_EQ(sub() + perHa(), totals);
    // With the failure used up, the same post now stores the line.
    click(f().BtnESubmit);
    EXPECT_EQ(stored(QStringLiteral("Expenses"), QStringLiteral("ExpName = 'Vetch'")),
              QStringLiteral("300"));

    // An edit whose update fails stays in the grid as typed; the file keeps the line as it was.
    forget();
    const QString two = one(all);
    const QString twoTotals = sub() + perHa();
    // The first row's quantity goes from 80 to 90 by typing over it.
    clickCell(grid(), 0, "ExpQuantity");
    QTest::keyClicks(grid(), QStringLiteral("90"));
    fb::test::failAtCommand(connection, 3);
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("UPDATE agr.Expenses")));
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Edit);
    EXPECT_EQ(cell(grid(), 0, "ExpQuantity"), QStringLiteral("90"));
    EXPECT_EQ(one(all), two);
    QTest::keyClick(grid(), Qt::Key_Escape);
    // Escape brings back the stored 80.
    EXPECT_EQ(cell(grid(), 0, "ExpQuantity"), QStringLiteral("80"));

    // A delete that fails leaves the line in the grid, in the file and in the totals.
    forget();
    // The DELETE itself, after the read that keeps the row.
    fb::test::failAtCommand(connection, 2);
    dialogs.answerYes();
    click(f().BtnEDel);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")});
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("DELETE FROM agr.Expenses")));
    // Both lines are still there, the earlier one and Vetch.
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(one(all), two);
    EXPECT_EQ(sub() + perHa(), twoTotals);
}

TEST_F(ExpensesTest, PerHectareDividesByTheCropsAreaItself)
{
    // $1,000 on 0.12345 ha, not on 0.1234 ha ($8,103.73).
    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0.12345 WHERE CropId = 3"));
    userPicks(f().CBSelectCrop, QStringLiteral("Oats"));
    userPicks(f().ComboBoxCatE, QStringLiteral("Insurance"));
    newLine(QStringLiteral("Hail cover"), QStringLiteral("1000"), QStringLiteral("1"),
            QStringLiteral("1"));
    click(f().BtnESubmit);
    EXPECT_EQ(sub() + perHa(), QStringLiteral("$1,000.00$8,100.45"));
    // The crop's 3,534.8125 over 0.12345 ha is 28,633.55609...
    click(f().BtnAllExp);
    // Kept to four decimals: 28633.5561, which is raw 286335561.
    EXPECT_EQ(f().NumEditCostPerHa->value(), Money::fromRaw(286335561));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

/** For every crop the tab's figures agree with the database and with the farm summary. */
TEST_F(ExpensesTest, AllExpensesOfEveryDemonstrationCropAgreeWithTheFarmSummary)
{
    // One row per crop of business 1, fields joined by '|': crop id, harvest year, farm, paddock
    // and crop name.
    const QStringList crops = rawQuery(QStringLiteral(
        "select c.CropId || '|' || y.HarvestYear || '|' || f.FarmName || '|' || p.PaddockName || "
        "'|' || c.CropName from Crop c join Paddock p on p.PaddockId = c.PaddockId join Farm f "
        "on f.FarmId = p.FarmId join Year y on y.YearId = c.YearId where f.BusId = 1"));
    ASSERT_EQ(crops.size(), 12);
    for (const QString& crop : crops) {
        const QStringList c = crop.split(u'|');
        SCOPED_TRACE(crop.toStdString());
        // The fields are reordered for choose: farm, paddock, crop name, then year.
        choose(c[2], c[3], c[4], c[1]);
        click(f().BtnAllExp);
        const QString id = QStringLiteral("CropId = ") + c[0];
        EXPECT_EQ(f().NumEditExpSubTotal->value(),
                  Money::fromDouble(stored(QStringLiteral("sum(Expenses)"), id).toDouble()));
        // The view keeps the figure to the cent, the tab to four decimals: shown alike.
        const Money summary = Money::fromDouble(
            one(QStringLiteral("select SumOfExpCost from \"Farm Summary\" where ") + id)
                .toDouble());
        // The text is compared after the view's figure is put through the tab's own money format.
        EXPECT_EQ(f().NumEditCostPerHa->text(), fb::formatMoney(u"$#,##0.00", summary));
        // The raw values may differ by up to 50 ten-thousandths, half a cent, since the view
        // rounds to the cent.
        EXPECT_LE(std::abs(f().NumEditCostPerHa->value().raw() - summary.raw()), 50);
    }
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

/** Top Paddock's wheat of 2007-08 (crop 1, 40 ha), whose sprays and fertiliser the diaries keep. */
class DiaryExpenseLinesTest : public ExpensesTest
{
protected:
    void SetUp() override
    {
        ExpensesTest::SetUp();
        // An own line for crop 1 with no diary: 0.2 x 5 = 1 per ha, and x 40 ha = 40.
        rawExec(QStringLiteral("INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, ExpPadSize, "
                               "ExpQuantity, UnitCost, Expenses, ExpCost, ExpDate, YearId, CropId) "
                               "VALUES (4, 2, 'Wetter', 40, 0.2, 5, 40, 1, '2007-05-06 00:00:00', "
                               "8, 1)"));
        choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    }
    int rowOf(const QString& name) const
    {
        // Returns the first row whose name matches, or -1 if none does.
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            if (cell(grid(), row, "ExpName") == name)
                return row;
        return -1;
    }
    /** The pixels of a cell as the grid paints it, within its grid lines. */
    QList<QRgb> painted(int row, const char* field) const
    {
        const QModelIndex at =
            grid()->model()->index(row, grid()->column(QLatin1String(field))->index());
        // Trims 2 pixels on each side so the grid lines do not count as text.
        const QRect rect = grid()->visualRect(at).adjusted(2, 2, -2, -2);
        // Cells outside the visible viewport would read wrong pixels.
        EXPECT_TRUE(grid()->viewport()->rect().contains(rect)) << field;
        const QImage shot = grid()->viewport()->grab().toImage();
        QList<QRgb> out;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                out << shot.pixel(x, y);
        return out;
    }
    /** How dark the darkest of a cell's text is (0 black, 255 white); 255 for no text. */
    int darkestText(int row, const char* field) const
    {
        // Starts at white, so a cell with no text stays at 255.
        int darkest = 255;
        for (const QRgb pixel : painted(row, field))
            darkest = std::min(darkest, qGray(pixel));
        return darkest;
    }
    QString line(const QString& name) const
    {
        // Quantity, unit cost and total of the crop's named line; empty once the line is gone.
        return stored(QStringLiteral("ExpQuantity || '|' || UnitCost || '|' || Expenses"),
                      QStringLiteral("CropId = 1 and ExpName = '%1'").arg(name));
    }
};

TEST_F(DiaryExpenseLinesTest, ADiarysLinesAreMarkedAndChangedOnlyThereWhileOwnLinesStayEditable)
{
    userPicks(f().ComboBoxCatE, QStringLiteral("Weed, Pest and Disease"));
    // The two spray-diary lines plus Wetter.
    ASSERT_EQ(grid()->model()->rowCount(), 3);
    const int glyphosate = rowOf(QStringLiteral("Glyphosate"));
    const int wetter = rowOf(QStringLiteral("Wetter"));
    EXPECT_EQ(cell(grid(), glyphosate, "Diary"), QStringLiteral("Spray Diary"));
    EXPECT_EQ(cell(grid(), rowOf(QStringLiteral("MCPA")), "Diary"), QStringLiteral("Spray Diary"));
    EXPECT_EQ(cell(grid(), wetter, "Diary"), QString());
    EXPECT_EQ(grid()->column(QStringLiteral("Diary"))->shownTitle(), QStringLiteral("From"));
    // A diary's lines are painted muted, the tab's own in the usual text colour.
    ASSERT_TRUE(grid()->setSelectedField(QStringLiteral("ExpDate")));
    // Own text is near black, below 80. Diary text is at least 50 levels lighter but still
    // painted, below 230.
    EXPECT_LT(darkestText(wetter, "ExpName"), 80);
    EXPECT_GT(darkestText(glyphosate, "ExpName"), darkestText(wetter, "ExpName") + 50);
    EXPECT_LT(darkestText(glyphosate, "ExpName"), 230);
    EXPECT_GT(darkestText(glyphosate, "Expenses"), darkestText(wetter, "Expenses") + 50);
    // The diary is named in its own column, in view at the window's first size.
    EXPECT_LT(darkestText(glyphosate, "Diary"), 230);
    // 255 means the own line's Diary cell is empty.
    EXPECT_EQ(darkestText(wetter, "Diary"), 255);

    // Typing over a spray's quantity changes nothing and says where to change it.
    const QString before = line(QStringLiteral("Glyphosate"));
    clickCell(grid(), glyphosate, "ExpQuantity");
    forget();
    QTest::keyClicks(grid(), QStringLiteral("60"));
    QTest::keyClick(grid(), Qt::Key_Return);
    expectOnly(Kind::Message, QStringLiteral("This line belongs to the Spray Diary; change it "
                                             "there."));
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Browse);
    // The quantity and total are still the stored 1.2 and $312.00.
    EXPECT_EQ(cell(grid(), glyphosate, "ExpQuantity"), QStringLiteral("1.2"));
    EXPECT_EQ(cell(grid(), glyphosate, "Expenses"), QStringLiteral("$312.00"));

    // Neither Delete asks a question that could only be refused.
    forget();
    click(f().BtnEDel);
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    // One message for each delete and no confirmation, so nothing is left to refuse.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"This line belongs to the Spray Diary; delete it there.",
                           "This line belongs to the Spray Diary; delete it there."}));
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_EQ(line(QStringLiteral("Glyphosate")), before);
    EXPECT_TRUE(sentStarting(QStringLiteral("UPDATE")).isEmpty());
    EXPECT_TRUE(sentStarting(QStringLiteral("DELETE")).isEmpty());
    EXPECT_EQ(grid()->model()->rowCount(), 3);

    // The tab's own line in the same category is edited and deleted as ever.
    clickCell(grid(), wetter, "ExpQuantity");
    QTest::keyClicks(grid(), QStringLiteral("0.3"));
    click(f().BtnESubmit);
    // 0.3 x 5 x 40 ha = 60.
    EXPECT_EQ(line(QStringLiteral("Wetter")), QStringLiteral("0.3|5|60"));
    dialogs.answerYes();
    click(f().BtnEDel);
    EXPECT_EQ(line(QStringLiteral("Wetter")), QString());

    // A fertiliser line, also among all of the crop's lines, where Delete works on the others.
    userPicks(f().ComboBoxCatE, QStringLiteral("Fertiliser"));
    clickCell(grid(), rowOf(QStringLiteral("MAP")), "UnitCost");
    forget();
    QTest::keyClicks(grid(), QStringLiteral("9"));
    // The message comes on the first key, before any post.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("This line belongs to the Fertilizer "
                                                          "Diary; change it there.")});
    click(f().BtnAllExp);
    clickCell(grid(), rowOf(QStringLiteral("Urea")), "ExpName");
    forget();
    click(f().BtnEDel);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("This line belongs to the Fertilizer "
                                                          "Diary; delete it there.")});
    EXPECT_EQ(cell(grid(), rowOf(QStringLiteral("MAP")), "Diary"),
              QStringLiteral("Fertilizer Diary"));
    // The fertiliser line's unit cost is still 0.78 after the 9 was typed.
    EXPECT_EQ(stored(QStringLiteral("UnitCost"), QStringLiteral("FertId = 1")),
              QStringLiteral("0.78"));
    // Hail cover is an own line, so in All Expenses it is deleted after confirmation.
    clickCell(grid(), rowOf(QStringLiteral("Hail cover")), "ExpName");
    dialogs.answerYes();
    click(f().BtnEDel);
    EXPECT_EQ(rowOf(QStringLiteral("Hail cover")), -1);
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

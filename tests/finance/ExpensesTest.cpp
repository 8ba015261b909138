#include "finance/FinanceFixture.h"
#include "platform/rtl/DateText.h"

using fb::Money;
using fb::test::FinanceFixture;

namespace {

const QString OneCategory =
    QStringLiteral("You can only edit/insert expenses when only \rONE category is selected.");

QString subTotalText()
{
    return QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses \r\nwhere YearId = "
                          ":YearId\r\nAND PaddockId = :PadId\r\nAND CropId = :CropId\r\nAND "
                          "ExpCatID = :CatId");
}

QString totalText()
{
    return QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses \r\nwhere YearId = "
                          ":YearId\r\nand PaddockId = :PadId\r\nand CropId = :CropId");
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
    int row() const { return lines().currentIndex(); }

    void category(const QString& name) { userPicks(f().ComboBoxCatE, name); }

    QString sub() const { return f().NumEditExpSubTotal->text(); }
    QString perHa() const { return f().NumEditCostPerHa->text(); }

    QString stored(const QString& columns, const QString& where) const
    {
        return one(QStringLiteral("select %1 from Expenses where %2").arg(columns, where));
    }
    int count(const QString& where = QStringLiteral("1")) const
    {
        return stored(QStringLiteral("count(*)"), where).toInt();
    }
};

TEST_F(ExpensesTest, ACategorysLinesAndTotalsComeFromTheExactQueries)
{
    EXPECT_EQ(f().LabelCropSizeExp->text(), QStringLiteral("12.5 HA"));
    EXPECT_FALSE(f().BtnNewExp->isEnabled());
    category(QStringLiteral("Freight"));
    EXPECT_EQ(sent(),
              (QStringList{"select * from agr.Expenses where PaddockID = 1 and ExpCatID = 6 and "
                           "YearID = 8 and CropID = 3 order by ExpDate",
                           subTotalText(), subTotalText()}));
    EXPECT_EQ(dm().FurrowbookConnection->statementLog()[1].params, (QVariantList{8, 1, 3, 6}));
    // One line of the crop; the same field's line of 2008-09 is not among them.
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(grid(), 0, "ExpName"), QStringLiteral("Cartage"));
    EXPECT_EQ(cell(grid(), 0, "ExpDate"), QStringLiteral("20/12/2007"));
    EXPECT_EQ(cell(grid(), 0, "Expenses"), QStringLiteral("$561.88"));
    EXPECT_EQ(cell(grid(), 0, "ExpCost"), QStringLiteral("$44.95"));
    EXPECT_EQ(sub(), QStringLiteral("$561.88"));
    EXPECT_EQ(perHa(), QStringLiteral("$44.95"));
    EXPECT_TRUE(f().BtnNewExp->isEnabled());

    // Without lines the totals are 0 and nothing is summed.
    forget();
    category(QStringLiteral("Other"));
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(sub(), QStringLiteral("$0.00"));
    EXPECT_EQ(perHa(), QStringLiteral("$0.00"));

    // The visible columns and their titles.
    QStringList titles;
    for (const fb::ui::DbGridColumn* column : grid()->columns())
        if (column->isVisible())
            titles << column->shownTitle();
    EXPECT_EQ(titles, (QStringList{"Date", "Name", "Crop Area", "Quantity", "Unit Cost", "Expenses",
                                   "Cost/Ha"}));
}

TEST_F(ExpensesTest, NewLinesTakeStoredNamesAndPricesAndRoundToTheCent)
{
    category(QStringLiteral("Cultivation"));
    click(f().BtnNewExp);
    ASSERT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(fb::ShortDateFormat::current(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(cell(grid(), row(), "ExpDate"), QStringLiteral("04/05/2008"));
    EXPECT_EQ(cell(grid(), row(), "ExpPadSize"), QStringLiteral("12.5"));

    // Names offered once each; leaving the column takes the name's first stored price.
    type(grid(), "ExpName", QStringLiteral("Sowing"));
    const fb::ui::DbGridColumn* name = grid()->column(QStringLiteral("ExpName"));
    EXPECT_EQ(name->pickList(), (QStringList{"Sowing", "Rolling"}));
    EXPECT_EQ(name->dropDownRows(), 12);
    EXPECT_TRUE(name->hasDropDown());
    type(grid(), "ExpQuantity", QStringLiteral("2.5"));
    EXPECT_EQ(lines().fieldByName(QStringLiteral("UnitCost"))->asMoney(), Money::fromInt(28));
    clickCell(grid(), row(), "UnitCost");
    EXPECT_EQ(grid()->column(QStringLiteral("UnitCost"))->pickList(), (QStringList{"28", "30"}));

    type(grid(), "UnitCost", QStringLiteral("12.3456"));
    type(grid(), "ExpPadSize", QStringLiteral("10.25"));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Browse);
    EXPECT_EQ(cell(grid(), row(), "ExpCost"), QStringLiteral("$30.86"));
    EXPECT_EQ(cell(grid(), row(), "Expenses"), QStringLiteral("$316.36"));
    EXPECT_EQ(stored(QStringLiteral("ExpName || '|' || ExpCost || '|' || Expenses || '|' || "
                                    "ExpCatID || '|' || PaddockId || '|' || YearId || '|' || "
                                    "CropId || '|' || ExpDate"),
                     QStringLiteral("UnitCost = 12.3456")),
              QStringLiteral("Sowing|30.864|316.356|2|1|8|3|2008-05-04 00:00:00"));
    // 350 + 316.356, and per hectare of the crop's 12.5 ha.
    EXPECT_EQ(sub(), QStringLiteral("$666.36"));
    EXPECT_EQ(f().NumEditCostPerHa->value(), Money::fromRaw(533085));

    // 0.3333 x 0.5 = 0.16665, an exact half: to the even neighbour.
    click(f().BtnNewExp);
    type(grid(), "ExpName", QStringLiteral("Rolling"));
    type(grid(), "UnitCost", QStringLiteral("0.3333"));
    type(grid(), "ExpQuantity", QStringLiteral("0.5"));
    type(grid(), "ExpPadSize", QStringLiteral("1"));
    click(f().BtnESubmit);
    EXPECT_EQ(
        stored(QStringLiteral("ExpCost || '|' || Expenses"), QStringLiteral("UnitCost = 0.3333")),
        QStringLiteral("0.1666|0.1666"));
    EXPECT_EQ(cell(grid(), row(), "Expenses"), QStringLiteral("$.17"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, NoQuantityMeansNoTotalsAndSmallOrNegativeAmountsShowAsMoney)
{
    rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpCatID = 9"));
    category(QStringLiteral("Other"));
    click(f().BtnNewExp);
    type(grid(), "ExpName", QStringLiteral("Soil test"));
    // Said as the grid takes the focus and as the column is entered.
    EXPECT_FALSE(dialogs.texts(Kind::Message).isEmpty());
    for (const QString& text : dialogs.texts(Kind::Message))
        EXPECT_EQ(text, QStringLiteral("No stored costs for Other"));
    type(grid(), "UnitCost", QStringLiteral("45"));
    click(f().BtnESubmit);
    EXPECT_EQ(stored(QStringLiteral("ifnull(ExpCost, 'null') || '|' || ifnull(Expenses, 'null')"),
                     QStringLiteral("ExpName = 'Soil test'")),
              QStringLiteral("null|null"));
    EXPECT_EQ(sub(), QStringLiteral("$0.00"));

    for (const auto& [name, cost] : {std::pair{"Refund", "-3"}, std::pair{"Stamp", "0.5"}}) {
        click(f().BtnNewExp);
        type(grid(), "ExpName", QLatin1String(name));
        type(grid(), "UnitCost", QLatin1String(cost));
        type(grid(), "ExpQuantity", QStringLiteral("1"));
        type(grid(), "ExpPadSize", QStringLiteral("1"));
        QTest::keyClick(grid(), Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(cell(grid(), 1, "Expenses"), QStringLiteral("-$3.00"));
    EXPECT_EQ(cell(grid(), 2, "Expenses"), QStringLiteral("$.50"));
    EXPECT_EQ(sub(), QStringLiteral("-$2.50"));
    EXPECT_EQ(perHa(), QStringLiteral("-$0.20"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, AllExpensesIsReadOnlyShowsTheCropsFiguresAndStillDeletes)
{
    category(QStringLiteral("Seed"));
    forget();
    click(f().BtnAllExp);
    EXPECT_EQ(f().ComboBoxCatE->currentText(), QStringLiteral("All Expenses"));
    EXPECT_FALSE(f().BtnNewExp->isEnabled());
    EXPECT_TRUE(grid()->isReadOnly());
    EXPECT_EQ(sent(), (QStringList{"select * from agr.Expenses where PaddockID = 1 and YearID = "
                                   "8 and CropID = 3 order by ExpDate",
                                   totalText(), totalText()}));
    EXPECT_EQ(grid()->model()->rowCount(), count(QStringLiteral("CropId = 3")));
    EXPECT_EQ(sub(), QStringLiteral("$2,534.81"));
    EXPECT_EQ(perHa(), QStringLiteral("$202.79"));

    // Every click and column change says so; the grid's own delete is off.
    clickCell(grid(), 1, "ExpQuantity");
    clickCell(grid(), 1, "ExpQuantity");
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_GE(dialogs.count(Kind::Message), 2);
    for (const QString& text : dialogs.texts(Kind::Message))
        EXPECT_EQ(text, OneCategory);
    EXPECT_EQ(dialogs.count(Kind::DeleteRecord), 0);

    // The Delete button works; the crop's area then comes from its row.
    forget();
    dialogs.answerYes();
    click(f().BtnEDel);
    EXPECT_EQ(dialogs.texts(Kind::Confirm),
              QStringList{QStringLiteral("Are you sure you want to delete this record?")});
    EXPECT_EQ(count(QStringLiteral("CropId = 3")), 5);
    EXPECT_TRUE(sent().contains(QStringLiteral("select CropSize from agr.Crop\r\nwhere CropID = "
                                               ":CropId")));
    const Money left = Money::fromDouble(
        stored(QStringLiteral("sum(Expenses)"), QStringLiteral("CropId = 3")).toDouble());
    EXPECT_EQ(f().NumEditExpSubTotal->value(), left);
    EXPECT_EQ(f().NumEditCostPerHa->value(), left / 12.5);
}

TEST_F(ExpensesTest, RefusalsAndTheLastLineDeleted)
{
    choose(QStringLiteral("Kellys"), QStringLiteral("Back Creek"));
    category(QStringLiteral("Seed"));
    click(f().BtnESubmit);
    click(f().BtnEDel);
    EXPECT_EQ(
        dialogs.texts(Kind::Message),
        (QStringList{"Please select a crop", "Please enter an expense before pressing this button.",
                     "No data to delete."}));

    userPicks(f().CBSelectCrop, QStringLiteral("Lupins"));
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    forget();
    click(f().BtnNewExp);
    type(grid(), "ExpQuantity", QStringLiteral("3"));
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Please enter the unit cost.")});
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(count(QStringLiteral("CropId = 5 and ExpCatID = 1")), 1);
    QTest::keyClick(grid(), Qt::Key_Escape);
    QTest::keyClick(grid(), Qt::Key_Escape);
    ASSERT_EQ(lines().recordCount(), 1);

    // The last line goes: the sum of nothing is 0.
    dialogs.answerOk();
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("CropId = 5 and ExpCatID = 1")), 0);
    EXPECT_EQ(sub(), QStringLiteral("$0.00"));
    EXPECT_EQ(perHa(), QStringLiteral("$0.00"));

    // A caller's mistake is said and the lines shown before come back.
    const QString text = lines().commandText();
    forget();
    dm().PopulateExpenses(8, 4, 7, 1, 5);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Error in proc PopulateExpenses, please see programmer")});
    EXPECT_EQ(sent(), QStringList{text});
    EXPECT_TRUE(lines().isActive());
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, PerHectareIsOfTheCropsOwnAreaAndNothingForNoArea)
{
    category(QStringLiteral("Insurance"));
    click(f().BtnNewExp);
    type(grid(), "ExpName", QStringLiteral("Hail cover"));
    type(grid(), "ExpQuantity", QStringLiteral("1"));
    type(grid(), "ExpPadSize", QStringLiteral("6.25"));
    click(f().BtnESubmit);
    EXPECT_EQ(sub(), QStringLiteral("$77.50"));
    EXPECT_EQ(perHa(), QStringLiteral("$6.20"));

    rawExec(QStringLiteral("UPDATE Crop SET CropSize = 0 WHERE CropId = 3"));
    userPicks(f().CBSelectCrop, QStringLiteral("Oats"));
    EXPECT_EQ(f().LabelCropSizeExp->text(), QStringLiteral("0 HA"));
    EXPECT_EQ(sub(), QStringLiteral("$77.50"));
    EXPECT_EQ(perHa(), QString());
    EXPECT_EQ(f().NumEditCostPerHa->toolTip(), QStringLiteral("The crop's area is 0 ha."));
    click(f().BtnAllExp);
    dialogs.answerYes();
    click(f().BtnEDel);
    EXPECT_FALSE(sub().isEmpty());
    EXPECT_EQ(perHa(), QString());
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(ExpensesTest, AmountsBeyondMoneyAreRefusedAndTheLineKept)
{
    category(QStringLiteral("Seed"));
    const int before = count();
    click(f().BtnNewExp);
    type(grid(), "ExpName", QStringLiteral("Gold seed"));
    type(grid(), "UnitCost", QStringLiteral("999999999999"));
    type(grid(), "ExpQuantity", QStringLiteral("1000000"));
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("The expense \"Gold seed\" comes to more than can be "
                                         "stored. Please check its quantity, crop area and unit "
                                         "cost.")});
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(cell(grid(), row(), "UnitCost"), QStringLiteral("$999,999,999,999.00"));
    EXPECT_EQ(count(), before);

    // More than a money column holds is not a price at all.
    type(grid(), "UnitCost", QStringLiteral("99999999999999999"));
    click(f().BtnESubmit);
    // Said when the focus leaves the cell and again when the button would store it.
    EXPECT_FALSE(dialogs.texts(Kind::Error).isEmpty());
    for (const QString& text : dialogs.texts(Kind::Error))
        EXPECT_EQ(text, QStringLiteral("'99999999999999999' is not a valid currency value"));
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(count(), before);
}

/** The figures the tab shows agree with the database and the farm summary for every crop. */
TEST_F(ExpensesTest, AllExpensesOfEveryDemonstrationCropAgreeWithTheFarmSummary)
{
    const QStringList crops = rawQuery(QStringLiteral(
        "select c.CropId || '|' || y.HarvestYear || '|' || f.FarmName || '|' || p.PaddockName || "
        "'|' || c.CropName from Crop c join Paddock p on p.PaddockId = c.PaddockId join Farm f "
        "on f.FarmId = p.FarmId join Year y on y.YearId = c.YearId where f.BusId = 1"));
    ASSERT_EQ(crops.size(), 12);
    for (const QString& crop : crops) {
        const QStringList c = crop.split(u'|');
        SCOPED_TRACE(crop.toStdString());
        choose(c[2], c[3], c[4], c[1]);
        click(f().BtnAllExp);
        const Money total = Money::fromDouble(
            stored(QStringLiteral("sum(Expenses)"), QStringLiteral("CropId = ") + c[0]).toDouble());
        const Money perHectare = Money::fromDouble(
            one(QStringLiteral("select SumOfExpCost from \"Farm Summary\" where CropId = ") + c[0])
                .toDouble());
        EXPECT_EQ(f().NumEditExpSubTotal->value(), total);
        EXPECT_EQ(f().NumEditCostPerHa->value(), perHectare);
        EXPECT_EQ(grid()->model()->rowCount(), count(QStringLiteral("CropId = ") + c[0]));
    }
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

// What the Analysis tab says when the table cannot or need not be built.

#include "AnalysisFixture.h"

namespace fb::test {
namespace {

class AnalysisMessagesTest : public AnalysisFixture
{};

TEST_F(AnalysisMessagesTest, WithoutRevenueOrFieldTheTabSaysSoAndKeepsNoTable)
{
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    // No field chosen yet.
    openAnalysis();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Select or Create a paddock")});
    EXPECT_TRUE(gridIsEmpty());

    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    ASSERT_EQ(gridText(3, 3), QStringLiteral("1200"));

    // The placeholder name leaves the table as it was, silently.
    forget();
    typeInto(f().ComboBoxRevName, QStringLiteral("Select a Revenue Name..."));
    EXPECT_EQ(gridText(3, 3), QStringLiteral("1200"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A season without revenue lines in this field: table and list cleared, no message.
    pickCrop(QStringLiteral("Wheat"), QStringLiteral("2008-09"));
    openAnalysis();
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_TRUE(itemsOf(f().ComboBoxRevName).isEmpty());
    EXPECT_TRUE(f().LabelSensMargin->text().isEmpty());
    EXPECT_TRUE(f().LabelSensBreakEvenPrice->text().isEmpty());
    EXPECT_EQ(f().ComboBoxRevName->currentText(), QStringLiteral("Select a Revenue Name..."));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A step change there.
    userPicks(f().CBPercentYield, QStringLiteral("30"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Please select a crop with revenue data")});
    EXPECT_TRUE(gridIsEmpty());
}

TEST_F(AnalysisMessagesTest, ATableThatCannotBeBuiltIsEmptyWithItsReason)
{
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    storeRevenue(Wheat, QStringLiteral("Straw"), "0", "0");
    rawExec(QStringLiteral("INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                           "VALUES (904, 'Fallow', 8, 901, 0)"));
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    ASSERT_EQ(gridText(3, 3), QStringLiteral("1200"));

    // A product recorded at no price and no yield: nothing breaks even.
    userPicks(f().ComboBoxRevName, QStringLiteral("Straw"));
    EXPECT_EQ(bodyRows(), QStringList(5, QStringLiteral("0,0,0,0,0")));
    EXPECT_EQ(f().LabelSensBreakEvenYield->text(),
              QStringLiteral("Break-even yield at the recorded price: n/a"));
    EXPECT_EQ(f().LabelSensBreakEvenPrice->text(),
              QStringLiteral("Break-even price at the recorded yield: n/a"));

    // A name typed by hand that has no line here.
    typeInto(f().ComboBoxRevName, QStringLiteral("Canola"));
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_EQ(f().LabelSensStatus->text(),
              QStringLiteral("\"Canola\" has no revenue line with a price and yield in this "
                             "field and season."));
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_EQ(gridText(3, 3), QStringLiteral("1200"));
    EXPECT_TRUE(f().LabelSensStatus->text().isEmpty());

    // A step box takes digits and a point only; an empty step is no number.
    typeInto(f().CBPercentUC, QStringLiteral("4abc"));
    EXPECT_EQ(f().CBPercentUC->currentText(), QStringLiteral("4"));
    EXPECT_EQ(gridText(0, 3), QStringLiteral("$300.00"));
    typeInto(f().CBPercentUC, QStringLiteral("."));
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_EQ(f().LabelSensStatus->text(), QStringLiteral("The price step is not a number."));
    typeInto(f().CBPercentUC, QStringLiteral("2.5"));
    EXPECT_EQ(gridText(0, 1), QStringLiteral("$285.19")); // 300 x 0.975 x 0.975 = 285.1875
    EXPECT_EQ(gridText(3, 3), QStringLiteral("1200"));

    // A crop of 0 ha has no figure per hectare.
    userPicks(f().CBSelectCrop, QStringLiteral("Fallow"));
    openAnalysis();
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_EQ(f().LabelSensStatus->text(),
              QStringLiteral("The crop's area is 0 ha, so there is no figure per hectare."));

    // No crop chosen.
    f().PageControlMain->setCurrentWidget(f().TabRevenue);
    userPicks(f().CBSelectPaddock, QStringLiteral("Test Field"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_TRUE(gridIsEmpty());
    EXPECT_EQ(f().LabelSensStatus->text(),
              QStringLiteral("Select a crop to see its gross margin per hectare."));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
} // namespace fb::test

namespace fb::test {
namespace {

TEST_F(AnalysisMessagesTest, EachActionRunsItsHandlerOnceGuardedAndAsksForWhatIsMissing)
{
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    pickCrop(QStringLiteral("Wheat"), QStringLiteral("2008-09"));
    openAnalysis();
    ASSERT_TRUE(dialogs.shown().isEmpty());

    // One Return in a box, whether or not its text is one of the items: one message.
    const QStringList once{QStringLiteral("Please select a crop with revenue data")};
    typeInto(f().CBPercentYield, QStringLiteral("30"));
    EXPECT_EQ(dialogs.texts(), once);
    forget();
    typeInto(f().CBPercentUC, QStringLiteral("2.5"));
    EXPECT_EQ(dialogs.texts(), once);
    forget();
    userPicks(f().CBPercentUC, QStringLiteral("3"));
    EXPECT_EQ(dialogs.texts(), once);

    // With revenue, one Return builds the table once.
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();
    userPicks(f().ComboBoxRevName, QStringLiteral("Grain"));
    forget();
    typeInto(f().CBPercentYield, QStringLiteral("25"));
    EXPECT_EQ(sent().filter(QStringLiteral("sum(Expenses)")).size(), 1);
    EXPECT_EQ(yieldHeaders(), (QStringList{"2.25", "3.00", "4.00", "5.00", "6.25"}));
    forget();
    typeInto(f().ComboBoxRevName, QStringLiteral("Grain"));
    EXPECT_EQ(sent().filter(QStringLiteral("sum(Expenses)")).size(), 1);

    // A database error while the table is built is shown; the next try builds it.
    forget();
    failAtCommand(*dm().FurrowbookConnection, 2);
    typeInto(f().CBPercentYield, QStringLiteral("20"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Injected failure")});
    EXPECT_EQ(dialogs.count(Kind::Error), 1);
    typeInto(f().CBPercentYield, QStringLiteral("20"));
    EXPECT_EQ(gridText(3, 3), QStringLiteral("1200"));

    // A field chosen, but the season list names no season: the season is asked for.
    forget();
    QTest::keyClicks(f().CBSelectSeason->lineEdit(), QStringLiteral("x"));
    EXPECT_FALSE(dialogs.texts().isEmpty());
    for (const QString& text : dialogs.texts())
        EXPECT_EQ(text, QStringLiteral("Select a season"));
}

} // namespace
} // namespace fb::test

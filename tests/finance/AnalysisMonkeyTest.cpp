// Random use of the Analysis tab: whatever the order of picks and entries, the table is either
// whole or empty and only the tab's own messages appear.

#include "AnalysisFixture.h"
#include "support/MonkeySeeds.h"

#include <random>

namespace fb::test {
namespace {

// Fixture parameterised by an unsigned seed; INSTANTIATE_TEST_SUITE_P below runs the whole test
// once for each seed that monkeySeeds() gives.
class AnalysisMonkeyTest : public AnalysisFixture, public ::testing::WithParamInterface<unsigned>
{};

TEST_P(AnalysisMonkeyTest, TheTableIsWholeOrEmpty)
{
    storeRevenue(Wheat, QStringLiteral("Grain"), "4.0", "300");
    storeRevenue(Barley, QStringLiteral("Malt"), "3.336", "255.5");
    storeRevenue(LaterWheat, QStringLiteral("Grain"), "2.0", "500", LaterSeason);
    storeExpenses(Wheat, "7500");
    pickCrop(QStringLiteral("Wheat"));
    openAnalysis();

    // The only dialog texts a random step may bring up; any other shown text fails that step.
    const QStringList allowed{QStringLiteral("Please select a crop with revenue data"),
                              QStringLiteral("Select or Create a paddock")};
    // Texts typed into a percent box: letters, a figure, nothing, a whole number, a lone point and
    // two decimals, so both accepted and refused entries occur.
    const QStringList typedSteps{"abc", "7.5", "", "3", ".", "12.25"};
    std::mt19937 random(GetParam());
    // pick(n) draws uniformly from 0 to n - 1 with the seeded generator, so one seed replays the
    // same 40 steps; pick(2) is 0 or 1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 40; ++step) {
        const int action = pick(6);
        SCOPED_TRACE(step);
        SCOPED_TRACE(action);
        switch (action) {
        case 0:
            f().PageControlMain->setCurrentWidget(f().TabRevenue);
            pickCrop(pick(2) ? QStringLiteral("Wheat") : QStringLiteral("Barley"));
            openAnalysis();
            break;
        case 1:
            if (f().ComboBoxRevName->count() > 0)
                userPicks(f().ComboBoxRevName,
                          f().ComboBoxRevName->itemText(pick(f().ComboBoxRevName->count())));
            break;
        case 2:
            // pick(10) takes an item index from 0 to 9; the percent combos hold ten items.
            userPicks(f().CBPercentUC, f().CBPercentUC->itemText(pick(10)));
            break;
        case 3:
            userPicks(f().CBPercentYield, f().CBPercentYield->itemText(pick(10)));
            break;
        case 4:
            typeInto(pick(2) ? f().CBPercentUC : f().CBPercentYield,
                     typedSteps[pick(int(typedSteps.size()))]);
            break;
        default:
            typeInto(f().ComboBoxRevName,
                     pick(2) ? QStringLiteral("Canola") : QStringLiteral("Grain"));
            break;
        }
        ASSERT_EQ(dialogs.unexpected(), 0);
        for (const QString& text : dialogs.texts())
            ASSERT_TRUE(allowed.contains(text)) << text.toStdString();
        dialogs.clearShown();
        // toLongLong accepts only whole numbers such as "600", and rows and columns start at 1, so
        // only the 25 body cells count; headers like "$300.00" stay out.
        int filled = 0;
        for (int row = 1; row < 6; ++row) {
            for (int column = 1; column < 6; ++column) {
                bool isNumber = false;
                gridText(row, column).toLongLong(&isNumber);
                filled += isNumber ? 1 : 0;
            }
        }
        // A part-built table, say 12 of 25 cells, fails here.
        ASSERT_TRUE(filled == 0 || filled == 25) << filled;
        // A whole body also needs its price header (row 0) and yield header (column 0).
        if (filled == 25) {
            ASSERT_FALSE(gridText(0, 1).isEmpty());
            ASSERT_FALSE(gridText(5, 0).isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnalysisMonkeyTest, ::testing::ValuesIn(monkeySeeds()));

} // namespace
} // namespace fb::test

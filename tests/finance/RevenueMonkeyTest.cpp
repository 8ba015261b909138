/*
 * Drives the Revenue tab through 200 random user actions for each seed, the same seed always
 * giving the same run. Each step sets a random yes or no answer for any question, then picks in
 * the selection bar, types into a grid column, presses a button, clicks a cell or sends a key.
 * After each step the grid's row count must match the loaded lines, and totalsOutOfStep must find
 * the total and per-ha boxes agreeing with the Revenue table. Error dialogs other than refused
 * conversions are collected with the recent trail of actions. The run must also have had lines
 * loaded in more than 20 steps.
 */
#include "finance/RevenueFixture.h"
#include "selection/Selection.h"
#include "support/MonkeySeeds.h"

#include <algorithm>
#include <random>

using fb::test::RevenueFixture;
using Level = fb::selection::Selection::Level;

/**
 * Long random runs of what a user does on the Revenue tab: picks in the selection bar, text
 * typed into the cells (numbers, dates, names with quotes, text that does not convert), New,
 * Enter, Escape, both deletes with random answers, moves and clicks in the grid. After every
 * action the total boxes show what is stored for the crop whose lines are shown, and no error
 * but a refused conversion appears.
 */
class RevenueMonkeyTest : public RevenueFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    /** The boxes against the database; empty when they agree. */
    QString totalsOutOfStep() const
    {
        // The subtotal box, checked against the stored sum of Revenue.
        const fb::ui::MoneyEdit* total = f().NumEditRevSubTotal;
        // The per-hectare box, checked against that sum divided by the crop's area.
        const fb::ui::MoneyEdit* perHa = f().NumEditRevPerHa;
        // With no lines loaded, the total must read zero and the per-ha box must hold a zero
        // value, not be blank.
        if (!lines().isActive())
            return total->value().isZero() && perHa->hasValue() && perHa->value().isZero()
                       ? QString()
                       : QStringLiteral("totals shown without lines");
        // The loaded query's parameters are, in order, the year, field and crop ids; the database
        // sum below uses the same three.
        const fb::db::Parameters& loaded = lines().parameters();
        const fb::selection::Selection& chosen = f().selection();
        const std::optional<int> year = chosen.id(Level::Season);
        const std::optional<int> field = chosen.id(Level::Field);
        const std::optional<int> crop = chosen.id(Level::Crop);
        // Compared only when all three levels of the selection have an id, so a partly cleared
        // selection never reports a mismatch here.
        if (year && field && crop &&
            (loaded[0].value.toInt() != *year || loaded[1].value.toInt() != *field ||
             loaded[2].value.toInt() != *crop))
            return QStringLiteral("the lines of another crop than the chosen one");
        // coalesce makes the sum 0 when the crop has no Revenue rows, so an empty crop still needs
        // a zero total.
        const fb::Money stored = fb::Money::fromDouble(
            rawQuery(QStringLiteral("select coalesce(sum(Revenue), 0) from Revenue where YearId = "
                                    "%1 and PaddockId = %2 and CropId = %3")
                         .arg(loaded[0].value.toInt())
                         .arg(loaded[1].value.toInt())
                         .arg(loaded[2].value.toInt()))
                .value(0)
                .toDouble());
        // An exact Money comparison, not a tolerance.
        if (total->value() != stored)
            return QStringLiteral("total %1, stored %2")
                .arg(total->value().toGeneralString(), stored.toGeneralString());
        const std::optional<double> area = chosen.cropArea();
        // With no lines, or no area known for the crop, the per-ha box is not checked.
        if (lines().isEmpty() || !area)
            return QString();
        // An area that rounds to zero at four decimals, such as 0.00004, must leave the per-ha box
        // blank rather than divide by it.
        if (fb::roundToFourDecimals(*area) == 0)
            return perHa->hasValue() ? QStringLiteral("a figure per ha of no area") : QString();
        // For example, 1000 stored over 4 ha must show 250 per ha.
        if (!perHa->hasValue() || perHa->value() != stored / *area)
            return QStringLiteral("per ha %1, stored %2 over %3 ha")
                .arg(perHa->text(), stored.toGeneralString())
                .arg(*area);
        return QString();
    }
};

TEST_P(RevenueMonkeyTest, RandomUseKeepsTheTotalsInStepWithWhatIsStored)
{
    // Seeded from the test parameter, so a failing seed replays exactly.
    std::mt19937 random(GetParam());
    // Returns 0 to n-1 inclusive; n must be at least 1.
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    // The five selection lists, from season down to crop, used by case 0.
    fb::ui::IdComboBox* lists[] = {f().CBSelectSeason, f().CBSelectBus, f().CBSelectFarm,
                                   f().CBSelectPaddock, f().CBSelectCrop};
    // Every action is recorded here so a failure can name the steps that led to it.
    QStringList trail;
    QStringList errors;
    // An empty list is skipped, and nothing is added to the trail.
    const auto pickAny = [&](fb::ui::IdComboBox* list) {
        if (list->count() == 0)
            return;
        const QString item = list->itemText(below(list->count()));
        userPicks(list, item);
        trail << list->objectName() + u' ' + item;
    };
    // What a user types into each column, now and then something that does not convert.
    const QStringList numbers = {"2.5",    "100",   "0",   "-3",  "305.50", "1e3",
                                 "0.0001", "12.25", "abc", "12a", "$x"};
    // Typed into the date column: six-digit entries, and short ones the column must cope with.
    const QStringList dates = {"010324", "311299", "3", "300209", "1"};
    const QStringList names = {"O'Brien's", "\"APW\"'", "Wheat", "x"};
    // UnitCost appears twice, so typing picks it two times in six.
    const struct
    {
        const char* field;
        const QStringList& texts;
    } columns[] = {{"RevDate", dates},    {"RevName", names},    {"RevPadSize", numbers},
                   {"RevYield", numbers}, {"UnitCost", numbers}, {"UnitCost", numbers}};
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape,
                            Qt::Key_Tab,  Qt::Key_F2, Qt::Key_Insert, Qt::Key_Backspace};
    pickCrop(QStringLiteral("Wheat"));
    int loaded = 0;
    // Each step clears the dialogs shown and sets one answer, yes or no with even odds, for any
    // question the step raises.
    for (int step = 0; step < 200; ++step) {
        dialogs.clearShown();
        if (below(2) == 0)
            dialogs.answerYes();
        else
            dialogs.answerNo();

        // 14 outcomes: 0 selection, 1 to 5 typing into a column, 6 New, 7 Enter, 8 Delete, 9
        // Ctrl+Delete, 10 a cell click, 11 a yield and price, and 12 and 13 a single key.
        switch (below(14)) {
        case 0:
            // A crop chosen from the season down, or one list changed on its own.
            if (below(4) == 0) {
                // One list at random, leaving the lists below it as the tab resets them.
                pickAny(lists[below(5)]);
            } else {
                // Mostly a season with crops: most of the seed seasons have none.
                if (below(5) == 0)
                    pickAny(f().CBSelectSeason);
                else
                    userPicks(f().CBSelectSeason, below(2) == 0 ? QStringLiteral("2007-08")
                                                                : QStringLiteral("2008-09"));
                // The business is always the seed data's one, so the lists below can offer crops.
                userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
                for (fb::ui::IdComboBox* list :
                     {f().CBSelectFarm, f().CBSelectPaddock, f().CBSelectCrop})
                    pickAny(list);
            }
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: {
            // Text is typed only if the grid could move to that column, but the attempt is logged
            // either way.
            const auto& column = columns[below(int(std::size(columns)))];
            const QString text = column.texts[below(int(column.texts.size()))];
            if (f().DBGridRev->setSelectedField(QLatin1String(column.field)))
                QTest::keyClicks(f().DBGridRev, text);
            trail << QStringLiteral("%1 <- %2").arg(QLatin1String(column.field), text);
            break;
        }
        case 6:
            click(f().BtnNewRev);
            trail << QStringLiteral("New");
            break;
        case 7:
            click(f().BtnRSubmit);
            trail << QStringLiteral("Enter");
            break;
        case 8:
            click(f().BtnRDel);
            trail << QStringLiteral("Delete");
            break;
        case 9:
            QTest::keyClick(f().DBGridRev, Qt::Key_Delete, Qt::ControlModifier);
            trail << QStringLiteral("ctrl+delete");
            break;
        case 10: {
            // Clicks only when the grid has at least one cell.
            const int rows = f().DBGridRev->model()->rowCount();
            const int columnCount = f().DBGridRev->model()->columnCount();
            if (rows > 0 && columnCount > 0) {
                const QModelIndex cell =
                    f().DBGridRev->model()->index(below(rows), below(columnCount));
                QTest::mouseClick(f().DBGridRev->viewport(), Qt::LeftButton, {},
                                  f().DBGridRev->visualRect(cell).center());
                trail << QStringLiteral("click %1,%2").arg(cell.row()).arg(cell.column());
            }
            break;
        }
        case 11:
            // A line filled in as a user mostly does: a yield and a price that convert.
            for (const char* column : {"RevYield", "UnitCost"}) {
                // Only the first eight numbers, all of which convert: "abc", "12a" and "$x" sit
                // after them.
                const QString text = numbers[below(8)];
                if (f().DBGridRev->setSelectedField(QLatin1String(column)))
                    QTest::keyClicks(f().DBGridRev, text);
                trail << QStringLiteral("%1 <- %2").arg(QLatin1String(column), text);
            }
            break;
        default: {
            const Qt::Key key = keys[below(int(std::size(keys)))];
            QTest::keyClick(f().DBGridRev, key);
            // The key code is logged in hex.
            trail << QStringLiteral("key %1").arg(int(key), 0, 16);
            break;
        }
        }
        // Errors containing " must be " are the refused conversions and are allowed; any other
        // error is kept with the last 30 actions of the trail.
        for (const QString& error : dialogs.texts(Kind::Error))
            if (!error.contains(QLatin1String(" must be ")))
                errors << error + QStringLiteral(" after ") +
                              trail.mid(std::max<qsizetype>(0, trail.size() - 30))
                                  .join(QStringLiteral("; "));
        // An inactive lines query must leave the grid with no rows.
        ASSERT_EQ(f().DBGridRev->model()->rowCount(),
                  lines().isActive() ? lines().recordCount() : 0);
        // Counts the steps that ended with a crop's lines loaded, for the check after the loop.
        loaded += lines().isActive() ? 1 : 0;
        clearLog();
        const QString outOfStep = totalsOutOfStep();
        // Stops at the first mismatch, printing the whole trail so the run can be followed.
        ASSERT_TRUE(outOfStep.isEmpty()) << outOfStep.toStdString() << " after "
                                         << trail.join(QStringLiteral("; ")).toStdString();
    }
    // The run must have spent a fair share of its steps on a crop's lines.
    EXPECT_GT(loaded, 20);
    // Errors are gathered over the whole run, so all of them are reported together.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// One instance of the test for each seed in monkeySeeds().
INSTANTIATE_TEST_SUITE_P(Seeds, RevenueMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));

/*
 * Runs 250 random user actions on the two finance tabs for each seed, checking after every step
 * against the database. A seeded generator makes each run repeatable. A trail of action numbers
 * and selection texts goes with every failed assertion, so a failing seed can be followed step by
 * step. Two random answers are queued for each step's confirmations. Error dialogs other than
 * refused conversions are collected and reported once at the end, so one unexpected error does not
 * cut the run short.
 */
#include "finance/FinanceFixture.h"
#include "support/MonkeySeeds.h"

#include <random>

using fb::Money;
using fb::test::FinanceFixture;
using Level = fb::selection::Selection::Level;

/**
 * Long random runs over the Stored Costs and Expenses tabs: picks, typed cells and entries,
 * buttons, keys and random answers. Whatever the order, the totals below the expense grid are
 * the sums of what is stored for the crop and category shown, the grids show their rows, every
 * stored row has its ids, and no error but a refused conversion appears.
 */
class FinanceMonkeyTest : public FinanceFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // Returns without checking unless the Expenses tab is current with an active dataset, a crop
    // chosen and a real category. The filter is built from the season, field and crop ids, plus
    // the category id unless all expenses are shown. Without a crop area the divisor falls back to
    // 1. For example, 250.00 stored over 12.5 ha must show 20.00 per hectare.
    void expectTotalsInStep(const std::string& trail) const
    {
        const fb::selection::Selection& s = f().selection();
        const QString category = f().ComboBoxCatE->currentText();
        if (f().PageControlMain->currentWidget() != f().TabExpenses || !lines().isActive() ||
            !s.id(Level::Crop) || category == QLatin1String("Select a Category..."))
            return;
        QString where = QStringLiteral("YearId = %1 and PaddockId = %2 and CropId = %3")
                            .arg(*s.id(Level::Season))
                            .arg(*s.id(Level::Field))
                            .arg(*s.id(Level::Crop));
        if (category != QLatin1String("All Expenses"))
            where += QStringLiteral(" and ExpCatID = %1").arg(*f().ComboBoxCatE->selectedId());
        // ifnull makes a crop with no stored expenses total 0 rather than null.
        const Money sum = Money::fromDouble(
            one(QStringLiteral("select ifnull(sum(Expenses), 0) from Expenses where ") + where)
                .toDouble());
        ASSERT_EQ(f().NumEditExpSubTotal->value(), sum) << trail;
        ASSERT_EQ(f().NumEditCostPerHa->value(), sum / s.cropArea().value_or(1)) << trail;
    }
};

TEST_P(FinanceMonkeyTest, RandomUseKeepsTotalsInStepWithTheDatabase)
{
    // The test parameter seeds the generator, so the same seed replays the same actions.
    std::mt19937 random(GetParam());
    // Gives an integer from 0 to n-1 with equal chance; n must be positive.
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
    fb::ui::IdComboBox* const lists[] = {f().CBSelectSeason, f().CBSelectFarm, f().CBSelectPaddock,
                                         f().CBSelectCrop};
    // The first four buttons belong to the Expenses tab and the last four to Stored Costs; action
    // 3 picks among them with an offset of 0 or 4.
    QPushButton* const buttons[] = {f().BtnNewExp,    f().BtnESubmit, f().BtnEDel,  f().BtnAllExp,
                                    f().BitBtnAllCat, f().BtnSubmit,  f().BtnReset, f().BtnSCDel};
    const QString texts[] = {QStringLiteral("Grower's Mix"), QStringLiteral("12.5"),
                             QStringLiteral("-3"),           QStringLiteral("0.3333"),
                             QStringLiteral("03/04/08"),     QStringLiteral("x'y"),
                             QStringLiteral("1e3"),          QStringLiteral("0")};
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return,    Qt::Key_Escape,
                            Qt::Key_Tab,  Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Delete};
    const auto text = [&] { return texts[below(int(std::size(texts)))]; };
    QStringList trail;
    QStringList errors;
    for (int step = 0; step < 250; ++step) {
        dialogs.clearShown();
        // Each answer is yes or no with equal chance, ready for any confirmations the step raises.
        for (int i = 0; i < 2; ++i)
            below(2) == 0 ? dialogs.answerYes() : dialogs.answerNo();
        const bool onExpenses = f().PageControlMain->currentWidget() == f().TabExpenses;
        fb::ui::DbGrid* grid = onExpenses ? f().DBGridExp : f().DBGridStoredCosts;
        // Gives a value from 0 to 8; both 7 and 8 reach the default case, so typing into a cell
        // has twice the weight of any other action.
        const int action = below(9);
        trail << QString::number(action);
        switch (action) {
        case 0:
            f().PageControlMain->setCurrentWidget(below(2) ? f().TabExpenses : f().TabStoredCosts);
            break;
        case 1: {
            // Mostly the seasons with crops, and on down the bar to a crop, as a user goes.
            fb::ui::IdComboBox* list = lists[below(4)];
            if (list->count() == 0)
                break;
            QString item = list->itemText(below(list->count()));
            // Four times in five, the season is replaced by one of two fixed seasons instead of a
            // random item.
            if (list == f().CBSelectSeason && below(5) != 0)
                item = below(2) ? QStringLiteral("2007-08") : QStringLiteral("2008-09");
            userPicks(list, item);
            // After a pick above the crop, each empty lower list is filled three times in four.
            for (fb::ui::IdComboBox* lower : {f().CBSelectPaddock, f().CBSelectCrop}) {
                if (list != f().CBSelectCrop && lower->count() > 0 && below(4) != 0 &&
                    !lower->hasSelectedItem())
                    userPicks(lower, lower->itemText(below(lower->count())));
            }
            trail << f().selection().texts().join(u'/');
            break;
        }
        case 2: {
            fb::ui::IdComboBox* list = onExpenses ? f().ComboBoxCatE : f().ComboBoxExpCat;
            userPicks(list, list->itemText(below(list->count())));
            break;
        }
        case 3:
            // Picks from the four buttons of the tab that is shown.
            click(buttons[below(4) + (onExpenses ? 0 : 4)]);
            break;
        case 4: {
            const int rows = grid->model()->rowCount();
            // An empty grid gets no click.
            if (rows > 0) {
                const QModelIndex at =
                    grid->model()->index(below(rows), below(grid->model()->columnCount()));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(at).center());
            }
            break;
        }
        case 5: {
            const Qt::Key key = keys[below(int(std::size(keys)))];
            // Delete is sent with Control; every other key is sent without modifiers.
            QTest::keyClick(grid, key,
                            key == Qt::Key_Delete ? Qt::ControlModifier : Qt::NoModifier);
            break;
        }
        case 6:
            // A whole line or price, each value a random text, then mostly stored.
            if (onExpenses) {
                click(f().BtnNewExp);
                for (const char* field : {"ExpName", "ExpQuantity", "UnitCost"}) {
                    grid->setSelectedField(QLatin1String(field));
                    QTest::keyClicks(grid, text());
                }
                // Three times in four the line is stored with Return; otherwise it is left pending
                // for a later action.
                if (below(4) != 0)
                    QTest::keyClick(grid, Qt::Key_Return);
            } else {
                f().LabeledEditName->setText(text());
                // The raw value ranges from -20000 to 79999, so negative prices are tried too.
                f().NumEditUnitCost->setValue(Money::fromRaw(below(100000) - 20000));
                // Queued so that the confirmation raised by the submit is answered yes.
                dialogs.answerYes();
                click(f().BtnSubmit);
            }
            break;
        default:
            // Typing into a cell of a random column, or into the price entry.
            if (onExpenses) {
                // Chooses among the first seven columns only, so the grid must have at least
                // seven.
                grid->setSelectedField(grid->columns()[below(7)]->fieldName());
                QTest::keyClicks(grid, text());
            } else {
                QLineEdit* box = below(2) ? f().LabeledEditName : f().NumEditUnitCost;
                box->setFocus();
                // Control+A selects the existing text so that the typed text replaces it.
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, text());
                QTest::keyClick(box, Qt::Key_Return);
            }
            break;
        }
        const std::string at = trail.join(u' ').toStdString();
        // An error containing " must be " counts as a refused conversion; any other error is kept
        // for the final check.
        for (const QString& error : dialogs.texts(Kind::Error))
            if (!error.contains(QLatin1String(" must be ")))
                errors << error;
        for (fb::ui::DbGrid* g : {f().DBGridExp, f().DBGridStoredCosts}) {
            // Only an active dataset is compared, because an inactive one has no records to match.
            if (g->dataset()->isActive()) {
                ASSERT_EQ(g->model()->rowCount(), g->dataset()->recordCount()) << at;
            }
        }
        expectTotalsInStep(at);
        // The count must be zero. It counts expense lines whose category id is outside 1 to 9,
        // with null counted as 0 and so also outside, and stored prices whose category id is
        // outside that range or whose BusId is not 1.
        ASSERT_EQ(one(QStringLiteral("select (select count(*) from Expenses where ifnull(ExpCatID, "
                                     "0) not between 1 and 9) + (select count(*) from StoredCosts "
                                     "where ExpCatID not between 1 and 9 or BusId <> 1)")),
                  QStringLiteral("0"))
            << at;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Creates one test instance for each seed from the shared seed list.
INSTANTIATE_TEST_SUITE_P(Seeds, FinanceMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));

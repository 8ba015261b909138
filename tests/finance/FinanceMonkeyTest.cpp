#include "finance/FinanceFixture.h"
#include "support/MonkeySeeds.h"

#include <random>

using fb::Money;
using fb::test::FinanceFixture;

/**
 * Long random runs over the Stored Costs and Expenses tabs: picks, typed cells and entries,
 * buttons, keys and random answers. Whatever the order, the totals below the expense grid are
 * the sums of what is stored for the crop and category shown, the grids show their rows, and no
 * error but a refused conversion appears.
 */
class FinanceMonkeyTest : public FinanceFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    /** The totals the Expenses tab must show, from the database; nothing while it shows none. */
    void expectTotalsInStep(const QString& trail) const
    {
        if (f().PageControlMain->currentWidget() != f().TabExpenses)
            return;
        const fb::selection::Selection& s = f().selection();
        using Level = fb::selection::Selection::Level;
        const auto crop = s.id(Level::Crop);
        const QString category = f().ComboBoxCatE->currentText();
        if (!lines().isActive() || !crop || category == QLatin1String("Select a Category..."))
            return;
        QString where = QStringLiteral("YearId = %1 and PaddockId = %2 and CropId = %3")
                            .arg(*s.id(Level::Season))
                            .arg(*s.id(Level::Field))
                            .arg(*crop);
        if (category != QLatin1String("All Expenses"))
            where += QStringLiteral(" and ExpCatID = %1").arg(*f().ComboBoxCatE->selectedId());
        const Money sum = Money::fromDouble(
            one(QStringLiteral("select ifnull(sum(Expenses), 0) from Expenses where ") + where)
                .toDouble());
        ASSERT_EQ(f().NumEditExpSubTotal->value(), sum) << trail.toStdString();
        const std::optional<double> area = s.cropArea();
        if (area && *area != 0.0) {
            ASSERT_EQ(f().NumEditCostPerHa->value(), sum / *area) << trail.toStdString();
        } else {
            ASSERT_FALSE(f().NumEditCostPerHa->hasValue() && !sum.isZero()) << trail.toStdString();
        }
    }
};

TEST_P(FinanceMonkeyTest, RandomUseKeepsTotalsInStepWithTheDatabase)
{
    std::mt19937 random(GetParam());
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
    QWidget* const tabs[] = {f().TabExpenses, f().TabStoredCosts};
    fb::ui::IdComboBox* const lists[] = {f().CBSelectSeason, f().CBSelectFarm, f().CBSelectPaddock,
                                         f().CBSelectCrop};
    QPushButton* const expenseButtons[] = {f().BtnNewExp, f().BtnESubmit, f().BtnEDel,
                                           f().BtnAllExp};
    QPushButton* const priceButtons[] = {f().BitBtnAllCat, f().BtnSubmit, f().BtnReset,
                                         f().BtnSCDel};
    const QString texts[] = {QStringLiteral("Grower's Mix"), QStringLiteral("12.5"),
                             QStringLiteral("-3"),           QStringLiteral("0.3333"),
                             QStringLiteral("03/04/08"),     QStringLiteral("x'y"),
                             QStringLiteral("1e3"),          QStringLiteral("0")};
    const Qt::Key keys[] = {Qt::Key_Down,   Qt::Key_Up,  Qt::Key_Return, Qt::Key_Escape,
                            Qt::Key_Tab,    Qt::Key_F2,  Qt::Key_Insert, Qt::Key_Backspace,
                            Qt::Key_Delete, Qt::Key_Left};
    QStringList trail;
    QStringList errors;
    for (int step = 0; step < 250; ++step) {
        dialogs.clearShown();
        for (int i = 0; i < 2; ++i) {
            if (below(2) == 0)
                dialogs.answerYes();
            else
                dialogs.answerNo();
        }
        const bool onExpenses = f().PageControlMain->currentWidget() == f().TabExpenses;
        fb::ui::DbGrid* grid = onExpenses ? f().DBGridExp : f().DBGridStoredCosts;
        switch (below(11)) {
        case 0:
            f().PageControlMain->setCurrentWidget(tabs[below(2)]);
            trail << QStringLiteral("tab");
            break;
        case 1: {
            fb::ui::IdComboBox* list = lists[below(4)];
            if (list->count() > 0) {
                // Mostly the seasons that have crops.
                QString item = list->itemText(below(list->count()));
                if (list == f().CBSelectSeason && below(5) != 0)
                    item = below(2) == 0 ? QStringLiteral("2007-08") : QStringLiteral("2008-09");
                userPicks(list, item);
                trail << list->objectName() + u' ' + item;
                // Mostly on down the bar to a crop, as a user goes.
                for (fb::ui::IdComboBox* lower : {f().CBSelectPaddock, f().CBSelectCrop}) {
                    if (list == f().CBSelectCrop || lower->count() == 0 || below(4) == 0 ||
                        lower->hasSelectedItem())
                        continue;
                    const QString next = lower->itemText(below(lower->count()));
                    userPicks(lower, next);
                    trail << lower->objectName() + u' ' + next;
                }
            }
            break;
        }
        case 2: {
            fb::ui::IdComboBox* list = onExpenses ? f().ComboBoxCatE : f().ComboBoxExpCat;
            const QString item = list->itemText(below(list->count()));
            userPicks(list, item);
            trail << QStringLiteral("category ") + item;
            break;
        }
        case 3: {
            QPushButton* button = (onExpenses ? expenseButtons : priceButtons)[below(4)];
            click(button);
            trail << button->objectName();
            break;
        }
        case 4: {
            const int rows = grid->model()->rowCount();
            const int columns = grid->model()->columnCount();
            if (rows > 0 && columns > 0) {
                const QModelIndex at = grid->model()->index(below(rows), below(columns));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(at).center());
                trail << QStringLiteral("click %1,%2").arg(at.row()).arg(at.column());
            }
            break;
        }
        case 5: {
            const Qt::Key key = keys[below(int(std::size(keys)))];
            const Qt::KeyboardModifiers modifiers =
                key == Qt::Key_Delete ? Qt::ControlModifier : Qt::NoModifier;
            QTest::keyClick(grid, key, modifiers);
            trail << QStringLiteral("key %1").arg(int(key), 0, 16);
            break;
        }
        case 6:
        case 7: {
            const QString text = texts[below(int(std::size(texts)))];
            if (onExpenses) {
                QTest::keyClicks(grid, text);
            } else {
                // A name and a cost at once, often enough for a new price to be stored.
                f().LabeledEditName->setText(text);
                QLineEdit* cost = f().NumEditUnitCost;
                cost->setFocus();
                QTest::keyClick(cost, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(cost, texts[below(int(std::size(texts)))]);
                QTest::keyClick(cost, Qt::Key_Return);
            }
            trail << QStringLiteral("type ") + text;
            break;
        }
        case 8:
            // A whole line or price: each value a random text, then mostly stored.
            if (onExpenses) {
                click(f().BtnNewExp);
                for (const char* field : {"ExpName", "ExpQuantity", "UnitCost"}) {
                    grid->setSelectedField(QLatin1String(field));
                    QTest::keyClicks(grid, texts[below(int(std::size(texts)))]);
                }
                if (below(4) != 0)
                    QTest::keyClick(grid, Qt::Key_Return);
                trail << QStringLiteral("line");
            } else {
                f().LabeledEditName->setText(texts[below(int(std::size(texts)))]);
                f().NumEditUnitCost->setValue(Money::fromRaw(below(100000) - 20000));
                dialogs.answerYes();
                click(f().BtnSubmit);
                trail << QStringLiteral("price");
            }
            break;
        default: {
            // A column change in the expense grid, as Tab or a click makes it, and typing there.
            if (onExpenses) {
                const QList<fb::ui::DbGridColumn*>& columns = grid->columns();
                const fb::ui::DbGridColumn* column = columns[below(7)];
                grid->setSelectedField(column->fieldName());
                const QString text = texts[below(int(std::size(texts)))];
                QTest::keyClicks(grid, text);
                trail << QStringLiteral("column ") + column->fieldName() + u' ' + text;
            }
            break;
        }
        }
        for (const QString& error : dialogs.texts(Kind::Error))
            if (!error.contains(QLatin1String("is not a valid")))
                errors << error;
        for (fb::ui::DbGrid* g : {f().DBGridExp, f().DBGridStoredCosts}) {
            if (g->dataset() && g->dataset()->isActive()) {
                ASSERT_EQ(g->model()->rowCount(), g->dataset()->recordCount())
                    << g->objectName().toStdString() << " after "
                    << trail.join(QStringLiteral("; ")).toStdString();
            }
        }
        expectTotalsInStep(trail.join(QStringLiteral("; ")));
        // Every stored line has a category and a price-list row a business and a category.
        ASSERT_EQ(one(QStringLiteral("select count(*) from Expenses where ExpCatID not between 1 "
                                     "and 9 or ExpCatID is null")),
                  QStringLiteral("0"))
            << trail.join(QStringLiteral("; ")).toStdString();
        ASSERT_EQ(one(QStringLiteral("select count(*) from StoredCosts where ExpCatID not "
                                     "between 1 and 9 or BusId <> 1")),
                  QStringLiteral("0"))
            << trail.join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, FinanceMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));

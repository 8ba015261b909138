/*
 * Checks that diary use never leaves rows and expense lines out of step, using the fixture's
 * brokenLinks after every user step. One test runs a fixed script whose steps build on each
 * other's state: new, stored, re-areaed, undated, re-dated and deleted sprays, then a fertiliser
 * row whose line is removed on the Expenses tab before the row is stored again. A seeded test
 * makes 200 random clicks, keys and typed texts with random dialog answers and injected command
 * failures. After each step it also requires that no transaction is left open.
 */
#include "diaries/DiaryFixture.h"
#include "support/MonkeySeeds.h"

#include <functional>
#include <random>

using fb::test::DiaryFixture;

/**
 * Whatever a user does in the diaries, every dated diary row has exactly one expense line equal
 * to it, an undated row none, and no line names a diary row that is gone.
 */
class DiaryInvariantTest : public DiaryFixture
{};

TEST_F(DiaryInvariantTest, EveryDiaryActionKeepsRowsAndLinesInStep)
{
    // The data is checked before any step, so a later failure is laid on the step that caused it.
    EXPECT_EQ(brokenLinks(), QStringList()) << "demonstration data";
    fb::ui::DbGrid* spray = f().DBGridSpray;
    fb::ui::DbGrid* fert = f().DBGridFert;
    // The steps run in this order on shared state; for example, "undate first" and "redate it" act
    // on the row that the earlier steps stored and moved.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"spray tab", [&] { showSprays(QStringLiteral("Kellys"), QStringLiteral("Back Creek")); }},
        {"crop", [&] { userPicks(f().CBSelectCrop, QStringLiteral("Barley")); }},
        {"new spray",
         [&] {
             click(f().BtnSEntry);
             fill(spray,
                  {{"SprayName", QStringLiteral("MCPA")}, {"SprayRate", QStringLiteral("0.7")}});
             click(f().BtnSEnter);
         }},
        {"leave fresh row", [&] { QTest::keyClick(spray, Qt::Key_Escape); }},
        {"date it", [&] { spray->setSelectedField(QStringLiteral("SpraySprayedDate")); }},
        {"store by moving", [&] { QTest::keyClick(spray, Qt::Key_Up); }},
        {"new area",
         [&] {
             // Row 1's area is typed over, so its expense line's pad size must follow for the
             // check to pass.
             clickCell(spray, 1, "SprayArea");
             QTest::keyClicks(spray, QStringLiteral("7.25"));
             QTest::keyClick(spray, Qt::Key_Return);
             QTest::keyClick(spray, Qt::Key_Return);
         }},
        {"undate first",
         [&] {
             // The date is cleared on the dataset itself, bypassing the grid; once stored, the row
             // must lose its line.
             sprays().first();
             sprays().edit();
             sprays().fieldByName(QStringLiteral("SpraySprayedDate"))->clear();
             click(f().BtnSEnter);
         }},
        {"redate it",
         [&] {
             // Leaving the name for the date cell dates the row again, so it must regain exactly
             // one equal line.
             spray->setSelectedField(QStringLiteral("SprayName"));
             spray->setSelectedField(QStringLiteral("SpraySprayedDate"));
             click(f().BtnSEnter);
         }},
        {"delete sprayed",
         [&] {
             // The Yes answer is queued before the click so the delete confirmation finds it.
             dialogs.answerYes();
             click(f().BtnSDel);
         }},
        {"fertiliser tab", [&] { showTab(f().TabFertDiary); }},
        {"copied fertiliser",
         [&] {
             click(f().BtnFertEntry);
             fill(fert, {{"FertName", QStringLiteral("DAP")}});
             QTest::keyClick(fert, Qt::Key_Return);
         }},
        {"its line deleted on the Expenses tab, then the row stored again",
         [&] {
             // Removing the line here leaves a dated row without one; storing the edited row
             // afterwards must bring back exactly one equal line.
             showTab(f().TabExpenses);
             userPicks(f().ComboBoxCatE, QStringLiteral("Fertiliser"));
             lines().last();
             dialogs.answerYes();
             click(f().BtnEDel);
             showTab(f().TabFertDiary);
             ferts().last();
             type(fert, "FertComments", QStringLiteral("again"));
             click(f().BtnFEnter);
         }},
        {"delete fertiliser",
         [&] {
             dialogs.answerYes();
             click(f().BtnFertDel);
         }},
    };
    // ASSERT stops at the first broken step and reports its name.
    for (const auto& [name, step] : steps) {
        step();
        ASSERT_EQ(brokenLinks(), QStringList()) << name;
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << name;
    }
}

class DiaryMonkeyTest : public DiaryFixture, public ::testing::WithParamInterface<unsigned>
{};

TEST_P(DiaryMonkeyTest, RandomUseWithFailuresKeepsRowsAndLinesInStep)
{
    // The seed fixes the whole sequence, so a failing run repeats with the same parameter.
    std::mt19937 random(GetParam());
    // Draws evenly from 0 to n - 1; n must be at least 1.
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    showSprays(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    const QString texts[] = {QStringLiteral("Glyphosate"), QStringLiteral("12.5"),
                             QStringLiteral("0.33333"),    QStringLiteral("05/03/2008"),
                             QStringLiteral("x'y"),        QStringLiteral("-2"),
                             QStringLiteral("abc"),        QString()};
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape,
                            Qt::Key_Tab,  Qt::Key_F2, Qt::Key_Delete, Qt::Key_Insert};
    QStringList trail;
    for (int step = 0; step < 200; ++step) {
        // Three answers are queued per step, each Yes or No at even odds, for whatever dialogs the
        // step raises.
        dialogs.clearShown();
        for (int i = 0; i < 3; ++i)
            below(2) == 0 ? dialogs.answerYes() : dialogs.answerNo();
        // On one step in three, a failure is injected at one of the next four commands (1 to 4).
        if (below(3) == 0)
            fb::test::failAtCommand(*dm().FurrowbookConnection, 1 + below(4));
        const bool onSpray = f().PageControlMain->currentWidget() == f().TabSprayDiary;
        fb::ui::DbGrid* grid = onSpray ? f().DBGridSpray : f().DBGridFert;
        // Index 0 stores, 1 deletes and 2 starts a new entry on whichever diary tab is current.
        QPushButton* buttons[] = {onSpray ? f().BtnSEnter : f().BtnFEnter,
                                  onSpray ? f().BtnSDel : f().BtnFertDel,
                                  onSpray ? f().BtnSEntry : f().BtnFertEntry};
        // Actions 0 to 7 each have a chance of one in ten; 8 and 9 both fall to default, so a
        // whole new row comes two times in ten.
        const int action = below(10);
        trail << QString::number(action);
        switch (action) {
        case 0:
            f().PageControlMain->setCurrentWidget(onSpray ? f().TabFertDiary : f().TabSprayDiary);
            break;
        case 1:
            if (below(3) == 0)
                userPicks(f().CBSelectPaddock,
                          f().CBSelectPaddock->itemText(below(f().CBSelectPaddock->count())));
            break;
        case 2:
        case 3:
            click(buttons[below(3)]);
            break;
        case 4: {
            QStringList visible;
            for (const fb::ui::DbGridColumn* c : grid->columns()) {
                if (c->isVisible())
                    visible << c->fieldName();
            }
            grid->setSelectedField(visible[below(int(visible.size()))]);
            QTest::keyClicks(grid, texts[below(int(std::size(texts)))]);
            break;
        }
        case 5:
            QTest::keyClick(grid, keys[below(int(std::size(keys)))],
                            below(4) == 0 ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case 6: {
            const int rows = grid->model()->rowCount();
            if (rows > 0) {
                const QModelIndex at =
                    grid->model()->index(below(rows), below(grid->model()->columnCount()));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(at).center());
            }
            break;
        }
        case 7:
            QTest::keyClick(grid, Qt::Key_Down);
            break;
        default: {
            // A whole priced row, mostly dated, then stored.
            click(buttons[2]);
            // Typed as a user would; a refused cell simply stays being edited.
            grid->setSelectedField(onSpray ? QStringLiteral("SprayName")
                                           : QStringLiteral("FertName"));
            QTest::keyClicks(grid, onSpray ? QStringLiteral("MCPA") : QStringLiteral("Urea"));
            grid->setSelectedField(onSpray ? QStringLiteral("SprayRate")
                                           : QStringLiteral("FertRate"));
            // The rate is "12.5" or "0.33333", the second testing rounding of the priced values.
            QTest::keyClicks(grid, texts[1 + below(2)]);
            grid->setSelectedField(QStringLiteral("UnitCost"));
            // Two times in three the date cell is entered, which dates the row before it is
            // stored.
            if (below(3) != 0)
                grid->setSelectedField(onSpray ? QStringLiteral("SpraySprayedDate")
                                               : QStringLiteral("FertDate"));
            click(buttons[0]);
            break;
        }
        }
        // Removing the observer ends any injected failure not yet reached before the checks run.
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        // Each step adds its action number and then the spray/fertiliser record counts, e.g. "8
        // 9/3".
        trail << QString::number(sprays().recordCount()) + u'/' +
                     QString::number(ferts().recordCount());
        ASSERT_EQ(brokenLinks(), QStringList()) << trail.join(u' ').toStdString();
        ASSERT_FALSE(dm().FurrowbookConnection->inTransaction());
    }
}

// One test instance runs for each seed from monkeySeeds.
INSTANTIATE_TEST_SUITE_P(Seeds, DiaryMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));

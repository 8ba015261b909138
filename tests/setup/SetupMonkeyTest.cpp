/*
 * Runs seeded random sessions on the four Setup pages and checks after every step that each active
 * grid shows as many rows as its dataset holds, that no transaction is left open and, until a grid
 * single-row delete has been asked about, that no child row has lost its parent. Each step queues
 * answers for any question, then takes one of eight actions, and trail records each action so a
 * failing assertion prints the steps that led to it. Error dialogs other than "must be" refusals
 * are gathered and must be none by the end. The suite runs once per seed from monkeySeeds().
 */
#include "setup/SetupFixture.h"
#include "support/MonkeySeeds.h"

#include <random>

using fb::test::SetupFixture;

namespace {

/** Rows whose parent is gone: a level delete must never leave any behind. */
const char* const OrphanChecks[] = {
    "select count(*) from Farm where BusId not in (select BusId from Business)",
    "select count(*) from Paddock where FarmId not in (select FarmId from Farm)",
    "select count(*) from Crop where PaddockId not in (select PaddockId from Paddock)",
    "select count(*) from Revenue where CropId not in (select CropId from Crop)",
    "select count(*) from Expenses where CropId not in (select CropId from Crop)",
    "select count(*) from Spray where CropId not in (select CropId from Crop)",
    "select count(*) from Fertilizer where CropId not in (select CropId from Crop)",
    "select count(*) from StoredCosts where BusId not in (select BusId from Business)",
};

} // namespace

/**
 * Long random runs of what a user does on the setup pages: keys in the grids, clicks on cells and
 * buttons, picks in the selection bar, answers to the questions. Whatever the order, nothing may
 * crash, the grid must show the rows its dataset holds, and no delete may leave orphans.
 */
class SetupMonkeyTest : public SetupFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // One setup page: its tab, grid and dataset, with the append, submit and delete buttons in
    // that order.
    struct Page
    {
        QWidget* tab;
        fb::ui::DbGrid* grid;
        fb::db::Dataset* dataset;
        QPushButton* buttons[3];
    };

    QList<Page> pages() const
    {
        return {
            {f().TabBus,
             f().DBGridBus,
             dm().ADODataSetBus,
             {f().BtnBAppend, f().BtnBSubmit, f().BtnBDel}},
            {f().TabFarm,
             f().DBGridFarm,
             dm().ADODataSetFarm,
             {f().BtnFAppend, f().BtnFSubmit, f().BtnFDel}},
            {f().TabPaddock,
             f().DBGridPad,
             dm().ADODataSetPad,
             {f().BtnPAppend, f().BtnPSubmit, f().BtnPDel}},
            {f().TabCrop,
             f().DBGridCrop,
             dm().ADODataSetCrop,
             {f().BtnCAppend, f().BtnCSubmit, f().BtnCDel}},
        };
    }

    // Sums the counts of all eight OrphanChecks; 0 means that no checked child row is missing its
    // parent.
    int orphans() const
    {
        int total = 0;
        for (const char* check : OrphanChecks)
            total += rawQuery(QLatin1String(check)).value(0).toInt();
        return total;
    }
};

TEST_P(SetupMonkeyTest, RandomUseKeepsGridsAndDatabaseConsistent)
{
    // The data must start without orphans, or the per-step check below would fail for reasons
    // outside the run.
    ASSERT_EQ(orphans(), 0);
    // Seeded from the test parameter, so a given seed replays the same sequence of actions.
    std::mt19937 random(GetParam());
    // Returns a uniform value from 0 to n-1; n must be at least 1, which is why empty lists and
    // empty grids are skipped before it is called.
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    const QList<Page> all = pages();
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,     Qt::Key_Return,    Qt::Key_Escape,
                            Qt::Key_Tab,  Qt::Key_Insert, Qt::Key_Delete,    Qt::Key_F2,
                            Qt::Key_F5,   Qt::Key_Home,   Qt::Key_Backspace, Qt::Key_Left};
    const QString texts[] = {QStringLiteral("Ab"), QStringLiteral("12"), QStringLiteral("3.5"),
                             QStringLiteral("x"), QStringLiteral("0")};
    // The crop list is not among the lists picked from or typed into.
    fb::ui::IdComboBox* lists[] = {f().CBSelectSeason, f().CBSelectBus, f().CBSelectFarm,
                                   f().CBSelectPaddock};
    int current = 0;
    QStringList trail;
    QStringList errors;
    int singleRowDeletes = 0;
    for (int step = 0; step < 250; ++step) {
        // Questions get a random answer; a second Yes now and then lets a delete through.
        dialogs.clearShown();
        // The first answer is Yes one time in three, else No; a second Yes follows half the time,
        // so both answers are Yes with chance 1/3 × 1/2 = 1/6.
        if (below(3) == 0)
            dialogs.answerYes();
        else
            dialogs.answerNo();
        if (below(2) == 0)
            dialogs.answerYes();

        const Page& page = all[current];
        // Cases 0 to 6 switch the page, pick a list item, press a button, click a cell, press a
        // key, type into a list and press Ctrl+Delete; 7 types text into the grid.
        switch (below(8)) {
        case 0:
            current = below(4);
            f().PageControlSetup->setCurrentWidget(all[current].tab);
            trail << QStringLiteral("page %1").arg(current);
            break;
        case 1: {
            fb::ui::IdComboBox* list = lists[below(4)];
            if (list->count() > 0) {
                const QString item = list->itemText(below(list->count()));
                userPicks(list, item);
                trail << list->objectName() + u' ' + item;
            }
            break;
        }
        case 2: {
            // Append, submit or delete on the current page, chosen at random.
            QPushButton* button = page.buttons[below(3)];
            click(button);
            trail << button->objectName();
            break;
        }
        case 3: {
            const int rows = page.grid->model()->rowCount();
            const int columns = page.grid->model()->columnCount();
            if (rows > 0 && columns > 0) {
                const QModelIndex cell = page.grid->model()->index(below(rows), below(columns));
                // Clicks at the centre of the cell's rectangle, given in viewport coordinates.
                QTest::mouseClick(page.grid->viewport(), Qt::LeftButton, {},
                                  page.grid->visualRect(cell).center());
                trail << QStringLiteral("click %1,%2").arg(cell.row()).arg(cell.column());
            }
            break;
        }
        case 4: {
            const Qt::Key key = keys[below(int(std::size(keys)))];
            QWidget* target = QApplication::focusWidget();
            // A key is sent to the focused widget only when it is the grid or lies inside it, such
            // as an open cell editor; otherwise it goes to the grid, so keys never land on other
            // parts of the window.
            if (!target || (target != page.grid && !page.grid->isAncestorOf(target)))
                target = page.grid;
            QTest::keyClick(target, key);
            // The key code is logged in hex.
            trail << QStringLiteral("key %1").arg(int(key), 0, 16);
            break;
        }
        case 5: {
            // Typed into a list: a text that may match none of its items.
            fb::ui::IdComboBox* list = lists[below(4)];
            QTest::keyClicks(list, texts[below(int(std::size(texts)))]);
            trail << list->objectName() + QStringLiteral(" typed");
            break;
        }
        case 6: {
            // The grid's own single-row delete leaves orphans by design: stop counting them.
            QTest::keyClick(page.grid, Qt::Key_Delete, Qt::ControlModifier);
            trail << QStringLiteral("ctrl+delete");
            break;
        }
        default: {
            const QString text = texts[below(int(std::size(texts)))];
            QTest::keyClicks(page.grid, text);
            trail << QStringLiteral("type ") + text;
            break;
        }
        }
        // A text the grid cannot convert is refused with its reason: expected here.
        for (const QString& error : dialogs.texts(Kind::Error))
            if (!error.contains(QLatin1String(" must be ")))
                errors << error;

        // Inactive datasets are skipped.
        for (const Page& p : all) {
            if (p.dataset->isActive()) {
                ASSERT_EQ(p.grid->model()->rowCount(), p.dataset->recordCount())
                    << p.grid->objectName().toStdString() << " after "
                    << trail.join(QStringLiteral("; ")).toStdString();
            }
        }
        // Checked after every action, so any step that leaves a transaction open fails at that
        // step.
        ASSERT_FALSE(dm().FurrowbookConnection->inTransaction());
        // The count only grows, so once any single-row delete question has been shown the orphan
        // check stays off for the rest of the run.
        singleRowDeletes += dialogs.count(Kind::DeleteRecord);
        if (singleRowDeletes == 0) {
            ASSERT_EQ(orphans(), 0) << trail.join(QStringLiteral("; ")).toStdString();
        }
    }
    // Reported once at the end, with every unexpected error text, one per line.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// One instance of the test per seed.
INSTANTIATE_TEST_SUITE_P(Seeds, SetupMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));

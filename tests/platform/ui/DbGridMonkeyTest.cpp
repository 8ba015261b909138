/*
 * Runs a randomized stress test once for each seed supplied by monkeySeeds. In each of 300 steps
 * it scripts OK or Cancel for any dialog, performs one random action (keys, text, a cell click, a
 * focus change, a reopen, a read-only switch or a post), then processes events. After every step
 * the model must have as many rows as the dataset, and, while the dataset is browsing, the sorted
 * FarmName values it holds must equal those stored in the table for business 7. Error dialogs
 * other than expected refusals are collected together with the trail of steps that led to them,
 * and the test fails if any were collected.
 */
#include "DbGridFixture.h"
#include "support/MonkeySeeds.h"

#include <QAbstractItemModelTester>

#include <random>

using namespace fb;
using fb::test::DbGridFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

namespace {

/**
 * Random keys, texts, clicks, focus changes, re-opens and mode switches on one grid. The model
 * must stay sound throughout, the grid must show the rows its dataset holds, and whenever the
 * dataset is browsing, what it holds must be what the table holds.
 */
class DbGridMonkeyTest : public DbGridFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // The query has no order by, so the result is sorted; ifnull makes a NULL name compare as an
    // empty string.
    QStringList storedNames() const
    {
        QStringList names = scratch.rawQuery(
            QStringLiteral("select ifnull(FarmName, '') from Farm where BusId = 7"));
        names.sort();
        return names;
    }

    QStringList cachedNames() const
    {
        QStringList names;
        // Reads each cached row's FarmName by field index, so the list does not depend on moving
        // the dataset's current record.
        for (int row = 0; row < dataset->recordCount(); ++row)
            names << dataset
                         ->valueAt(row, dataset->fieldByName(QStringLiteral("FarmName"))->index())
                         .toString();
        names.sort();
        return names;
    }
};

TEST_P(DbGridMonkeyTest, RandomUseKeepsTheGridTheModelAndTheTableInStep)
{
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Gives the Planted column a pick list, so random keys also exercise a list-backed editor.
    grid->column(QStringLiteral("Planted"))->setPickList({QStringLiteral("01/01/2009")});
    std::mt19937 random(GetParam());
    // Returns a uniform value from 0 to n-1, so n must be at least 1; the same seed replays the
    // same sequence of steps.
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Up,        Qt::Key_Return, Qt::Key_Escape,
                            Qt::Key_Tab,      Qt::Key_Backtab,   Qt::Key_Insert, Qt::Key_Delete,
                            Qt::Key_F2,       Qt::Key_F5,        Qt::Key_Home,   Qt::Key_End,
                            Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Left,   Qt::Key_Right};
    const QString texts[] = {QStringLiteral("Ab"),         QStringLiteral("12"),
                             QStringLiteral("3.5"),        QStringLiteral("-1"),
                             QStringLiteral("25/03/2008"), QStringLiteral("31/02/2008"),
                             QStringLiteral("x")};
    QStringList trail;
    QStringList errors;
    for (int step = 0; step < 300; ++step) {
        // Each step starts with no recorded dialogs and picks OK or Cancel with equal chance for
        // any dialog it raises.
        dialogs.clearShown();
        if (below(2) == 0)
            dialogs.answerOk();
        else
            dialogs.answerCancel();

        // Out of ten outcomes, three send a key, two type text, and one each clicks, moves focus,
        // reopens the dataset, switches read-only, or posts.
        switch (below(10)) {
        case 0:
        case 1:
        case 2: {
            const Qt::Key k = keys[below(int(std::size(keys)))];
            // Input goes to the focused widget when it is the grid or inside it, such as an open
            // cell editor; otherwise it goes to the grid.
            QWidget* target = QApplication::focusWidget();
            if (!target || (target != grid && !grid->isAncestorOf(target)))
                target = grid;
            // One key in eight is sent with Ctrl, which reaches Ctrl+Delete and its confirmation
            // dialog.
            QTest::keyClick(target, k, below(8) == 0 ? Qt::ControlModifier : Qt::NoModifier);
            trail << QStringLiteral("key %1").arg(int(k), 0, 16);
            break;
        }
        case 3:
        case 4: {
            // The texts include values that should be refused: 31/02/2008 is not a date, "x" is
            // not a number, and -1 breaks the FarmSize CHECK.
            const QString text = texts[below(int(std::size(texts)))];
            QWidget* target = QApplication::focusWidget();
            if (!target || (target != grid && !grid->isAncestorOf(target)))
                target = grid;
            QTest::keyClicks(target, text);
            trail << QStringLiteral("type ") + text;
            break;
        }
        case 5: {
            const int rows = grid->model()->rowCount();
            const int columns = grid->model()->columnCount();
            // An empty model has no cell to click, and below(0) is not allowed, so this case then
            // does nothing.
            if (rows > 0 && columns > 0) {
                const QModelIndex at = grid->model()->index(below(rows), below(columns));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(at).center());
                trail << QStringLiteral("click %1,%2").arg(at.row()).arg(at.column());
            }
            break;
        }
        case 6:
            if (below(2) == 0) {
                other->setFocus();
                trail << QStringLiteral("focus away");
            } else {
                grid->setFocus();
                trail << QStringLiteral("focus grid");
            }
            break;
        case 7:
            // Code re-opens the dataset under the grid, as the pages' show handlers do.
            dataset->close();
            dataset->open();
            trail << QStringLiteral("reopen");
            break;
        case 8:
            // About one step in four of this kind makes the grid read-only; otherwise the grid is
            // made editable again.
            grid->setReadOnly(below(4) == 0);
            trail << QStringLiteral("read-only %1").arg(grid->isReadOnly());
            break;
        default:
            // Posts only while editing or inserting; a refused post is logged in the trail and the
            // run continues.
            if (dataset->isEditing()) {
                try {
                    dataset->post();
                    trail << QStringLiteral("post");
                } catch (const std::exception& error) {
                    trail << QStringLiteral("post refused: ") + QLatin1String(error.what());
                }
            }
            break;
        }
        QApplication::processEvents();
        // Errors containing " must be " or "CHECK constraint" are the expected refusals of bad
        // input; any other error is kept with the trail of steps that led to it.
        for (const QString& error : dialogs.texts(Kind::Error))
            if (!error.contains(QLatin1String(" must be ")) &&
                !error.contains(QLatin1String("CHECK constraint")))
                errors << error + QStringLiteral(" after ") + trail.join(QStringLiteral("; "));

        const std::string where = trail.join(QStringLiteral("; ")).toStdString();
        ASSERT_EQ(grid->model()->rowCount(), dataset->recordCount()) << where;
        // Names are compared only in browse, since an edit or insert can hold values that are not
        // yet stored.
        if (dataset->state() == db::Dataset::State::Browse) {
            ASSERT_EQ(cachedNames(), storedNames()) << where;
        }
    }
    // What the user may see: a text that does not convert, a size the table refuses.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DbGridMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));

} // namespace

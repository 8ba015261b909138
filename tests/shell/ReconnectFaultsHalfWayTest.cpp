/*
 * Runs main-window actions once cleanly to count the statements they send, then again for every n
 * with statement n made to fail or the connection lost at it. The actions are File > Reconnect,
 * Refresh Data, picking a paddock, posting an expense or a fertiliser row, printing a report, and
 * start-up. After each faulty run the test checks a few things: a dialog told the user, no rows
 * were stored half or twice, the lists offer only what the clean state offered, and no transaction
 * or wait cursor is left. Then Reconnect, and the action where still needed, must bring back the
 * clean screen and rows. The fault is set with failAtCommand or loseLinkAtCommand and cleared with
 * setCommandObserver(nullptr) straight after the action, so the checks and the recovery run
 * without it.
 */
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/report/CapturingPreview.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"
#include "support/ClientPoster.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <stdexcept>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

/**
 * File > Reconnect failing at each of its statements in turn: nothing is written, the failure is
 * said in words, no list offers what is not stored, and Reconnect once more brings back the
 * selection and its lists.
 */
class ReconnectFaultsHalfWayTest : public MainWindowFixture
{
protected:
    // The window is shown and made active, as these tests send key presses and mouse clicks to its
    // widgets.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAsTrial();
        form().show();
        QApplication::setActiveWindow(&form());
    }

    fb::shell::TMainForm2& f() const { return form(); }

    // Same selection path as the navigation tests: business, farm, paddock, with Wheat expected to
    // follow.
    void selectWheatOnTopPaddock()
    {
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
        userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        ASSERT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("Wheat"));
    }

    /** The choices, their lists and the crop's area, as the user sees them. */
    QStringList shown() const
    {
        // Each list adds two entries, its current text and then all its items joined by commas.
        // Indices 0, 2, 4, 6 and 8 are current texts, 1 to 9 odd are item lists, and index 10 is
        // the crop area.
        QStringList out;
        for (const QComboBox* list : {f().CBSelectSeason, f().CBSelectBus, f().CBSelectFarm,
                                      f().CBSelectPaddock, f().CBSelectCrop})
            out << list->currentText() << itemsOf(list).join(u',');
        out << f().LabelCropSizeExp->text();
        return out;
    }

    /** How many rows each table holds: Reconnect only reads. */
    QStringList stored() const
    {
        // Ten counts in one space-separated string. Equal strings show no row was added or removed
        // in these tables.
        return rawQuery(QStringLiteral(
            "select (select count(*) from Business) || ' ' || (select count(*) from Users) || ' ' "
            "|| (select count(*) from Farm) || ' ' || (select count(*) from Paddock) || ' ' || "
            "(select count(*) from Crop) || ' ' || (select count(*) from Expenses) || ' ' || "
            "(select count(*) from Revenue) || ' ' || (select count(*) from Spray) || ' ' || "
            "(select count(*) from Fertilizer) || ' ' || (select count(*) from StoredCosts)"));
    }

    /** Every list holds only items the full lists hold: a failed read may leave one short. */
    static bool offersOnlyStored(const QStringList& now, const QStringList& full)
    {
        // Only the item lists at odd indices are checked. For example, now[3] "Home Block" against
        // full[3] "Home Block,Kellys" passes, an emptied list passes through SkipEmptyParts, and
        // an item missing from full fails.
        for (qsizetype i = 1; i < 10; i += 2)
            for (const QString& item : now[i].split(u',', Qt::SkipEmptyParts))
                if (!full[i].split(u',').contains(item))
                    return false;
        return true;
    }

    bool saidInWords(const QString& error = QStringLiteral("Injected failure")) const
    {
        // True when the only error shown is exactly the given text, or when the lost-connection
        // message is among the messages. The default text is what the Reconnect test expects after
        // failAtCommand.
        return dialogs.texts(Kind::Error) == QStringList{error} ||
               dialogs.texts(Kind::Message)
                   .contains(QStringLiteral("Lost connection, please check internet and click "
                                            "menu File - Reconnect"));
    }

    /** Where a failing run stopped, for the failure messages. */
    std::string where(const char* run, int n) const
    {
        // Statement n counts from 1, so it sits at n - 1 in the log. value() gives an empty string
        // when the log is shorter, so the message is still built.
        return QStringLiteral("%1 at %2: %3")
            .arg(QLatin1String(run))
            .arg(n)
            .arg(sent().value(n - 1).left(80))
            .toStdString();
    }

    /** The rows an action may write: it stores nothing else. */
    QStringList writtenRows() const
    {
        // The four tables the posting actions write to; compared before and after to see whether
        // an action's rows were stored.
        return rowsOf({QStringLiteral("Expenses"), QStringLiteral("Spray"),
                       QStringLiteral("Fertilizer"), QStringLiteral("Revenue")});
    }

    /** The window shown and River Flat's oats of 2007-08 (one fertiliser row) chosen. */
    void showRiverFlat()
    {
        form().show();
        QApplication::setActiveWindow(&form());
        fb::test::ClientPoster(f()).choose(QStringLiteral("Riverbend Grains"),
                                           QStringLiteral("Home Block"),
                                           QStringLiteral("River Flat"));
    }

    /**
     * The action run once cleanly, then once for each of its statements with the link lost at
     * it, each run from the same file: the loss is said in words, nothing is stored twice, no
     * transaction or wait cursor is left; after File > Reconnect the action done again (where
     * its rows are not stored yet, or always where it only reads) leaves what the clean run
     * left. `done` checks what the user then sees.
     */
    void loseTheLinkAtEachStatementOf(const char* run, const std::function<void()>& act,
                                      const std::function<void(const std::string&)>& done)
    {
        // The files are saved once here, and every restart restores them. Each run therefore
        // begins from identical data and settings, whatever the run before it wrote.
        keepPristineFiles();
        // Each run restores the files, starts as trial with River Flat chosen, then clears the log
        // and dialogs. Statement numbers and dialog counts then cover the action alone.
        const auto restart = [this] {
            restorePristineFiles();
            startAsTrial();
            showRiverFlat();
            clearLog();
            dialogs.clearShown();
        };
        restart();
        const QStringList before = writtenRows();
        act();
        ASSERT_EQ(dialogs.count(Kind::Error), 0) << run;
        ASSERT_EQ(dialogs.count(Kind::Message), 0) << run;
        // The log was cleared in restart, so its size is the number of statements the clean action
        // sends.
        const qsizetype statements = sent().size();
        const QStringList after = writtenRows();
        RecordProperty("statements", int(statements));
        ASSERT_GT(statements, 1) << run;

        for (int n = 1; n <= statements; ++n) {
            restart();
            // The link is lost at statement n of this run only.
            fb::test::loseLinkAtCommand(*dm().FurrowbookConnection, n);
            try {
                act();
            } catch (const std::runtime_error&) {
                // The grid went with the link: there is no cell left to type into.
            }
            dm().FurrowbookConnection->setCommandObserver(nullptr);
            const std::string where = this->where(run, n);
            EXPECT_TRUE(saidInWords(fb::test::linkLostMessage()))
                << where << " " << dialogs.texts().join(u'|').toStdString();
            const QStringList stored = writtenRows();
            // Either none of the action's rows are stored or all of them, never a part.
            EXPECT_TRUE(stored == before || stored == after) << where;
            EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << where;
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;

            dialogs.clearShown();
            // After reconnecting, the action runs again only if its rows are not yet as the clean
            // run left them, or always when it writes nothing (before == after, as for printing).
            // For example, a link lost before the insert leaves stored == before, so the action
            // runs again. A loss after the rows were written leaves stored == after, and running
            // again would add a second row.
            f().Reconnect1->trigger();
            EXPECT_EQ(dialogs.texts(), QStringList()) << where;
            if (writtenRows() != after || before == after)
                act();
            EXPECT_EQ(dialogs.texts(), QStringList()) << where;
            EXPECT_EQ(writtenRows(), after) << where;
            done(where);
        }
    }

    /** Once the fault is over: no message, and the screen and the file as they were. */
    void expectAsBefore(const std::string& where, const QStringList& before,
                        const QStringList& shownBefore) const
    {
        EXPECT_EQ(dialogs.count(Kind::Error), 0) << where;
        EXPECT_EQ(dialogs.count(Kind::Message), 0) << where;
        EXPECT_EQ(shown(), shownBefore) << where;
        EXPECT_EQ(stored(), before) << where;
    }
};

// Reconnect sends more than one statement; each is made to fail in turn, and a second Reconnect
// must restore everything.
TEST_F(ReconnectFaultsHalfWayTest, FailingAtEachStatementSaysSoAndReconnectingAgainWorks)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabExpenses);
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    clearLog();
    dialogs.clearShown();
    // The clean reconnect is also the baseline: it must leave the screen exactly as it was.
    f().Reconnect1->trigger();
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    ASSERT_GT(statements, 1);

    for (int n = 1; n <= statements; ++n) {
        clearLog();
        dialogs.clearShown();
        // Statement n fails instead of the link dropping, so the error checked is the default text
        // of saidInWords.
        fb::test::failAtCommand(*dm().FurrowbookConnection, n);
        f().Reconnect1->trigger();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = this->where("Reconnect failing", n);
        EXPECT_TRUE(saidInWords()) << where;
        EXPECT_EQ(stored(), before) << where;
        EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;

        clearLog();
        dialogs.clearShown();
        // A second reconnect, with no fault, must restore the screen and leave the progress bar
        // hidden.
        f().Reconnect1->trigger();
        expectAsBefore(where, before, shownBefore);
        EXPECT_FALSE(f().ProgressBarReconnect->isVisible()) << where;
    }
}

TEST_F(ReconnectFaultsHalfWayTest, TheLinkLostAtEachStatementOfRefreshDataIsSaidAndReconnectWorks)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    clearLog();
    dialogs.clearShown();
    f().RefreshDB->trigger();
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    // Greater than zero only, as Refresh Data may send a single statement.
    ASSERT_GT(statements, 0);

    for (int n = 1; n <= statements; ++n) {
        clearLog();
        dialogs.clearShown();
        fb::test::loseLinkAtCommand(*dm().FurrowbookConnection, n);
        f().RefreshDB->trigger();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = this->where("Refresh Data losing the link", n);
        EXPECT_TRUE(saidInWords(fb::test::linkLostMessage()))
            << where << " " << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(stored(), before) << where;
        EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;

        clearLog();
        dialogs.clearShown();
        // Reconnect alone does not reload the tab, so Refresh Data is run again before the screen
        // is compared.
        f().Reconnect1->trigger();
        f().RefreshDB->trigger();
        expectAsBefore(where, before, shownBefore);
    }
}

TEST_F(ReconnectFaultsHalfWayTest, TheLinkLostAtEachStatementOfPickingACropIsSaidAndReconnectWorks)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    // The farm is picked again before each run and the log cleared, so the counted statements are
    // only those of picking the paddock.
    const auto pickTheField = [this] {
        userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
        clearLog();
        dialogs.clearShown();
    };
    pickTheField();
    userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    ASSERT_GT(statements, 1);

    for (int n = 1; n <= statements; ++n) {
        pickTheField();
        fb::test::loseLinkAtCommand(*dm().FurrowbookConnection, n);
        userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = this->where("Picking a crop losing the link", n);
        EXPECT_TRUE(saidInWords(fb::test::linkLostMessage()))
            << where << " " << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(stored(), before) << where;
        EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;

        dialogs.clearShown();
        f().Reconnect1->trigger();
        // If the failed pick left another crop showing, the paddock is picked again so the full
        // selection can be compared.
        if (f().CBSelectCrop->currentText() != QStringLiteral("Wheat"))
            userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        expectAsBefore(where, before, shownBefore);
    }
}

TEST_F(ReconnectFaultsHalfWayTest,
       TheLinkLostAtEachStatementOfPostingAnExpenseIsSaidAndReconnectWorks)
{
    loseTheLinkAtEachStatementOf(
        "Posting an expense losing the link",
        [this] {
            // Posts one expense line with a name no fixture row has, so it can be counted below.
            fb::test::ClientPoster(f()).postExpenseLine(QStringLiteral("Other"),
                                                        QStringLiteral("Lost link line"));
        },
        [this](const std::string& where) {
            // The grid shows the line once, stored.
            EXPECT_EQ(dm().ADODataSetCDExp->state(), fb::db::Dataset::State::Browse) << where;
            int shown = 0;
            fb::db::Dataset& lines = *dm().ADODataSetCDExp;
            // Walks every row of the expense data set, adding one for each row with the posted
            // name; a count of 1 means shown once, not lost or doubled.
            for (lines.first(); !lines.eof(); lines.next())
                shown += lines.fieldByName(QStringLiteral("ExpName"))->asString() ==
                         QStringLiteral("Lost link line");
            EXPECT_EQ(shown, 1) << where;
        });
}

TEST_F(ReconnectFaultsHalfWayTest,
       TheLinkLostAtEachStatementOfPostingADiaryRowIsSaidAndReconnectWorks)
{
    loseTheLinkAtEachStatementOf(
        "Posting a fertiliser row losing the link",
        [this] {
            fb::test::ClientPoster poster(f());
            poster.typeFertRow(QStringLiteral("Lost link mix"));
            poster.enterFertRow();
            // Enter leaves a fresh row to type into; it is not stored.
            QTest::keyClick(f().DBGridFert, Qt::Key_Escape);
            QTest::keyClick(f().DBGridFert, Qt::Key_Escape);
        },
        [this](const std::string& where) {
            // The fertiliser row and an expense row with its name and FertId must both be stored,
            // exactly one such pair.
            EXPECT_EQ(rawQuery(QStringLiteral("select count(*) from Fertilizer f join Expenses e "
                                              "on e.FertId = f.FertId where f.FertName = 'Lost "
                                              "link mix' and e.ExpName = f.FertName")),
                      QStringList{QStringLiteral("1")})
                << where;
        });
}

TEST_F(ReconnectFaultsHalfWayTest,
       TheLinkLostAtEachStatementOfPrintingAReportIsSaidAndReconnectWorks)
{
    // Printed reports are captured here instead of shown; the capture is emptied at the start of
    // each act, so its count is per run.
    fb::report::CapturingPreview preview;
    loseTheLinkAtEachStatementOf(
        "Printing the gross margin losing the link",
        [this, &preview] {
            preview.clear();
            f().PageControlMain->setCurrentWidget(f().TabReport);
            QTest::mouseClick(f().BitBtnReport, Qt::LeftButton);
        },
        [&preview](const std::string& where) {
            // Exactly one report was captured in the last run, and it has pages.
            ASSERT_EQ(preview.count(), 1) << where;
            EXPECT_GT(preview.last().pageCount(), 0) << where;
        });
}

TEST_F(ReconnectFaultsHalfWayTest, TheLinkLostAtEachStatementOfStartUpIsSaidAndNothingIsLost)
{
    selectWheatOnTopPaddock();
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    // Closing saves the selection; every run starts from that file and those settings.
    keepPristineFiles();
    // A run with n of 0 starts cleanly. Otherwise the fault is set after build() creates the
    // connection and before startAsTrial, as start-up sends the statements counted.
    const auto startLosingTheLinkAt = [this](int n) {
        restorePristineFiles();
        build();
        clearLog();
        dialogs.clearShown();
        if (n > 0)
            fb::test::loseLinkAtCommand(*dm().FurrowbookConnection, n);
        startAsTrial();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
    };
    startLosingTheLinkAt(0);
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    ASSERT_GT(statements, 1);

    // The start-up error may be this message instead of the lost-connection one; only its
    // beginning is compared.
    const QString notConnected = QStringLiteral("Furrowbook is not connected to the database. ");
    for (int n = 1; n <= statements; ++n) {
        startLosingTheLinkAt(n);
        const std::string where = this->where("Start-up losing the link", n);
        const QStringList said = dialogs.texts();
        EXPECT_TRUE(saidInWords(fb::test::linkLostMessage()) ||
                    (!said.isEmpty() && said.last().startsWith(notConnected)))
            << where << " " << said.join(u'|').toStdString();
        EXPECT_EQ(stored(), before) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;
        dialogs.clearShown();
        // If start-up ended the program, it is started again; otherwise the still-open window is
        // shown and reconnected. Either way the selection and rows must be as before.
        if (form().isClosing()) {
            // The program ended: started again, the user finds the selection kept.
            closeAndDrop();
            startAsTrial();
        } else {
            form().show();
            QApplication::setActiveWindow(&form());
            EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;
            f().Reconnect1->trigger();
        }
        expectAsBefore(where, before, shownBefore);
    }
}

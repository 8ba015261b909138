/*
 * Checks how the main window moves between its tabs and how it reacts to File > Reconnect, Refresh
 * Data, a failed login, an uncaught error, going offline, About and Exit. Each test starts from
 * MainWindowFixture, logged in as the trial user by SetUp. The form records the name of each tab
 * "show" handler it runs in ShowHandlerRuns. Tests clear that record, act, then compare it. They
 * also read sent(), the log of statements sent to the database, emptied by clearLog(), and the
 * dialogs record of what was shown.
 */
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/os/SelectionStore.h"
#include "platform/ui/IdComboBox.h"
#include "shell/AboutBox.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/OnScreen.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

class NavigationTest : public MainWindowFixture
{
protected:
    // The fixture's own setup runs first, then the program is started as the trial user, so every
    // test begins logged in with the form built.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAsTrial();
    }

    // Short access to the fixture's main form, used by every test here.
    fb::shell::TMainForm2& f() const { return form(); }

    // Picks business, farm and paddock in the order a user must, since each list is filled from
    // the one above it. The crop is never picked: choosing Top Paddock is expected to select Wheat
    // by itself.
    void selectWheatOnTopPaddock()
    {
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
        userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        ASSERT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("Wheat"));
    }

    // The current text of the five selection lists, season first; taken before and after an action
    // to show the selection did not move.
    QStringList texts() const
    {
        return {f().CBSelectSeason->currentText(), f().CBSelectBus->currentText(),
                f().CBSelectFarm->currentText(), f().CBSelectPaddock->currentText(),
                f().CBSelectCrop->currentText()};
    }
};

TEST_F(NavigationTest, RefreshActiveTabRunsTheVisiblePagesHandler)
{
    // Each case gives the main page to make current, the Setup sub-page to make current when that
    // page is TabSetup (null otherwise), and the single handler name RefreshActiveTab must run.
    const struct
    {
        QWidget* page;
        QWidget* inner;
        const char* handler;
    } cases[] = {{f().TabExpenses, nullptr, "TabExpensesShow"},
                 {f().TabRevenue, nullptr, "TabRevenueShow"},
                 {f().TabStoredCosts, nullptr, "TabStoredCostsShow"},
                 {f().TabSheetAnalysis, nullptr, "TabSheetAnalysisShow"},
                 {f().TabSprayDiary, nullptr, "TabSprayDiaryShow"},
                 {f().TabFertDiary, nullptr, "TabFertDiaryShow"},
                 {f().TabSetup, f().TabBus, "TabSBusShow"},
                 {f().TabSetup, f().TabFarm, "TabSFarmShow"},
                 {f().TabSetup, f().TabPaddock, "TabSPaddockShow"},
                 {f().TabSetup, f().TabCrop, "TabSCropShow"}};
    for (const auto& c : cases) {
        // Labels any failure with the handler it was about, since all ten cases share one loop.
        SCOPED_TRACE(c.handler);
        f().PageControlMain->setCurrentWidget(c.page);
        if (c.inner)
            f().PageControlSetup->setCurrentWidget(c.inner);
        // Switching pages can itself run handlers (see the next test), so the record is emptied
        // after switching; exactly one entry must come from the refresh alone.
        f().ShowHandlerRuns.clear();
        f().RefreshActiveTab();
        EXPECT_EQ(f().ShowHandlerRuns, QStringList{QLatin1String(c.handler)});
    }
}

// Showing TabSetup runs the handler of whichever Setup sub-page is current, Farm here, and not a
// handler for Setup itself. Changing the sub-page while Setup is shown runs that sub-page's
// handler.
TEST_F(NavigationTest, ShowingATabRunsItsHandlerAndSetupRunsItsInnerPage)
{
    // The sub-page is chosen while Setup is hidden, and the record is cleared afterwards, so only
    // the switch to Setup is counted.
    f().PageControlSetup->setCurrentWidget(f().TabFarm);
    f().ShowHandlerRuns.clear();
    f().PageControlMain->setCurrentWidget(f().TabSetup);
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabSFarmShow")});
    f().PageControlSetup->setCurrentWidget(f().TabCrop);
    EXPECT_EQ(f().ShowHandlerRuns.last(), QStringLiteral("TabSCropShow"));
    f().PageControlMain->setCurrentWidget(f().TabRevenue);
    EXPECT_EQ(f().ShowHandlerRuns.last(), QStringLiteral("TabRevenueShow"));
}

TEST_F(NavigationTest, RefreshDataOnHomeOrReportsChangesNothing)
{
    // On Home and Reports, Refresh Data must run no handler, send no statement and leave no wait
    // cursor set.
    for (QWidget* page : {f().TabHome, f().TabReport}) {
        f().PageControlMain->setCurrentWidget(page);
        f().ShowHandlerRuns.clear();
        clearLog();
        f().RefreshDB->trigger();
        EXPECT_TRUE(f().ShowHandlerRuns.isEmpty());
        EXPECT_TRUE(sent().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The same action on a diary page does run that page's handler, so the silence above is not a
    // dead action.
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    f().ShowHandlerRuns.clear();
    f().RefreshDB->trigger();
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabSprayDiaryShow")});
}

TEST_F(NavigationTest, ReconnectKeepsSelectionTabAndStatusBar)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabExpenses);
    f().ShowHandlerRuns.clear();
    clearLog();
    // The five list texts before the reconnect, to compare after it.
    const auto before = texts();

    f().Reconnect1->trigger();

    EXPECT_EQ(texts(), before);
    EXPECT_TRUE(f().CBSelectCrop->hasSelectedItem());
    // The crop's area label is filled again for Wheat on Top Paddock, not left blank.
    EXPECT_EQ(f().LabelCropSizeExp->text(), QStringLiteral("40 HA"));
    EXPECT_EQ(f().PageControlMain->currentWidget(), f().TabExpenses);
    // Only the current tab's handler runs again, once.
    EXPECT_EQ(f().ShowHandlerRuns, QStringList{QStringLiteral("TabExpensesShow")});
    EXPECT_EQ(fb::test::statusBarText(*f().StatusBar1), QStringLiteral(" User: trial"));
    EXPECT_EQ(dm().LoginUserName, QStringLiteral("trial"));
    EXPECT_EQ(dm().LoginPassword, QStringLiteral("harvest"));
    // The stored login is reused for the reconnect, with no login prompt; the dialog count below
    // confirms no second prompt appeared.
    EXPECT_FALSE(dm().FurrowbookConnection->loginPromptEnabled());
    EXPECT_FALSE(f().ProgressBarReconnect->isVisible());
    EXPECT_EQ(f().ProgressBarReconnect->value(), 70);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogs.count(Kind::Login), 1); // the start-up prompt only
    // The lists came from the database again, and the selection was saved first.
    const QStringList log = sent();
    EXPECT_TRUE(log.contains(QStringLiteral("select * from agr.ExpCategory")));
    EXPECT_TRUE(log.contains(QStringLiteral("Select distinct * from agr.Year")));
    EXPECT_TRUE(log.contains(QStringLiteral("select * from agr.Farm where BusId = :BusId")));
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("Crop")), QStringLiteral("Wheat"));
}

// The password holds ';', '=' and braces, characters with meaning in key=value connection strings.
// Reconnect must still open the connection and keep the password unchanged.
TEST_F(NavigationTest, ReconnectCredentialsWithSeparatorsTravelQuoted)
{
    addLogin(QStringLiteral("grower"), QStringLiteral("a;b}c=d{"));
    // The program is closed and dropped, then started again as the new user, so the login added
    // above is used from the start.
    closeAndDrop();
    startAs(QStringLiteral("grower"), QStringLiteral("a;b}c=d{"));
    f().Reconnect1Click();
    EXPECT_TRUE(dm().FurrowbookConnection->isOpen());
    EXPECT_EQ(dm().LoginPassword, QStringLiteral("a;b}c=d{"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
}

TEST_F(NavigationTest, AFailedReconnectShowsTheErrorAndKeepsTheCredentials)
{
    // The login rows are copied aside before being deleted, so that the reconnect's login fails
    // and they can be put back later.
    rawExec(QStringLiteral("CREATE TABLE KeptLogin AS SELECT * FROM EmbeddedLogin"));
    rawExec(QStringLiteral("DELETE FROM EmbeddedLogin"));
    f().Reconnect1->trigger();
    ASSERT_EQ(dialogs.count(Kind::Error), 1);
    // The error shown names the user whose login failed.
    EXPECT_TRUE(dialogs.texts(Kind::Error)[0].contains(QStringLiteral("trial")));
    EXPECT_FALSE(dm().FurrowbookConnection->isOpen());
    EXPECT_EQ(dm().LoginUserName, QStringLiteral("trial"));
    EXPECT_EQ(fb::test::statusBarText(*f().StatusBar1), QStringLiteral(" User: trial"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f().isVisible());

    // The login is back: the next reconnect still has what to send.
    rawExec(QStringLiteral("INSERT INTO EmbeddedLogin SELECT * FROM KeptLogin"));
    f().Reconnect1->trigger();
    EXPECT_TRUE(dm().FurrowbookConnection->isOpen());
    // The count is still the one error from before, so the second reconnect showed none.
    EXPECT_EQ(dialogs.count(Kind::Error), 1);
}

TEST_F(NavigationTest, AnUncaughtErrorIsShownAndTheProgramGoesOn)
{
    // Without the Year table a statement the reconnect sends fails. The error must reach the user
    // while the window stays open and not closing.
    rawExec(QStringLiteral("DROP TABLE Year"));
    f().Reconnect1->trigger();
    ASSERT_EQ(dialogs.count(Kind::Error), 1);
    EXPECT_TRUE(
        dialogs.texts(Kind::Error)[0].contains(QStringLiteral("Year"), Qt::CaseInsensitive));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f().isVisible());
    EXPECT_FALSE(f().isClosing());
}

TEST_F(NavigationTest, GoingOfflineEndsTheProgramAtTheNextCommand)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    // The internet check is on only for the farm pick, with online set false so that it fails.
    fb::shell::ConnectionTarget::setChecksInternet(true);
    online = false;
    // Only dialogs from the farm pick are counted.
    dialogs.clearShown();
    userPicks(f().CBSelectFarm, QStringLiteral("Kellys"));
    fb::shell::ConnectionTarget::setChecksInternet(false);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Internet is not connected.\r\n\r\nPlease:\r\n  - Connect "
                                         "to the internet\r\n  - Open Furrowbook")});
    // The window is closing and hidden after the message, ending the program.
    EXPECT_TRUE(f().isClosing());
    EXPECT_FALSE(f().isVisible());
    // The command itself was not held back.
    EXPECT_TRUE(sent().last().startsWith(QStringLiteral("select * from agr.Paddock")));
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("Kellys"));
}

TEST_F(NavigationTest, ExitSavesAndAboutShowsTheVersion)
{
    userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
    f().About1->trigger();
    ASSERT_NE(fb::shell::AboutBox, nullptr);
    EXPECT_TRUE(fb::shell::AboutBox->isVisible());
    EXPECT_FALSE(fb::shell::AboutBox->isModal());
    EXPECT_EQ(fb::shell::AboutBox->LabelVersion->text(), QStringLiteral("2.5.3.0"));
    fb::shell::AboutBox->OKButtonClick();
    EXPECT_FALSE(fb::shell::AboutBox->isVisible());

    f().Close1->trigger();
    EXPECT_TRUE(f().isClosing());
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("User")), QStringLiteral("trial"));
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("Bus")),
              QStringLiteral("Riverbend Grains"));
    // The season was never picked by the test; the one selected at start-up is saved with the
    // rest.
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("Year")), QStringLiteral("2007-08"));
}

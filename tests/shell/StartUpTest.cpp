/*
 * Drives the main window's start-up through the fixture and checks what each path leaves behind:
 * the login prompt and its answers, the version question and the updater it may start, the trial
 * account's demo mode, the selection bar restored from the settings store, and what a consultant
 * may see. Most tests script the dialogs' answers, call StartUp (directly or through startAs or
 * startAsTrial), then inspect the form, the data module, the statements in sent() and the dialogs
 * recorded. closeAndDrop ends one run before the next begins, so a single test can start twice and
 * observe what the first run saved.
 */
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/embedded/PasswordHash.h"
#include "platform/os/SelectionStore.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/ClockTimer.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/LoginDialog.h"
#include "platform/ui/ModalWatcher.h"
#include "platform/ui/QtDialogs.h"
#include "shell/Application.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "shell/ProductIdentity.h"
#include "shell/Splash.h"
#include "support/MainWindowFixture.h"
#include "support/OnScreen.h"
#include "support/QtPrinters.h"
#include "support/ScopedSettingsPaths.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

namespace {

// Compared character for character, line breaks included, so any change to the spacing or the
// CR-LF pairs of the shown message fails every test that expects it.
const QString NotConnected =
    QStringLiteral("Furrowbook is not connected to the database. \r\n\r\nPlease try again.\r\n"
                   "  - Check connection to the internet\r\n  - Re-enter the correct user name and "
                   "password\r\n\r\n"
                   "If problems persist please contact support.");
// The confirmation text expected whenever the version stored in the database differs from the
// program's.
const QString Download =
    QStringLiteral("Do you want to download the latest version of Furrowbook?");

// Collects captions in index order; with visibleOnly false, hidden tabs are listed too, so the
// full set can be checked even where a role hides some of them.
QStringList tabCaptions(QTabWidget* pages, bool visibleOnly)
{
    QStringList captions;
    // An empty tab widget gives an empty list.
    for (int i = 0; i < pages->count(); ++i)
        if (!visibleOnly || pages->isTabVisible(i))
            captions << pages->tabText(i);
    return captions;
}

} // namespace

class StartUpTest : public MainWindowFixture
{
protected:
    void setVersion(const QString& version)
    {
        // Rewrites every row of the version table; the tests below set a differing value to show
        // that a path either asks the question or skips the check entirely.
        rawExec(QStringLiteral("UPDATE version SET VersionNo = '%1'").arg(version));
    }
    // Reads the label's own hidden flag rather than isVisible, which would also depend on whether
    // the window has been shown.
    bool demoShown() const { return !form().LabelDemo->isHidden(); }
};

TEST_F(StartUpTest, CreatesTheThirteenObjectsInOrderAndShowsTheWindowAfterStartUp)
{
    // build alone leaves the main window hidden and the start-up window showing; only StartUp,
    // after a successful login, shows the main window.
    build();
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Furrowbook"));
    EXPECT_EQ(form().PageControlMain->currentWidget(), form().TabHome);
    EXPECT_EQ(form().PageControlSetup->currentWidget(), form().TabBus);
    EXPECT_EQ(
        tabCaptions(form().PageControlMain, false),
        (QStringList{" Home Page ", " Setup ", " Stored Costs ", " Spray Diary ",
                     " Fertilizer Diary ", " Revenue ", " Expenses ", " Reports ", " Analysis "}));
    EXPECT_EQ(tabCaptions(form().PageControlSetup, false),
              (QStringList{" Businesses ", " Farms ", " Fields ", " Crops "}));
    EXPECT_FALSE(form().isVisible());
    ASSERT_NE(fb::shell::Splash, nullptr);
    EXPECT_TRUE(fb::shell::Splash->isVisible());

    dialogs.answerLogin(QStringLiteral("trial"), QStringLiteral("harvest"));
    // The login answer must be scripted before StartUp, because the prompt comes up inside the
    // call.
    form().StartUp();
    EXPECT_TRUE(form().isVisible());
    // The start-up window goes away through a deferred delete, so the posted DeferredDelete events
    // have to be delivered before the global pointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fb::shell::Splash, nullptr);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(StartUpTest, CreationOrder)
{
    // Constructing the application records the class name of each object it creates; the main form
    // must come first and the start-up window second.
    fb::shell::Application run;
    EXPECT_EQ(run.creationOrder(),
              (QStringList{"TMainForm2", "TSplash", "TMainDataModule", "TMyFurrowbook",
                           "TFarmReport", "TFieldHistory", "TOutputHistory", "TCropSummary",
                           "TBusinessSummary", "TSprayReport", "TSprayDiary", "TFertDiary",
                           "TSeasonOverview", "TSprayLegalRecord", "TAboutBox"}));
}

TEST_F(StartUpTest, TrialSeesDemoAndIsNeverAskedAboutVersions)
{
    // The stored version differs, so a question would come up if the trial account were checked;
    // none does, which shows the check is skipped rather than passed.
    setVersion(QStringLiteral("2.5.4.0"));
    startAsTrial();
    EXPECT_TRUE(demoShown());
    EXPECT_EQ(dialogs.count(Kind::Confirm), 0);
    // Not even the version query is sent for the trial account.
    EXPECT_FALSE(sent().contains(QStringLiteral("Select VersionNo from agr.version")));
    EXPECT_EQ(fb::test::statusBarText(*form().StatusBar1), QStringLiteral(" User: trial"));
    // Exactly one dialog was recorded, which rules out any warning or message besides the prompt.
    EXPECT_EQ(dialogs.shown().size(), 1); // the login prompt alone
}

TEST_F(StartUpTest, TrialWithCapitalTIsAnOrdinaryAccount)
{
    setVersion(QStringLiteral("2.5.4.0"));
    // The account name is compared case-sensitively, so "Trial" takes the ordinary path: no demo
    // label, the version query and the download question, answered No here.
    startAs(QStringLiteral("Trial"), QStringLiteral("harvest"), [this] { dialogs.answerNo(); });
    EXPECT_FALSE(demoShown());
    EXPECT_EQ(dialogs.texts(Kind::Confirm), QStringList{Download});
    EXPECT_TRUE(sent().contains(QStringLiteral("Select VersionNo from agr.version")));
    // The version dataset is closed again once the comparison is made.
    EXPECT_FALSE(dm().ADODataSetVersion->isActive());
}

TEST_F(StartUpTest, VersionCheck)
{
    struct Case
    {
        const char* version;
        bool asked;
    };
    addLogin(QStringLiteral("grower"), QStringLiteral("pw"));
    for (const Case c : {Case{"2.5.4.0", true}, Case{"2.5.2.0", true}, Case{"2.5.3.0", false},
                         Case{"2.5.3.0 ", true}}) {
        SCOPED_TRACE(c.version);
        setVersion(QLatin1String(c.version));
        dialogs.clearShown();
        startAs(QStringLiteral("grower"), QStringLiteral("pw"), [&] {
            if (c.asked)
                dialogs.answerNo();
        });
        EXPECT_EQ(dialogs.count(Kind::Confirm), c.asked ? 1 : 0);
        EXPECT_EQ(dialogs.unexpected(), 0);
        // No carries on as if the versions matched.
        EXPECT_TRUE(form().isVisible());
        // After No, the season list is still filled, as it is for matching versions.
        EXPECT_EQ(form().CBSelectSeason->currentText(), QStringLiteral("2007-08"));
        EXPECT_EQ(updaterStarts, 0);
        // Closes and discards the window so that the next case starts from build again.
        closeAndDrop();
    }
}

TEST_F(StartUpTest, YesStartsTheUpdaterAndEndsTheProgram)
{
    setVersion(QStringLiteral("2.5.4.0"));
    addLogin(QStringLiteral("grower"), QStringLiteral("pw"));
    // Yes launches the updater through the fixture, which records each path in updaterPaths, and
    // then closes the program.
    startAs(QStringLiteral("grower"), QStringLiteral("pw"), [this] { dialogs.answerYes(); });
    // Windows runs the installer's fixed path; elsewhere the updater lies beside the program.
#ifdef Q_OS_WIN
    EXPECT_EQ(updaterPaths, QStringList{QStringLiteral(
                                "c:\\Program Files\\Dorvik Software\\Furrowbook\\Downloader.exe")});
#else
    EXPECT_EQ(updaterPaths,
              QStringList{QCoreApplication::applicationDirPath() + "/furrowbook-updater"});
#endif
    EXPECT_TRUE(form().isClosing());
    EXPECT_FALSE(form().isVisible());
    // The connection is closed as part of ending the program, and the selection lists are never
    // filled.
    EXPECT_FALSE(dm().FurrowbookConnection->isOpen());
    // The selection lists were never filled.
    EXPECT_FALSE(sent().contains(QStringLiteral("Select distinct * from agr.Year")));
}

TEST(ProductIdentity, TheUpdaterOfEachSystem)
{
    using fb::shell::ProductIdentity;
    // The path is chosen by the System argument, not by the platform the test is built on, so both
    // answers are checked on any host.
    EXPECT_EQ(ProductIdentity::updaterPath(ProductIdentity::System::Windows),
              QStringLiteral("c:\\Program Files\\Dorvik Software\\Furrowbook\\Downloader.exe"));
    EXPECT_EQ(ProductIdentity::updaterPath(ProductIdentity::System::Other),
              QCoreApplication::applicationDirPath() + "/furrowbook-updater");
}

TEST_F(StartUpTest, AFailingUpdaterWarnsAndStartUpCarriesOn)
{
    setVersion(QStringLiteral("2.5.2.0"));
    addLogin(QStringLiteral("grower"), QStringLiteral("pw"));
    // Makes the fixture's updater launch report failure, so that the Yes path has to fall back.
    updaterSucceeds = false;
    startAs(QStringLiteral("grower"), QStringLiteral("pw"), [this] { dialogs.answerYes(); });
    // The launch was attempted exactly once before the warning.
    EXPECT_EQ(updaterStarts, 1);
    ASSERT_EQ(dialogs.count(Kind::Warning), 1);
    // The ASSERT above guarantees exactly one warning, so find_if finds it and warning can be
    // dereferenced.
    const auto warning = std::find_if(dialogs.shown().begin(), dialogs.shown().end(),
                                      [](const auto& s) { return s.kind == Kind::Warning; });
    EXPECT_EQ(warning->caption, QStringLiteral("Error"));
    EXPECT_EQ(warning->text, QStringLiteral("Could not update Furrowbook"));
    EXPECT_TRUE(form().isVisible());
    // Start-up carries on after the warning, with the window shown and the connection still open.
    EXPECT_TRUE(dm().FurrowbookConnection->isOpen());
}

TEST_F(StartUpTest, FailedOrCancelledLoginEndsTheProgramWithTheMessage)
{
    const QList<QPair<QString, QString>> saved{
        {"User", "trial"},  {"Year", "2008-09"}, {"Bus", "Riverbend Grains"},
        {"Farm", "Kellys"}, {"Pad", "FIELD"},    {"Crop", "CROP"}};
    // A selection is written beforehand so that the end of the test can show that neither failed
    // run overwrote it.
    fb::os::SelectionStore::writeAll(saved);
    // A wrong password gives the same message as a cancelled prompt, after which the window is
    // closing and never shown.
    startAs(QStringLiteral("trial"), QStringLiteral("wrong"));
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{NotConnected});
    EXPECT_TRUE(form().isClosing());
    EXPECT_FALSE(form().isVisible());
    closeAndDrop();

    // The second run builds a fresh window in the same settings store and cancels at the prompt.
    build();
    dialogs.clearShown();
    dialogs.answerLoginCancel();
    form().StartUp();
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{NotConnected});
    EXPECT_TRUE(form().isClosing());
    // The last good selection survives a start-up that never filled the lists.
    closeAndDrop();
    // Every stored name keeps its earlier value, because closing after a start-up that never
    // filled the lists writes nothing back.
    for (const auto& [name, value] : saved)
        EXPECT_EQ(fb::os::SelectionStore::read(name), value) << name.toStdString();
}

TEST_F(StartUpTest, TheReservedAccountIsRefusedAfterItsLogin)
{
    // The admin tool refuses to make "sa"; a server has it anyway, so put one in by hand.
    const auto hash = fb::db::embedded::PasswordHash::make(QStringLiteral("pw"), 1);
    // Inserts the login row directly, with the salt and the hash from PasswordHash::make written
    // as hex blob literals, so the embedded server accepts "sa" with "pw".
    rawExec(
        QStringLiteral("INSERT INTO EmbeddedLogin VALUES ('sa', X'%1', 1, X'%2')")
            .arg(QString::fromLatin1(hash.salt.toHex()), QString::fromLatin1(hash.hash.toHex())));
    // The login itself succeeds; the program refuses the name afterwards with its own message,
    // before the version query is sent.
    startAs(QStringLiteral("sa"), QStringLiteral("pw"));
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral(
                  "User sa can not connect to the database. \r\n\r\nPlease try again.\r\n"
                  "  - Please use your username or demo username\r\n"
                  "  - Re-enter the correct user name and password\r\n\r\n"
                  "If problems persist please contact support.")});
    EXPECT_TRUE(form().isClosing());
    EXPECT_FALSE(sent().contains(QStringLiteral("Select VersionNo from agr.version")));
}

TEST_F(StartUpTest, FirstRunFillsOnlySeasonAndBusinessLists)
{
    // A first run finds no saved selection: the season takes "2007-08" as a real item, the
    // business list is filled but shows its placeholder, and the lists further down stay empty
    // because no business has been chosen.
    startAsTrial();
    EXPECT_EQ(form().CBSelectSeason->currentText(), QStringLiteral("2007-08"));
    EXPECT_TRUE(form().CBSelectSeason->hasSelectedItem());
    EXPECT_EQ(form().CBSelectBus->currentText(), QStringLiteral("BUSINESS"));
    EXPECT_EQ(itemsOf(form().CBSelectBus), QStringList{QStringLiteral("Riverbend Grains")});
    EXPECT_EQ(form().CBSelectFarm->currentText(), QStringLiteral("FARM"));
    EXPECT_EQ(form().CBSelectPaddock->currentText(), QStringLiteral("FIELD"));
    EXPECT_EQ(form().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    EXPECT_EQ(form().CBSelectFarm->count(), 0);
    // The farm query is never sent, which is why the farm list has zero items.
    EXPECT_FALSE(sent().contains(QStringLiteral("select * from agr.Farm where BusId = :BusId")));
    EXPECT_EQ(form().LabelCropSizeExp->text(), QStringLiteral("Select a Crop"));
    // The category lists: the price list's in query order, the Expenses list with "All Expenses".
    EXPECT_EQ(form().ComboBoxExpCat->count(), 9);
    // The Expenses list holds the same categories plus one entry, "All Expenses", at the end.
    EXPECT_EQ(form().ComboBoxCatE->count(), form().ComboBoxExpCat->count() + 1);
    EXPECT_EQ(form().ComboBoxCatE->itemText(form().ComboBoxCatE->count() - 1),
              QStringLiteral("All Expenses"));
    EXPECT_EQ(form().ComboBoxExpCat->currentText(), QStringLiteral("Select a Category..."));
    // With no category chosen, both buttons stay disabled.
    EXPECT_FALSE(form().BtnSubmit->isEnabled());
    EXPECT_FALSE(form().BtnReset->isEnabled());
}

TEST_F(StartUpTest, TheSavedSelectionIsRestoredForTheSameUserOnly)
{
    startAsTrial();
    // Sets the texts a user would have left behind, so that closeAndDrop has something to save.
    form().CBSelectBus->setTextSilently(QStringLiteral("Riverbend Grains"));
    form().CBSelectFarm->setTextSilently(QStringLiteral("home block"));
    form().CBSelectPaddock->setTextSilently(QStringLiteral("Top Paddock"));
    form().CBSelectCrop->setTextSilently(QStringLiteral("Wheat"));
    closeAndDrop();
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("User")), QStringLiteral("trial"));
    // The text is saved exactly as it was set, in lower case.
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("home block"));

    startAsTrial();
    // On the next run the saved "home block" matches the item without regard to case and takes the
    // item's own spelling, "Home Block", with the item selected.
    EXPECT_EQ(form().CBSelectFarm->currentText(), QStringLiteral("Home Block"));
    EXPECT_TRUE(form().CBSelectFarm->hasSelectedItem());
    EXPECT_EQ(form().CBSelectPaddock->currentText(), QStringLiteral("Top Paddock"));
    ASSERT_TRUE(form().CBSelectCrop->hasSelectedItem());
    EXPECT_EQ(form().CBSelectCrop->currentText(), QStringLiteral("Wheat"));
    // Each of the four crop-size labels shows the size read by the crop-size query checked below.
    for (QLabel* label : {form().LabelCropSizeRev, form().LabelCropSizeExp,
                          form().LabelCropSizeSpray, form().LabelCropSizeFert})
        EXPECT_EQ(label->text(), QStringLiteral("40 HA"));
    EXPECT_TRUE(
        sent().contains(QStringLiteral("select CropSize from agr.Crop\r\nwhere CropID = :CropId")));
    closeAndDrop();

    // Another user of the same computer account: nothing of trial's is applied, and their own
    // selection replaces trial's when they close.
    addLogin(QStringLiteral("grower"), QStringLiteral("pw"));
    // Another user on the same computer account: the saved user is trial, so none of trial's
    // selection is applied and the placeholders show instead.
    startAs(QStringLiteral("grower"), QStringLiteral("pw"));
    EXPECT_EQ(form().CBSelectBus->currentText(), QStringLiteral("BUSINESS"));
    EXPECT_EQ(form().CBSelectFarm->currentText(), QStringLiteral("FARM"));
    EXPECT_EQ(form().CBSelectCrop->currentText(), QStringLiteral("CROP"));
    closeAndDrop();
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("User")), QStringLiteral("grower"));
    // Closing writes grower's own texts, placeholders included, over trial's.
    EXPECT_EQ(fb::os::SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("FARM"));
}

TEST_F(StartUpTest, AStaleSavedTextStaysWithNoItemSelected)
{
    // "Gone Farm" is not an item of Riverbend Grains' farm list.
    fb::os::SelectionStore::writeAll({{"User", "trial"},
                                      {"Year", "2007-08"},
                                      {"Bus", "Riverbend Grains"},
                                      {"Farm", "Gone Farm"},
                                      {"Pad", "FIELD"},
                                      {"Crop", "CROP"}});
    startAsTrial();
    // A saved text with no matching item stays as the shown text, but no item is selected.
    EXPECT_EQ(form().CBSelectFarm->currentText(), QStringLiteral("Gone Farm"));
    EXPECT_FALSE(form().CBSelectFarm->hasSelectedItem());
    // The farm list is still filled with the business's two farms, while the field list stays
    // empty because no farm is selected.
    EXPECT_EQ(form().CBSelectFarm->count(), 2);
    EXPECT_EQ(form().CBSelectPaddock->count(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(StartUpTest, TheSubkeyIsReadFirstWhileWritesGoToTheClientsKey)
{
    {
        // The block scope destroys the QSettings object, which writes the file before start-up
        // reads it.
        QSettings ini(settingsPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("User"), QStringLiteral("trial"));
        // The top-level Bus says "BUSINESS" while the Furrowbook group says "Riverbend Grains";
        // the restored text shows which one was read.
        ini.setValue(QStringLiteral("Bus"), QStringLiteral("BUSINESS"));
        ini.setValue(QStringLiteral("Furrowbook/User"), QStringLiteral("trial"));
        ini.setValue(QStringLiteral("Furrowbook/Year"), QStringLiteral("2007-08"));
        ini.setValue(QStringLiteral("Furrowbook/Bus"), QStringLiteral("Riverbend Grains"));
        ini.setValue(QStringLiteral("Furrowbook/Farm"), QStringLiteral("Kellys"));
        ini.setValue(QStringLiteral("Furrowbook/Pad"), QStringLiteral("FIELD"));
        ini.setValue(QStringLiteral("Furrowbook/Crop"), QStringLiteral("CROP"));
    }
    startAsTrial();
    EXPECT_EQ(form().CBSelectBus->currentText(), QStringLiteral("Riverbend Grains"));
    EXPECT_EQ(form().CBSelectFarm->currentText(), QStringLiteral("Kellys"));
    EXPECT_TRUE(form().CBSelectFarm->hasSelectedItem());
    // The farm's three fields are loaded because Kellys matched an item.
    EXPECT_EQ(form().CBSelectPaddock->count(), 3);
    form().CBSelectFarm->setTextSilently(QStringLiteral("FARM"));
    closeAndDrop();
    QSettings ini(settingsPath(), QSettings::IniFormat);
    // The change is written to the top-level key, while the Furrowbook group keeps Kellys, since
    // writes never touch it.
    EXPECT_EQ(ini.value(QStringLiteral("Farm")).toString(), QStringLiteral("FARM"));
    EXPECT_EQ(ini.value(QStringLiteral("Furrowbook/Farm")).toString(), QStringLiteral("Kellys"));
}

TEST_F(StartUpTest, ConsultantsSeeFiveTabsAndOneCategory)
{
    addLogin(QStringLiteral("advisor"), QStringLiteral("pw"), QStringLiteral("consultant"));
    startAs(QStringLiteral("advisor"), QStringLiteral("pw"));
    // Hidden tabs are left out, so a consultant sees the first five of the nine.
    EXPECT_EQ(tabCaptions(form().PageControlMain, true),
              (QStringList{" Home Page ", " Setup ", " Stored Costs ", " Spray Diary ",
                           " Fertilizer Diary "}));
    // The expense category is fixed at index 3, and both the list and the all-categories button
    // are disabled so it cannot be changed.
    EXPECT_EQ(form().ComboBoxExpCat->currentIndex(), 3);
    EXPECT_EQ(form().ComboBoxExpCat->currentText(), form().ComboBoxExpCat->itemText(3));
    EXPECT_FALSE(form().ComboBoxExpCat->isEnabled());
    EXPECT_FALSE(form().BitBtnAllCat->isEnabled());

    // Reconnecting runs the login path again; the same five tabs and the same fixed category are
    // applied again.
    form().Reconnect1Click();
    EXPECT_EQ(tabCaptions(form().PageControlMain, true).size(), 5);
    EXPECT_EQ(form().ComboBoxExpCat->currentIndex(), 3);
}

TEST_F(StartUpTest, TheStartUpWindowStaysUpAtLeastTheTimerAfterTheLastStep)
{
    build();
    qint64 lastStepAt = -1;
    qint64 releasedAt = -1;
    bool windowShownBeforeRelease = false;
    QObject::connect(fb::shell::Splash->ProgressBarStartUp, &QProgressBar::valueChanged,
                     [&](int value) {
                         // The time at which the bar reaches 70, which this test treats as the
                         // last step; if the steps' progress values change, lastStepAt stays -1
                         // and the ASSERT below fails.
                         if (value == 70)
                             lastStepAt = fb::Clock::monotonicMs();
                     });
    // Records when the start-up window is released and whether the main window was already shown
    // at that moment.
    QObject::connect(&form(), &fb::shell::TMainForm2::splashReleased, [&] {
        releasedAt = fb::Clock::monotonicMs();
        windowShownBeforeRelease = form().isVisible();
    });
    dialogs.answerLogin(QStringLiteral("trial"), QStringLiteral("harvest"));
    form().StartUp();
    ASSERT_GE(lastStepAt, 0);
    ASSERT_GE(releasedAt, 0);
    // The release comes at least 1200 ms after the last step, and the main window is shown only
    // after it.
    EXPECT_GE(releasedAt - lastStepAt, 1200);
    EXPECT_FALSE(windowShownBeforeRelease);
    EXPECT_TRUE(form().SplashTimerElapsed);
    // The timer has elapsed and has been stopped once start-up is done.
    EXPECT_FALSE(form().Timer1->isEnabled());
    EXPECT_TRUE(form().isVisible());
}

TEST_F(StartUpTest, OfflineAtStartUpEndsBeforeTheLoginPrompt)
{
    // The check is class-wide, so it is switched back off straight after StartUp; otherwise it
    // would reach later tests.
    fb::shell::ConnectionTarget::setChecksInternet(true);
    online = false;
    build();
    form().StartUp();
    fb::shell::ConnectionTarget::setChecksInternet(false);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("Internet is not connected.\r\n\r\nPlease:\r\n  - Connect "
                                         "to the internet\r\n  - Open Furrowbook")});
    // The run ends before the prompt: no login dialog is recorded.
    EXPECT_EQ(dialogs.count(Kind::Login), 0);
    EXPECT_TRUE(form().isClosing());
}

TEST_F(StartUpTest, AStepWithoutAHandlerShowsItsErrorAndOpensTheWindow)
{
    // With the version table empty, the version step fails, and no handler catches its error.
    rawExec(QStringLiteral("DELETE FROM version"));
    addLogin(QStringLiteral("grower"), QStringLiteral("pw"));
    startAs(QStringLiteral("grower"), QStringLiteral("pw"));
    // The error is shown once, with text naming the version table, and the window still opens.
    ASSERT_EQ(dialogs.count(Kind::Error), 1);
    EXPECT_TRUE(dialogs.texts(Kind::Error)[0].contains(QStringLiteral("version")));
    EXPECT_TRUE(form().isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fb::shell::Splash, nullptr);
    // Reconnect still works from there.
    rawExec(QStringLiteral("INSERT INTO version (VersionNo) VALUES ('2.5.3.0')"));
    form().Reconnect1Click();
    EXPECT_EQ(form().CBSelectBus->count(), 0); // grower has no business
    EXPECT_GT(form().CBSelectSeason->count(), 0);
}

TEST_F(StartUpTest, ALoginWithoutAnAccountEndsLikeAFailedConnection)
{
    const QList<QPair<QString, QString>> saved{
        {"User", "trial"},  {"Year", "2008-09"}, {"Bus", "Riverbend Grains"},
        {"Farm", "Kellys"}, {"Pad", "FIELD"},    {"Crop", "CROP"}};
    fb::os::SelectionStore::writeAll(saved);
    addLogin(QStringLiteral("ghost"), QStringLiteral("pw"));
    // A login that exists with no UserType row, plus a differing version, to show that the version
    // question is never reached.
    rawExec(QStringLiteral("DELETE FROM UserType WHERE UserName = 'ghost'"));
    setVersion(QStringLiteral("2.5.4.0"));

    startAs(QStringLiteral("ghost"), QStringLiteral("pw"));
    // texts() with no kind lists every dialog recorded, in order, so this also shows that only
    // these two came up.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{
                  QStringLiteral("FurrowbookConnection"),
                  QStringLiteral("User ghost has no Furrowbook account in this database. \r\n\r\n"
                                 "Please try again.\r\n"
                                 "  - Re-enter the correct user name and password\r\n\r\n"
                                 "If problems persist please contact support.")}));
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(form().isClosing());
    EXPECT_FALSE(form().isVisible());
    // The selection lists are never filled, and the saved selection survives, as with a failed
    // connection.
    EXPECT_FALSE(sent().contains(QStringLiteral("Select distinct * from agr.Year")));
    closeAndDrop();
    for (const auto& [name, value] : saved)
        EXPECT_EQ(fb::os::SelectionStore::read(name), value) << name.toStdString();
}

TEST_F(StartUpTest, TheDialogsOfStartUpStayAboveTheStartUpWindow)
{
    build();
    ASSERT_NE(fb::shell::Splash, nullptr);
    const QWindow* splash = fb::shell::Splash->windowHandle();
    ASSERT_NE(splash, nullptr);
    // The real login prompt, answered by typing into it.
    fb::ui::Dialogs::install(nullptr);
    const auto scripted = qScopeGuard([this] { fb::ui::Dialogs::install(&dialogs); });
    const QWindow* promptOwner = nullptr;
    bool promptOnTop = false;
    bool splashShownMeanwhile = false;
    // Runs when a modal widget comes up. Anything other than the prompt is closed so that StartUp
    // cannot block on it. The prompt's owner and flags are recorded before typing and clicking OK.
    fb::test::whenModal([&](QWidget* shown) {
        auto* prompt = qobject_cast<fb::ui::LoginDialog*>(shown);
        if (!prompt) {
            shown->close();
            return;
        }
        // The owner has to be the start-up window's own QWindow for a window manager to keep the
        // prompt above it.
        promptOwner = prompt->windowHandle()->transientParent();
        promptOnTop = prompt->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        splashShownMeanwhile = fb::shell::Splash && fb::shell::Splash->isVisible();
        QTest::keyClicks(prompt->userNameEdit(), QStringLiteral("trial"));
        QTest::keyClicks(prompt->passwordEdit(), QStringLiteral("harvest"));
        prompt->okButton()->click();
    });
    form().StartUp();
    ASSERT_EQ(form().CurrentUserName(), QStringLiteral("trial"));
    // The prompt belongs to the start-up window and stays on top like it, so that a window
    // manager opens it above the start-up window.
    EXPECT_EQ(promptOwner, splash);
    EXPECT_TRUE(promptOnTop);
    EXPECT_TRUE(splashShownMeanwhile);

    // Once the start-up window is released, dialogs belong to the main window, also while the
    // start-up window waits to be deleted (which then happens inside the dialog's own loop).
    const QWindow* messageOwner = nullptr;
    bool messageOnTop = true;
    // After release, a message belongs to the main window and is not kept on top; the start-up
    // window's deferred delete runs inside this dialog's loop, so the pointer is null afterwards.
    fb::test::whenModal([&](QWidget* shown) {
        messageOwner = shown->windowHandle()->transientParent();
        messageOnTop = shown->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        shown->close();
    });
    fb::ui::Dialogs::current().message(QStringLiteral("After start-up"));
    EXPECT_EQ(messageOwner, form().windowHandle());
    EXPECT_FALSE(messageOnTop);
    EXPECT_EQ(fb::shell::Splash, nullptr);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
TEST_F(StartUpTest, OnlyTheUsersOwnSettingsRestoreASelection)
{
    // Points the settings paths at scratch folders, so that the organisation-wide and system-wide
    // files below are the ones QSettings would otherwise fall back to.
    fb::test::ScopedSettingsPaths folders;
    fb::os::SelectionStore::setLocationForTests(QString());
    // An organisation-wide and a system-wide store hold a selection of trial's; the user's
    // own store holds none.
    {
        QSettings system(folders.systemFile(QStringLiteral("Dorvik/Furrowbook.conf")),
                         QSettings::IniFormat);
        // The system file holds trial's selection both at the top level and in the Furrowbook
        // group.
        for (const QString& group : {QString(), QStringLiteral("Furrowbook/")}) {
            system.setValue(group + "User", QStringLiteral("trial"));
            system.setValue(group + "Year", QStringLiteral("2008-09"));
            system.setValue(group + "Bus", QStringLiteral("Riverbend Grains"));
            system.setValue(group + "Farm", QStringLiteral("Kellys"));
        }
        QSettings organisation(folders.userFile(QStringLiteral("Dorvik.conf")),
                               QSettings::IniFormat);
        organisation.setValue(QStringLiteral("User"), QStringLiteral("trial"));
        organisation.setValue(QStringLiteral("Bus"), QStringLiteral("Riverbend Grains"));
    }
    startAsTrial();
    // None of those values are applied: the season takes its default and the lists show
    // placeholders, because only the user's own file is read.
    EXPECT_EQ(form().CBSelectSeason->currentText(), QStringLiteral("2007-08"));
    EXPECT_EQ(form().CBSelectBus->currentText(), QStringLiteral("BUSINESS"));
    EXPECT_EQ(form().CBSelectFarm->currentText(), QStringLiteral("FARM"));
    EXPECT_EQ(form().CBSelectFarm->count(), 0);
    closeAndDrop();
    // Closing creates the user's own file and writes trial's placeholders into it.
    QSettings own(folders.userFile(QStringLiteral("Dorvik/Furrowbook.conf")), QSettings::IniFormat);
    EXPECT_EQ(own.value(QStringLiteral("User")).toString(), QStringLiteral("trial"));
    EXPECT_EQ(own.value(QStringLiteral("Bus")).toString(), QStringLiteral("BUSINESS"));
}
#endif

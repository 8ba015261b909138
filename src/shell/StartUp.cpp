// The start-up sequence of the main window and the start-up window's minimum time on screen.

#include "data/AccountLookup.h"
#include "data/DeletionRecords.h"
#include "data/DriverSelection.h"
#include "data/MainDataModule.h"
#include "data/UserDataFolder.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/os/Updater.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/ClockTimer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/IdComboBox.h"
#include "shell/AboutBox.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "shell/ProductIdentity.h"
#include "shell/Splash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>

namespace fb::shell {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString notConnectedMessage()
{
    return QStringLiteral("Furrowbook is not connected to the database. ") + CrLf + CrLf +
           QStringLiteral("Please try again.") + CrLf +
           QStringLiteral("  - Check connection to the internet") + CrLf +
           QStringLiteral("  - Re-enter the correct user name and password") + CrLf + CrLf +
           QStringLiteral("If problems persist please contact support.");
}

QString reservedAccountMessage()
{
    return QStringLiteral("User sa can not connect to the database. ") + CrLf + CrLf +
           QStringLiteral("Please try again.") + CrLf +
           QStringLiteral("  - Please use your username or demo username") + CrLf +
           QStringLiteral("  - Re-enter the correct user name and password") + CrLf + CrLf +
           QStringLiteral("If problems persist please contact support.");
}

QString noAccountMessage(const QString& user)
{
    return QStringLiteral("User ") + user +
           QStringLiteral(" has no Furrowbook account in this database. ") + CrLf + CrLf +
           QStringLiteral("Please try again.") + CrLf +
           QStringLiteral("  - Re-enter the correct user name and password") + CrLf + CrLf +
           QStringLiteral("If problems persist please contact support.");
}

} // namespace

void TMainForm2::StartUp()
{
    if (m_started)
        return;
    m_started = true;
    const bool completed = fb::ui::runGuarded([this] { FormShow(); });
    if (m_closing)
        return;
    // A step without a handler of its own failed (its error was shown): the window still opens,
    // so that File, Reconnect or Exit remain at hand, and the start-up window goes.
    if (!completed && Splash) {
        Splash->hide();
        Splash->deleteLater();
    }
    show();
}

void TMainForm2::FormShow()
{
    db::Connection& connection = *data::MainDataModule->FurrowbookConnection;

    // 1. The connection string, the connection's events, and the online check.
    prepareConnection();
    bindTabs();
    if (ConnectionTarget::checksInternet()) {
        CheckInternetConnection();
        if (m_closing)
            return;
    }

    // 2. Open with the login prompt.
    try {
        connection.open();
    } catch (const db::DatabaseError& error) {
        // A file that cannot be used is said as it is: checking the internet or the password
        // would not help.
        ui::Dialogs::current().message(error.kind() == db::DatabaseError::Kind::Unusable
                                           ? error.message()
                                           : notConnectedMessage());
        closeBoth();
        return;
    } catch (const std::exception&) {
        ui::Dialogs::current().message(notConnectedMessage());
        closeBoth();
        return;
    }
    if (m_closing)
        return;
    BackUpDatabase1->setVisible(data::MainDataModule->IsEmbedded());
    // Deletion records are kept for 90 days.
    data::pruneDeletionRecords(data::deletionRecordsFolder(), Clock::now());

    const QString user = CurrentUserName();
    if (refusedLogin(user))
        return;
    if (user == QLatin1String("trial")) {
        // 3. The demonstration account: no version check.
        LabelDemo->setVisible(true);
    } else {
        checkVersion();
    }

    // 6. The updater took over: the program is ending.
    if (!connection.isOpen())
        return;

    // 7.
    if (Splash)
        Splash->ProgressBarStartUp->setVisible(true);
    // 8. - 17. From here on the lists show what this user chose, and closing saves them.
    m_selectionLoaded = true;
    restoreSavedTexts();
    fillSelectionLists([this] { showStartupProgressStep(); });

    // 18. The last step; the start-up window stays at least Timer1's interval longer.
    showStartupProgressStep();
    Timer1->setEnabled(true);
    while (!SplashTimerElapsed && !m_closing)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    if (Splash) {
        Splash->hide();
        Splash->deleteLater();
    }
    Q_EMIT splashReleased();
}

void TMainForm2::prepareConnection()
{
    db::Connection& connection = *data::MainDataModule->FurrowbookConnection;
    BaseConnectionString = ConnectionTarget::connectionString();
    connection.setDriverFactory(&data::makeDriver);
    connection.setConnectionString(BaseConnectionString);
    connection.setLoginPromptEnabled(true);
    connection.setLoginPrompt([]() -> std::optional<db::Credentials> {
        const std::optional<ui::LoginEntry> typed =
            ui::Dialogs::current().login(ConnectionTarget::databaseName());
        if (!typed)
            return std::nullopt;
        return db::Credentials{typed->userName, typed->password};
    });
    connection.setLoginHandler([this](const QString& userName, const QString& password) {
        FurrowbookConnectionLogin(userName, password);
    });
    connection.setWillExecuteHandler([this](const QString&) { FurrowbookConnectionWillExecute(); });
}

bool TMainForm2::refusedLogin(const QString& user)
{
    // 4. The reserved administrator login is the client's own refusal.
    if (user == QLatin1String("sa")) {
        ui::Dialogs::current().message(reservedAccountMessage());
        closeBoth();
        return true;
    }
    // A login the server accepts but that has no account row could list nothing and would fail
    // at the first account lookup: it ends here, like a login the server refused.
    if (!data::hasAccount(*data::MainDataModule, user)) {
        ui::Dialogs::current().message(noAccountMessage(user));
        closeBoth();
        return true;
    }
    return false;
}

void TMainForm2::checkVersion()
{
    // 5. Version check.
    db::Dataset& version = *data::MainDataModule->ADODataSetVersion;
    version.close();
    version.open();
    const auto closeVersion = qScopeGuard([&version] { version.close(); });
    if (version.isEmpty())
        throw db::DatabaseError(
            QStringLiteral("The database announces no version (agr.version is empty)."),
            db::DatabaseError::Kind::Statement);
    const QString announced = version.fieldByName(QStringLiteral("VersionNo"))->asString();
    if (announced == AboutBox->LabelVersion->text() ||
        !ui::Dialogs::current().confirm(
            QStringLiteral("Do you want to download the latest version of Furrowbook?")))
        return;
    if (os::startProgram(ProductIdentity::updaterPath(), this)) {
        data::MainDataModule->FurrowbookConnection->close();
        close();
    } else {
        ui::Dialogs::current().warning(QStringLiteral("Error"),
                                       QStringLiteral("Could not update Furrowbook"));
    }
}

void TMainForm2::Timer1Timer()
{
    SplashTimerElapsed = true;
    Timer1->setEnabled(false);
}

void TMainForm2::showStartupProgressStep()
{
    if (Splash)
        Splash->ProgressBarStartUp->setValue(Splash->ProgressBarStartUp->value() + 10);
}

void TMainForm2::closeBoth()
{
    close();
    if (Splash) {
        Splash->hide();
        Splash->deleteLater();
    }
}

} // namespace fb::shell

// The connection's login and will-execute events, the online check and the account name.

#include "data/MainDataModule.h"
#include "platform/os/InternetCheck.h"
#include "platform/ui/Dialogs.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "shell/Splash.h"

#include <QLabel>

namespace fb::shell {

void TMainForm2::FurrowbookConnectionLogin(const QString& userName, const QString& password)
{
    setStatusUser(userName);
    data::MainDataModule->LoginUserName = userName;
    data::MainDataModule->LoginPassword = password;
}

void TMainForm2::FurrowbookConnectionWillExecute()
{
    // An embedded file has no remote end to be cut off from.
    if (ConnectionTarget::checksInternet())
        CheckInternetConnection();
}

void TMainForm2::CheckInternetConnection()
{
    if (os::isOnline())
        return;
    const QString crLf = QStringLiteral("\r\n");
    ui::Dialogs::current().message(QStringLiteral("Internet is not connected.") + crLf + crLf +
                                   QStringLiteral("Please:") + crLf +
                                   QStringLiteral("  - Connect to the internet") + crLf +
                                   QStringLiteral("  - Open Furrowbook"));
    closeBoth();
}

QString TMainForm2::CurrentUserName() const
{
    return data::MainDataModule ? data::MainDataModule->LoginUserName : QString();
}

void TMainForm2::setStatusUser(const QString& userName)
{
    m_statusText->setText(QStringLiteral(" User: ") + userName);
}

} // namespace fb::shell

/*
 * Answers whether the computer has a network connection, asking a function installed by
 * setSource() when one is set and the operating system otherwise; reset() or an empty function
 * returns to the operating system.
 */
#include "platform/os/InternetCheck.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#include <wininet.h>
#else
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#endif

#include <utility>

namespace fb::os {

namespace {

// A function-local static is created on its first call, whatever the order in which other statics
// are initialised.
std::function<bool()>& source()
{
    static std::function<bool()> installed;
    return installed;
}

} // namespace

bool isOnline()
{
    const std::function<bool()>& installed = source();
    return installed ? installed() : InternetCheck::systemIsOnline();
}

bool InternetCheck::systemIsOnline()
{
#ifdef Q_OS_WIN
    // Only the yes-or-no answer matters; the connection-type flags are not used.
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) != FALSE;
#else
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = nic.flags();
        // Interfaces that are down, not running or loopback are skipped; the first remaining one
        // with any address makes the answer true.
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!nic.addressEntries().isEmpty())
            return true;
    }
    return false;
#endif
}

void InternetCheck::setSource(std::function<bool()> replacement)
{
    source() = std::move(replacement);
}

void InternetCheck::reset()
{
    source() = nullptr;
}

} // namespace fb::os

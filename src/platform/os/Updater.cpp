#include "platform/os/Updater.h"

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#else
#include <QProcess>
#endif

#include <utility>

namespace fb::os {

namespace {

std::function<bool(const QString&)>& launcher()
{
    static std::function<bool(const QString&)> installed;
    return installed;
}

} // namespace

bool startProgram(const QString& path)
{
    const std::function<bool(const QString&)>& installed = launcher();
    return installed ? installed(path) : Updater::systemStartProgram(path);
}

bool Updater::systemStartProgram(const QString& path)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // "open", no parameters, no working folder, shown (SW_SHOW); above 32 is success.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(path.utf16()), nullptr,
                      nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
#else
    return QProcess::startDetached(path, {});
#endif
}

void Updater::setLauncher(std::function<bool(const QString&)> replacement)
{
    launcher() = std::move(replacement);
}

void Updater::reset()
{
    launcher() = nullptr;
}

} // namespace fb::os

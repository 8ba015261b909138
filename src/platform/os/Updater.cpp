#include "platform/os/Updater.h"

#ifdef Q_OS_WIN
#include <QWidget>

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

bool startProgram(const QString& path, QWidget* owner)
{
    const std::function<bool(const QString&)>& installed = launcher();
    return installed ? installed(path) : Updater::systemStartProgram(path, owner);
}

bool Updater::systemStartProgram(const QString& path, [[maybe_unused]] QWidget* owner)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // No verb: the file's default operation, as its double click would run it. No parameters,
    // no working folder, shown (SW_SHOW); above 32 is success.
    const HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const HINSTANCE result =
        ShellExecuteW(ownerWindow, nullptr, reinterpret_cast<const wchar_t*>(path.utf16()), nullptr,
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

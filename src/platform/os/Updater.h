#pragma once

#include <QString>

#include <functional>

namespace fb::os {

/** Where the installer puts the program that downloads a new version. */
inline constexpr const char* UpdaterPath =
    "c:\\Program Files\\Dorvik Software\\Furrowbook\\Downloader.exe";

/** Starts a program on its own, without waiting for it; false when it could not be started. */
bool startProgram(const QString& path);

/** The launcher startProgram() uses; tests replace it. */
class Updater
{
public:
    static bool startProgram(const QString& path) { return os::startProgram(path); }
    /** The operating system's own launch, whatever launcher is installed. */
    static bool systemStartProgram(const QString& path);
    /** Replaces the launcher; an empty function returns to the operating system. */
    static void setLauncher(std::function<bool(const QString&)> launcher);
    static void reset();
};

} // namespace fb::os

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace fb::os {

/**
 * Starts a program on its own, without waiting for it; false when it could not be started. On
 * Windows the shell's default operation on the file runs it, with owner as the window any
 * message on the way belongs to.
 */
bool startProgram(const QString& path, QWidget* owner = nullptr);

/** The launcher startProgram() uses; tests replace it. */
class Updater
{
public:
    static bool startProgram(const QString& path, QWidget* owner = nullptr)
    {
        return os::startProgram(path, owner);
    }
    /** The operating system's own launch, whatever launcher is installed. */
    static bool systemStartProgram(const QString& path, QWidget* owner = nullptr);
    /** Replaces the launcher; an empty function returns to the operating system. */
    static void setLauncher(std::function<bool(const QString&)> launcher);
    static void reset();
};

} // namespace fb::os

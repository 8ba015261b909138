#pragma once

#include <QString>

namespace fb::shell {

/**
 * This product's names and places as the platform layer needs them: the title of its message
 * boxes, the key of its saved selection, and where its updater program lives. The platform layer
 * knows none of them until start-up hands them over.
 */
class ProductIdentity
{
public:
    static constexpr const char* Title = "Furrowbook";
    /** The client's own version, which start-up compares with the database's. */
    static constexpr const char* Version = FURROWBOOK_VERSION;
    static constexpr const char* Organisation = "Dorvik";
    static constexpr const char* SettingsSubkey = "Furrowbook";
    /** Where the Windows installer puts the updater. */
    static constexpr const char* WindowsUpdaterPath =
        "c:\\Program Files\\Dorvik Software\\Furrowbook\\Downloader.exe";
    /** Elsewhere the updater is installed beside the program, under this name. */
    static constexpr const char* UpdaterProgramName = "furrowbook-updater";

    enum class System
    {
        Windows,
        Other
    };
    static constexpr System ThisSystem =
#ifdef Q_OS_WIN
        System::Windows;
#else
        System::Other;
#endif

    /** Gives the platform layer the message caption and the settings key. */
    static void apply();
    /** The updater program start-up offers to run on a system. */
    static QString updaterPath(System system = ThisSystem);
};

} // namespace fb::shell

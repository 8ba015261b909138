#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace fb::os {

/**
 * The user's saved selection: six text values in the per-user settings of organisation "Dorvik",
 * application "Furrowbook" (HKEY_CURRENT_USER\Software\Dorvik\Furrowbook on Windows).
 *
 * A group (subkey) "Furrowbook" beneath it, made by hand, takes precedence for reading; writing
 * always goes to the top level.
 */
class SelectionStore
{
public:
    /** One value, from the subkey when it exists; a missing value reads as "". */
    static QString read(const QString& name);
    /** Writes every value at the top level and flushes; a failed flush raises. */
    static void writeAll(const QList<QPair<QString, QString>>& values);

    static constexpr const char* Organisation = "Dorvik";
    static constexpr const char* Application = "Furrowbook";
    static constexpr const char* Subkey = "Furrowbook";

    /** An ini file used instead of the user's settings; empty returns to them. */
    static void setLocationForTests(const QString& iniPath);
    static QString locationForTests();
};

} // namespace fb::os

#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace fb::os {

/**
 * The user's saved selection: text values in the per-user settings of the organisation and
 * application the program names (HKEY_CURRENT_USER\Software\<organisation>\<application> on
 * Windows). Only the user's own store is read: nothing comes from an organisation-wide or
 * system-wide one.
 *
 * A group (subkey) of the given name beneath it, made by hand, takes precedence for reading;
 * writing always goes to the top level.
 */
class SelectionStore
{
public:
    /** Where the values live; the program gives it once at start-up. */
    struct Key
    {
        QString organisation;
        QString application;
        QString subkey;
    };

    static void useKey(const Key& key);
    static Key key();

    /** One value, from the subkey when it exists; a missing value reads as "". */
    static QString read(const QString& name);
    /** Writes every value at the top level and flushes; a failed flush raises. */
    static void writeAll(const QList<QPair<QString, QString>>& values);

    /** An ini file used instead of the user's settings; empty returns to them. */
    static void setLocationForTests(const QString& iniPath);
    static QString locationForTests();
};

} // namespace fb::os

#pragma once

#include "support/TempDir.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>

namespace fb::test {

/**
 * Points the per-user and the system-wide settings folders of the native and ini formats at
 * temporary folders of their own, so that a test can lay out what an administrator would put
 * system-wide; Qt's own folders come back on destruction. The folders are process-wide: tests
 * that use this must not run on other threads.
 */
class ScopedSettingsPaths
{
public:
    ScopedSettingsPaths()
    {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, m_user.path());
            QSettings::setPath(format, QSettings::SystemScope, m_system.path());
        }
    }
    ~ScopedSettingsPaths()
    {
        const QString user =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString system = QLibraryInfo::path(QLibraryInfo::SettingsPath);
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, user);
            QSettings::setPath(format, QSettings::SystemScope, system);
        }
    }
    ScopedSettingsPaths(const ScopedSettingsPaths&) = delete;
    ScopedSettingsPaths& operator=(const ScopedSettingsPaths&) = delete;

    /** A file of the user's own folder, e.g. "Maker/Product.conf". */
    QString userFile(const QString& name) const { return m_user.file(name); }
    /** A file of the system-wide folder. */
    QString systemFile(const QString& name) const { return m_system.file(name); }

private:
    TempDir m_user;
    TempDir m_system;
};

} // namespace fb::test

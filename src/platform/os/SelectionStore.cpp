#include "platform/os/SelectionStore.h"

#include <QSettings>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace fb::os {

namespace {

QString& testLocation()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openSettings()
{
    if (!testLocation().isEmpty())
        return std::make_unique<QSettings>(testLocation(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(SelectionStore::Organisation),
                                       QString::fromLatin1(SelectionStore::Application));
}

/** The subkey's own spelling, when there is one (registry key names ignore letter case). */
QString findSubkey(const QSettings& settings)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    const QString wanted = QString::fromLatin1(SelectionStore::Subkey);
    for (const QString& group : settings.childGroups()) {
        if (group.compare(wanted, sensitivity) == 0)
            return group;
    }
    return {};
}

} // namespace

QString SelectionStore::read(const QString& name)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    const QString subkey = findSubkey(*settings);
    if (!subkey.isEmpty())
        settings->beginGroup(subkey);
    const QVariant value = settings->value(name);
    // An ini line written by hand as "Farm=North, block" reads back as a list.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SelectionStore::writeAll(const QList<QPair<QString, QString>>& values)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    for (const auto& [name, value] : values)
        settings->setValue(name, value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw std::runtime_error("The selection could not be saved to " +
                                 settings->fileName().toStdString() + ".");
}

void SelectionStore::setLocationForTests(const QString& iniPath)
{
    testLocation() = iniPath;
}

QString SelectionStore::locationForTests()
{
    return testLocation();
}

} // namespace fb::os

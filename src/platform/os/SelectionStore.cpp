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

SelectionStore::Key& currentKey()
{
    static SelectionStore::Key key;
    return key;
}

std::unique_ptr<QSettings> openSettings()
{
    std::unique_ptr<QSettings> settings;
    if (!testLocation().isEmpty()) {
        settings = std::make_unique<QSettings>(testLocation(), QSettings::IniFormat);
    } else {
        const SelectionStore::Key& key = currentKey();
        if (key.organisation.isEmpty() || key.application.isEmpty())
            throw std::logic_error("The selection store was given no settings key.");
        settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                               key.organisation, key.application);
    }
    // The values are the user's own: an organisation-wide or system-wide store (or a subkey
    // found there) must not stand in for one the user lacks.
    settings->setFallbacksEnabled(false);
    return settings;
}

/** The subkey's own spelling, when there is one (registry key names ignore letter case). */
QString findSubkey(const QSettings& settings)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    const QString wanted = currentKey().subkey;
    if (wanted.isEmpty())
        return {};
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

void SelectionStore::useKey(const Key& key)
{
    currentKey() = key;
}

SelectionStore::Key SelectionStore::key()
{
    return currentKey();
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

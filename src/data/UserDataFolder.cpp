/*
 * Resolves the folder for user data: one set through setUserDataFolder wins, otherwise the
 * platform's writable app-data location, otherwise the home folder; deleted and backups sit under
 * whichever wins, worked out afresh on each call.
 */
#include "data/UserDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace fb::data {

namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString userDataFolder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder;
}

void setUserDataFolder(const QString& folder)
{
    chosenFolder() = folder;
}

QString deletionRecordsFolder()
{
    return userDataFolder() + QStringLiteral("/deleted");
}

QString dailyCopiesFolder()
{
    return userDataFolder() + QStringLiteral("/backups");
}

} // namespace fb::data
